// Printing for real: the net cost screen and the cost graph through the system's
// default printer, which must be a cups-pdf queue (scripts/setup-pdf-printer sets one
// up). Each print must leave a PDF whose page shows the window as it was printed: the
// page is rasterised and every figure's place compared with the window, and the
// figures are looked for in the page's text. The window printer draws the window as
// one picture, so that last check is an expected failure while the page holds no text.

#include "frmgraph.h"
#include "netcostkit.h"
#include "printer.h"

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

// Sends the page to the real printer and keeps the window as it was at that moment.
class RecordingPrinter final : public Printer {
public:
    explicit RecordingPrinter(Printer& real) : real_(real) {}
    PrintOutcome printWindow(QWidget* window, const QString& jobName) override {
        seen = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        places.clear();
        for (QWidget* control : window->findChildren<QWidget*>())
            if (!control->objectName().isEmpty())
                places.insert(control->objectName(),
                              QRect(control->mapTo(window, QPoint(0, 0)), control->size()));
        return real_.printWindow(window, jobName);
    }
    QImage seen;                  // the window as it was printed
    QHash<QString, QRect> places; // where its controls stood meanwhile

private:
    Printer& real_;
};

QRect inkBox(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qGray(line[x]) < 160)
                box |= QRect(x, y, 1, 1);
    }
    return box;
}

// How far two equally sized pictures of a control differ, 0 (same) to 255: the mean
// difference over the pixels where either shows ink.
double difference(const QImage& a, const QImage& b) {
    double sum = 0;
    int inked = 0;
    for (int row = 0; row < a.height(); ++row)
        for (int col = 0; col < a.width(); ++col) {
            const int p = qGray(a.pixel(col, row));
            const int q = qGray(b.pixel(col, row));
            if (std::min(p, q) < 200) {
                sum += std::abs(p - q);
                ++inked;
            }
        }
    return inked == 0 ? 0.0 : sum / inked;
}

// The difference between a control as shown and the page around its place, at the best
// of a few pixels' offset, which the page's resampling may have moved it by.
double bestDifference(const QImage& shown, const QImage& sheet, const QRect& place) {
    double best = 256.0;
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx)
            best = std::min(best, difference(shown, sheet.copy(place.translated(dx, dy))));
    return best;
}

double inkShare(const QImage& image) {
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += qGray(image.pixel(x, y)) < 128;
    return double(ink) / (image.width() * image.height());
}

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
    // The figures' controls must look on the page as they did on the window.
    void checkPage(const QString& pdf, const RecordingPrinter& printed,
                   const QStringList& figureControls, const QStringList& tellApart,
                   const QStringList& texts);
    QString folder_;
    QStringList made_; // the PDF files this test printed
};

void TstPrintCups::initTestCase() {
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (printer.isNull())
        QSKIP("No default printer is configured: run scripts/setup-pdf-printer first.");
    const QString device =
        run(QStringLiteral("lpstat"), {QStringLiteral("-v"), printer.printerName()});
    if (!device.contains(QLatin1String("cups-pdf:")))
        QSKIP("The default printer is not a cups-pdf queue; this test prints to PDF only.");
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
                             const QStringList& figureControls, const QStringList& tellApart,
                             const QStringList& texts) {
    const QImage& seen = printed.seen;
    QTemporaryDir scratch;
    const QString base = scratch.filePath(QStringLiteral("page"));
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"),
         QStringLiteral("-singlefile"), pdf, base});
    const QImage page = QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    QVERIFY2(!page.isNull(), "the PDF could not be rasterised");

    // The window's content, as printed, scaled back to the window's size. A landscape
    // page comes out turned on portrait paper, so every quarter turn is tried.
    const QRect onWindow = inkBox(seen);
    QVERIFY(onWindow.isValid());
    const QImage window = seen.copy(onWindow);
    QImage paper;
    double best = 256.0;
    for (const int angle : {0, 90, 270}) {
        const QImage turned = page.transformed(QTransform().rotate(angle));
        const QRect onPage = inkBox(turned);
        if (!onPage.isValid())
            continue;
        const QImage candidate = turned.copy(onPage).scaled(onWindow.size(), Qt::IgnoreAspectRatio,
                                                            Qt::SmoothTransformation);
        const double d = difference(window, candidate);
        if (d < best) {
            best = d;
            paper = candidate;
        }
    }
    QVERIFY2(!paper.isNull(), "the page is blank");
    // The page laid over the window, so that both read in the window's coordinates.
    QImage onSheet(seen.size(), QImage::Format_RGB32);
    onSheet.fill(Qt::white);
    QPainter(&onSheet).drawImage(onWindow.topLeft(), paper);
    QHash<QString, QImage> shown;
    QHash<QString, double> same;
    for (const QString& name : figureControls) {
        const QRect place = printed.places.value(name);
        QVERIFY2(!place.isEmpty(), qPrintable(name));
        shown[name] = seen.copy(place);
        QVERIFY2(inkShare(shown[name]) > 0.01, qPrintable(name + " shows nothing"));
        same[name] = bestDifference(shown[name], onSheet, place);
        QVERIFY2(
            same[name] < 80.0,
            qPrintable(QStringLiteral("%1 differs on the page by %2").arg(name).arg(same[name])));
    }
    // The comparison tells each of these figures from the others at its place.
    for (const QString& name : tellApart) {
        for (const QString& other : tellApart) {
            if (other == name)
                continue;
            const QSize common = shown[name].size().boundedTo(shown[other].size());
            const double wrong =
                bestDifference(shown[other].copy(QRect(QPoint(), common)), onSheet,
                               QRect(printed.places.value(name).topLeft(), common));
            QVERIFY2(wrong > 1.2 * same[name],
                     qPrintable(QStringLiteral("%1 on the page looks like %2").arg(name, other)));
        }
    }

    // The figures as text. The window printer draws the window as one picture, so the
    // page holds no text to read until printing draws text as text.
    const QString text = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QStringList missing;
    for (const QString& t : texts)
        if (!text.contains(t))
            missing << t;
    if (text.trimmed().isEmpty())
        QEXPECT_FAIL("", "The printed page is a picture of the window: it holds no text", Continue);
    QVERIFY2(missing.isEmpty(),
             qPrintable("missing from the text of the page: " + missing.join(", ")));
}

void TstPrintCups::printsBothScreens() {
    NetCostChain chain;
    chain.open();
    SystemPrinter system(chain.dialogs);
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
              {"LblCostsLoad(0)", "LblCostsLoad(1)", "LblCostsLoad(2)", "LblCostsLoad(3)"},
              {"Tower", "$51.23", "$45.54", "$40.98", "$37.26", "Actual Costs for 10 Loads/Day:"});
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
    checkPage(pdf, printer, {"LblTitle", "LblAmount", "LblLoads", "ChrtCosts"}, {},
              {"Tower | Harvester Head Delimbing", "$/MBF", "Number of Loads / Day"});
}

void TstPrintCups::cleanupTestCase() {
    for (const QString& file : made_)
        QFile::remove(file);
}

QTEST_MAIN(TstPrintCups)
#include "tst_print_cups.moc"
