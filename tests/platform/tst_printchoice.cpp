// Which way a page goes: where printer queues are installed but none is the default, the
// print dialog picks one or a PDF file (cancelling prints nothing and says nothing);
// with no queue at all the PDF offer comes as before.
#include "fakes.h"
#include "platform/printer.h"

#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using namespace yb;
using namespace yb::platform;
using namespace yb::test;

namespace {

// Queues as the test sets them; the dialog answers with a PDF file or cancels.
class FakeQueues final : public PrintQueues {
public:
    QString defaultQueue() const override { return defaultName; }
    QStringList queueNames() const override { return names; }
    bool pick(QWidget* parent, QPrinter& printer) override {
        parents << parent;
        jobs << printer.docName();
        if (pdfFile.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfFile);
        return true;
    }
    QString defaultName;
    QStringList names;
    QString pdfFile; // the dialog's answer; cancel when empty
    QList<QWidget*> parents;
    QStringList jobs;
};

} // namespace

class TestPrintChoice : public QObject {
    Q_OBJECT

private slots:
    void pageGoesWhereTheUserPicks_data() {
        QTest::addColumn<QStringList>("queues");
        QTest::addColumn<bool>("pickPdf");
        QTest::addColumn<bool>("dialogShown");
        QTest::addColumn<bool>("printed");
        QTest::newRow("queues, none the default, PDF picked")
            << QStringList{"office", "plotter"} << true << true << true;
        QTest::newRow("queues, none the default, cancelled")
            << QStringList{"office"} << false << true << false;
        QTest::newRow("no queue at all") << QStringList{} << true << false << false;
    }
    void pageGoesWhereTheUserPicks() {
        QFETCH(QStringList, queues);
        QFETCH(bool, pickPdf);
        QFETCH(bool, dialogShown);
        QFETCH(bool, printed);
        QTemporaryDir dir;
        FakeDialogs dialogs;
        FakeQueues fake;
        fake.names = queues;
        if (pickPdf)
            fake.pdfFile = dir.filePath("picked.pdf");
        SystemPrinter printer(dialogs, QString(), &fake);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(new QLabel("Net cost per MBF", &window));
        window.resize(400, 300);
        window.show();

        const PrintOutcome outcome = printer.printWindow(&window, "Net Yarrowby");
        QCOMPARE(outcome.printed, printed);
        QCOMPARE(outcome.message, QString());
        QCOMPARE(fake.parents.size(), dialogShown ? 1 : 0);
        if (dialogShown) {
            QCOMPARE(fake.parents.first(), &window);
            QCOMPARE(fake.jobs.first(), QString("Net Yarrowby"));
            // The dialog stands for the question: no "No printer is installed".
            QCOMPARE(dialogs.shown.size(), 0);
        } else {
            QCOMPARE(dialogs.shown.size(), 1);
            QCOMPARE(dialogs.shown.first().text,
                     QString("No printer is installed. Save the page as a PDF file instead?"));
        }
        QCOMPARE(QFile::exists(dir.filePath("picked.pdf")), printed);
        if (printed) {
            QFile pdf(dir.filePath("picked.pdf"));
            QVERIFY(pdf.open(QIODevice::ReadOnly));
            QVERIFY(pdf.read(5) == "%PDF-");
        }
    }
};

QTEST_MAIN(TestPrintChoice)
#include "tst_printchoice.moc"
