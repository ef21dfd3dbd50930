#pragma once
// The comparison window: every logging system and process costed for the chosen yarding
// distance and tree size, as a table sorted by cost and as a horizontal bar chart;
// printed as it stands and exported as CSV.

#include "compare/comparewindow.h"
#include "comparecalc/comparecalc.h"

class QTableWidget;

namespace yb::compare {

class FrmCompare : public CompareWindow {
    Q_OBJECT
public:
    // Columns of the table.
    enum Column { System, Process, Loads, Mbf, Ccf, More, DownhillMbf, DownhillCcf, Note };

    FrmCompare(CompareContext context, platform::Printer& printer, platform::Dialogs& dialogs,
               QWidget* parent = nullptr);
    ~FrmCompare() override;

    // Reads the working database and fills the table and the chart.
    void Form_Load() override;
    const comparecalc::CompareResult& result() const { return result_; }

signals:
    void cheapestRequested();

private:
    // Steps of the screen and handlers of its controls.
    void CmdExport_Click();

    void fillTable();
    void fillChart();

    comparecalc::CompareResult result_;

    QTableWidget* tblCompare_ = nullptr;
    QChartView* chrtCompare_ = nullptr;
    platform::CommandButton* cmdExport_ = nullptr;
    platform::CommandButton* cmdCheapest_ = nullptr;
};

// The text of an amount above the cheapest: "Cheapest", or "+$3.20 (7.8%)".
QString moreThanCheapestText(const comparecalc::Comparison& row);

} // namespace yb::compare
