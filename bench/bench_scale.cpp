// The lists and selections of the screens on the shipped master and on the large one
// (200 systems x 5 processes, 400,000 production records): the selection screen's two
// lists, the cost sheet's load and its change of machine, the site cost screen's load,
// both pickers' lists and the size picker's production record; then each record source
// on its own, through a binding as the screens run it.
#include "benchkit.h"
#include "data/connection.h"
#include "data/recordbinding.h"

#include <QListWidget>
#include <benchmark/benchmark.h>
#include <functional>

namespace {

using namespace yb;
using namespace yb::data;
using yb::bench::Estimate;

const QString Working = QStringLiteral("TavNvo.mdb");

// A working copy of the chosen master in a temporary folder, and the choice made on it.
class Fixture {
public:
    explicit Fixture(benchmark::State& state) {
        yb::bench::ensureApplication();
        QString error;
        const bool large = state.range(0) != 0;
        const QString master = large ? yb::bench::largeMaster(&error) : yb::bench::shippedMaster();
        if (master.isEmpty()) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        estimate = large ? yb::bench::largeEstimate(master) : yb::bench::shippedEstimate();
        choice.system = estimate.system;
        choice.process = estimate.process;
        ok = QFile::copy(master, Working);
        if (!ok)
            state.SkipWithError("cannot copy the master");
    }
    bool ok = false;
    test::TempWorkdir dir;
    Estimate estimate;
    test::FakeChoice choice;
    test::FakeDialogs dialogs;
};

void pick(QWidget* window, const QString& list, const QString& text) {
    auto* box = window->findChild<QListWidget*>(list);
    const QList<QListWidgetItem*> found =
        box ? box->findItems(text, Qt::MatchExactly) : QList<QListWidgetItem*>();
    if (!found.isEmpty())
        box->setCurrentItem(found.first());
}

// The selection screen's load: the system list and the processes of the box's text.
void BM_SelectionLoad(benchmark::State& state) {
    Fixture f(state);
    if (!f.ok)
        return;
    shell::ChoiceFrame frame(Working);
    for (auto _ : state) {
        frame.load(f.dialogs, nullptr);
        if (!f.dialogs.shown.isEmpty()) {
            state.SkipWithError(qPrintable(f.dialogs.lastText()));
            break;
        }
    }
    state.counters["systems"] = double(frame.systemBox()->count());
    frame.closeConnections();
}
BENCHMARK(BM_SelectionLoad)->ArgName("large")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A change of the system box's text: the process list of the new system.
void BM_SelectionSystemChange(benchmark::State& state) {
    Fixture f(state);
    if (!f.ok)
        return;
    shell::ChoiceFrame frame(Working);
    frame.load(f.dialogs, nullptr);
    const QString other = frame.systemBox()->itemText(0);
    bool flip = false;
    for (auto _ : state) {
        frame.systemBox()->setEditText(flip ? other : f.estimate.system);
        flip = !flip;
    }
    frame.systemBox()->setEditText(f.estimate.system);
    state.counters["processes"] = double(frame.processBox()->count());
    frame.closeConnections();
}
BENCHMARK(BM_SelectionSystemChange)
    ->ArgName("large")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

// The cost sheet made and loaded: its five bindings on the selection, the first
// machine shown and computed.
void BM_CostSheetLoad(benchmark::State& state) {
    Fixture f(state);
    if (!f.ok)
        return;
    for (auto _ : state) {
        costsheet::FrmCosts sheet(f.choice, f.dialogs, costsheet::CostSheetVariant{Working, true});
        if (!sheet.Form_Load()) {
            state.SkipWithError("the cost sheet did not load");
            break;
        }
        sheet.closeConnection();
    }
}
BENCHMARK(BM_CostSheetLoad)->ArgName("large")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The cost sheet's records alone: the five bindings stood on their machines and the
// boxes bound, on a sheet made for each run.
void BM_CostSheetRecords(benchmark::State& state) {
    Fixture f(state);
    if (!f.ok)
        return;
    for (auto _ : state) {
        costsheet::FrmCosts sheet(f.choice, f.dialogs, costsheet::CostSheetVariant{Working, true});
        QElapsedTimer timer;
        timer.start();
        sheet.InitializeData();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (!sheet.loadError().isEmpty()) {
            state.SkipWithError(qPrintable(sheet.loadError()));
            break;
        }
        sheet.closeConnection();
    }
}
BENCHMARK(BM_CostSheetRecords)
    ->ArgName("large")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// A click on another machine's name: the machine on the sheet is stored, the other one
// selected by name and shown computed.
void BM_CostSheetOtherMachine(benchmark::State& state) {
    Fixture f(state);
    if (!f.ok)
        return;
    costsheet::FrmCosts sheet(f.choice, f.dialogs, costsheet::CostSheetVariant{Working, true});
    sheet.Form_Load();
    int machine = 0;
    for (auto _ : state) {
        machine = 1 - machine;
        sheet.LblMach_Click(machine);
    }
    if (!f.dialogs.shown.isEmpty())
        state.SetLabel(qPrintable(f.dialogs.lastText()));
    sheet.closeConnection();
}
BENCHMARK(BM_CostSheetOtherMachine)
    ->ArgName("large")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

// The site cost screen made, loaded and activated (machine rows, site record, totals).
void BM_SiteCostLoad(benchmark::State& state) {
    Fixture f(state);
    if (!f.ok)
        return;
    costsheet::FrmCosts sheet(f.choice, f.dialogs, costsheet::CostSheetVariant{Working, true});
    sheet.Form_Load();
    for (auto _ : state) {
        sitecost::FrmViewSiteCost site(f.choice, sheet, f.dialogs, Working);
        site.Form_Load();
        site.Form_Activate();
        if (site.totalSiteCostText().isEmpty()) {
            state.SkipWithError("no total site cost");
            break;
        }
        site.closeConnections();
    }
    sheet.closeConnection();
}
BENCHMARK(BM_SiteCostLoad)->ArgName("large")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The distance picker made and loaded: the distances of the system and process.
void BM_PickDistLoad(benchmark::State& state) {
    Fixture f(state);
    if (!f.ok)
        return;
    int rows = 0;
    for (auto _ : state) {
        netcost::FrmPickDist dist(f.choice, Working, false);
        dist.Form_Load();
        rows = dist.findChild<QListWidget*>(QStringLiteral("DBListDist"))->count();
        dist.closeConnections();
    }
    state.counters["distances"] = rows;
}
BENCHMARK(BM_PickDistLoad)->ArgName("large")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The size picker made and loaded: the sizes at the distance picked.
void BM_PickSizeLoad(benchmark::State& state) {
    Fixture f(state);
    if (!f.ok)
        return;
    netcost::FrmPickDist dist(f.choice, Working, false);
    dist.Form_Load();
    pick(&dist, QStringLiteral("DBListDist"), f.estimate.distance);
    int rows = 0;
    for (auto _ : state) {
        netcost::FrmPickSize size(f.choice, dist, Working);
        size.Form_Load();
        size.Form_Activate();
        rows = size.findChild<QListWidget*>(QStringLiteral("DBListSize"))->count();
        size.closeConnections();
    }
    state.counters["sizes"] = rows;
    dist.closeConnections();
}
BENCHMARK(BM_PickSizeLoad)->ArgName("large")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A pick in the size list: the production record of the distance and size.
void BM_PickSizeChoice(benchmark::State& state) {
    Fixture f(state);
    if (!f.ok)
        return;
    netcost::FrmPickDist dist(f.choice, Working, false);
    dist.Form_Load();
    pick(&dist, QStringLiteral("DBListDist"), f.estimate.distance);
    netcost::FrmPickSize size(f.choice, dist, Working);
    size.Form_Load();
    auto* list = size.findChild<QListWidget*>(QStringLiteral("DBListSize"));
    if (list->count() < 2) {
        state.SkipWithError("fewer than two sizes");
        return;
    }
    int row = 0;
    for (auto _ : state) {
        row = 1 - row;
        list->setCurrentRow(row);
    }
    if (size.loadsText().isEmpty())
        state.SkipWithError("no production record");
    size.closeConnections();
    dist.closeConnections();
}
BENCHMARK(BM_PickSizeChoice)->ArgName("large")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Each record source of the screens run through a binding on an open connection; the
// last two are the stored queries that the selection screen and the pickers name as
// their data source but never run (shown for what running them would cost).
struct SourceCase {
    const char* name;
    std::function<RecordSource(const Estimate&)> make;
};

const std::vector<SourceCase>& sourceCases() {
    static const std::vector<SourceCase> cases = {
        {"SystemList",
         [](const Estimate&) {
             return RecordSource::distinct(QStringLiteral("QrySysMethAvgJoin"),
                                           QStringLiteral("name"), {}, true);
         }},
        {"ProcessList",
         [](const Estimate& e) {
             return RecordSource::distinct(QStringLiteral("QrySysMethAvgJoin"),
                                           QStringLiteral("Description"),
                                           {{QStringLiteral("Name"), e.system}});
         }},
        {"Machines",
         [](const Estimate& e) {
             return RecordSource::where(
                 QStringLiteral("QrySysMethAvgJoin"),
                 {{QStringLiteral("Name"), e.system}, {QStringLiteral("Description"), e.process}});
         }},
        {"SiteRecord",
         [](const Estimate& e) {
             return RecordSource::where(
                 QStringLiteral("QryIndSiteCost"),
                 {{QStringLiteral("Name"), e.system}, {QStringLiteral("Description"), e.process}});
         }},
        {"Distances",
         [](const Estimate& e) {
             return RecordSource::distinct(
                 QStringLiteral("QrySystemWithLoads"), QStringLiteral("YardDist"),
                 {{QStringLiteral("Name"), e.system}, {QStringLiteral("Description"), e.process}});
         }},
        {"Sizes",
         [](const Estimate& e) {
             return RecordSource::distinct(QStringLiteral("QrySystemWithLoads"),
                                           QStringLiteral("LogSize"),
                                           {{QStringLiteral("Name"), e.system},
                                            {QStringLiteral("Description"), e.process},
                                            {QStringLiteral("YardDist"), e.distance}});
         }},
        {"ProductionRecord",
         [](const Estimate& e) {
             return RecordSource::where(QStringLiteral("QrySystemWithLoads"),
                                        {{QStringLiteral("Name"), e.system},
                                         {QStringLiteral("Description"), e.process},
                                         {QStringLiteral("LogSize"), e.size},
                                         {QStringLiteral("YardDist"), e.distance}});
         }},
        {"WholeStoredQuery_QrySysMethAvgJoin",
         [](const Estimate&) { return RecordSource::stored(QStringLiteral("QrySysMethAvgJoin")); }},
        {"WholeStoredQuery_QrySystemWithLoads",
         [](const Estimate&) {
             return RecordSource::stored(QStringLiteral("QrySystemWithLoads"));
         }},
    };
    return cases;
}

void runSource(benchmark::State& state, const SourceCase& c) {
    Fixture f(state);
    if (!f.ok)
        return;
    Connection connection(Working);
    RecordBinding binding(connection, QStringLiteral("Data1"));
    binding.setRecordSource(c.make(f.estimate));
    for (auto _ : state) {
        if (QString error; !binding.refresh(&error)) {
            state.SkipWithError(qPrintable(error));
            break;
        }
    }
    state.counters["rows"] = double(binding.rowCount());
    binding.close();
}

const bool registered = [] {
    for (const SourceCase& c : sourceCases()) {
        const SourceCase* sc = &c;
        benchmark::RegisterBenchmark((std::string("BM_RecordSource/") + c.name).c_str(),
                                     [sc](benchmark::State& s) { runSource(s, *sc); })
            ->ArgName("large")
            ->Arg(0)
            ->Arg(1)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

} // namespace
