#pragma once
// The site cost screen: the machines of the chosen system and process with their
// units, the crew items, the indirect cost and the direct and total site cost.

#include "figures/sitecostcalc.h"
#include "views/sitecostview.h"

#include <QWidget>
#include <array>
#include <memory>

class QLayout;
class QLabel;
class QFrame;

namespace yb::data {
class Connection;
class RecordBinding;
} // namespace yb::data

namespace yb::platform {
class ClickLabel;
class ElidedLabel;
class CommandButton;
class Dialogs;
class FieldEdit;
} // namespace yb::platform

namespace yb::views {
class ChoiceView;
class CostSheetView;
} // namespace yb::views

namespace yb::sitecost {

class FrmViewSiteCost : public QWidget, public views::SiteCostView, public views::SiteCostDoor {
    Q_OBJECT
public:
    FrmViewSiteCost(const views::ChoiceView& choice, const views::CostSheetView& costSheet,
                    platform::Dialogs& dialogs, QString databasePath, QWidget* parent = nullptr);
    ~FrmViewSiteCost() override;

    void Form_Load();     // caption, SetData, default units
    void Form_Activate(); // MachChange, Calculate, FormatNum, MakeInvis
    // Closes the connections of Data1 (shared by the machine rows), Data5 and Data6.
    void closeConnections();
    QString totalSiteCostText() const override;
    views::SiteCostEntries entries() const override;
    void restore(const views::SiteCostEntries& entries) override;

    // Reads the boxes back into plain values, as before a save.
    void FormatBack();

    // The line that says what the total leaves out and why; empty when all counts.
    QString problemText() const;
    // Whether no site cost record is stored for the selection.
    bool siteRecordMissing() const { return siteRecordMissing_; }
    // The command the estimator gives the Save keys.
    platform::CommandButton* saveCommand() const { return cmdSaveEstimate_; }

signals:
    void backRequested();
    void nextRequested();
    void saveEstimateRequested();
    // The user typed in one of the boxes.
    void entriesEdited();

private:
    // Steps of the screen and handlers of its controls.
    void SetData();
    void MakeInvis();
    void MachChange();
    void Calculate();
    void FormatNum();
    void TxNumUnit_LostFocus(int index);
    void NumOf_LostFocus(int index);
    void DirCost_LostFocus(int index);
    void TxIndCost_LostFocus();
    void LblMachCost2_Click(int index);
    void CmdBack_Click();
    void CmdBreakDown_Click();

    static constexpr int Rows = figures::sitecost::RowCount;
    static_assert(Rows == views::SiteCostEntries::Rows);

    void buildWidgets();
    void buildMachineRows();
    void buildItemRows();
    void buildTotals();
    void buildCommands();
    void buildLayout();
    QLayout* machineGrid();
    QLayout* itemGrid();
    QLayout* totalsRow();
    bool helicopter() const;
    figures::sitecost::SiteCostTexts texts() const;
    void setTexts(const figures::sitecost::SiteCostTexts& t);
    // Refuses a number or cost per day that is not a number, restoring the last good text.
    void refuseIfNotNumber(platform::FieldEdit* edit, const QString& good, const QString& what);
    void rememberEntries();
    void setToolTips();
    // Runs the lost-focus step of the box that still holds the focus, as leaving it would.
    void leaveEditedBox();
    void showProblems();

    const views::ChoiceView& choice_;
    const views::CostSheetView& costSheet_;
    platform::Dialogs& dialogs_;

    // Data1 to Data4 read the machine rows over one connection; Data5 and Data6 each
    // have their own. The bindings are declared after the connections they use.
    std::unique_ptr<data::Connection> machineConnection_;
    std::unique_ptr<data::Connection> indirectConnection_;
    std::unique_ptr<data::Connection> itemConnection_;
    std::array<std::unique_ptr<data::RecordBinding>, 6> data_;

    std::array<platform::FieldEdit*, Rows> txNumUnit_{};
    std::array<platform::ElidedLabel*, Rows> lblMachLbl_{};
    std::array<platform::ClickLabel*, Rows> lblMachCost2_{};
    std::array<QLabel*, Rows> perMonth_{};
    std::array<QLabel*, Rows> lblMachCost_{};
    std::array<QLabel*, Rows> itemLbl_{};
    std::array<platform::FieldEdit*, Rows> numOf_{};
    std::array<platform::FieldEdit*, Rows> dirCost_{};
    std::array<QLabel*, Rows> itemCost_{};
    std::array<QLabel*, Rows> inPerMo_{};
    QLabel* machineUnitsHeading_ = nullptr;
    QLabel* itemUnitsHeading_ = nullptr;
    QLabel* costsPerDayHeading_ = nullptr;
    QLabel* lblHr_ = nullptr;
    QLabel* heli_ = nullptr;
    QLabel* lblTotDirCost_ = nullptr;
    QLabel* lblDirCost_ = nullptr;
    QLabel* indirectCaption_ = nullptr;
    platform::FieldEdit* txIndCost_ = nullptr;
    QFrame* indirectFrame_ = nullptr;
    QLabel* indirectNote_ = nullptr;
    QLabel* totalCaption_ = nullptr;
    QLabel* lblTotSiteCost_ = nullptr;
    QLabel* lblHeliMo_ = nullptr;
    QLabel* perMo_ = nullptr;
    QLabel* lblProblem_ = nullptr;
    std::array<QFrame*, 5> lines_{};
    platform::CommandButton* cmdBack_ = nullptr;
    platform::CommandButton* cmdBreakDown_ = nullptr;
    platform::CommandButton* cmdSaveEstimate_ = nullptr;

    // Last accepted texts of the number and cost-per-day boxes.
    std::array<QString, Rows> goodNumOf_;
    std::array<QString, Rows> goodDirCost_;
    figures::sitecost::SiteCostReport report_;
    bool siteRecordMissing_ = false;
    QString loadError_;
};

} // namespace yb::sitecost
