#pragma once
// What the comparison windows and the stand list share: the estimate (or the working
// database) they are opened with, their set-up, the Close command and their exports.
// The comparison, the cost map and the cheapest view also share the title, note and
// problem lines around their table and pictures, the Print command and the reading of
// the working database's records.

#include "comparecalc/comparecalc.h"

#include <QList>
#include <QString>
#include <QWidget>

class QHBoxLayout;
class QLabel;

QT_BEGIN_NAMESPACE
class QChart;
class QChartView;
class QValueAxis;
QT_END_NAMESPACE

namespace yb::platform {
class CommandButton;
class Dialogs;
class Printer;
} // namespace yb::platform

namespace yb::compare {

// What the comparison windows take from the estimate when they are opened; the stand
// list takes only the database.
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

class CompareWindow : public QWidget {
    Q_OBJECT
public:
    ~CompareWindow() override;

    // Reads the working database and fills the window.
    virtual void Form_Load() = 0;
    // The command the estimator gives the Print keys; none in a window that does not print.
    platform::CommandButton* printCommand() const { return cmdPrint_; }

signals:
    void closeRequested();

protected:
    // A window without a control box, with its title line, the note line named
    // `noteName` under it and the problem line; the rest is the window's own.
    CompareWindow(CompareContext context, platform::Printer& printer, platform::Dialogs& dialogs,
                  const QString& name, const QString& title, const QString& noteName,
                  QWidget* parent);
    // A window with the desktop's control box that does not print and lays out its own
    // lines.
    CompareWindow(CompareContext context, platform::Dialogs& dialogs, const QString& name,
                  const QString& title, QWidget* parent);

    // The Print and Close commands, each made where it is called so that the window's
    // commands take the focus in the order they stand.
    void makePrintCommand();
    void makeCloseCommand();
    // Lays the window out: title, note, `body`, problem and `buttons`, at `size`.
    void layOut(QWidget* body, QHBoxLayout* buttons, QSize size);
    // Reads the records into `source`; false with the reason on the problem line.
    bool readRecords(comparecalc::CompareSource& source);

    // Asks where to export a CSV file, offering `name` in the documents folder; empty
    // when the question is cancelled.
    QString askCsvFile(const QString& name);
    // Writes `bytes` whole as `path`, or says why not as tellNotSaved does.
    void writeExport(const QString& path, const QByteArray& bytes, const QString& what);
    // Says in a message box that the `what` could not be saved as `path`, and why.
    void tellNotSaved(const QString& what, const QString& path, const QString& error);

    CompareContext context_;
    platform::Printer* printer_ = nullptr; // none in a window that does not print
    platform::Dialogs& dialogs_;

    QLabel* lblTitle_ = nullptr;
    QLabel* lblNote_ = nullptr;
    QLabel* lblProblem_ = nullptr;
    platform::CommandButton* cmdPrint_ = nullptr;
    platform::CommandButton* cmdClose_ = nullptr;
    QList<QWidget*> hiddenInPrint_; // the commands the printed window leaves out

private:
    void CmdPrint_Click();
    void CmdClose_Click();
};

// Prints a window on a white background with its command buttons hidden, then shows
// it as it was; a failed print is told in a message box.
void printWithoutCommands(QWidget* window, const QList<QWidget*>& commands,
                          platform::Printer& printer, platform::Dialogs& dialogs,
                          const QString& jobName);

// The file `name` in the user's documents folder, where the windows' questions start.
QString documentsFile(const QString& name);

// The parts the comparison windows share: the bold title line above the table, and a
// chart view on a white chart without animation, named for tests and screen readers.
QLabel* makeCompareTitle(QWidget* window);
QChartView* makeCompareChart(QWidget* window, const QString& name, const QString& accessibleName);
// Takes a chart's series and axes away and deletes them, before it is filled again.
void clearChart(QChart* chart);
// A value axis titled `title`, its labels written as "%g" writes them.
QValueAxis* makeValueAxis(const QString& title);

} // namespace yb::compare
