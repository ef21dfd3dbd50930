#pragma once
// The cost map window: the chosen system's net cost per MBF at each production record's
// own loads per day, for every yarding distance and tree size it has, as a table, as a
// coloured grid with a legend and as lines of cost against distance, one per tree size.

#include "frmcompare.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QTableWidget;

QT_BEGIN_NAMESPACE
class QChartView;
QT_END_NAMESPACE

namespace yb {

class CommandButton;
class Dialogs;
class HeatGrid;
class Printer;

class FrmCostMap : public QWidget {
    Q_OBJECT
public:
    FrmCostMap(CompareContext context, Printer& printer, Dialogs& dialogs,
               QWidget* parent = nullptr);
    ~FrmCostMap() override;

    // Reads the working database and fills the table, the grid and the chart.
    void Form_Load();
    const compare::CostMap& map() const { return map_; }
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
    Printer& printer_;
    Dialogs& dialogs_;
    compare::CostMap map_;

    QLabel* lblTitle_ = nullptr;
    QLabel* lblNote_ = nullptr;
    QLabel* lblProblem_ = nullptr;
    QTableWidget* tblCostMap_ = nullptr;
    HeatGrid* heatGrid_ = nullptr;
    QChartView* chrtLines_ = nullptr;
    QCheckBox* chkFiner_ = nullptr;
    CommandButton* cmdPrint_ = nullptr;
    CommandButton* cmdExport_ = nullptr;
    CommandButton* cmdClose_ = nullptr;
};

} // namespace yb
