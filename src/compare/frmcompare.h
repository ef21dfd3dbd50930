#pragma once
// The comparison window: every logging system and process costed for the chosen yarding
// distance and tree size, as a table sorted by cost and as a horizontal bar chart;
// printed as it stands and exported as CSV.

#include "comparecalc/comparecalc.h"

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

// What the comparison windows take from the estimate when they are opened.
struct CompareContext {
    QString databasePath;
    QString master;           // the master the working copy was taken from, for the CSV
    QString system, process;  // the pair being estimated
    QString siteCost;         // its total site cost as the site cost screen shows it
    QString distance, size;   // the picked yarding distance and tree size
    QString loads, boardFeet; // the size picker's figures, typed over or not
    QString conversion;       // the net cost screen's conversion factor text
    bool downhill = false;    // the net cost screen's direction and unit
    bool perCcf = false;
};

class FrmCompare : public QWidget {
    Q_OBJECT
public:
    // Columns of the table.
    enum Column { System, Process, Loads, Mbf, Ccf, More, DownhillMbf, DownhillCcf, Note };

    FrmCompare(CompareContext context, platform::Printer& printer, platform::Dialogs& dialogs,
               QWidget* parent = nullptr);
    ~FrmCompare() override;

    // Reads the working database and fills the table and the chart.
    void Form_Load();
    const comparecalc::CompareResult& result() const { return result_; }

signals:
    void closeRequested();
    void cheapestRequested();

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
    comparecalc::CompareResult result_;

    QLabel* lblTitle_ = nullptr;
    QLabel* lblFactor_ = nullptr;
    QLabel* lblProblem_ = nullptr;
    QTableWidget* tblCompare_ = nullptr;
    QChartView* chrtCompare_ = nullptr;
    platform::CommandButton* cmdPrint_ = nullptr;
    platform::CommandButton* cmdExport_ = nullptr;
    platform::CommandButton* cmdCheapest_ = nullptr;
    platform::CommandButton* cmdClose_ = nullptr;
};

// Prints a window on a white background with its command buttons hidden, then shows
// it as it was; a failed print is told in a message box.
void printWithoutCommands(QWidget* window, const QList<QWidget*>& commands,
                          platform::Printer& printer, platform::Dialogs& dialogs,
                          const QString& jobName);

// The parts both comparison windows share: the bold title line above the table, and a
// chart view on a white chart without animation, named for tests and screen readers.
QLabel* makeCompareTitle(QWidget* window);
QChartView* makeCompareChart(QWidget* window, const QString& name, const QString& accessibleName);

// The text of an amount above the cheapest: "Cheapest", or "+$3.20 (7.8%)".
QString moreThanCheapestText(const comparecalc::Comparison& row);

} // namespace yb::compare
