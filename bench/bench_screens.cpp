// The screens as a planner meets them, offscreen: opening each screen on its own (its
// load, activation and first paint), every command between the estimator's screens
// driven through the navigator with the real widgets, and a whole estimate from the
// selection screen to the net cost screen and back. A command counts until the screen
// it leads to has been painted; the steps that bring the program back to where the
// command starts are not counted.
#include "benchkit.h"
#include "shell/frmabout.h"
#include "shell/frmsplash.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <functional>
#include <vector>

namespace {

using namespace yb;
using namespace yb::shell;
using yb::bench::Estimate;

// Gives two results: the master's path, and through the reference the estimate that fits it. On an
// empty path the state is already marked as skipped and the estimate is untouched, so callers just
// return. Argument 0 means the shipped master, any other value the large one.
QString masterFor(benchmark::State& state, Estimate& estimate) {
    yb::bench::ensureApplication();
    QString error;
    const bool large = state.range(0) != 0;
    const QString master = large ? yb::bench::largeMaster(&error) : yb::bench::shippedMaster();
    if (master.isEmpty())
        state.SkipWithError(qPrintable(error));
    else
        estimate = large ? yb::bench::largeEstimate(master) : yb::bench::shippedEstimate();
    return master;
}

// ---------------------------------------------------------------------------------
// Commands through the navigator.

enum class Kind { Choose, Click, ClickWidget, Pick };
// Names the field of the estimate that a Choose or Pick step enters. The step tables hold this
// instead of the text itself, so the same steps serve both masters.
enum class Value { None, System, Process, Distance, Size };

// Screen and control are kept as names and looked up when the step is performed, because a window
// may not exist yet when the tables are built. The pointers own nothing; the tables fill them with
// string literals, which last as long as the program.
struct Step {
    Kind kind;
    const char* screen;
    const char* control;
    Value value = Value::None;
};

// Turns the short names of the step tables into the navigator's present window. An unknown name
// gives null, just like a screen the navigator does not have, and perform takes both as a failed
// step. A new screen in the tables needs a branch here.
QWidget* screenOf(estimator::EstimatorNavigator* nav, const QString& name) {
    if (name == QLatin1String("main"))
        return nav->main();
    if (name == QLatin1String("costs"))
        return nav->costs();
    if (name == QLatin1String("site"))
        return nav->siteCost();
    if (name == QLatin1String("dist"))
        return nav->pickDist();
    if (name == QLatin1String("size"))
        return nav->pickSize();
    if (name == QLatin1String("net"))
        return nav->netCost();
    if (name == QLatin1String("graph"))
        return nav->graph();
    if (name == QLatin1String("about"))
        return nav->about();
    return nullptr;
}

QString valueOf(const Estimate& e, Value v) {
    switch (v) {
    case Value::System:
        return e.system;
    case Value::Process:
        return e.process;
    case Value::Distance:
        return e.distance;
    case Value::Size:
        return e.size;
    // Steps that only click carry None and get the empty string below.
    case Value::None:
        break;
    }
    return {};
}

// Carries out one step on the window as it stands now. It does not wait for a screen to appear: a
// missing window or control gives false at once, so the step before must have finished its work.
bool perform(estimator::EstimatorNavigator* nav, const Estimate& e, const Step& step) {
    QWidget* window = screenOf(nav, QString::fromLatin1(step.screen));
    if (!window)
        return false;
    const QString control = QString::fromLatin1(step.control);
    switch (step.kind) {
    case Kind::Choose: {
        auto* box = window->findChild<QComboBox*>(control);
        return box && yb::test::chooseEntry(box, valueOf(e, step.value));
    }
    case Kind::Click:
        return yb::test::clickButton(window, control);
    // For labels and pictures that act on a click without being buttons, such as "LblMach(1)" or
    // "ImgTavenor", found by object name. A hidden one counts as a failed step, so a machine that
    // the sheet does not show cannot pass for a change of machine.
    case Kind::ClickWidget: {
        auto* widget = window->findChild<QWidget*>(control);
        if (!widget || !widget->isVisible())
            return false;
        QTest::mouseClick(widget, Qt::LeftButton);
        return true;
    }
    case Kind::Pick:
        return yb::test::pickListEntry(window, control, valueOf(e, step.value));
    }
    // Reached only with a value outside the enumeration, as each case above returns.
    return false;
}

// Stops at the first step that fails, leaving the program wherever that step found it. The
// settling comes after each step and not just at the end, because the next step looks up a screen
// that this one may have brought up.
bool performAll(estimator::EstimatorNavigator* nav, const Estimate& e,
                const std::vector<Step>& steps) {
    for (const Step& s : steps) {
        if (!perform(nav, e, s))
            return false;
        yb::bench::settle();
    }
    return true;
}

using Steps = std::vector<Step>;
// The system comes first because the process list depends on it.
const Steps Choice = {{Kind::Choose, "main", "DBSystem", Value::System},
                      {Kind::Choose, "main", "DBProcess", Value::Process}};

// Takes the first list by value and extends that copy, so the shared constants below can be joined
// without being changed.
Steps operator+(Steps a, const Steps& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Each list extends the one before, so ToNet comes to seven steps. They start on the selection
// screen with the choice already made; runCommand puts Choice in front once, and the lists can
// therefore also serve as ways back. They are initialized in the order written, so a list must
// stand below those it is built from.
const Steps ToCosts = {{Kind::Click, "main", "CmdNext"}};
const Steps ToSite = ToCosts + Steps{{Kind::Click, "costs", "CmdViewSiteCosts"}};
const Steps ToDist = ToSite + Steps{{Kind::Click, "site", "CmdBreakDown"}};
const Steps PickDistance = {{Kind::Pick, "dist", "DBListDist", Value::Distance}};
const Steps ToSize = ToDist + PickDistance + Steps{{Kind::Click, "dist", "CmdNext"}};
const Steps PickSize = {{Kind::Pick, "size", "DBListSize", Value::Size}};
const Steps ToNet = ToSize + PickSize + Steps{{Kind::Click, "size", "CmdCalculate"}};

// One command: the steps from the selection screen to where it starts, the command,
// the screen it leads to, and the steps that bring the program back to its start.
struct CommandCase {
    // Follows "BM_Command/" in the benchmark's name.
    const char* name;
    // Run once, after Choice and before the timing; empty when the command starts on the selection
    // screen.
    Steps setup;
    Step command;
    // A name known to screenOf. It may be the screen the command starts on, as for
    // Costs/OtherMachine.
    const char* target;
    // Run untimed after every round. It must restore the state the command starts from, picks
    // included; otherwise the next round fails or measures something else.
    Steps back;
};

const std::vector<CommandCase>& commandCases() {
    // Built on the first call, which comes from the registration at the end of the file, after the
    // step lists above are initialized. The registered benchmarks keep pointers to its elements,
    // so the table must stay unchanged for the whole run.
    static const std::vector<CommandCase> cases = {
        {"Main/ViewMachineryCosts",
         {},
         {Kind::Click, "main", "CmdNext"},
         "costs",
         {{Kind::Click, "costs", "CmdBack"}}},
        {"Main/CalculateSiteCost",
         {},
         {Kind::Click, "main", "CmdSiteCost"},
         "dist",
         {{Kind::Click, "dist", "CmdBack"}}},
        {"Main/About",
         {},
         {Kind::ClickWidget, "main", "ImgTavenor"},
         "about",
         {{Kind::Click, "about", "Command1"}}},
        {"Costs/Back", ToCosts, {Kind::Click, "costs", "CmdBack"}, "main", ToCosts},
        {"Costs/OtherMachine",
         ToCosts,
         {Kind::ClickWidget, "costs", "LblMach(1)"},
         "costs",
         {{Kind::ClickWidget, "costs", "LblMach(0)"}}},
        {"Costs/ViewSiteCosts",
         ToCosts,
         {Kind::Click, "costs", "CmdViewSiteCosts"},
         "site",
         {{Kind::Click, "site", "CmdBack"}}},
        {"SiteCost/Back",
         ToSite,
         {Kind::Click, "site", "CmdBack"},
         "costs",
         {{Kind::Click, "costs", "CmdViewSiteCosts"}}},
        {"SiteCost/Next",
         ToSite,
         {Kind::Click, "site", "CmdBreakDown"},
         "dist",
         {{Kind::Click, "dist", "CmdBack"}}},
        {"PickDist/Next",
         ToDist + PickDistance,
         {Kind::Click, "dist", "CmdNext"},
         "size",
         {{Kind::Click, "size", "CmdBack"}}},
        {"PickDist/Back",
         ToDist,
         {Kind::Click, "dist", "CmdBack"},
         "site",
         {{Kind::Click, "site", "CmdBreakDown"}}},
        {"PickDist/BackAfterShortcut",
         {{Kind::Click, "main", "CmdSiteCost"}},
         {Kind::Click, "dist", "CmdBack"},
         "main",
         {{Kind::Click, "main", "CmdSiteCost"}}},
        {"PickSize/Calculate",
         ToSize + PickSize,
         {Kind::Click, "size", "CmdCalculate"},
         "net",
         {{Kind::Click, "net", "Command1"}}},
        {"PickSize/Back",
         ToSize,
         {Kind::Click, "size", "CmdBack"},
         "dist",
         {{Kind::Click, "dist", "CmdNext"}}},
        {"NetCost/Graph",
         ToNet,
         {Kind::Click, "net", "Command2"},
         "graph",
         {{Kind::Click, "graph", "CmdBack"}}},
        {"NetCost/Back",
         ToNet,
         {Kind::Click, "net", "Command1"},
         "size",
         {{Kind::Click, "size", "CmdCalculate"}}},
        {"NetCost/ReturnToBeginning", ToNet, {Kind::Click, "net", "CmdReturn"}, "main", ToNet},
        {"Graph/Back",
         ToNet + Steps{{Kind::Click, "net", "Command2"}},
         {Kind::Click, "graph", "CmdBack"},
         "net",
         {{Kind::Click, "net", "Command2"}}},
    };
    return cases;
}

// Times one command from the click until its target screen is painted. Setup happens once; every
// round then gives the command, reports its own time and walks back.
void runCommand(benchmark::State& state, const CommandCase& c) {
    Estimate estimate;
    const QString master = masterFor(state, estimate);
    if (master.isEmpty())
        return;
    yb::bench::EstimatorSession session(master);
    if (!session.error().isEmpty()) {
        state.SkipWithError(qPrintable(session.error()));
        return;
    }
    estimator::EstimatorNavigator* nav = session.navigator();
    yb::bench::PaintWatch paints;
    if (!performAll(nav, estimate, Choice + c.setup)) {
        state.SkipWithError("the steps to the command's screen failed");
        return;
    }
    const Step& command = c.command;
    const QString target = QString::fromLatin1(c.target);
    for (auto _ : state) {
        // Null when the target has not been made yet. The pointer is kept to tell a window that
        // was there before from a new one.
        QWidget* before = screenOf(nav, target);
        const bool wasShown = before && before->isVisible();
        // Taken before the command is given, so that a paint during the handling of the click also
        // lies after the mark.
        const quint64 mark = paints.now();
        QElapsedTimer timer;
        timer.start();
        if (!perform(nav, estimate, command)) {
            state.SkipWithError("the command could not be given");
            break;
        }
        // Looked up again because the command may have made the window or replaced it.
        QWidget* after = screenOf(nav, target);
        if (!after || !after->isVisible()) {
            state.SkipWithError("the command did not lead to its screen");
            break;
        }
        // A screen that was already shown (the cost sheet after another machine, the net
        // cost screen under the graph) is not painted anew as a whole.
        if (wasShown && after == before)
            QCoreApplication::processEvents();
        else if (!paints.waitForPaint(after, mark)) {
            state.SkipWithError("the screen was not painted");
            break;
        }
        // The library wants seconds: 25,000,000 ns become 0.025. Everything after this line, the
        // settling and the way back, stays out of the result.
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        yb::bench::settle();
        if (!performAll(nav, estimate, c.back)) {
            state.SkipWithError("the steps back failed");
            break;
        }
    }
    // A message shown on the way does not fail the run. The last one becomes the label, so that a
    // figure which includes a message can be recognized.
    if (!session.dialogs.shown.isEmpty())
        state.SetLabel(qPrintable(QStringLiteral("message: ") + session.dialogs.lastText()));
}

// ---------------------------------------------------------------------------------
// The whole estimate.

void BM_WholeWalk(benchmark::State& state) {
    Estimate estimate;
    const QString master = masterFor(state, estimate);
    if (master.isEmpty())
        return;
    yb::bench::EstimatorSession session(master);
    if (!session.error().isEmpty()) {
        state.SkipWithError(qPrintable(session.error()));
        return;
    }
    // One session serves all rounds, so each walk must end where the next can begin. walkEstimate
    // returns the step that failed, or an empty string.
    for (auto _ : state) {
        const QString failed = yb::bench::walkEstimate(session, estimate);
        if (!failed.isEmpty()) {
            state.SkipWithError(qPrintable(QStringLiteral("the walk failed at ") + failed));
            break;
        }
    }
}
BENCHMARK(BM_WholeWalk)->ArgName("large")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------------
// Each screen opened on its own, with the earlier screens it reads loaded and hidden.

// The earlier screens, made when a later one needs them, on a working copy of the
// master in a temporary folder.
class Chain {
public:
    // The copies go to the current folder under fixed names, and QFile::copy does not write over
    // an existing file. The caller must therefore have entered a fresh temporary folder first, as
    // runOpening does.
    Chain(const QString& master, const Estimate& e) : estimate_(e), choice_(e.system, e.process) {
        QFile::copy(master, QStringLiteral("MainNvo.mdb"));
        QFile::copy(master, QStringLiteral("TavNvo.mdb"));
    }
    // Tests the pointer instead of calling costs(), which would make a sheet just to close it.
    ~Chain() {
        if (costs_)
            costs_->closeConnection();
    }
    const views::ChoiceView& choice() const { return choice_; }
    // The fakes are handed out by reference and shared between the chain's screens and the one
    // being measured, so the chain must outlive that screen.
    test::FakeDialogs& dialogs() { return dialogs_; }
    test::FakePrinter& printer() { return printer_; }
    test::FakeEnd& end() { return end_; }

    // The pattern of all five screen methods: the first call makes and loads the screen, later
    // calls return the same one. None of them is shown, so they cause no paint of their own.
    costsheet::FrmCosts& costs() {
        if (!costs_) {
            costs_ = std::make_unique<costsheet::FrmCosts>(
                choice_, dialogs_, costsheet::CostSheetVariant{Working, true});
            costs_->Form_Load();
        }
        return *costs_;
    }
    sitecost::FrmViewSiteCost& site() {
        if (!site_) {
            // The costs() argument makes and loads the cost sheet first if nothing has asked for
            // it yet.
            site_ =
                std::make_unique<sitecost::FrmViewSiteCost>(choice_, costs(), dialogs_, Working);
            site_->Form_Load();
            // Called directly, since the window is never shown here.
            site_->Form_Activate();
        }
        return *site_;
    }
    netcost::FrmPickDist& dist() {
        if (!dist_) {
            dist_ = std::make_unique<netcost::FrmPickDist>(choice_, Working, false);
            dist_->Form_Load();
            // The distance is picked at once because the size picker lists the sizes for the
            // distance picked here.
            pick(dist_.get(), QStringLiteral("DBListDist"), estimate_.distance);
        }
        return *dist_;
    }
    netcost::FrmPickSize& size() {
        if (!size_) {
            // dist() returns with its distance already picked, so the sizes can be loaded straight
            // away.
            size_ = std::make_unique<netcost::FrmPickSize>(choice_, dist(), Working);
            size_->Form_Load();
            size_->Form_Activate();
            // Comes after load and activation, when the list has its entries; the net cost screen
            // then finds a size picked.
            pick(size_.get(), QStringLiteral("DBListSize"), estimate_.size);
        }
        return *size_;
    }
    netcost::FrmNetCost& net() {
        if (!net_) {
            // The order in which site(), dist() and size() are evaluated is not fixed. It does not
            // matter, since each makes what it needs and makes it once.
            net_ = std::make_unique<netcost::FrmNetCost>(choice_, site(), dist(), size(), printer_,
                                                         dialogs_);
            net_->Form_Load();
        }
        return *net_;
    }

private:
    // Selects the entry in the list itself, which works on a hidden window. The text must match
    // exactly, and the first of several equal entries is taken. A missing list or entry leaves the
    // selection as it was.
    static void pick(QWidget* window, const QString& list, const QString& text) {
        auto* box = window->findChild<QListWidget*>(list);
        const QList<QListWidgetItem*> found =
            box ? box->findItems(text, Qt::MatchExactly) : QList<QListWidgetItem*>();
        if (!found.isEmpty())
            box->setCurrentItem(found.first());
    }

    // The order of the members counts: destruction runs backwards, so the net cost screen goes
    // first and the cost sheet last, each before the screens it was built on, and the choice and
    // the fakes outlive them all.
    const QString Working = QStringLiteral("TavNvo.mdb");
    Estimate estimate_;
    test::FakeChoice choice_;
    test::FakeDialogs dialogs_;
    test::FakePrinter printer_;
    test::FakeEnd end_;
    std::unique_ptr<costsheet::FrmCosts> costs_;
    std::unique_ptr<sitecost::FrmViewSiteCost> site_;
    std::unique_ptr<netcost::FrmPickDist> dist_;
    std::unique_ptr<netcost::FrmPickSize> size_;
    std::unique_ptr<netcost::FrmNetCost> net_;
};

// How one screen opens: made, loaded, shown, activated; each step may be empty.
struct Opening {
    // runOpening calls make and show without a test, so both need a function, if only one that
    // does nothing, as the splash screen has for show. load, activate and close are skipped when
    // empty.
    std::function<std::unique_ptr<QWidget>(Chain&)> make;
    std::function<void(QWidget*)> load;
    std::function<void(QWidget*)> show;
    std::function<void(QWidget*)> activate;
    // Runs after the timing and before the window is destroyed, to close connections or stop a
    // timer.
    std::function<void(QWidget*)> close;
};

// Opens a new window in each round and splits the time into four phases, while the chain with the
// earlier screens is kept for all rounds.
void runOpening(benchmark::State& state, const Opening& o) {
    Estimate estimate;
    const QString master = masterFor(state, estimate);
    if (master.isEmpty())
        return;
    // Must stand before the chain, which copies the master into the current folder. On the way out
    // the chain is destroyed first and the folder after it.
    test::TempWorkdir dir;
    Chain chain(master, estimate);
    yb::bench::PaintWatch paints;
    double made = 0, loaded = 0, activated = 0, painted = 0;
    for (auto _ : state) {
        // Set before the window is made, because a screen may be shown during its load, as the
        // splash screen must be: its show step does nothing.
        const quint64 mark = paints.now();
        QElapsedTimer timer;
        timer.start();
        // The rows return their own window types as a QWidget pointer; its virtual destructor lets
        // the reset below destroy the whole window.
        std::unique_ptr<QWidget> screen = o.make(chain);
        const qint64 t1 = timer.nsecsElapsed();
        if (o.load)
            o.load(screen.get());
        const qint64 t2 = timer.nsecsElapsed();
        o.show(screen.get());
        if (o.activate)
            o.activate(screen.get());
        const qint64 t3 = timer.nsecsElapsed();
        if (!paints.waitForPaint(screen.get(), mark)) {
            state.SkipWithError("the screen was not painted");
            break;
        }
        const qint64 t4 = timer.nsecsElapsed();
        // The readings run on from one start, so the phases add up to the total: readings of 2, 7,
        // 9 and 15 ms give 2 for make, 5 for load, 2 for show and activate, 6 for paint, and 15 as
        // the time of the round.
        state.SetIterationTime(double(t4) / 1e9);
        made += double(t1);
        loaded += double(t2 - t1);
        activated += double(t3 - t2);
        painted += double(t4 - t3);
        if (o.close)
            o.close(screen.get());
        // Destroyed before the settling, so that the next round starts without this window.
        screen.reset();
        yb::bench::settle();
    }
    using benchmark::Counter;
    // Takes a sum in nanoseconds and lets the library divide it by the number of rounds:
    // 50,000,000 ns over 10 rounds show as 5 ms.
    const auto avg = [](double ns) { return Counter(ns / 1e6, Counter::kAvgIterations); };
    state.counters["make_ms"] = avg(made);
    state.counters["load_ms"] = avg(loaded);
    state.counters["show_activate_ms"] = avg(activated);
    state.counters["paint_ms"] = avg(painted);
}

// An unchecked cast. It holds because the functions of a row only ever receive the window that the
// row's own make produced; keep the types within a row the same.
template <typename T> T* as(QWidget* w) {
    return static_cast<T*>(w);
}

// The show step of the ordinary windows. The cost sheet has its own, which opens it maximized.
void showWindow(QWidget* w) {
    w->show();
}

const std::vector<std::pair<const char*, Opening>>& openings() {
    // Like the command table, built once and then pointed into by the registered benchmarks.
    static const std::vector<std::pair<const char*, Opening>> list = {
        {"frmSplash",
         {[](Chain&) { return std::make_unique<frmSplash>(500, QString()); },
          [](QWidget* w) { as<frmSplash>(w)->Form_Load(); },
          [](QWidget*) {},
          {},
          [](QWidget* w) { as<frmSplash>(w)->timer()->stop(); }}},
        {"FrmMain",
         {[](Chain& c) { return std::make_unique<selection::FrmMain>(c.dialogs(), c.end()); },
          [](QWidget* w) { as<selection::FrmMain>(w)->Form_Load(); },
          showWindow,
          {},
          [](QWidget* w) { as<selection::FrmMain>(w)->choices()->closeConnections(); }}},
        {"FrmAbout",
         {[](Chain&) { return std::make_unique<FrmAbout>(AboutTexts::fromBuild(), true); },
          {},
          showWindow,
          {},
          {}}},
        {"FrmCosts",
         {[](Chain& c) {
              return std::make_unique<costsheet::FrmCosts>(
                  c.choice(), c.dialogs(),
                  costsheet::CostSheetVariant{QStringLiteral("TavNvo.mdb"), true});
          },
          [](QWidget* w) { as<costsheet::FrmCosts>(w)->Form_Load(); },
          [](QWidget* w) { w->showMaximized(); },
          [](QWidget* w) { as<costsheet::FrmCosts>(w)->Form_Activate(); },
          [](QWidget* w) { as<costsheet::FrmCosts>(w)->closeConnection(); }}},
        {"FrmViewSiteCost",
         {[](Chain& c) {
              // c.costs() supplies a loaded sheet from the chain; the site cost screen made here
              // is separate from the one that c.site() would return.
              return std::make_unique<sitecost::FrmViewSiteCost>(c.choice(), c.costs(), c.dialogs(),
                                                                 QStringLiteral("TavNvo.mdb"));
          },
          [](QWidget* w) { as<sitecost::FrmViewSiteCost>(w)->Form_Load(); }, showWindow,
          [](QWidget* w) { as<sitecost::FrmViewSiteCost>(w)->Form_Activate(); },
          [](QWidget* w) { as<sitecost::FrmViewSiteCost>(w)->closeConnections(); }}},
        {"FrmPickDist",
         {[](Chain& c) {
              return std::make_unique<netcost::FrmPickDist>(c.choice(),
                                                            QStringLiteral("TavNvo.mdb"), false);
          },
          [](QWidget* w) { as<netcost::FrmPickDist>(w)->Form_Load(); },
          showWindow,
          {},
          [](QWidget* w) { as<netcost::FrmPickDist>(w)->closeConnections(); }}},
        {"FrmPickSize",
         {[](Chain& c) {
              return std::make_unique<netcost::FrmPickSize>(c.choice(), c.dist(),
                                                            QStringLiteral("TavNvo.mdb"));
          },
          [](QWidget* w) { as<netcost::FrmPickSize>(w)->Form_Load(); }, showWindow,
          [](QWidget* w) { as<netcost::FrmPickSize>(w)->Form_Activate(); },
          [](QWidget* w) { as<netcost::FrmPickSize>(w)->closeConnections(); }}},
        {"FrmNetCost",
         {[](Chain& c) {
              return std::make_unique<netcost::FrmNetCost>(c.choice(), c.site(), c.dist(), c.size(),
                                                           c.printer(), c.dialogs());
          },
          [](QWidget* w) { as<netcost::FrmNetCost>(w)->Form_Load(); },
          showWindow,
          {},
          {}}},
        {"FrmGraph",
         {[](Chain& c) {
              // c.net() needs all the earlier screens, so the chain makes whichever of them are
              // still missing.
              return std::make_unique<netcost::FrmGraph>(c.choice(), c.net(), c.printer(),
                                                         c.dialogs());
          },
          [](QWidget* w) { as<netcost::FrmGraph>(w)->Form_Load(); },
          showWindow,
          {},
          {}}},
    };
    return list;
}

// Registered at start-up from the two tables above.
const bool registered = [] {
    for (const auto& [name, opening] : openings()) {
        // A pointer to the element in the static table, captured by value: the benchmark runs long
        // after this loop has ended, and a structured binding cannot be captured in every language
        // standard.
        const Opening* o = &opening;
        benchmark::RegisterBenchmark((std::string("BM_Open/") + name).c_str(),
                                     [o](benchmark::State& s) { runOpening(s, *o); })
            ->ArgName("large")
            ->Arg(0)
            ->Arg(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    // The names come out like "BM_Command/Costs/Back/large:0", so a filter can choose one screen's
    // commands.
    for (const CommandCase& c : commandCases()) {
        const CommandCase* cc = &c;
        benchmark::RegisterBenchmark((std::string("BM_Command/") + c.name).c_str(),
                                     [cc](benchmark::State& s) { runCommand(s, *cc); })
            ->ArgName("large")
            ->Arg(0)
            ->Arg(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    // The value itself means nothing. The constant exists so that its initializer registers the
    // benchmarks before main runs them.
    return true;
}();

// ---------------------------------------------------------------------------------
// One box of the cost sheet given a new figure: what each changed result costs when a
// field is left. A box of a shown window, hidden as most results of the fixture's sheet
// are, is set to the next of 256 currency texts. Argument: 1 when the box draws its
// figures unshaped as the sheet's boxes do, 0 with the default (shaped) font.
void BM_SetBoxText(benchmark::State& state) {
    yb::bench::ensureApplication();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* box = new QLineEdit(&window);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(box);
    window.show();
    // Hidden only after the window is shown, so the box belongs to a visible window but is not
    // painted itself.
    box->hide();
    if (state.range(0) != 0) {
        QFont font;
        font.setStyleStrategy(QFont::PreferNoShaping);
        box->setFont(font);
    }
    // Prepared before the loop so that the formatting of the figures is not timed.
    std::vector<QString> texts;
    // k = 0 gives "$120,000.00", k = 5 "$125,035.05" and k = 255 "$375,785.55". All have eleven
    // characters and no two are equal, so every setText brings a real change at a steady length.
    for (int k = 0; k < 256; ++k)
        texts.push_back(QStringLiteral("$%1,%2.%3")
                            .arg(120 + k)
                            .arg(k * 7 % 1000, 3, 10, QLatin1Char('0'))
                            .arg(k % 100, 2, 10, QLatin1Char('0')));
    size_t run = 0;
    for (auto _ : state) {
        // The remainder leads from the last text back to the first, so any number of rounds can
        // run.
        box->setText(texts[run++ % texts.size()]);
        benchmark::DoNotOptimize(box);
    }
}
BENCHMARK(BM_SetBoxText)->ArgName("unshaped")->Arg(0)->Arg(1);

} // namespace
