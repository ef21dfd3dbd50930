/*
 * Supplies the common frame of the comparison windows: title, note and problem labels, print and
 * close commands, layout, reading of records and CSV export. A window is built by calling the
 * command makers and then layOut() with its own body. Each command maker adds its button to
 * hiddenInPrint_, which printing uses to leave the buttons off the page. Failures in reading,
 * saving or printing are shown to the user here and not thrown. The free functions at the end
 * build and empty the charts.
 */
#include "compare/comparewindow.h"

#include "comparecalc/comparecalc.h"
#include "data/outputfile.h"
#include "platform/dialogs.h"
#include "platform/printer.h"
#include "platform/screenparts.h"
#include "platform/widgets.h"

#include <QChart>
#include <QChartView>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QValueAxis>

namespace yb::compare {

// The delegated constructor runs first and sets the context, dialogs and names; this one adds the
// printer and the three labels that layOut() and readRecords() rely on.
CompareWindow::CompareWindow(CompareContext context, platform::Printer& printer,
                             platform::Dialogs& dialogs, const QString& name, const QString& title,
                             const QString& noteName, QWidget* parent)
    : CompareWindow(std::move(context), dialogs, name, title, parent) {
    printer_ = &printer;
    platform::makeWindowWithoutControlBox(this);

    lblTitle_ = makeCompareTitle(this);
    lblNote_ = platform::makeNamedLabel(this, noteName, {});
    lblNote_->setWordWrap(true);
    lblProblem_ = platform::makeProblemLabel(this);
    // Plain text keeps Qt from taking a text with angle brackets for rich text and swallowing
    // parts of it.
    for (QLabel* label : {lblTitle_, lblNote_, lblProblem_})
        label->setTextFormat(Qt::PlainText);
}

CompareWindow::CompareWindow(CompareContext context, platform::Dialogs& dialogs,
                             const QString& name, const QString& title, QWidget* parent)
    : QWidget(parent), context_(std::move(context)), dialogs_(dialogs) {
    setObjectName(name);
    setWindowTitle(title);
}

CompareWindow::~CompareWindow() = default;

// Call at most once per window, and only after the printer is set, since CmdPrint_Click()
// dereferences it.
void CompareWindow::makePrintCommand() {
    Q_ASSERT(printer_); // only a window made with a printer prints
    cmdPrint_ = platform::makeCommand(this, QStringLiteral("CmdPrint"), QStringLiteral("&Print"));
    cmdPrint_->setMinimumWidth(120);
    connect(cmdPrint_, &QPushButton::clicked, this, &CompareWindow::CmdPrint_Click);
    hiddenInPrint_ << cmdPrint_;
}

void CompareWindow::makeCloseCommand() {
    cmdClose_ = platform::makeCommand(this, QStringLiteral("CmdClose"), QStringLiteral("&Close"));
    cmdClose_->setMinimumWidth(120);
    connect(cmdClose_, &QPushButton::clicked, this, &CompareWindow::CmdClose_Click);
    hiddenInPrint_ << cmdClose_;
}

// Only the body has a stretch factor, so it takes the extra height when the window grows. The
// button row is filled by the caller and becomes part of this layout.
void CompareWindow::layOut(QWidget* body, QHBoxLayout* buttons, QSize size) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->addWidget(lblTitle_);
    layout->addWidget(lblNote_);
    layout->addWidget(body, 1);
    layout->addWidget(lblProblem_);
    layout->addLayout(buttons);
    resize(size);
}

// On false the reason already stands in the problem label, so the caller need only stop.
bool CompareWindow::readRecords(comparecalc::CompareSource& source) {
    QString error;
    if (source.load(&error))
        return true;
    platform::showProblem(lblProblem_, QStringLiteral("The records cannot be read: ") + error);
    return false;
}

QString CompareWindow::askCsvFile(const QString& name) {
    return dialogs_.askSaveFile(this, QStringLiteral("Export CSV"), documentsFile(name),
                                QStringLiteral("CSV files (*.csv)"));
}

