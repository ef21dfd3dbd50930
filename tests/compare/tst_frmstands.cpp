// The stand list window driven as a user would: open the fixture list (costed on the
// worker), read the table and totals, choose another system for a stand, save, reopen
// with the choice kept, export CSV and PDF; a file that cannot be written is told; a
// crafted saved list is refused; and a long list can be cancelled while the window keeps
// working.
#include "compare/frmstands.h"
#include "compare/standfile.h"
#include "fakes.h"
#include "fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

using namespace yb;
using namespace yb::compare;
using namespace yb::test;

// Runs the stand list window on a copied fixture file and checks its table, totals, saved lists,
// exports and refusals. The costing runs beside the window, so openThrough clicks Open and waits
// for listCosted before a test reads any cell; the cancel test does the same by hand because it
// has to act in between. The fake dialogs supply the file names and record the messages, and a
// test sets the next file before it clicks. The helpers look the widgets up through frm on each
// call, so they still work after a test has replaced the window.
class TestFrmStands : public QObject {
    Q_OBJECT
    std::unique_ptr<TempWorkdir> dir;
    FakeDialogs dialogs;
    std::unique_ptr<FrmStands> frm;

    QString label(const char* name) { return frm->findChild<QLabel*>(name)->text(); }
    QAbstractItemModel* model() { return frm->findChild<QTableView*>("GrdStands")->model(); }
    QString cell(int row, int column) { return model()->index(row, column).data().toString(); }
    // Also returns true for a list that is refused, since the signal is sent then too; callers
    // check the rows or the message themselves. False means that nothing arrived within ten
    // seconds.
    bool openThrough(const QString& path) {
        dialogs.files = {path};
        // The spy has to exist before the click, or a quick signal would be missed.
        QSignalSpy done(frm.get(), &FrmStands::listCosted);
        QTest::mouseClick(frm->findChild<QPushButton*>("CmdOpen"), Qt::LeftButton);
        // wait returns false when the signal came before it was called, so the count is the second
        // way to succeed.
        return done.wait(10000) || done.count() == 1;
    }

private slots:
    void init() {
        dir = std::make_unique<TempWorkdir>();
        buildDatabase("TavNvo.mdb", {"walk.sql", "compare_cases.sql"});
        QVERIFY(QFile::copy(fixturePath("stands_cases.csv"), "cases.csv"));
        // A new object drops the files, messages and suggestions of the last test in one step,
        // before the window is given a reference to it.
        dialogs = FakeDialogs();
        frm = std::make_unique<FrmStands>("TavNvo.mdb", dialogs);
        frm->Form_Load();
        frm->show();
    }
    void cleanup() {
        // The window goes before the folder, so it no longer uses the files when they are removed.
        frm.reset();
        dir.reset();
    }

