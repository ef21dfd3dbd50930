#pragma once
// The cost map window: the chosen system's net cost per MBF at each production record's
// own loads per day, for every yarding distance and tree size it has, as a table, as a
// coloured grid with a legend and as lines of cost against distance, one per tree size.

#include "compare/comparewindow.h"
#include "comparecalc/comparecalc.h"

class QCheckBox;
class QTableWidget;

namespace yb::compare {

class HeatGrid;

class FrmCostMap : public CompareWindow {
    Q_OBJECT
public:
    FrmCostMap(CompareContext context, platform::Printer& printer, platform::Dialogs& dialogs,
               QWidget* parent = nullptr);
    ~FrmCostMap() override;

    // Reads the working database and fills the table, the grid and the chart.
    void Form_Load() override;
    const comparecalc::CostMap& map() const { return map_; }
    // "$/MBF" or "$/CCF", and "uphill" or "downhill", as the net cost screen shows them.
    QString unitText() const;
    QString directionText() const;

private:
    // Steps of the screen and handlers of its controls.
    void CmdExport_Click();

    void fillTable();
    void fillChart();

    comparecalc::CostMap map_;

    QTableWidget* tblCostMap_ = nullptr;
    HeatGrid* heatGrid_ = nullptr;
    QChartView* chrtLines_ = nullptr;
    QCheckBox* chkFiner_ = nullptr;
    platform::CommandButton* cmdExport_ = nullptr;
};

} // namespace yb::compare
