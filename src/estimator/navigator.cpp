#include "navigator.h"

#include "choiceframe.h"
#include "dbfiles.h"
#include "estimatedocument.h"
#include "estimatekeeper.h"
#include "frmabout.h"
#include "frmcheapest.h"
#include "frmcompare.h"
#include "frmcostmap.h"
#include "frmcosts.h"
#include "frmgraph.h"
#include "frmmain.h"
#include "frmnetcost.h"
#include "frmpickdist.h"
#include "frmpicksize.h"
#include "frmsplash.h"
#include "frmstands.h"
#include "frmviewsitecost.h"
#include "keptentries.h"
#include "screens.h"
#include "widgets.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QShortcut>
#include <QTimer>

namespace yb {
namespace {
QString workingFile() {
    return QString::fromLatin1(WorkingFileName);
}

// Both windows take the estimate as it stands when they are opened: a second click
// opens them afresh with the current figures and conversion factor.
CompareContext compareContext(const ChoiceView& choice, const SiteCostView& siteCost,
                              const DistanceView& distance, const SizeView& size,
                              const NetCostView& netCost) {
    CompareContext c;
    c.databasePath = workingFile();
    c.master = QDir::toNativeSeparators(
        QFileInfo(resolveFile(QString::fromLatin1(MasterFileName))).absoluteFilePath());
    c.system = choice.systemText();
    c.process = choice.processText();
    c.siteCost = siteCost.totalSiteCostText();
    c.distance = distance.distanceText();
    c.size = size.sizeText();
    c.loads = size.loadsText();
    c.boardFeet = size.boardFeetText();
    c.conversion = netCost.conversionText();
    c.downhill = netCost.downhill();
    c.perCcf = netCost.perCcf();
    return c;
}
} // namespace

EstimatorNavigator::EstimatorNavigator(Dialogs& dialogs, Printer& printer, ProgramEnd& end,
                                       int splashMs)
    : dialogs_(dialogs), printer_(printer), end_(end), splashMs_(splashMs),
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

bool EstimatorNavigator::start(const std::function<bool()>& beforeLoad) {
    guide_ = std::make_unique<UserGuide>(dialogs_);
    guide_->setSections(guideSections());
    guide_->watchApplication();
    splash_ = std::make_unique<frmSplash>(splashMs_, QString());
    beforeLoad_ = beforeLoad;
    loadRefused_ = false;
    connect(splash_.get(), &frmSplash::loadSelectionScreen, this, [this] {
        if (beforeLoad_ && !std::exchange(beforeLoad_, {})()) {
            loadRefused_ = true;
            return;
        }
        loadMain();
    });
    connect(splash_.get(), &frmSplash::showSelectionScreen, this, [this] {
        if (!main_)
            return; // the start failed before the load
        centerOnScreen(main_.get());
        present(main_.get());
        if (!pendingFile_.isEmpty())
            QTimer::singleShot(0, this, [this] { openWhenShown(std::exchange(pendingFile_, {})); });
    });
    splash_->Form_Load();
    if (loadRefused_)
        splash_->hide();
    return !loadRefused_;
}

void EstimatorNavigator::loadMain() {
    main_ = std::make_unique<FrmMain>(dialogs_, end_);
    connect(main_.get(), &FrmMain::viewMachineryCostsRequested, this,
            &EstimatorNavigator::viewMachineryCosts);
    connect(main_.get(), &FrmMain::calculateSiteCostRequested, this,
            &EstimatorNavigator::calculateSiteCost);
    connect(main_.get(), &FrmMain::aboutRequested, this, &EstimatorNavigator::showAbout);
    connect(main_.get(), &FrmMain::standsRequested, this, &EstimatorNavigator::showStands);
    connect(main_.get(), &FrmMain::openEstimateRequested, keeper_.get(),
            &EstimateKeeper::openEstimate);
    connect(main_.get(), &FrmMain::openFileRequested, this, &EstimatorNavigator::openRequested);
    connect(main_.get(), &FrmMain::defaultsRestored, document_.get(),
            [this] { document_->setModified(false); });
    connect(main_.get(), &FrmMain::defaultsRestored, this, [this] { kept_->drop(); });
    main_->setDiscardCheck([this] { return mayDiscard(main_.get()); });
    main_->setRecentFiles(document_->recentFiles());
    connect(document_.get(), &EstimateDocument::recentFilesChanged, main_.get(),
            [this] { main_->setRecentFiles(document_->recentFiles()); });
    main_->Form_Load();
}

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
    siteCost_ = std::make_unique<FrmViewSiteCost>(*main_, *costs_, dialogs_, workingFile());
    siteCost_->Form_Load();
    kept_->applySite(*siteCost_, main_->systemText(), main_->processText());
    siteCost_->Form_Activate();
    keeper_->saveEstimate(false);
    costs_->closeConnection();
    siteCost_->closeConnections();
    unload(siteCost_, this);
    unload(costs_, this);
}

