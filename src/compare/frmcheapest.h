#pragma once
// The "cheapest at each distance" window: for the chosen tree size, the cheapest system
// and its cost at every 50 ft from the smallest to the largest stored distance of any
// system, as a table and as a step chart.

#include "compare/comparewindow.h"
#include "comparecalc/cheapest.h"

class QTableWidget;

namespace yb::compare {

class FrmCheapest : public CompareWindow {
    Q_OBJECT
public:
    enum Column { Distance, System, Process, Mbf, Note };

    FrmCheapest(CompareContext context, platform::Printer& printer, platform::Dialogs& dialogs,
                QWidget* parent = nullptr);
    ~FrmCheapest() override;

    // Reads the working database and fills the table and the chart.
    void Form_Load() override;
    const comparecalc::CheapestResult& result() const { return result_; }

private:
    void fillTable();
    void fillChart();

    comparecalc::CheapestResult result_;

    QTableWidget* tblCheapest_ = nullptr;
    QChartView* chrtCheapest_ = nullptr;
};

} // namespace yb::compare
