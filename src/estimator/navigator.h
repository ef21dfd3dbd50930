#pragma once
// The estimator's navigator: owns every screen, loads, shows, hides and unloads them,
// and carries out the table of commands between screens.

#include "shell/navigatorbase.h"
#include "views/pickerviews.h"
#include "views/sitecostview.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class QAbstractButton;

namespace yb::compare {
class CompareWindow;
class FrmCheapest;
class FrmCompare;
class FrmCostMap;
class FrmStands;
} // namespace yb::compare

namespace yb::costsheet {
class FrmCosts;
} // namespace yb::costsheet

namespace yb::netcost {
class FrmGraph;
class FrmNetCost;
class FrmPickDist;
class FrmPickSize;
} // namespace yb::netcost

namespace yb::platform {
class Printer;
} // namespace yb::platform

namespace yb::sitecost {
class FrmViewSiteCost;
} // namespace yb::sitecost

namespace yb::selection {
class FrmMain;
} // namespace yb::selection

namespace yb::estimator {

class EstimateDocument;
class EstimateKeeper;
class KeptEntries;

class EstimatorNavigator : public shell::NavigatorBase {
    Q_OBJECT
public:
    EstimatorNavigator(platform::Dialogs& dialogs, platform::Printer& printer,
                       platform::ProgramEnd& end, int splashMs = 500);
    ~EstimatorNavigator() override;

    // Loads the splash screen, which loads the selection screen behind it. `beforeLoad`,
    // when given, runs first behind the shown splash (its 500 ms already counting); when
    // it returns false the splash is hidden, nothing is loaded and start returns false.
    bool start(const std::function<bool()>& beforeLoad = {});

    selection::FrmMain* main() const { return main_.get(); }
    costsheet::FrmCosts* costs() const { return costs_.get(); }
    sitecost::FrmViewSiteCost* siteCost() const { return siteCost_.get(); }
    netcost::FrmPickDist* pickDist() const { return pickDist_.get(); }
    netcost::FrmPickSize* pickSize() const { return pickSize_.get(); }
    netcost::FrmNetCost* netCost() const { return netCost_.get(); }
    netcost::FrmGraph* graph() const { return graph_.get(); }
    compare::FrmCompare* compare() const { return compare_.get(); }
    compare::FrmCostMap* costMap() const { return costMap_.get(); }
    compare::FrmCheapest* cheapest() const { return cheapest_.get(); }
    // The guide's heading for each screen, by its objectName.
    static QHash<QString, QString> guideSections();
    EstimateKeeper* estimates() const { return keeper_.get(); }
    // Whether the estimate has unsaved changes, the recent estimates, the last folder.
    EstimateDocument* document() const { return document_.get(); }
    // The entries of an opened estimate that reloads of its screens show again.
    KeptEntries* kept() const { return kept_.get(); }

    // Opens the estimate in `path` once the selection screen is shown (at once when it
    // already is).
    void openWhenShown(const QString& path);

    // Opening an estimate walks the screens as the commands do, each restored through its
    // door as it loads; no machine is stored on the way, since the working copy already
    // holds the estimate's records as they were. First the cost sheet, on `machine`, and
    // the site cost screen with `site`: false when the cost sheet cannot be loaded.
    bool reopenSiteCost(int machine, const views::SiteCostEntries& site);
    // Then the distance picker: false, with the picker shown, when `distance` is not listed.
    bool reopenDistance(const QString& distance);
    // Then the size picker: false, with the picker shown, when the size is not listed.
    bool reopenSize(const views::SizeChoice& size);
    // Then the net cost screen, which takes the kept factor, unit and direction as it loads.
    void reopenNetCost();

private:
    void loadMain();
    void showAbout();
    void viewMachineryCosts();
    void calculateSiteCost();
    bool loadCosts();
    void loadSiteCost();
    void loadPickDist(bool shortcut);
    void costsBack();
    void costsViewSiteCosts();
    void siteCostBack();
    void siteCostNext();
    void pickDistNext();
    void pickDistBack();
    void pickSizeCalculate();
    void pickSizeBack();
    void netCostBack();
    void netCostReturn();
    void netCostGraph();
    void graphBack();
    void netCostCompare();
    void showStands();
    void netCostCostMap();
    void compareCheapest();
    // A window opened on the estimate as it stands, from the net cost screen or the
    // comparison.
    template <typename Window> std::unique_ptr<Window> makeCompareWindow();
    // Loads and shows such a window; `closed` runs when it asks to be closed.
    void showCompareWindow(compare::CompareWindow& window, std::function<void()> closed);
    // Closes the windows that were opened from the net cost screen.
    void unloadNetCostWindows();
    // The question before a step that throws unsaved changes away; Save saves from the
    // screen shown, or from the selection screen as the screens would show it now.
    bool mayDiscard(QWidget* parent);
    void saveForQuestion();
    // Before the later screens are opened on another system or process than the one the
    // unsaved estimate was made for; the question is asked with that choice shown.
    bool mayChangeChoice();
    void saveFromSelection();
    void openRequested(const QString& path);
    // The keys that click a screen's save and print commands (either may be null).
    void addShortcuts(QWidget* screen, QAbstractButton* save, QAbstractButton* print);

    platform::Printer& printer_;
    std::function<bool()> beforeLoad_; // run once behind the splash, before the load
    bool loadRefused_ = false;
    std::unique_ptr<selection::FrmMain> main_;
    std::unique_ptr<costsheet::FrmCosts> costs_;
    std::unique_ptr<sitecost::FrmViewSiteCost> siteCost_;
    std::unique_ptr<netcost::FrmPickDist> pickDist_;
    std::unique_ptr<netcost::FrmPickSize> pickSize_;
    std::unique_ptr<netcost::FrmNetCost> netCost_;
    std::unique_ptr<netcost::FrmGraph> graph_;
    std::unique_ptr<compare::FrmCompare> compare_;
    std::unique_ptr<compare::FrmStands> stands_;
    std::unique_ptr<compare::FrmCostMap> costMap_;
    std::unique_ptr<compare::FrmCheapest> cheapest_;
    std::unique_ptr<EstimateDocument> document_;
    std::unique_ptr<KeptEntries> kept_;
    std::unique_ptr<EstimateKeeper> keeper_;
    std::pair<QString, QString>
        estimateChoice_;  // the system and process the screens were opened on
    QString pendingFile_; // named on the command line, opened once the selection screen stands
};

} // namespace yb::estimator