// Returns nothing to the caller: success is silent and a failure ends in a message box. The text
// in what completes its sentence, "The ... could not be saved".
void CompareWindow::writeExport(const QString& path, const QByteArray& bytes, const QString& what) {
    // A window never writes into a device or a pipe: one without a reader would hang it.
    if (QString error; !data::writeWholeFile(path, bytes, data::SpecialFiles::Refuse, &error))
        tellNotSaved(what, path, error);
}

void CompareWindow::tellNotSaved(const QString& what, const QString& path, const QString& error) {
    // The three texts go into one arg() call, which fills all places in a single pass. Chained
    // calls would also replace a "%2" that happens to occur in a file name.
    dialogs_.message(this,
                     QStringLiteral("The %1 could not be saved as %2: %3.")
                         .arg(what, QDir::toNativeSeparators(path), error),
                     QString(), platform::MessageIcon::Critical);
}

void CompareWindow::CmdPrint_Click() {
    printWithoutCommands(this, hiddenInPrint_, *printer_, dialogs_, windowTitle());
}

void CompareWindow::CmdClose_Click() {
    emit closeRequested();
}

// Changes the window for the print and then puts everything back. The old palette, fill setting
// and visibility must be read before the first change to each.
void printWithoutCommands(QWidget* window, const QList<QWidget*>& commands,
                          platform::Printer& printer, platform::Dialogs& dialogs,
                          const QString& jobName) {
    const QPalette palette = window->palette();
    const bool autoFill = window->autoFillBackground();
    QList<bool> shown;
    for (QWidget* c : commands) {
        // isVisibleTo() tells whether the command itself was hidden, even while the window is not
        // on screen. A command hidden beforehand therefore stays hidden afterwards.
        shown << c->isVisibleTo(window);
        c->hide();
    }
    // The page is black on white under any desktop theme.
    platform::setScreenPalette(window, Qt::white);
    const platform::PrintOutcome outcome = printer.printWindow(window, jobName);
    window->setPalette(palette);
    window->setAutoFillBackground(autoFill);
    for (qsizetype i = 0; i < commands.size(); ++i)
        commands[i]->setVisible(shown[i]);
    // Reported only after the window has its colours and commands back, so it does not stand
    // stripped behind the message box.
    if (!outcome.message.isEmpty())
        dialogs.message(window, outcome.message, QString(), platform::MessageIcon::Critical);
}

// Only joins the folder and the name; nothing is created or checked for existence.
QString documentsFile(const QString& name) {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(name);
}

QLabel* makeCompareTitle(QWidget* window) {
    QLabel* title = platform::makeNamedLabel(window, QStringLiteral("LblTitle"), {});
    QFont font = title->font();
    font.setBold(true);
    // Scales the inherited size, so the title follows the desktop's font: 10 points become 12.
    font.setPointSizeF(font.pointSizeF() * 1.2);
    title->setFont(font);
    title->setWordWrap(true);
    return title;
}

// The view takes ownership of the chart and the window owns the view, so the caller deletes
// neither.
QChartView* makeCompareChart(QWidget* window, const QString& name, const QString& accessibleName) {
    auto* chart = new QChart;
    // Without animation a chart is complete as soon as it is filled, so a print cannot catch it
    // half drawn.
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundBrush(Qt::white);
    chart->setMargins(QMargins(4, 4, 4, 4));
    auto* view = new QChartView(chart, window);
    view->setObjectName(name);
    view->setAccessibleName(accessibleName);
    view->setRenderHint(QPainter::Antialiasing);
    view->setFrameShape(QFrame::NoFrame);
    return view;
}

// Empties a chart for refilling. Pointers to its old series and axes are invalid afterwards.
void clearChart(QChart* chart) {
    chart->removeAllSeries(); // deletes them
    // A removed axis is no longer the chart's: deleted here, or each refill leaks one.
    const QList<QAbstractAxis*> axes = chart->axes();
    for (QAbstractAxis* axis : axes) {
        chart->removeAxis(axis);
        delete axis;
    }
}

// The axis has no parent yet; it belongs to the caller until it is added to a chart.
QValueAxis* makeValueAxis(const QString& title) {
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    // The "%g" format drops trailing zeros, so 0.50 reads 0.5, and turns to exponents for large
    // values: 1000000 reads 1e+06.
    axis->setLabelFormat(QStringLiteral("%g"));
    return axis;
}

} // namespace yb::compare
