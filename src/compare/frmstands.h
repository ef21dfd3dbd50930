#pragma once
// The stand list window: a CSV of stands (or a saved stand list) opened and costed on a
// worker thread with a progress bar and Cancel, the table of stands with the cheapest
// system and, on demand, every system's cost, the system chosen for each stand, the
// totals, and the list saved, reopened, exported as CSV and as a PDF report.

#include "compare/comparewindow.h"
#include "comparecalc/standcost.h"

#include <atomic>
#include <memory>
#include <thread>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QTableView;

namespace yb::comparecalc {
struct StandItem;
} // namespace yb::comparecalc

namespace yb::compare {

class StandsModel;

class FrmStands : public CompareWindow {
    Q_OBJECT
public:
    // Columns of the table before each system's own.
    enum Column {
        Stand,
        Volume,
        Distance,
        Size,
        Cheapest,
        CheapestMbf,
        CheapestCost,
        Chosen,
        ChosenMbf,
        ChosenCost,
        FirstSystem
    };

    FrmStands(QString databasePath, platform::Dialogs& dialogs, QWidget* parent = nullptr);
    ~FrmStands() override;

    // Reads the figures of the working database once.
    void Form_Load() override;
    // Opens a stand CSV or a saved stand list and costs it on the worker.
    void openList(const QString& path);
    bool busy() const { return worker_.joinable(); }
    const comparecalc::StandTotals& totals() const { return totals_; }
    const std::vector<comparecalc::StandResult>& stands() const;
    // Chooses the option of one stand (row of the table).
    void choose(int row, int option);

    bool saveList(const QString& path, QString* error) const;
    bool exportCsv(const QString& path, QString* error) const;
    bool exportPdf(const QString& path, QString* error) const;

signals:
    void listCosted(); // a list has been costed to its end, or cancelled

protected:
    // Closing the window stops a costing under way; the stands costed so far stay.
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* createControls();
    void layOutControls(QLabel* lblChoose);
    void connectCommands();
    void CmdOpen_Click();
    void CmdSave_Click();
    void CmdExport_Click();
    void CmdPdf_Click();
    void CmdCancel_Click();
    void ChkAllSystems_Click();
    void CboChosen_Activated(int index);
    void currentRowChanged();

    void startWorker(std::function<void()> work);
    void stopWorker();
    // On the worker: a stand CSV costed, or a saved list costed again with its choices;
    // the stands go to the window in batches, then the end.
    void costCsvFile(const QString& path);
    void costSavedList(const QString& path);
    void postBatch(std::vector<comparecalc::StandItem>& items, double done);
    void postEnd(const QString& error, bool cancelled);
    void takeBatch(std::shared_ptr<std::vector<comparecalc::StandItem>> items, double done);
    void finished(const QString& error, bool cancelled);
    void showTotals();
    void setBusy(bool busy);

    comparecalc::StandCoster coster_;
    QString loadError_;
    comparecalc::StandTotals totals_;
    QString listName_;
    StandsModel* model_;
    QTableView* table_;
    QComboBox* cboChosen_;
    QCheckBox* chkAllSystems_;
    QProgressBar* progress_;
    QPlainTextEdit* leftOut_;
    QLabel* lblStands_;
    QLabel* lblVolume_;
    QLabel* lblCheapest_;
    QLabel* lblChosen_;
    QLabel* lblWeighted_;
    QLabel* lblStatus_;
    platform::CommandButton* cmdOpen_;
    platform::CommandButton* cmdSave_;
    platform::CommandButton* cmdExport_;
    platform::CommandButton* cmdPdf_;
    platform::CommandButton* cmdCancel_;
    std::thread worker_;
    std::atomic<bool> cancel_{false};
};

} // namespace yb::compare