void EstimatorNavigator::watch(QWidget* screen, const QStringList& changingCommands) {
    document_->watch(screen, changingCommands);
    addShortcuts(screen);
}

void EstimatorNavigator::addShortcuts(QWidget* screen) {
    const auto clickOn = [screen](const QKeySequence& keys, const QString& name) {
        auto* button = screen->findChild<QAbstractButton*>(name);
        if (!button)
            return;
        auto* shortcut = new QShortcut(keys, screen);
        connect(shortcut, &QShortcut::activated, button, [button] {
            if (button->isVisible() && button->isEnabled())
                button->click();
        });
    };
    clickOn(QKeySequence::Save, QStringLiteral("CmdSaveEstimate"));
    clickOn(QKeySequence::Print, QStringLiteral("CmdPrint"));
}

void EstimatorNavigator::showAbout() {
    showAboutBox(about_, true);
}

// The stand list window stands beside the screens and keeps its list until it is closed.
void EstimatorNavigator::showStands() {
    if (!stands_) {
        stands_ = std::make_unique<FrmStands>(workingFile(), dialogs_);
        connect(stands_.get(), &FrmStands::closeRequested, this, [this] { unload(stands_, this); });
        stands_->Form_Load();
        addShortcuts(stands_.get());
        centerOnScreen(stands_.get());
    }
    present(stands_.get());
}

bool EstimatorNavigator::loadCosts() {
    estimateChoice_ = {main_->systemText(), main_->processText()};
    costs_ = std::make_unique<FrmCosts>(*main_, dialogs_, CostSheetVariant{workingFile(), true});
    if (!costs_->Form_Load()) {
        costs_.reset();
        return false;
    }
    connect(costs_.get(), &FrmCosts::backRequested, this, &EstimatorNavigator::costsBack);
    connect(costs_.get(), &FrmCosts::viewSiteCostsRequested, this,
            &EstimatorNavigator::costsViewSiteCosts);
    watch(costs_.get());
    return true;
}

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
    kept_->selectionChosen(main_->systemText(), main_->processText());
    if (!loadCosts())
        return;
    present(costs_.get(), true);
    costs_->Form_Activate();
    main_->hide();
}

void EstimatorNavigator::loadSiteCost() {
    siteCost_ = std::make_unique<FrmViewSiteCost>(*main_, *costs_, dialogs_, workingFile());
    connect(siteCost_.get(), &FrmViewSiteCost::backRequested, this,
            &EstimatorNavigator::siteCostBack);
    connect(siteCost_.get(), &FrmViewSiteCost::nextRequested, this,
            &EstimatorNavigator::siteCostNext);
    connect(siteCost_.get(), &FrmViewSiteCost::saveEstimateRequested, keeper_.get(),
            [this] { keeper_->saveEstimate(false); });
    siteCost_->Form_Load();
    kept_->applySite(*siteCost_, main_->systemText(), main_->processText());
    watch(siteCost_.get());
    centerOnScreen(siteCost_.get());
    present(siteCost_.get());
    siteCost_->Form_Activate();
}

