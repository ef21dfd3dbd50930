// What Keldmoor's change record window says: figures in the cost sheet's display
// formats, times in local time (UTC in the file), each price update's factors or index
// values and scope; older records as they were; and the undo question naming the update
// it takes back.
#include "data/connection.h"
#include "drive.h"
#include "keldmoorprogram.h"
#include "upkeep/changelog.h"
#include "upkeepscreens/frmchanges.h"
#include "upkeepscreens/frmpriceupdate.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

using namespace yb;
using namespace yb::admin;
using namespace yb::adminselection;
using namespace yb::data;
using namespace yb::password;
using namespace yb::upkeep;
using namespace yb::upkeepscreens;
using namespace yb::test;

namespace {

// A cell without an item gives an empty string, so the list has one entry per column and can be
// compared whole, blank cells included.
QStringList rowTexts(QTableWidget* table, int row) {
    QStringList cells;
    for (int c = 0; c < table->columnCount(); ++c)
        cells << (table->item(row, c) ? table->item(row, c)->text() : QString());
    return cells;
}

} // namespace

// QObject has to be the first base class for moc, and KeldmoorProgram supplies the editor, the
// queued dialog answers and the database helpers. The tests count whole tables of records, such as
// exactly 4 rows after 4 appended entries, so they depend on init() giving them a master whose
// change record is still empty.
class TestChangeRecord : public QObject, KeldmoorProgram {
    Q_OBJECT

private slots:
    // POSIX writes zones west of Greenwich with a plus sign, so "+8" means local time is UTC minus
    // 8 hours, and without a daylight rule the difference is the same on all dates. Qt Test runs
    // this before the first init(), so the zone is in force before an editor starts.
    void initTestCase() {
        // Eight hours behind UTC, so that local times differ from the file's.
        qputenv("TZ", "YBT+8");
    }
    void init() { startEditor(); }
    void cleanup() { stopEditor(); }

