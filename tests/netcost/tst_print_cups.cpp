// Printing for real: the net cost screen and the cost graph through the cups-pdf queue
// YarrowbyPDF (or the one YB_PDF_QUEUE names) that scripts/setup-pdf-printer sets up,
// named rather than the default printer, which stays the user's. Each print must leave a
// PDF whose text holds the figures the window showed.

#include "netcost/frmgraph.h"
#include "netcostkit.h"
#include "platform/printer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QPainter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace yb;
using namespace yb::netcost;
using namespace yb::platform;
using namespace yb::test;

namespace {

QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// The folder cups-pdf writes into, from its configuration, for the user running the test.
QString pdfFolder() {
    QString out = QStringLiteral("${HOME}/PDF");
    QFile conf(QStringLiteral("/etc/cups/cups-pdf.conf"));
    if (conf.open(QIODevice::ReadOnly | QIODevice::Text)) {
        static const QRegularExpression outLine(QStringLiteral("^\\s*Out\\s+(\\S.*?)\\s*$"));
        for (const QString& line : QString::fromUtf8(conf.readAll()).split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch m = outLine.match(line);
            if (m.hasMatch())
                out = m.captured(1);
        }
    }
    out.replace(QStringLiteral("${USER}"),
                run(QStringLiteral("id"), {QStringLiteral("-un")}).trimmed());
    out.replace(QStringLiteral("${HOME}"), QDir::homePath());
    return out;
}

QSet<QString> pdfFiles(const QString& folder) {
    const QStringList names = QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    return QSet<QString>(names.begin(), names.end());
}

// Sends the page to the real printer and keeps the window as it was at that moment. The
// job's title carries a mark of this test process, which cups-pdf puts into the file's
// name: other runs printing to the same queue at the same time leave files of their own.
class RecordingPrinter final : public Printer {
public:
    explicit RecordingPrinter(Printer& real) : real_(real) {}
    static QString mark() { return QStringLiteral("yb%1").arg(QCoreApplication::applicationPid()); }
    PrintOutcome printWindow(QWidget* window, const QString& jobName,
                             const QString& pdfName = {}) override {
        places.clear();
        for (QWidget* control : window->findChildren<QWidget*>())
            if (!control->objectName().isEmpty())
                places.insert(control->objectName(),
                              QRect(control->mapTo(window, QPoint(0, 0)), control->size()));
        return real_.printWindow(window, jobName + QLatin1Char(' ') + mark(), pdfName);
    }
    QHash<QString, QRect> places; // where the window's controls stood while it was printed

private:
    Printer& real_;
};

} // namespace

class TstPrintCups : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void printsBothScreens();
    void cleanupTestCase();

private:
    // Waits for a PDF that was not there before.
    void waitForPdf(const QSet<QString>& before, QString* file);
    // The figures' controls were on the window, and the figures are text on the page.
    void checkPage(const QString& pdf, const RecordingPrinter& printed,
                   const QStringList& figureControls, const QStringList& texts);
    QString queue_; // the cups-pdf queue printed to, by name
    QString folder_;
    QStringList made_; // the PDF files this test printed
};

void TstPrintCups::initTestCase() {
    queue_ = qEnvironmentVariable("YB_PDF_QUEUE", QStringLiteral("YarrowbyPDF"));
    if (QPrinterInfo::printerInfo(queue_).isNull())
        QSKIP(qPrintable("There is no printer queue " + queue_ +
                         ": run scripts/setup-pdf-printer first."));
    const QString device = run(QStringLiteral("lpstat"), {QStringLiteral("-v"), queue_});
    if (!device.contains(QLatin1String("cups-pdf:")))
        QSKIP(qPrintable("The queue " + queue_ +
                         " is not a cups-pdf queue; this test prints to PDF only."));
    for (const char* tool : {"pdftotext", "pdftoppm"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            QSKIP("poppler-utils (pdftotext, pdftoppm) are not installed.");
    folder_ = pdfFolder();
}

void TstPrintCups::waitForPdf(const QSet<QString>& before, QString* file) {
    // The queue writes the file some moments after the job was sent; it is complete once
    // it reads as a PDF.
    QTRY_VERIFY2_WITH_TIMEOUT(
        [&] {
            for (const QString& name : pdfFiles(folder_) - before) {
                if (!name.contains(RecordingPrinter::mark()))
                    continue;
                const QString path = QDir(folder_).filePath(name);
                if (!run(QStringLiteral("pdfinfo"), {path}).isEmpty()) {
                    *file = path;
                    made_ << path;
                    return true;
                }
            }
            return false;
        }(),
        qPrintable("no new PDF in " + folder_), 90000);
}

void TstPrintCups::checkPage(const QString& pdf, const RecordingPrinter& printed,
                             const QStringList& figureControls, const QStringList& texts) {
    // Every figure shown on the window was drawn on the page as text.
    for (const QString& name : figureControls)
        QVERIFY2(!printed.places.value(name).isEmpty(),
                 qPrintable(name + " was not on the window"));
    const QString text =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QStringList missing;
    for (const QString& t : texts)
        if (!text.contains(t))
            missing << t;
    QVERIFY2(missing.isEmpty(), qPrintable("missing from the text of the page: " +
                                           missing.join(", ") + "\npage text:\n" + text));
}

void TstPrintCups::printsBothScreens() {
    NetCostChain chain;
    chain.open();
    SystemPrinter system(chain.dialogs, queue_);
    RecordingPrinter printer(system);
    FrmNetCost screen(chain.choice, chain.siteCost, *chain.distance, *chain.size, printer,
                      chain.dialogs);
    screen.Form_Load();
    screen.show();

    QSet<QString> before = pdfFiles(folder_);
    click(&screen, "CmdPrint");
    QVERIFY2(chain.dialogs.shown.isEmpty(), qPrintable(chain.dialogs.lastText()));
    QString pdf;
    waitForPdf(before, &pdf);
    if (QTest::currentTestFailed())
        return;
    checkPage(pdf, printer,
              {"LblCostsLoad(0)", "LblCostsLoad(1)", "LblCostsLoad(2)", "LblCostsLoad(3)",
               "LblNumLoad(0)", "LblNumLoad(3)", "LblActCost", "LblSys"},
              {"$51.23", "$45.54", "$40.98", "$37.26", "Actual Costs for 10 Loads/Day:"});
    if (QTest::currentTestFailed())
        return;

    FrmGraph graph(chain.choice, screen, printer, chain.dialogs);
    graph.Form_Load();
    graph.show();
    before = pdfFiles(folder_);
    click(&graph, "CmdPrint");
    QVERIFY2(chain.dialogs.shown.isEmpty(), qPrintable(chain.dialogs.lastText()));
    waitForPdf(before, &pdf);
    if (QTest::currentTestFailed())
        return;
    checkPage(pdf, printer, {"LblTitle", "LblAmount", "LblLoads", "ChrtCosts"},
              {"Tower | Harvester Head Delimbing", "$/MBF", "Number of Loads / Day"});
}

void TstPrintCups::cleanupTestCase() {
    for (const QString& file : made_)
        QFile::remove(file);
}

QTEST_MAIN(TstPrintCups)
#include "tst_print_cups.moc"