void EstimatorNavigator::loadPickDist(bool shortcut) {
    pickDist_ = std::make_unique<FrmPickDist>(*main_, workingFile(), shortcut);
    connect(pickDist_.get(), &FrmPickDist::nextRequested, this, &EstimatorNavigator::pickDistNext);
    connect(pickDist_.get(), &FrmPickDist::backRequested, this, &EstimatorNavigator::pickDistBack);
    pickDist_->Form_Load();
    watch(pickDist_.get());
    centerOnScreen(pickDist_.get());
    present(pickDist_.get());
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
    unload(costs_, this);
    present(main_.get());
}

void EstimatorNavigator::costsViewSiteCosts() {
    costs_->hide();
    loadSiteCost();
}

void EstimatorNavigator::siteCostBack() {
    kept_->takeSite(*siteCost_);
    unload(siteCost_, this);
    present(costs_.get(), true);
    costs_->Form_Activate();
}

void EstimatorNavigator::siteCostNext() {
    siteCost_->hide();
    if (pickDist_) {
        present(pickDist_.get());
        return;
    }
    loadPickDist(false);
}

void EstimatorNavigator::pickDistNext() {
    pickDist_->hide();
    unload(pickSize_, this);
    pickSize_ = std::make_unique<FrmPickSize>(*main_, *pickDist_, workingFile());
    connect(pickSize_.get(), &FrmPickSize::calculateRequested, this,
            &EstimatorNavigator::pickSizeCalculate);
    connect(pickSize_.get(), &FrmPickSize::backRequested, this, &EstimatorNavigator::pickSizeBack);
    // After the screen's own step has filled in the production record's figures.
    if (auto* sizes = pickSize_->findChild<QListWidget*>(QStringLiteral("DBListSize")))
        connect(sizes, &QListWidget::itemSelectionChanged, this,
                [this] { kept_->applyProduction(*pickSize_, pickDist_->distanceText()); });
    pickSize_->Form_Load();
    watch(pickSize_.get());
    centerOnScreen(pickSize_.get());
    present(pickSize_.get());
    pickSize_->Form_Activate();
}

void EstimatorNavigator::pickDistBack() {
    const bool shortcut = pickDist_->shortcut();
    unload(pickDist_, this);
    if (!shortcut) {
        present(siteCost_.get());
        siteCost_->Form_Activate();
        return;
    }
    costs_->closeConnection();
    siteCost_->closeConnections();
    kept_->takeSite(*siteCost_);
    unload(siteCost_, this);
    unload(costs_, this);
    present(main_.get());
}

void EstimatorNavigator::pickSizeCalculate() {
    kept_->takeProduction(*pickSize_, pickDist_->distanceText());
    unloadNetCostWindows();
    unload(netCost_, this);
    netCost_ = std::make_unique<FrmNetCost>(*main_, *siteCost_, *pickDist_, *pickSize_, printer_,
                                            dialogs_);
    connect(netCost_.get(), &FrmNetCost::backRequested, this, &EstimatorNavigator::netCostBack);
    connect(netCost_.get(), &FrmNetCost::returnRequested, this, &EstimatorNavigator::netCostReturn);
    connect(netCost_.get(), &FrmNetCost::graphRequested, this, &EstimatorNavigator::netCostGraph);
    connect(netCost_.get(), &FrmNetCost::saveEstimateRequested, keeper_.get(),
            [this] { keeper_->saveEstimate(true); });
    connect(netCost_.get(), &FrmNetCost::reportRequested, keeper_.get(),
            &EstimateKeeper::writeReport);
    connect(netCost_.get(), &FrmNetCost::exportCsvRequested, keeper_.get(),
            &EstimateKeeper::exportCsv);
    connect(netCost_.get(), &FrmNetCost::compareRequested, this,
            &EstimatorNavigator::netCostCompare);
    connect(netCost_.get(), &FrmNetCost::costMapRequested, this,
            &EstimatorNavigator::netCostCostMap);
    netCost_->Form_Load();
    kept_->applyNet(*netCost_);
    // A new calculation, and the changes of unit and slope, are the estimate's.
    document_->setModified(true);
    watch(netCost_.get(), {QStringLiteral("CmdCubFt"), QStringLiteral("CmdGoDown")});
    centerOnScreen(netCost_.get());
    present(netCost_.get());
    pickSize_->hide();
}

