/*
 * Moves the user along a chain of screens: selection, cost sheet, site cost, distance, size and
 * net cost, with the graph and comparison windows opened from the last. A screen only signals a
 * command; the slot here builds the next screen on references to the earlier ones, or unloads the
 * current one and presents the one before. Earlier screens therefore stay loaded but hidden while
 * later ones read them. Entries that must outlive a screen are handed to kept_ before it is
 * unloaded and put back after the next Form_Load, while document_ records unsaved changes. The
 * reopen methods walk the same chain for an estimate being opened.
 */
#include "estimator/navigator.h"

#include "compare/frmcheapest.h"
#include "compare/frmcompare.h"
#include "compare/frmcostmap.h"
#include "compare/frmstands.h"
#include "costsheet/frmcosts.h"
#include "data/dbfiles.h"
#include "estimator/estimatedocument.h"
#include "estimator/estimatekeeper.h"
#include "estimator/keptentries.h"
#include "netcost/frmgraph.h"
#include "netcost/frmnetcost.h"
#include "netcost/frmpickdist.h"
#include "netcost/frmpicksize.h"
#include "platform/widgets.h"
#include "selection/frmmain.h"
#include "shell/choiceframe.h"
#include "shell/frmabout.h"
#include "shell/frmsplash.h"
#include "shell/screens.h"
#include "sitecost/frmviewsitecost.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QShortcut>
#include <QTimer>

