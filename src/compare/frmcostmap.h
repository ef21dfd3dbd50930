#pragma once
// The cost map window: the chosen system's net cost per MBF at each production record's
// own loads per day, for every yarding distance and tree size it has, as a table, as a
// coloured grid with a legend and as lines of cost against distance, one per tree size.

#include "compare/frmcompare.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QTableWidget;

QT_BEGIN_NAMESPACE
class QChartView;
QT_END_NAMESPACE

namespace yb::platform {
class CommandButton;
class Dialogs;
class Printer;
} // namespace yb::platform

namespace yb::compare {

class HeatGrid;

class FrmCostMap : public QWidget {
    Q_OBJECT
public:
    FrmCostMap(CompareContext context, platform::Printer& printer, platform::Dialogs& dialogs,
               QWidget* parent = nullptr);
    ~FrmCostMap() override;

    // Reads the working database and fills the table, the grid and the chart.
    void Form_Load();
    const comparecalc::CostMap& map() const { return map_; }
    // "$/MBF" or "$/CCF", and "uphill" or "downhill", as the net cost screen shows them.
    QString unitText() const;
    QString directionText() const;

signals:
    void closeRequested();

private:
    // Steps of the screen and handlers of its controls.
    void CmdClose_Click();
    void CmdExport_Click();
    void CmdPrint_Click();

    void fillTable();
    void fillChart();

    CompareContext context_;
    platform::Printer& printer_;
    platform::Dialogs& dialogs_;
    comparecalc::CostMap map_;

    QLabel* lblTitle_ = nullptr;
    QLabel* lblNote_ = nullptr;
    QLabel* lblProblem_ = nullptr;
    QTableWidget* tblCostMap_ = nullptr;
    HeatGrid* heatGrid_ = nullptr;
    QChartView* chrtLines_ = nullptr;
    QCheckBox* chkFiner_ = nullptr;
    platform::CommandButton* cmdPrint_ = nullptr;
    platform::CommandButton* cmdExport_ = nullptr;
    platform::CommandButton* cmdClose_ = nullptr;
};

} // namespace yb::compare