void EstimatorNavigator::pickSizeBack() {
    unload(pickSize_, this);
    present(pickDist_.get());
}

void EstimatorNavigator::netCostBack() {
    kept_->takeNet(*netCost_);
    // The graph reads the net cost screen, so it goes with it.
    unloadNetCostWindows();
    unload(netCost_, this);
    present(pickSize_.get());
    pickSize_->Form_Activate();
}

void EstimatorNavigator::netCostReturn() {
    if (!mayDiscard(netCost_.get()))
        return;
    document_->setModified(false);
    costs_->closeConnection();
    siteCost_->closeConnections();
    pickDist_->closeConnections();
    pickSize_->closeConnections();
    kept_->takeSite(*siteCost_);
    kept_->takeNet(*netCost_);
    unloadNetCostWindows();
    unload(netCost_, this);
    unload(pickDist_, this);
    unload(pickSize_, this);
    unload(siteCost_, this);
    unload(costs_, this);
    present(main_.get());
}

void EstimatorNavigator::netCostGraph() {
    if (!graph_) {
        graph_ = std::make_unique<FrmGraph>(*main_, *netCost_, printer_, dialogs_);
        connect(graph_.get(), &FrmGraph::backRequested, this, &EstimatorNavigator::graphBack);
        graph_->Form_Load();
        addShortcuts(graph_.get());
        centerOnScreen(graph_.get());
    }
    present(graph_.get());
}

void EstimatorNavigator::graphBack() {
    unload(graph_, this);
    present(netCost_.get());
}

void EstimatorNavigator::unloadNetCostWindows() {
    unload(cheapest_, this);
    unload(costMap_, this);
    unload(compare_, this);
    unload(graph_, this);
}

void EstimatorNavigator::netCostCompare() {
    unload(compare_, this);
    compare_ = std::make_unique<FrmCompare>(
        compareContext(*main_, *siteCost_, *pickDist_, *pickSize_, *netCost_), printer_, dialogs_);
    connect(compare_.get(), &FrmCompare::closeRequested, this, [this] {
        unload(cheapest_, this);
        unload(compare_, this);
        present(netCost_.get());
    });
    connect(compare_.get(), &FrmCompare::cheapestRequested, this,
            &EstimatorNavigator::compareCheapest);
    compare_->Form_Load();
    addShortcuts(compare_.get());
    centerOnScreen(compare_.get());
    present(compare_.get());
}

void EstimatorNavigator::compareCheapest() {
    unload(cheapest_, this);
    cheapest_ = std::make_unique<FrmCheapest>(
        compareContext(*main_, *siteCost_, *pickDist_, *pickSize_, *netCost_), printer_, dialogs_);
    connect(cheapest_.get(), &FrmCheapest::closeRequested, this, [this] {
        unload(cheapest_, this);
        present(compare_.get());
    });
    cheapest_->Form_Load();
    addShortcuts(cheapest_.get());
    centerOnScreen(cheapest_.get());
    present(cheapest_.get());
}

void EstimatorNavigator::netCostCostMap() {
    unload(costMap_, this);
    costMap_ = std::make_unique<FrmCostMap>(
        compareContext(*main_, *siteCost_, *pickDist_, *pickSize_, *netCost_), printer_, dialogs_);
    connect(costMap_.get(), &FrmCostMap::closeRequested, this, [this] {
        unload(costMap_, this);
        present(netCost_.get());
    });
    costMap_->Form_Load();
    addShortcuts(costMap_.get());
    centerOnScreen(costMap_.get());
    present(costMap_.get());
}

} // namespace yb