namespace yb::estimator {
namespace {
QString workingFile() {
    return QString::fromLatin1(data::WorkingFileName);
}

// The comparison windows take the estimate as it stands when they are opened: a second
// click opens them afresh with the current figures and conversion factor.
compare::CompareContext compareContext(const views::ChoiceView& choice,
                                       const views::SiteCostView& siteCost,
                                       const views::DistanceView& distance,
                                       const views::SizeView& size,
                                       const views::NetCostDoor& netCost) {
    compare::CompareContext c;
    c.databasePath = workingFile();
    // The master file is resolved and passed as an absolute path with the platform's separators,
    // whereas databasePath is the working file's name as it stands.
    c.master = QDir::toNativeSeparators(
        QFileInfo(data::resolveFile(QString::fromLatin1(data::MasterFileName))).absoluteFilePath());
    c.system = choice.systemText();
    c.process = choice.processText();
    c.siteCost = siteCost.totalSiteCostText();
    c.distance = distance.distanceText();
    c.size = size.sizeText();
    c.loads = size.loadsText();
    c.boardFeet = size.boardFeetText();
    // The modes are read once, so the conversion, the direction and the unit all come from the
    // same state of the net cost screen.
    const views::NetCostModes modes = netCost.modes();
    c.conversion = modes.conversion;
    c.downhill = modes.downhill;
    c.perCcf = modes.cubicFeet;
    return c;
}
} // namespace

// Members are initialised in the order the class declares them, not the order written here.
// keeper_ is given *document_, so document_ has to stay declared before it; that order also
// destroys keeper_ first.
EstimatorNavigator::EstimatorNavigator(platform::Dialogs& dialogs, platform::Printer& printer,
                                       platform::ProgramEnd& end, int splashMs)
    : NavigatorBase(dialogs, end, splashMs), printer_(printer),
      document_(std::make_unique<EstimateDocument>(dialogs)),
      kept_(std::make_unique<KeptEntries>(dialogs)),
      keeper_(std::make_unique<EstimateKeeper>(*this, dialogs, *document_)) {}

EstimatorNavigator::~EstimatorNavigator() {
    // Later screens read earlier ones: unload from the last to the first.
    cheapest_.reset();
    costMap_.reset();
    compare_.reset();
    graph_.reset();
    netCost_.reset();
    pickSize_.reset();
    pickDist_.reset();
    siteCost_.reset();
    // stands_ is not in this sequence because it is built from the working file name and the
    // dialogs alone and reads no other screen; it goes with the remaining members.
    costs_.reset();
    delete about_.data();
    main_.reset();
    splash_.reset();
}

// The guide's heading that F1 opens at on each screen.
QHash<QString, QString> EstimatorNavigator::guideSections() {
    return {
        {QStringLiteral("FrmMain"),
         QStringLiteral("Step 1: choose the logging system and the process")},
        {QStringLiteral("FrmCosts"),
         QStringLiteral("6. The cost sheet: every figure and how it is computed")},
        {QStringLiteral("FrmViewSiteCost"), QStringLiteral("7. The site cost")},
        {QStringLiteral("FrmPickDist"), QStringLiteral("Step 6: the yarding distance")},
        {QStringLiteral("FrmPickSize"), QStringLiteral("Step 7: the tree size")},
        {QStringLiteral("FrmNetCost"), QStringLiteral("The net cost")},
        {QStringLiteral("FrmGraph"), QStringLiteral("The graph")},
        {QStringLiteral("FrmCompare"), QStringLiteral("Step 11: which system is cheapest here?")},
        {QStringLiteral("FrmCostMap"),
         QStringLiteral("Step 12: the cost across distances and sizes")},
        {QStringLiteral("FrmStands"), QStringLiteral("Many stands at once: Stands\u2026")},
        {QStringLiteral("FrmAbout"), QStringLiteral("The about box")},
    };
}

// Both splash signals are connected before Form_Load, because loadRefused_ is read straight after
// that call: a refusal reaches the return value only if loadSelectionScreen has fired by then.
// Without a `beforeLoad` the selection screen is simply loaded.
bool EstimatorNavigator::start(const std::function<bool()>& beforeLoad) {
    startGuide(guideSections());
    splash_ = std::make_unique<shell::frmSplash>(splashMs_, QString());
    beforeLoad_ = beforeLoad;
    loadRefused_ = false;
    connect(splash_.get(), &shell::frmSplash::loadSelectionScreen, this, [this] {
        // The exchange empties beforeLoad_ before the function runs, so a repeated signal cannot
        // run it twice. An empty function is skipped and counts as consent.
        if (beforeLoad_ && !std::exchange(beforeLoad_, {})()) {
            loadRefused_ = true;
            return;
        }
        loadMain();
    });
    connect(splash_.get(), &shell::frmSplash::showSelectionScreen, this, [this] {
        if (!main_)
            return; // the start failed before the load
        platform::centerOnScreen(main_.get());
        shell::present(main_.get());
        // The zero timer lets this handler finish showing the screen before the file is opened
        // from the event loop. The path is taken out of pendingFile_ only when the timer fires,
        // and openWhenShown puts it back if the screen has been hidden meanwhile.
        if (!pendingFile_.isEmpty())
            QTimer::singleShot(0, this, [this] { openWhenShown(std::exchange(pendingFile_, {})); });
    });
    splash_->Form_Load();
    if (loadRefused_)
        splash_->hide();
    return !loadRefused_;
}

void EstimatorNavigator::loadMain() {
    main_ = std::make_unique<selection::FrmMain>(dialogs_, end_);
    connect(main_.get(), &selection::FrmMain::viewMachineryCostsRequested, this,
            &EstimatorNavigator::viewMachineryCosts);
    connect(main_.get(), &selection::FrmMain::calculateSiteCostRequested, this,
            &EstimatorNavigator::calculateSiteCost);
    connect(main_.get(), &selection::FrmMain::aboutRequested, this, &EstimatorNavigator::showAbout);
    connect(main_.get(), &selection::FrmMain::standsRequested, this,
            &EstimatorNavigator::showStands);
    connect(main_.get(), &selection::FrmMain::openEstimateRequested, keeper_.get(),
            &EstimateKeeper::openEstimate);
    connect(main_.get(), &selection::FrmMain::openFileRequested, this,
            &EstimatorNavigator::openRequested);
    connect(main_.get(), &selection::FrmMain::defaultsRestored, document_.get(),
            [this] { document_->setModified(false); });
    // Restoring the defaults also drops the kept entries; otherwise the next load of the site
    // cost, size or net cost screen would be offered figures from before the reset.
    connect(main_.get(), &selection::FrmMain::defaultsRestored, this, [this] { kept_->drop(); });
    main_->setDiscardCheck([this] { return mayDiscard(main_.get()); });
    main_->setRecentFiles(document_->recentFiles());
    connect(document_.get(), &EstimateDocument::recentFilesChanged, main_.get(),
            [this] { main_->setRecentFiles(document_->recentFiles()); });
    // Loading comes last, when the handlers, the discard check and the recent files are already in
    // place.
    main_->Form_Load();
}

// Only one path can wait: a second call before the selection screen is shown replaces the first.
// start's showSelectionScreen handler picks it up.
void EstimatorNavigator::openWhenShown(const QString& path) {
    if (main_ && main_->isVisible())
        openRequested(path);
    else
        pendingFile_ = path;
}

void EstimatorNavigator::openRequested(const QString& path) {
    // Only the selection screen opens estimates; a file dropped or named while a later
    // screen is open waits for no one and is refused there.
    if (main_ && main_->isVisible())
        keeper_->openFile(path);
}

bool EstimatorNavigator::mayDiscard(QWidget* parent) {
    return document_->maySetAside(parent, [this] { saveForQuestion(); });
}

// Chooses what to save by the screen in view. The flag given to saveEstimate is true from the net
// cost screen and false from the site cost screen, matching their own save commands. A null costs_
// means the later screens are unloaded and the user is back at the selection, so they have to be
// rebuilt first.
void EstimatorNavigator::saveForQuestion() {
    if (netCost_ && netCost_->isVisible())
        keeper_->saveEstimate(true);
    else if (siteCost_ && siteCost_->isVisible())
        keeper_->saveEstimate(false);
    else if (!costs_)
        saveFromSelection();
}

void EstimatorNavigator::saveFromSelection() {
    // The later screens are unloaded: the cost sheet and the site cost screen are loaded
    // unseen, as they would show the estimate now, saved from, and unloaded again.
    if (!loadCosts())
        return;
    // Built here and not through loadSiteCost, which would also present the screen and connect its
    // commands. Nothing of this temporary screen reaches the user.
    siteCost_ =
        std::make_unique<sitecost::FrmViewSiteCost>(*main_, *costs_, dialogs_, workingFile());
    siteCost_->Form_Load();
    kept_->applySite(*siteCost_, siteCost_.get(), main_->systemText(), main_->processText());
    // Activation computes the total, so it has to follow applySite and precede the save; the other
    // way round the saved total would not reflect the kept entries.
    siteCost_->Form_Activate();
    keeper_->saveEstimate(false);
    costs_->closeConnection();
    siteCost_->closeConnections();
    shell::unload(siteCost_, this);
    shell::unload(costs_, this);
}

// Each shortcut is a child of the screen and disappears with it, and its connection ends when the
// button is destroyed. A null button gets no shortcut, as with the site cost screen, which passes
// no print command.
void EstimatorNavigator::addShortcuts(QWidget* screen, QAbstractButton* save,
                                      QAbstractButton* print) {
    const auto clickOn = [screen](const QKeySequence& keys, QAbstractButton* button) {
        if (!button)
            return;
        auto* shortcut = new QShortcut(keys, screen);
        // QAbstractButton::click ignores a disabled button but still works on a hidden one, so
        // visibility must be tested here to keep the key from running a command the screen does
        // not offer.
        connect(shortcut, &QShortcut::activated, button, [button] {
            if (button->isVisible() && button->isEnabled())
                button->click();
        });
    };
    clickOn(QKeySequence::Save, save);
    clickOn(QKeySequence::Print, print);
}

// Loads the cost sheet and the site cost screen as the commands do, but with the estimate's own
// entries. On false nothing further has been loaded and the selection screen is still shown. A
// machine of 0 or less leaves the sheet on the one it loaded with.
bool EstimatorNavigator::reopenSiteCost(int machine, const views::SiteCostEntries& site) {
    if (!loadCosts())
        return false;
    if (machine > 0)
        costs_->showMachine(machine);
    costs_->hide();
    main_->hide();
    loadSiteCost();
    // loadSiteCost has already applied the kept entries and computed a total. The estimate's
    // entries replace them here, and the second activation brings the total into line.
    siteCost_->restore(site);
    siteCost_->Form_Activate();
    return true;
}

// The picker is loaded with shortcut false, so its Back command leads to the site cost screen and
// not straight to the selection.
bool EstimatorNavigator::reopenDistance(const QString& distance) {
    siteCost_->hide();
    loadPickDist(false);
    return pickDist_->restore(distance);
}

bool EstimatorNavigator::reopenSize(const views::SizeChoice& size) {
    pickDistNext();
    return pickSize_->restore(size);
}

// Takes the same path as the Calculate command, so the size picker's entries are handed to kept_
// and the document is left marked as modified.
void EstimatorNavigator::reopenNetCost() {
    pickSizeCalculate();
}

void EstimatorNavigator::showAbout() {
    shell::showAboutBox(about_, true);
}

// The stand list window stands beside the screens and keeps its list until it is closed.
void EstimatorNavigator::showStands() {
    if (stands_) {
        shell::present(stands_.get());
        return;
    }
    stands_ = std::make_unique<compare::FrmStands>(workingFile(), dialogs_);
    showCompareWindow(*stands_, [this] { shell::unload(stands_, this); });
}

// Notes the choice the estimate is being made for, which mayChangeChoice later compares with the
// selection. On failure costs_ is null again, as saveForQuestion relies on. The signals are
// connected only after Form_Load, so an edit signalled during loading does not mark the document.
bool EstimatorNavigator::loadCosts() {
    estimateChoice_ = {main_->systemText(), main_->processText()};
    costs_ = std::make_unique<costsheet::FrmCosts>(
        *main_, dialogs_, costsheet::CostSheetVariant{workingFile(), true});
    if (!costs_->Form_Load()) {
        costs_.reset();
        return false;
    }
    connect(costs_.get(), &costsheet::FrmCosts::backRequested, this,
            &EstimatorNavigator::costsBack);
    connect(costs_.get(), &costsheet::FrmCosts::viewSiteCostsRequested, this,
            &EstimatorNavigator::costsViewSiteCosts);
    connect(costs_.get(), &costsheet::FrmCosts::entriesEdited, document_.get(),
            &EstimateDocument::edited);
    return true;
}

// Example: unsaved work was done on system A and the selection now says B. A is put back while the
// question is asked, because a Save at that point reads the system and process from the selection
// screen and would otherwise file A's work under B. B is then chosen again whatever the answer,
// and a go-ahead clears the modified mark.
bool EstimatorNavigator::mayChangeChoice() {
    const std::pair<QString, QString> chosen{main_->systemText(), main_->processText()};
    if (!document_->isModified() || chosen == estimateChoice_)
        return true;
    main_->choices()->choose(estimateChoice_.first, estimateChoice_.second);
    const bool goOn = mayDiscard(main_.get());
    main_->choices()->choose(chosen.first, chosen.second);
    if (goOn)
        document_->setModified(false);
    return goOn;
}

void EstimatorNavigator::viewMachineryCosts() {
    if (!mayChangeChoice())
        return;
    // kept_ learns of the choice before any screen loads, since loadSiteCost asks it for the
    // entries belonging to this system and process.
    kept_->selectionChosen(main_->systemText(), main_->processText());
    if (!loadCosts())
        return;
    shell::present(costs_.get(), true);
    costs_->Form_Activate();
    // The selection screen is hidden only now, so a refused question or a failed load leaves the
    // user on it.
    main_->hide();
}

void EstimatorNavigator::loadSiteCost() {
    siteCost_ =
        std::make_unique<sitecost::FrmViewSiteCost>(*main_, *costs_, dialogs_, workingFile());
    connect(siteCost_.get(), &sitecost::FrmViewSiteCost::backRequested, this,
            &EstimatorNavigator::siteCostBack);
    connect(siteCost_.get(), &sitecost::FrmViewSiteCost::nextRequested, this,
            &EstimatorNavigator::siteCostNext);
    connect(siteCost_.get(), &sitecost::FrmViewSiteCost::saveEstimateRequested, keeper_.get(),
            [this] { keeper_->saveEstimate(false); });
    siteCost_->Form_Load();
    kept_->applySite(*siteCost_, siteCost_.get(), main_->systemText(), main_->processText());
    // Connected after applySite so that putting kept entries back is not counted as an edit by the
    // user. The activation below must also come after applySite, to compute the total from those
    // entries.
    connect(siteCost_.get(), &sitecost::FrmViewSiteCost::entriesEdited, document_.get(),
            &EstimateDocument::edited);
    addShortcuts(siteCost_.get(), siteCost_->saveCommand(), nullptr);
    platform::centerOnScreen(siteCost_.get());
    shell::present(siteCost_.get());
    siteCost_->Form_Activate();
}

// `shortcut` records how the user got here: true straight from the selection screen, false by way
// of the site cost screen. pickDistBack reads it back from the picker to decide where to return.
void EstimatorNavigator::loadPickDist(bool shortcut) {
    pickDist_ = std::make_unique<netcost::FrmPickDist>(*main_, workingFile(), shortcut);
    connect(pickDist_.get(), &netcost::FrmPickDist::nextRequested, this,
            &EstimatorNavigator::pickDistNext);
    connect(pickDist_.get(), &netcost::FrmPickDist::backRequested, this,
            &EstimatorNavigator::pickDistBack);
    pickDist_->Form_Load();
    platform::centerOnScreen(pickDist_.get());
    shell::present(pickDist_.get());
}

void EstimatorNavigator::calculateSiteCost() {
    // The cost sheet is loaded without being shown; the site cost screen is loaded and
    // activated (which computes the total), then the distance picker takes over.
    if (!mayChangeChoice())
        return;
    kept_->selectionChosen(main_->systemText(), main_->processText());
    if (!loadCosts())
        return;
    loadSiteCost();
    main_->hide();
    loadPickDist(true);
    siteCost_->hide();
}

void EstimatorNavigator::costsBack() {
    shell::unload(costs_, this);
    shell::present(main_.get());
}

void EstimatorNavigator::costsViewSiteCosts() {
    costs_->hide();
    loadSiteCost();
}

void EstimatorNavigator::siteCostBack() {
    // Taken before the unload destroys the screen; the next loadSiteCost applies the entries
    // again.
    kept_->takeSite(*siteCost_);
    shell::unload(siteCost_, this);
    shell::present(costs_.get(), true);
    costs_->Form_Activate();
}

void EstimatorNavigator::siteCostNext() {
    siteCost_->hide();
    if (pickDist_) {
        shell::present(pickDist_.get());
        return;
    }
    loadPickDist(false);
}

void EstimatorNavigator::pickDistNext() {
    pickDist_->hide();
    // A size picker from an earlier pass is replaced, not reused, so the new one loads for the
    // distance picked now.
    shell::unload(pickSize_, this);
    pickSize_ = std::make_unique<netcost::FrmPickSize>(*main_, *pickDist_, workingFile());
    connect(pickSize_.get(), &netcost::FrmPickSize::calculateRequested, this,
            &EstimatorNavigator::pickSizeCalculate);
    connect(pickSize_.get(), &netcost::FrmPickSize::backRequested, this,
            &EstimatorNavigator::pickSizeBack);
    // Production entries are kept by distance, so the text is read at the moment a size is picked.
    // This is connected before Form_Load so that a size picked during loading is served too, while
    // entriesEdited waits until afterwards.
    connect(pickSize_.get(), &netcost::FrmPickSize::sizePicked, this,
            [this] { kept_->applyProduction(*pickSize_, pickDist_->distanceText()); });
    pickSize_->Form_Load();
    connect(pickSize_.get(), &netcost::FrmPickSize::entriesEdited, document_.get(),
            &EstimateDocument::edited);
    platform::centerOnScreen(pickSize_.get());
    shell::present(pickSize_.get());
    pickSize_->Form_Activate();
}

void EstimatorNavigator::pickDistBack() {
    // Read before the unload, which takes the picker and its flag away.
    const bool shortcut = pickDist_->shortcut();
    shell::unload(pickDist_, this);
    if (!shortcut) {
        shell::present(siteCost_.get());
        siteCost_->Form_Activate();
        return;
    }
    // On the shortcut path the user never stopped at the cost sheet or the site cost screen, so
    // both are unloaded and Back goes to the selection. The site entries are taken first, and the
    // site cost screen goes before the sheet it was built on.
    costs_->closeConnection();
    siteCost_->closeConnections();
    kept_->takeSite(*siteCost_);
    shell::unload(siteCost_, this);
    shell::unload(costs_, this);
    shell::present(main_.get());
}

// The production entries are stored under the current distance first. Windows opened from an
// earlier net cost screen are then closed before that screen is replaced, because the graph holds
// a reference to it.
void EstimatorNavigator::pickSizeCalculate() {
    kept_->takeProduction(*pickSize_, pickDist_->distanceText());
    unloadNetCostWindows();
    shell::unload(netCost_, this);
    netCost_ = std::make_unique<netcost::FrmNetCost>(*main_, *siteCost_, *pickDist_, *pickSize_,
                                                     printer_, dialogs_);
    connect(netCost_.get(), &netcost::FrmNetCost::backRequested, this,
            &EstimatorNavigator::netCostBack);
    connect(netCost_.get(), &netcost::FrmNetCost::returnRequested, this,
            &EstimatorNavigator::netCostReturn);
    connect(netCost_.get(), &netcost::FrmNetCost::graphRequested, this,
            &EstimatorNavigator::netCostGraph);
    connect(netCost_.get(), &netcost::FrmNetCost::saveEstimateRequested, keeper_.get(),
            [this] { keeper_->saveEstimate(true); });
    connect(netCost_.get(), &netcost::FrmNetCost::reportRequested, keeper_.get(),
            &EstimateKeeper::writeReport);
    connect(netCost_.get(), &netcost::FrmNetCost::exportCsvRequested, keeper_.get(),
            &EstimateKeeper::exportCsv);
    connect(netCost_.get(), &netcost::FrmNetCost::compareRequested, this,
            &EstimatorNavigator::netCostCompare);
    connect(netCost_.get(), &netcost::FrmNetCost::costMapRequested, this,
            &EstimatorNavigator::netCostCostMap);
    netCost_->Form_Load();
    kept_->applyNet(*netCost_);
    // A new calculation, and the changes of unit and slope, are the estimate's.
    document_->setModified(true);
    connect(netCost_.get(), &netcost::FrmNetCost::entriesEdited, document_.get(),
            &EstimateDocument::edited);
    addShortcuts(netCost_.get(), netCost_->saveCommand(), netCost_->printCommand());
    platform::centerOnScreen(netCost_.get());
    shell::present(netCost_.get());
    // Hidden and not unloaded: the net cost screen was built on this picker, and netCostBack
    // presents it again.
    pickSize_->hide();
}

void EstimatorNavigator::pickSizeBack() {
    shell::unload(pickSize_, this);
    shell::present(pickDist_.get());
}

void EstimatorNavigator::netCostBack() {
    kept_->takeNet(*netCost_);
    // The graph reads the net cost screen, so it goes with it.
    unloadNetCostWindows();
    shell::unload(netCost_, this);
    shell::present(pickSize_.get());
    pickSize_->Form_Activate();
}

// Ends the estimate and returns to the selection. Nothing is touched until the question is
// answered, so a refusal leaves every screen as it was.
void EstimatorNavigator::netCostReturn() {
    if (!mayDiscard(netCost_.get()))
        return;
    document_->setModified(false);
    costs_->closeConnection();
    siteCost_->closeConnections();
    pickDist_->closeConnections();
    pickSize_->closeConnections();
    // Site and net entries are taken while their screens still exist. The production entries need
    // no step here, since pickSizeCalculate stored them before this screen was built.
    kept_->takeSite(*siteCost_);
    kept_->takeNet(*netCost_);
    unloadNetCostWindows();
    shell::unload(netCost_, this);
    shell::unload(pickDist_, this);
    shell::unload(pickSize_, this);
    shell::unload(siteCost_, this);
    shell::unload(costs_, this);
    shell::present(main_.get());
}

void EstimatorNavigator::netCostGraph() {
    // The graph is loaded once and merely presented on later requests, unlike the comparison
    // windows, which are built anew. It is rebuilt after graphBack or after the net cost screen is
    // unloaded.
    if (!graph_) {
        graph_ = std::make_unique<netcost::FrmGraph>(*main_, *netCost_, printer_, dialogs_);
        connect(graph_.get(), &netcost::FrmGraph::backRequested, this,
                &EstimatorNavigator::graphBack);
        graph_->Form_Load();
        addShortcuts(graph_.get(), nullptr, graph_->printCommand());
        platform::centerOnScreen(graph_.get());
    }
    shell::present(graph_.get());
}

void EstimatorNavigator::graphBack() {
    shell::unload(graph_, this);
    shell::present(netCost_.get());
}

// The cheapest window goes before the comparison it returns to. stands_ is left alone because it
// does not depend on the net cost screen.
void EstimatorNavigator::unloadNetCostWindows() {
    shell::unload(cheapest_, this);
    shell::unload(costMap_, this);
    shell::unload(compare_, this);
    shell::unload(graph_, this);
}

// Dereferences all five screens, so it may be called only while the net cost screen is loaded.
// Being defined here, the template can be used only within this source file.
template <typename Window> std::unique_ptr<Window> EstimatorNavigator::makeCompareWindow() {
    return std::make_unique<Window>(
        compareContext(*main_, *siteCost_, *pickDist_, *pickSize_, *netCost_), printer_, dialogs_);
}

// The window stays owned by the caller's pointer; `closed` has to unload it and present whichever
// screen comes next.
void EstimatorNavigator::showCompareWindow(compare::CompareWindow& window,
                                           std::function<void()> closed) {
    connect(&window, &compare::CompareWindow::closeRequested, this, std::move(closed));
    window.Form_Load();
    addShortcuts(&window, nullptr, window.printCommand());
    platform::centerOnScreen(&window);
    shell::present(&window);
}

void EstimatorNavigator::netCostCompare() {
    shell::unload(compare_, this);
    compare_ = makeCompareWindow<compare::FrmCompare>();
    connect(compare_.get(), &compare::FrmCompare::cheapestRequested, this,
            &EstimatorNavigator::compareCheapest);
    showCompareWindow(*compare_, [this] {
        // The cheapest window presents compare_ when it closes, so it may not outlive the
        // comparison and is unloaded along with it.
        shell::unload(cheapest_, this);
        shell::unload(compare_, this);
        shell::present(netCost_.get());
    });
}

void EstimatorNavigator::compareCheapest() {
    shell::unload(cheapest_, this);
    // The figures are read from the screens again, not from the open comparison, so a unit or
    // slope changed since then shows here first.
    cheapest_ = makeCompareWindow<compare::FrmCheapest>();
    showCompareWindow(*cheapest_, [this] {
        shell::unload(cheapest_, this);
        shell::present(compare_.get());
    });
}

void EstimatorNavigator::netCostCostMap() {
    shell::unload(costMap_, this);
    costMap_ = makeCompareWindow<compare::FrmCostMap>();
    // Closing the map leaves an open comparison alone and returns to the net cost screen.
    showCompareWindow(*costMap_, [this] {
        shell::unload(costMap_, this);
        shell::present(netCost_.get());
    });
}

} // namespace yb::estimator
