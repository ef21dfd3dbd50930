#pragma once
// The "cheapest at each distance" window: for the chosen tree size, the cheapest system
// and its cost at every 50 ft from the smallest to the largest stored distance of any
// system, as a table and as a step chart.

#include "compare/frmcompare.h"
#include "comparecalc/cheapest.h"

#include <QWidget>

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

class FrmCheapest : public QWidget {
    Q_OBJECT
public:
    enum Column { Distance, System, Process, Mbf, Note };

    FrmCheapest(CompareContext context, platform::Printer& printer, platform::Dialogs& dialogs,
                QWidget* parent = nullptr);
    ~FrmCheapest() override;

    // Reads the working database and fills the table and the chart.
    void Form_Load();
    const comparecalc::CheapestResult& result() const { return result_; }

signals:
    void closeRequested();

private:
    void CmdClose_Click();
    void CmdPrint_Click();
    void fillTable();
    void fillChart();

    CompareContext context_;
    platform::Printer& printer_;
    platform::Dialogs& dialogs_;
    comparecalc::CheapestResult result_;

    QLabel* lblTitle_ = nullptr;
    QLabel* lblNote_ = nullptr;
    QLabel* lblProblem_ = nullptr;
    QTableWidget* tblCheapest_ = nullptr;
    QChartView* chrtCheapest_ = nullptr;
    platform::CommandButton* cmdPrint_ = nullptr;
    platform::CommandButton* cmdClose_ = nullptr;
};

} // namespace yb::compare