    void openChooseSaveReopenExport() {
        QVERIFY(openThrough("cases.csv"));
        QCOMPARE(model()->rowCount(), 6);
        QCOMPARE(cell(0, FrmStands::Stand), QString("S-1"));
        QCOMPARE(cell(0, FrmStands::Cheapest), QString("Cable Test / Skyline"));
        QCOMPARE(cell(0, FrmStands::CheapestMbf), QString("$40.98"));
        // The stand's cost is its volume times the price to the cent: 100 x 40.98 = 4,098.00.
        QCOMPARE(cell(0, FrmStands::CheapestCost), QString("$4,098.00"));
        QCOMPARE(cell(1, FrmStands::Cheapest), QString("Cable Test / Skyline *"));
        QCOMPARE(label("LblStands"), QString("6 costed, 10 left out"));
        QCOMPARE(label("LblVolume"), QString("1,240.000 MBF"));
        QCOMPARE(label("LblChosenCost"), QString("$61,270.90"));
        // Weighted by volume, not an average of the stands' prices: 61,270.90 / 1,240 = 49.41.
        QCOMPARE(label("LblWeighted"), QString("$49.41"));
        auto* leftOut = frm->findChild<QPlainTextEdit*>("TxLeftOut");
        // Stands left out are reported by their line in the file, so the user can find and correct
        // them there.
        QVERIFY(leftOut->toPlainText().startsWith("Line 9: the yarding distance is missing\n"));

        // Every system on demand.
        auto* table = frm->findChild<QTableView*>("GrdStands");
        QVERIFY(table->isColumnHidden(FrmStands::FirstSystem));
        frm->findChild<QCheckBox*>("ChkAllSystems")->click();
        QVERIFY(!table->isColumnHidden(FrmStands::FirstSystem));

        // The first stand's other system: the ground system without a site record.
        table->selectRow(0);
        auto* combo = frm->findChild<QComboBox*>("CboChosen");
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->currentIndex(), 0);
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Down);
        // At 1.64 per MBF this system has the lower figure, yet it was not taken as the cheapest:
        // it has no site cost record, so the user has to choose it.
        QCOMPARE(cell(0, FrmStands::Chosen), QString("Compare Ground / No Site"));
        QCOMPARE(cell(0, FrmStands::ChosenCost), QString("$164.00"));
        // Just the chosen total moves: 61,270.90 - 4,098.00 + 164.00 = 57,336.90. The cheapest
        // total on the next line stays as it was.
        QCOMPARE(label("LblChosenCost"), QString("$57,336.90"));
        QCOMPARE(label("LblCheapestCost"), QString("$61,270.90"));

        dialogs.files = {"list.stands"};
        frm->findChild<QPushButton*>("CmdSave")->click();
        QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.lastText()));
        QVERIFY(QFile::exists("list.stands"));

        // Reopened: the same stands, the choice kept.
        frm = std::make_unique<FrmStands>("TavNvo.mdb", dialogs);
        frm->Form_Load();
        QVERIFY(openThrough("list.stands"));
        QCOMPARE(model()->rowCount(), 6);
        QCOMPARE(cell(0, FrmStands::Chosen), QString("Compare Ground / No Site"));
        // The volume comes back in the unit it was entered in, not converted to MBF.
        QCOMPARE(cell(4, FrmStands::Volume), QString("138 CCF"));
        QCOMPARE(label("LblChosenCost"), QString("$57,336.90"));

        dialogs.files = {"out.csv"};
        frm->findChild<QPushButton*>("CmdExport")->click();
        QFile csv("out.csv");
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QByteArray text = csv.readAll();
        QVERIFY(text.startsWith("Stand,Volume,Unit,"));
        QVERIFY(text.contains("\r\nS-1,100,MBF,500 ft,10-12 in,uphill,Cable Test,Skyline,40.98,"
                              "4098.00,Compare Ground,No Site,1.64,"));
        // The label is quoted because it contains a comma.
        QVERIFY(text.contains("\"Total Cost, Chosen Systems\",57336.90\r\n"));

        dialogs.pdfFile = "out.pdf";
        frm->findChild<QPushButton*>("CmdPdf")->click();
        QFile pdf("out.pdf");
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // A PDF file starts with these five bytes; the contents of the report are not checked.
        QCOMPARE(pdf.read(5), QByteArray("%PDF-"));
    }

    // Each command suggests its file in the documents folder, named for the list, and a
    // file that cannot be written is told with its path and cause; nothing is left.
    void failedSaveSaysWhy_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("suggested"); // empty: the PDF question keeps its own
        QTest::addColumn<QString>("message");
        QTest::newRow("save") << "CmdSave"
                              << "cases.stands"
                              << "The stand list could not be saved as ";
        QTest::newRow("CSV") << "CmdExport"
                             << "cases costs.csv"
                             << "The stand costs could not be saved as ";
        QTest::newRow("PDF") << "CmdPdf" << QString() << "The stand report could not be saved as ";
    }
    void failedSaveSaysWhy() {
        QFETCH(QString, command);
        QFETCH(QString, suggested);
        QFETCH(QString, message);
        QVERIFY(openThrough("cases.csv"));
        const QString path = dir->file("missing/out");
        // Both answers are set, so one body serves the file commands and the PDF command, which
        // asks its own question.
        dialogs.files = {path};
        dialogs.pdfFile = path;
        // Opening the list has used the dialogs already, so they are emptied here; otherwise the
        // exact counts below would include that.
        dialogs.suggestedFiles.clear();
        dialogs.clear();
        QTest::mouseClick(frm->findChild<QPushButton*>(command), Qt::LeftButton);
        if (!suggested.isEmpty())
            QCOMPARE(dialogs.suggestedFiles, QStringList{documentsFile(suggested)});
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY2(dialogs.lastText().startsWith(message + QDir::toNativeSeparators(path) + ": "),
                 qPrintable(dialogs.lastText()));
        QVERIFY(dialogs.lastText().endsWith('.'));
        QCOMPARE(dialogs.shown.last().icon, platform::MessageIcon::Critical);
        QVERIFY(!QFile::exists(path));
    }

    // A saved list with a trigger, or a stand that does not read as one, is refused.
    void craftedFileRefused() {
        comparecalc::Stand s;
        s.id = "A";
        s.volume = "1";
        s.distance = "500 ft";
        s.size = "10-12 in";
        QString error;
        // Written as a valid list first, so the two changes made below are the only things wrong
        // with it.
        QVERIFY(compare::writeStandFile("a.stands", {compare::SavedStand{s, {}, {}}}, &error));
        {
            // A connection can be removed only when no QSqlDatabase or QSqlQuery still uses it, so
            // both live in this block. The name keeps it apart from the default connection.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "craft");
            db.setDatabaseName("a.stands");
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec("CREATE TRIGGER t AFTER INSERT ON Stand BEGIN SELECT 1; END"));
            // The trigger fires on inserts, so this update does not set it off. The file now has
            // two faults, and the message must name the trigger.
            QVERIFY(q.exec("UPDATE Stand SET Volume = '-5'"));
        }
        QSqlDatabase::removeDatabase("craft");
        QList<compare::SavedStand> read;
        QVERIFY(!compare::readStandFile("a.stands", &read, &error));
        QVERIFY2(error.contains("trigger"), qPrintable(error));
        // Refused through the window as well: the table stays empty and the message names the
        // file.
        QVERIFY(openThrough("a.stands"));
        QCOMPARE(model()->rowCount(), 0);
        QVERIFY2(dialogs.lastText().startsWith("a.stands cannot be opened:"),
                 qPrintable(dialogs.lastText()));
    }

    void cancelLongList() {
        QFile big("big.csv");
        QVERIFY(big.open(QIODevice::WriteOnly));
        big.write("Stand,Volume,Distance,Size\n");
        // The list is this long so that costing is still going on when Cancel is clicked.
        for (int i = 0; i < 400000; ++i)
            big.write(QByteArray("S") + QByteArray::number(i) + ",10,750 ft,10-12 in\n");
        // Closed before opening it in the window, so that all buffered lines are on disk.
        big.close();
        dialogs.files = {"big.csv"};
        QSignalSpy done(frm.get(), &FrmStands::listCosted);
        frm->findChild<QPushButton*>("CmdOpen")->click();
        // Checked straight after the click: the command returns while the costing is still going
        // on.
        QVERIFY(frm->busy());
        auto* cancel = frm->findChild<QPushButton*>("CmdCancel");
        QVERIFY(cancel->isVisible());
        // Waits for the first rows, so the cancel comes in the middle and there is a partial
        // result to keep.
        QTRY_VERIFY(model()->rowCount() > 0);
        cancel->click();
        QVERIFY(done.wait(10000) || done.count() == 1);
        QVERIFY(!frm->busy());
        QVERIFY(model()->rowCount() < 400000);
        QCOMPARE(label("LblStatus"), QString("Cancelled: the stands costed so far are shown."));
        // The count has to match the rows in the table, and the stands never reached are not
        // reported as left out.
        QCOMPARE(label("LblStands"), QString("%1 costed, 0 left out").arg(model()->rowCount()));
    }
};

QTEST_MAIN(TestFrmStands)
#include "tst_frmstands.moc"