    // Recorded edits show in the figure's display format, at local time; a record made
    // before details were kept shows as it was, and the file keeps UTC and the texts.
    void recordedEditsInDisplayFormat() {
        {
            // The inner block ends this connection's life before the window is opened, so the rows
            // are written and the connection is gone when the editor reads the record.
            Connection master("MainNvo.mdb");
            QString error;
            QVERIFY(master.open(&error));
            // The two times fall on different UTC days but on the same local day: 18:30:05 on the
            // 21st becomes 10:30:05, and 03:00:00 on the 22nd becomes 19:00:00 on the 21st. The
            // date filter further down relies on this.
            const QDateTime t1(QDate(2026, 12, 21), QTime(18, 30, 5), Qt::UTC);
            const QDateTime t2(QDate(2026, 12, 22), QTime(3, 0, 0), Qt::UTC);
            QVERIFY(ensureChangeLog(master.database(), &error));
            // The three entries of "ann" share one time and cover a money, a percentage and a
            // plain number format. The entry of "bob" has no machine, as for a figure that belongs
            // to a whole system, and is the newest.
            QVERIFY2(appendChanges(
                         master.database(),
                         {{t1, "ann", "Shovel", "Tractor", "Shovel Logger", "Purchase Price",
                           "17046.1", "411111", ChangeCommand::CostSheetSave},
                          {t1, "ann", "Shovel", "Tractor", "Shovel Logger", "Interest Rate", "0.12",
                           "0.105", ChangeCommand::CostSheetSave},
                          {t1, "ann", "Shovel", "Tractor", "Shovel Logger",
                           "# Operators - wage level A", "2", "1.5", ChangeCommand::CostSheetSave},
                          {t2, "bob", "Shovel", "Tractor", "", "Chain Saws", "12.5", "13.75",
                           ChangeCommand::PriceUpdate}},
                         &error),
                     qPrintable(error));
        }
        QVERIFY(typeInto(editor->main(), "PasWd", "Timber"));
        QVERIFY(clickButton(editor->main(), "CmdChanges"));
        FrmChanges* changes = editor->changes();
        QVERIFY(changes && changes->isVisible());
        auto* table = changes->findChild<QTableWidget*>("ChangesTable");
        QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("When"));
        QCOMPARE(table->rowCount(), 4);
        // Newest first: the older price update's row, as it was recorded (no detail).
        QCOMPARE(rowTexts(table, 0),
                 QStringList({"2026-12-21 19:00:00", "bob", "Shovel", "Tractor", "", "Chain Saws",
                              "$12.50", "$13.75", "price update", ""}));
        // Rows 1 to 3 have the same time, so the test looks for their texts in any order instead
        // of fixing one. mid(0, 9) leaves out column 9, the detail.
        QStringList rows;
        for (int r = 1; r < 4; ++r)
            rows << rowTexts(table, r).mid(0, 9).join('|');
        QVERIFY2(rows.contains("2026-12-21 10:30:05|ann|Shovel|Tractor|Shovel Logger|"
                               "Purchase Price|$17,046.10|$411,111.00|cost sheet save"),
                 qPrintable(rows.join('\n')));
        // Rates are stored as fractions and shown as percentages: 0.12 reads 12.00% and 0.105
        // reads 10.50%.
        QVERIFY(rows.contains("2026-12-21 10:30:05|ann|Shovel|Tractor|Shovel Logger|"
                              "Interest Rate|12.00%|10.50%|cost sheet save"));
        QVERIFY(rows.contains("2026-12-21 10:30:05|ann|Shovel|Tractor|Shovel Logger|"
                              "# Operators - wage level A|2|1.5|cost sheet save"));
        // The tool tips keep what the cells convert: the UTC time behind 19:00:00 local, and the
        // stored text 12.5 behind $12.50.
        QCOMPARE(table->item(0, 0)->toolTip().contains("2026-12-22 03:00:00 UTC"), true);
        QCOMPARE(table->item(0, 6)->toolTip().contains("Stored as 12.5"), true);
        // The dates choose by local days, as the times are shown.
        auto* from = changes->findChild<QDateEdit*>("ChangesFrom");
        auto* to = changes->findChild<QDateEdit*>("ChangesTo");
        // With both ends on the 21st all four rows stay, including the one whose UTC date is the
        // 22nd. Filtering by UTC days would leave 3.
        from->setDate(QDate(2026, 12, 21));
        to->setDate(QDate(2026, 12, 21));
        QCOMPARE(table->rowCount(), 4);
        // No entry has the 22nd as its local day, so the table must be empty. A filter by UTC days
        // would still find the 03:00:00 entry here. The range is reversed for a moment, from the
        // 22nd to the 21st, until the second date is set.
        from->setDate(QDate(2026, 12, 22));
        to->setDate(QDate(2026, 12, 22));
        QCOMPARE(table->rowCount(), 0);
        // max() works on the text because ISO times of one fixed width and zone sort in time
        // order.
        QCOMPARE(queryValue("MainNvo.mdb", "SELECT max(ChangedAt) FROM ChangeLog"),
                 QStringLiteral("2026-12-22T03:00:00.000Z"));
        QCOMPARE(queryValue("MainNvo.mdb",
                            "SELECT OldText FROM ChangeLog WHERE Field = 'Purchase Price'"),
                 QStringLiteral("17046.1"));
    }

    // A price update's rows say its factors or index values and its scope; the record
    // keeps them after the command, so that an older Keldmoor shows the whole text; and
    // the undo question names the update it takes back.
    void priceUpdateSaysWhatItDid_data() {
        // Factors that the test doesn't type are expected as "× 1", so the text lists all four
        // even when two are unchanged. For the index only the target is typed; the 100 is already
        // in the window, and 112 / 100 gives the factor 1.12. An empty system stands for all
        // logging systems.
        QTest::addColumn<bool>("byIndex");
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("detail");
        QTest::newRow("factors, every system")
            << false << ""
            << "machine prices \u00d7 1, fuel \u00d7 1.5, wages \u00d7 1.25, site costs \u00d7 1; "
               "all logging systems";
        QTest::newRow("index, one system")
            << true << "Shovel"
            << "index 100 \u2192 112 (\u00d7 1.12); logging system \"Shovel\"";
    }
    // The same detail text is followed through three places: the window's last column, the Command
    // column in the file and the undo question. The update has to be applied first, because the
    // record and the question both describe it.
    void priceUpdateSaysWhatItDid() {
        QFETCH(bool, byIndex);
        QFETCH(QString, system);
        QFETCH(QString, detail);
        QVERIFY(typeInto(editor->main(), "PasWd", "Timber"));
        QVERIFY(clickButton(editor->main(), "CmdUpdatePrices"));
        FrmPriceUpdate* update = editor->priceUpdate();
        QVERIFY(update);
        if (byIndex) {
            QTest::mouseClick(update->findChild<QRadioButton*>("ByIndex"), Qt::LeftButton);
            QVERIFY(typeInto(update, "IndexTarget", "112"));
        } else {
            QVERIFY(typeInto(update, "FactorFuel", "1.5"));
            QVERIFY(typeInto(update, "FactorWages", "1.25"));
        }
        if (!system.isEmpty())
            QVERIFY(chooseEntry(update->findChild<QComboBox*>("UpdateSystems"), system));
        QVERIFY(clickButton(update, "CmdPreview"));
        // The count is taken from the plan before it is applied. It must later equal the number of
        // recorded rows and the number named in the undo question.
        const int figures = update->plan().figureCount();
        QVERIFY(figures > 0);
        // The answer is queued before the click because the question comes up while the click is
        // being handled. lastText() then holds the message that follows the answer.
        dialogs.answers = {true};
        QVERIFY(clickButton(update, "CmdApply"));
        QVERIFY2(dialogs.lastText().contains("figures were changed"),
                 qPrintable(dialogs.lastText()));
        QVERIFY(clickButton(update, "CmdCloseUpdate"));
        // The window may go away in a later pass of the event loop, so this waits for it instead
        // of testing once.
        QTRY_VERIFY(!editor->priceUpdate());

        QVERIFY(clickButton(editor->main(), "CmdChanges"));
        FrmChanges* changes = editor->changes();
        QVERIFY(changes);
        auto* table = changes->findChild<QTableWidget*>("ChangesTable");
        QCOMPARE(table->rowCount(), figures);
        for (int r = 0; r < table->rowCount(); ++r) {
            QCOMPARE(table->item(r, 8)->text(), QStringLiteral("price update"));
            QCOMPARE(table->item(r, 9)->text(), detail);
            if (!system.isEmpty())
                QCOMPARE(table->item(r, 2)->text(), system);
        }
        // The file holds command and detail in one text, "price update: " followed by the detail,
        // which the window splits into columns 8 and 9.
        QCOMPARE(queryValue("MainNvo.mdb", "SELECT DISTINCT Command FROM ChangeLog"),
                 "price update: " + detail);
        QVERIFY(clickButton(changes, "CmdCloseChanges"));
        QTRY_VERIFY(!editor->changes());

        QVERIFY(clickButton(editor->main(), "CmdUpdatePrices"));
        update = editor->priceUpdate();
        QVERIFY(update);
        // Declining leaves the master alone; the test needs just the wording of the question.
        dialogs.answers = {false};
        QVERIFY(clickButton(update, "CmdUndo"));
        // The newest time in the record is that of the update just applied. The trailing Z makes
        // the parsed value UTC, so toLocalTime() really shifts it.
        const QDateTime when = QDateTime::fromString(
            queryValue("MainNvo.mdb", "SELECT max(ChangedAt) FROM ChangeLog"), Qt::ISODateWithMs);
        const QString local = when.toLocalTime().toString("yyyy-MM-dd HH:mm:ss");
        // If the zone setting had no effect, both texts would be equal and the question could show
        // UTC unnoticed.
        QVERIFY(local != when.toUTC().toString("yyyy-MM-dd HH:mm:ss"));
        const QString question = dialogs.lastText();
        // The first arg() call fills %1 to %3 in one pass and the second puts the figure count in
        // %4. The name of the kept copy isn't predicted: the text stops before it, and the check
        // after this one picks up again at ".mdb)?".
        const QString expected =
            QStringLiteral("Put back the master as it was before the last price "
                           "update (made %1 by %2: %3, %4 figures, kept as ")
                .arg(local, currentUserName(), detail)
                .arg(figures);
        QVERIFY2(question.startsWith(expected), qPrintable(question + "\n" + expected));
        QVERIFY2(question.endsWith(".mdb)? Every change made to the defaults since then is lost."),
                 qPrintable(question));
        QVERIFY(dialogs.shown.last().question);
    }
};

// The Q_OBJECT class is defined in this .cpp, so moc's output has to be included after it, or the
// program would not link.
QTEST_MAIN(TestChangeRecord)
#include "tst_changerecord.moc"
