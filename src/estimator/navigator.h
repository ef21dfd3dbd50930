#pragma once
// The estimator's navigator: owns every screen, loads, shows, hides and unloads them,
// and carries out the table of commands between screens.

#include "frmabout.h"
#include "userguide.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

namespace yb {

class Dialogs;
class EstimateDocument;
class EstimateKeeper;
class FrmCheapest;
class FrmCompare;
class FrmCostMap;
class FrmCosts;
class FrmGraph;
class FrmMain;
class FrmNetCost;
class FrmPickDist;
class FrmPickSize;
class FrmViewSiteCost;
class FrmStands;
class KeptEntries;
class Printer;
class ProgramEnd;
class frmSplash;

class EstimatorNavigator : public QObject {
    Q_OBJECT
public:
    EstimatorNavigator(Dialogs& dialogs, Printer& printer, ProgramEnd& end, int splashMs = 500);
    ~EstimatorNavigator() override;

    // Loads the splash screen, which loads the selection screen behind it. `beforeLoad`,
    // when given, runs first behind the shown splash (its 500 ms already counting); when
    // it returns false the splash is hidden, nothing is loaded and start returns false.
    bool start(const std::function<bool()>& beforeLoad = {});

    frmSplash* splash() const { return splash_.get(); }
    FrmMain* main() const { return main_.get(); }
    FrmCosts* costs() const { return costs_.get(); }
    FrmViewSiteCost* siteCost() const { return siteCost_.get(); }
    FrmPickDist* pickDist() const { return pickDist_.get(); }
    FrmPickSize* pickSize() const { return pickSize_.get(); }
    FrmNetCost* netCost() const { return netCost_.get(); }
    FrmGraph* graph() const { return graph_.get(); }
    FrmCompare* compare() const { return compare_.get(); }
    FrmCostMap* costMap() const { return costMap_.get(); }
    FrmCheapest* cheapest() const { return cheapest_.get(); }
    FrmAbout* about() const { return about_.data(); }
    // The user guide that F1 opens on every screen.
    UserGuide* guide() const { return guide_.get(); }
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

private:
    // Opening an estimate loads the screens as the commands do.
    friend class EstimateKeeper;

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
    // Typing on the screen changes the estimate; its keyboard shortcuts for saving and
    // printing.
    void watch(QWidget* screen, const QStringList& changingCommands = {});
    void addShortcuts(QWidget* screen);

    Dialogs& dialogs_;
    Printer& printer_;
    ProgramEnd& end_;
    int splashMs_;
    std::function<bool()> beforeLoad_; // run once behind the splash, before the load
    bool loadRefused_ = false;
    std::unique_ptr<frmSplash> splash_;
    std::unique_ptr<FrmMain> main_;
    std::unique_ptr<FrmCosts> costs_;
    std::unique_ptr<FrmViewSiteCost> siteCost_;
    std::unique_ptr<FrmPickDist> pickDist_;
    std::unique_ptr<FrmPickSize> pickSize_;
    std::unique_ptr<FrmNetCost> netCost_;
    std::unique_ptr<FrmGraph> graph_;
    std::unique_ptr<FrmCompare> compare_;
    std::unique_ptr<FrmStands> stands_;
    std::unique_ptr<FrmCostMap> costMap_;
    std::unique_ptr<FrmCheapest> cheapest_;
    QPointer<FrmAbout> about_;
    std::unique_ptr<UserGuide> guide_;
    std::unique_ptr<EstimateDocument> document_;
    std::unique_ptr<KeptEntries> kept_;
    std::unique_ptr<EstimateKeeper> keeper_;
    std::pair<QString, QString>
        estimateChoice_;  // the system and process the screens were opened on
    QString pendingFile_; // named on the command line, opened once the selection screen stands
};

} // namespace yb
