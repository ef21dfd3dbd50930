#pragma once
// The "cheapest at each distance" window: for the chosen tree size, the cheapest system
// and its cost at every 50 ft from the smallest to the largest stored distance of any
// system, as a table and as a step chart.

#include "cheapest.h"
#include "frmcompare.h"

#include <QWidget>

class QLabel;
class QTableWidget;

QT_BEGIN_NAMESPACE
class QChartView;
QT_END_NAMESPACE

namespace yb {

class CommandButton;
class Dialogs;
class Printer;

class FrmCheapest : public QWidget {
    Q_OBJECT
public:
    enum Column { Distance, System, Process, Mbf, Note };

    FrmCheapest(CompareContext context, Printer& printer, Dialogs& dialogs,
                QWidget* parent = nullptr);
    ~FrmCheapest() override;

    // Reads the working database and fills the table and the chart.
    void Form_Load();
    const compare::CheapestResult& result() const { return result_; }

signals:
    void closeRequested();

private:
    void CmdClose_Click();
    void CmdPrint_Click();
    void fillTable();
    void fillChart();

    CompareContext context_;
    Printer& printer_;
    Dialogs& dialogs_;
    compare::CheapestResult result_;

    QLabel* lblTitle_ = nullptr;
    QLabel* lblNote_ = nullptr;
    QLabel* lblProblem_ = nullptr;
    QTableWidget* tblCheapest_ = nullptr;
    QChartView* chrtCheapest_ = nullptr;
    CommandButton* cmdPrint_ = nullptr;
    CommandButton* cmdClose_ = nullptr;
};

} // namespace yb
