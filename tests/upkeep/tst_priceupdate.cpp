// The price update of the defaults on a copy of the shipped master: what each factor
// changes, that the preview is what is written, the refusals that write nothing, the
// change record, and undo.
#include "data/connection.h"
#include "data/recordbinding.h"
#include "data/workingcopy.h"
#include "figures/fieldtable.h"
#include "figures/machinerate.h"
#include "figures/numbers.h"
#include "fixture.h"
#include "smalldisk.h"
#include "upkeep/changelog.h"
#include "upkeep/masterbackup.h"
#include "upkeep/priceupdate.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace yb;
using namespace yb::data;
using namespace yb::figures;
using namespace yb::upkeep;
using namespace yb::test;

// The condition is evaluated before the message, so the text printed is the one `expr` has just
// put in `error`. A failure returns from the calling function, so the macro belongs directly in a
// test function that returns void.
#define QDB(expr, error) QVERIFY2(expr, qPrintable(error))

namespace {

// Equal hashes show that the whole file is unchanged, not only the figures a test looks at. A file
// that cannot be read gives an empty array.
QByteArray fileHash(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Counts through a connection of its own, so it sees only committed rows. A missing table gives 0
// as well, because the failed query returns an empty text.
int logRows(const QString& path) {
    return queryValue(path, "SELECT count(*) FROM ChangeLog").toInt();
}

// Captions of the fields a factor on the fuel cost can change.
QSet<QString> fuelDependents() {
    // These are positions in CostFields, so they have to follow any reordering of that table.
    // Captions are collected because a FigureChange names its figure by caption.
    QSet<QString> set;
    for (int i : {10, 31, 35, 36, 37})
        set.insert(QString::fromLatin1(CostFields[size_t(i)].caption));
    return set;
}

} // namespace

// The tests share one pattern: plan an update from the stored figures, apply the plan, then look
// at the file from outside through queryValue or a hash. The plan is held in memory, so a test can
// close the master, change it or lock it between the two steps and see how the apply reacts.
class TestPriceUpdate : public QObject {
    Q_OBJECT
    std::unique_ptr<TempWorkdir> dir;
    std::unique_ptr<Connection> master;

    // Opens the master again when a test has closed it to hash the file. A failed open is only
    // logged here; the test then fails at its first use of the database.
    QSqlDatabase db() {
        QString error;
        if (!master->open(&error))
            qWarning() << error;
        return master->database();
    }

private slots:
    // Qt Test calls this before each test function and before each data row, so the four rows of
    // whatEachFactorChanges start from four fresh masters. The folder comes first because the
    // master is copied to, and opened by, a relative name.
    void init() {
        dir = std::make_unique<TempWorkdir>();
        QVERIFY(copyShippedMaster());
        master = std::make_unique<Connection>("MainNvo.mdb");
    }
    void cleanup() {
        // The connection goes before the folder, since some systems cannot remove a file that is
        // still open.
        master.reset();
        dir.reset();
    }

    // The four numbers are the factors in the order planPriceUpdate takes them. An empty system
    // leaves the plan unrestricted, and `anything` says whether the plan should hold changes.
    void whatEachFactorChanges_data() {
        QTest::addColumn<double>("prices");
        QTest::addColumn<double>("fuel");
        QTest::addColumn<double>("wages");
        QTest::addColumn<double>("sites");
        QTest::addColumn<QString>("system");
        QTest::addColumn<bool>("anything");
        QTest::newRow("factor 1 changes nothing") << 1.0 << 1.0 << 1.0 << 1.0 << QString() << false;
        QTest::newRow("fuel only") << 1.0 << 1.25 << 1.0 << 1.0 << QString() << true;
        QTest::newRow("every kind") << 1.04 << 1.3 << 1.05 << 1.1 << QString() << true;
        QTest::newRow("one system") << 1.1 << 1.1 << 1.1 << 1.1 << "Shovel" << true;
    }
    void whatEachFactorChanges() {
        QFETCH(double, prices);
        QFETCH(double, fuel);
        QFETCH(double, wages);
        QFETCH(double, sites);
        QFETCH(QString, system);
        QFETCH(bool, anything);
        const QByteArray before = fileHash("MainNvo.mdb");
        PriceUpdatePlan plan;
        QString error;
        QDB(planPriceUpdate(db(), {prices, fuel, wages, sites}, system, &plan, &error), error);
        QCOMPARE(!plan.isEmpty(), anything);
        for (const MachineUpdate& m : plan.machines) {
            if (!system.isEmpty())
                QCOMPARE(m.system, system);
            for (const FigureChange& c : m.changes) {
                // Of the data rows only "fuel only" meets this condition, with 1.25 against 1 and
                // 1. In the rows where prices and wages move too, other captions are expected.
                if (fuel != 1 && prices == 1 && wages == 1)
                    QVERIFY2(fuelDependents().contains(c.caption), qPrintable(c.caption));
                // Each listed change becomes a row of the log, so one with equal texts would
                // record a change that never happened.
                QVERIFY(c.oldText != c.newText);
            }
            // A figure that does not apply stays -1.
            for (int i = 0; i < CostFieldCount; ++i)
                if (m.before[size_t(i)] == "-1" && !isCalculatedField(i))
                    QCOMPARE(m.after[size_t(i)], QStringLiteral("-1"));
        }
        // Site costs have a factor of their own: with "fuel only" the machines change and the list
        // of sites has to stay empty.
        if (sites == 1)
            QVERIFY(plan.sites.isEmpty());
        for (const SiteUpdate& s : plan.sites)
            if (!system.isEmpty())
                QCOMPARE(s.system, system);

        // The empty plan is applied too. It has to succeed, log 0 rows and leave the file byte for
        // byte as it was.
        QDB(applyPriceUpdate(db(), plan, "tester", ChangeCommand::PriceUpdate, &error), error);
        QCOMPARE(logRows("MainNvo.mdb"), plan.figureCount());
        if (!anything) {
            // Closed first, so that the hash sees the file as the connection finally leaves it.
            master->close();
            QCOMPARE(fileHash("MainNvo.mdb"), before);
        }
    }

    // What "Apply" writes is the preview, and every machine is then as the cost sheet
    // would compute and save it from its stored inputs.
    void previewIsWhatIsWritten() {
        PriceUpdatePlan plan;
        QString error;
        // Four different factors, so that one used in the place of another would give other
        // figures.
        QDB(planPriceUpdate(db(), {1.07, 1.15, 1.03, 1.02}, {}, &plan, &error), error);
        // Keeps the loop below from passing on an empty or nearly empty plan without having
        // checked much.
        QVERIFY(plan.machines.size() > 20);
        QDB(applyPriceUpdate(db(), plan, "tester", ChangeCommand::PriceUpdate, &error), error);
        QSqlQuery q(db());
        for (const MachineUpdate& m : plan.machines) {
            QVERIFY(q.exec(
                QStringLiteral("SELECT * FROM QrySysMethAvgJoin WHERE RowKey = %1").arg(m.rowKey)));
            QVERIFY(q.next());
            CostTexts stored;
            for (const CostField& f : CostFields) {
                // The plan holds figures as texts, so the stored value is brought to text before
                // the two are compared.
                stored[size_t(f.index)] = valueText(q.value(f.recordField));
                QCOMPARE(stored[size_t(f.index)], m.after[size_t(f.index)]);
            }
            // reCalc changes the texts in place, so it works on a copy and `stored` stays as read.
            // Its results pass through savedText before the comparison, because they are compared
            // with figures in their saved form.
            CostTexts again = stored;
            QVERIFY(reCalc(again, m.machine).ok());
            for (int i = 0; i < CostFieldCount; ++i)
                QCOMPARE(savedText(i, again[size_t(i)]), stored[size_t(i)]);
        }
        // The log says who changed what, old and new as stored.
        QList<ChangeEntry> log;
        QDB(readChanges(db(), {}, &log, &error), error);
        // One log row for each changed figure, so the plan's count is the expected length of the
        // log.
        QCOMPARE(log.size(), plan.figureCount());
        QCOMPARE(log.first().who, QStringLiteral("tester"));
        QCOMPARE(log.first().command, ChangeCommand::PriceUpdate);
        QVERIFY(log.first().when.isValid());
    }

    void indexValuesAreAFactor() {
        double factor = 0;
        // An index that rose from 250 to 275 gives 275 / 250 = 1.1, the factor of the second plan.
        // Neither plan is applied, so both start from the same stored figures.
        QVERIFY(indexFactor(250, 275, &factor));
        PriceUpdatePlan byIndex, byFactor;
        QString error;
        QDB(planPriceUpdate(db(), {factor, factor, factor, factor}, {}, &byIndex, &error), error);
        QDB(planPriceUpdate(db(), {1.1, 1.1, 1.1, 1.1}, {}, &byFactor, &error), error);
        QCOMPARE(byIndex.figureCount(), byFactor.figureCount());
        for (qsizetype i = 0; i < byIndex.machines.size(); ++i)
            QCOMPARE(byIndex.machines[i].after, byFactor.machines[i].after);
        // Refused are a base of zero, a target of zero, a negative base, and a pair whose quotient
        // does not fit: 1e308 / 1e-320 is far above the largest double, about 1.8e308.
        for (auto [base, target] : {std::pair{0.0, 1.0}, {1.0, 0.0}, {-2.0, 3.0}, {1e-320, 1e308}})
            QVERIFY(!indexFactor(base, target, &factor));
    }

    void refusalsWriteNothing_data() {
        QTest::addColumn<double>("prices");
        QTest::addColumn<double>("fuel");
        QTest::addColumn<int>("fault");
        // A price of 10,000 times 1e305 would be 1e309, which no double holds, so the product
        // itself overflows.
        QTest::newRow("prices overflow") << 1e305 << 1.0 << int(FactorKind::MachinePrices);
        // A fuel cost of 4 becomes 4e306, which still fits; the overflow comes only in a figure
        // calculated from it, and the fuel factor still has to be named as the cause.
        QTest::newRow("fuel overflow in a result") << 1.0 << 1e306 << int(FactorKind::Fuel);
    }
    void refusalsWriteNothing() {
        QFETCH(double, prices);
        QFETCH(double, fuel);
        QFETCH(int, fault);
        const QByteArray before = fileHash("MainNvo.mdb");
        PriceUpdatePlan plan;
        QString error;
        // Starts as None, so the comparison below passes only if the refusal has set the kind
        // itself.
        FactorKind kind = FactorKind::None;
        QVERIFY(!planPriceUpdate(db(), {prices, fuel, 1, 1}, {}, &plan, &error, &kind));
        QVERIFY(!error.isEmpty());
        // Machines planned before the overflow was met must not stay in the plan, or a caller
        // could apply half an update.
        QVERIFY(plan.isEmpty());
        QCOMPARE(int(kind), fault);
        master->close();
        QCOMPARE(fileHash("MainNvo.mdb"), before);
    }

    // A figure changed by someone else after the preview refuses the whole update.
    void changeSinceThePreviewRefuses() {
        PriceUpdatePlan plan;
        QString error;
        QDB(planPriceUpdate(db(), {1.1, 1, 1, 1}, {}, &plan, &error), error);
        // The last machine is the one changed from outside. An update that checked and wrote
        // machine by machine in plan order would have written the others before it met the
        // conflict, and the first machine's price, read before and after, would show that.
        const qint64 key = plan.machines.last().rowKey;
        QCOMPARE(execSql("MainNvo.mdb", QStringLiteral("UPDATE MachineCost SET PurchPrice = 123 "
                                                       "WHERE RowKey = %1")
                                            .arg(key)),
                 QString());
        const QString firstPrice = queryValue(
            "MainNvo.mdb", QStringLiteral("SELECT PurchPrice FROM MachineCost WHERE RowKey = %1")
                               .arg(plan.machines.first().rowKey));
        QVERIFY(!applyPriceUpdate(db(), plan, "tester", ChangeCommand::PriceUpdate, &error));
        QVERIFY2(error.contains("changed by someone else"), qPrintable(error));
        QCOMPARE(queryValue("MainNvo.mdb",
                            QStringLiteral("SELECT PurchPrice FROM MachineCost WHERE RowKey = %1")
                                .arg(plan.machines.first().rowKey)),
                 firstPrice);
        // The outside change went in as plain SQL and left no log row, so any row here would come
        // from the refused update.
        QCOMPARE(logRows("MainNvo.mdb"), 0);
    }

    // Two administrators' updates at once: the second finds figures the first changed
    // and writes nothing, so the two never mix.
    void twoUpdatesNeverInterleave() {
        Connection other("MainNvo.mdb");
        QString error;
        QVERIFY(other.open(&error));
        PriceUpdatePlan first, second;
        QDB(planPriceUpdate(db(), {1.1, 1, 1, 1}, {}, &first, &error), error);
        // Planned before the first update is applied, and from a connection of its own. It is
        // refused although it moves fuel and not prices, because the figures it was planned from
        // are out of date by the time it is applied.
        QDB(planPriceUpdate(other.database(), {1, 1.2, 1, 1}, {}, &second, &error), error);
        QDB(applyPriceUpdate(db(), first, "ann", ChangeCommand::PriceUpdate, &error), error);
        QVERIFY(
            !applyPriceUpdate(other.database(), second, "bob", ChangeCommand::PriceUpdate, &error));
        QCOMPARE(queryValue("MainNvo.mdb", "SELECT count(*) FROM ChangeLog WHERE ChangedBy = 'bob'")
                     .toInt(),
                 0);
        // Shows that the first update's rows are all there and that nothing was added to them.
        QCOMPARE(logRows("MainNvo.mdb"), first.figureCount());
    }

    // A master held by a reader (an estimator's copy) is left exactly as it was.
    void masterInUseSaysSo() {
        PriceUpdatePlan plan;
        QString error;
        QDB(planPriceUpdate(db(), {1.1, 1, 1, 1}, {}, &plan, &error), error);
        // The plan does not need the connection, which is closed so that the hash is taken from a
        // file this test is not holding open.
        master->close();
        const QByteArray before = fileHash("MainNvo.mdb");
        Connection reader("MainNvo.mdb");
        QVERIFY(reader.open(&error));
        QSqlQuery hold(reader.database());
        // BEGIN alone takes no lock in SQLite. The SELECT after it takes the read lock, and the
        // open transaction holds it until COMMIT.
        QVERIFY(hold.exec("BEGIN"));
        QVERIFY(hold.exec("SELECT count(*) FROM MachineCost") && hold.next());
        QVERIFY(!applyPriceUpdate(db(), plan, "tester", ChangeCommand::PriceUpdate, &error));
        QVERIFY2(error.contains("in use"), qPrintable(error));
        // Ends the read statement first, so that COMMIT can let go of the lock.
        hold.finish();
        QVERIFY(hold.exec("COMMIT"));
        reader.close();
        master->close();
        QCOMPARE(fileHash("MainNvo.mdb"), before);
    }

    // An estimator working on its copy sees the update at its next refresh only.
    void reachesTheEstimatorAtItsNextCopy() {
        QVERIFY(refreshWorkingCopy("MainNvo.mdb", "TavNvo.mdb"));
        const QString sum = "SELECT sum(TtlCostPrOpHr) FROM MachineCost";
        const QString before = queryValue("TavNvo.mdb", sum);
        PriceUpdatePlan plan;
        QString error;
        QDB(planPriceUpdate(db(), {1.2, 1.2, 1.2, 1.2}, {}, &plan, &error), error);
        QDB(applyPriceUpdate(db(), plan, "tester", ChangeCommand::PriceUpdate, &error), error);
        // The working copy is a file of its own, so the update must not show in it before the next
        // refresh.
        QCOMPARE(queryValue("TavNvo.mdb", sum), before);
        master->close();
        QVERIFY(refreshWorkingCopy("MainNvo.mdb", "TavNvo.mdb"));
        QCOMPARE(queryValue("TavNvo.mdb", sum), queryValue("MainNvo.mdb", sum));
        // Without this, an update that changed nothing would pass the comparisons above, and so
        // would a query that failed each time, since both sides would be empty.
        QVERIFY(queryValue("TavNvo.mdb", sum) != before);
    }

    // A master made before the change record gets the table at its first logged save.
    void oldMasterIsUpgraded() {
        QCOMPARE(execSql("MainNvo.mdb", "DROP TABLE ChangeLog"), QString());
        QList<ChangeEntry> log;
        QString error;
        // Reading comes before any logged save, so the table is still missing: that has to give an
        // empty list and no error.
        QDB(readChanges(db(), {}, &log, &error), error);
        QVERIFY(log.isEmpty());
        PriceUpdatePlan plan;
        QDB(planPriceUpdate(db(), {1, 1.2, 1, 1}, "Shovel", &plan, &error), error);
        QDB(applyPriceUpdate(db(), plan, "tester", ChangeCommand::PriceUpdate, &error), error);
        // logRows gives 0 for a missing table, so a match with a plan that holds changes also
        // shows that the table was made.
        QCOMPARE(logRows("MainNvo.mdb"), plan.figureCount());
    }

    // Takes two ways back from the same update. restoreMaster returns the whole file, so the
    // update's log rows vanish with it; undoLastUpdate returns the figures and keeps the log. The
    // updated master is set aside in between, so that both start from the same state.
    void undoPutsTheCopyBack() {
        QString error;
        const QString copy = backupMaster("MainNvo.mdb", &error);
        QVERIFY2(!copy.isEmpty(), qPrintable(error));
        QVERIFY(QFileInfo(copy).fileName().startsWith("MainNvo-"));
        QCOMPARE(latestBackup("MainNvo.mdb"), copy);
        const QByteArray original = fileHash(copy);
        QCOMPARE(fileHash("MainNvo.mdb"), original);

        PriceUpdatePlan plan;
        QDB(planPriceUpdate(db(), {1.1, 1.2, 1.05, 1.1}, {}, &plan, &error), error);
        QDB(applyPriceUpdate(db(), plan, "tester", ChangeCommand::PriceUpdate, &error), error);
        master->close();
        // Shows that the update did change the file; otherwise the restore below would prove
        // nothing.
        QVERIFY(fileHash("MainNvo.mdb") != original);

        // Put back as it was, byte for byte.
        QFile::copy("MainNvo.mdb", "updated.mdb");
        QDB(restoreMaster("MainNvo.mdb", copy, &error), error);
        QCOMPARE(fileHash("MainNvo.mdb"), original);

        // The whole undo, from the updated master: the figures go back, the update's
        // record stays and every figure put back gets its own row.
        QFile::remove("MainNvo.mdb");
        // QFile::copy does not overwrite an existing file, which is why the master is removed
        // first.
        QFile::copy("updated.mdb", "MainNvo.mdb");
        QDB(undoLastUpdate("MainNvo.mdb", copy, "tester", &error), error);
        // group_concat joins three figures of every machine into one text, so a single comparison
        // covers them all. The copy is read under its name after the undo: chopped(4) takes off
        // ".mdb", so "MainNvo-x.mdb" becomes "MainNvo-x.undone.mdb".
        QCOMPARE(queryValue("MainNvo.mdb",
                            "SELECT group_concat(PurchPrice || '/' || FuelCost || '/' || "
                            "TtlCostPrOpHr) FROM MachineCost"),
                 queryValue(copy.chopped(4) + ".undone.mdb",
                            "SELECT group_concat(PurchPrice || '/' || FuelCost || '/' || "
                            "TtlCostPrOpHr) FROM MachineCost"));
        QCOMPARE(queryValue("MainNvo.mdb",
                            "SELECT count(*) FROM ChangeLog WHERE Command = 'price update'")
                     .toInt(),
                 plan.figureCount());
        QCOMPARE(queryValue("MainNvo.mdb", "SELECT count(*) FROM ChangeLog WHERE Command = 'undo'")
                     .toInt(),
                 plan.figureCount());
        // The used copy no longer counts as a backup, so the same update is not offered for undo
        // again.
        QVERIFY(latestBackup("MainNvo.mdb").isEmpty());
    }

    // The backup is named as the backup, and a full disk as a full disk.
    void failuresNameTheirCause() {
        QString error;
        // No backup was made in this folder, so the name points to nothing. This part needs no
        // mount and comes before the skip.
        QVERIFY(!restoreMaster("MainNvo.mdb", "MainNvo-2026-01-01T000000.mdb", &error));
        QVERIFY2(error.startsWith("The backup of the master database \"MainNvo-2026-01-01T000000"
                                  ".mdb\"") &&
                     error.endsWith("is missing."),
                 qPrintable(error));

        // Room for the master and 96 KiB more, so the copy fits before fill() takes up what is
        // left.
        SmallDisk disk(QFileInfo("MainNvo.mdb").size() + 96 * 1024);
        if (!disk.mounted())
            QSKIP(qPrintable(disk.problem()));
        const QString onDisk = disk.path() + "/MainNvo.mdb";
        QVERIFY(QFile::copy("MainNvo.mdb", onDisk));
        QVERIFY(disk.fill());
        QVERIFY(backupMaster(onDisk, &error).isEmpty());
        QVERIFY2(error.startsWith("The backup of the master database \"MainNvo-") &&
                     error.endsWith("cannot be written: the disk is full"),
                 qPrintable(error));

        const QByteArray before = fileHash(onDisk);
        Connection full(onDisk);
        QDB(full.open(&error), error);
        PriceUpdatePlan plan;
        // Planning still works on the full disk; it is the apply that needs room and has to fail.
        QDB(planPriceUpdate(full.database(), {1.5, 1.5, 1.5, 1.5}, {}, &plan, &error), error);
        QVERIFY(
            !applyPriceUpdate(full.database(), plan, "tester", ChangeCommand::PriceUpdate, &error));
        QCOMPARE(error, QStringLiteral("the disk is full"));
        full.close();
        // A write that ran out of room part of the way must leave no trace, so the whole file is
        // compared.
        QCOMPARE(fileHash(onDisk), before);
    }

    void changesFilterAndCsv() {
        QString error;
        QSqlDatabase d = db();
        QVERIFY(ensureChangeLog(d, &error));
        const QDateTime day1(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC);
        // The last second of the day: a filter that took its end date as midnight at the start of
        // that day would miss these entries.
        const QDateTime day2(QDate(2026, 6, 1), QTime(23, 59, 59), Qt::UTC);
        QVERIFY(appendChanges(d,
                              {{day1, "ann", "Shovel", "Tractor", "Shovel Logger", "Purchase Price",
                                "100", "110", ChangeCommand::CostSheetSave},
                               {day2, "bob", "Wheel Skidder", "Rubber", "Tire Skidder",
                                "Fuel Cost $/gal", "3.9", "4.2", ChangeCommand::PriceUpdate},
                               {day2, "bob", "Shovel", "Tractor", "Log Loader (A), \"big\"",
                                "Wage B Other Labor", "20", "21", ChangeCommand::PriceUpdate}},
                              &error));
        QList<ChangeEntry> log;
        QVERIFY(readChanges(d, {}, &log, &error));
        QCOMPARE(log.size(), 3);
        QCOMPARE(log.first().when, day2); // newest first
        QCOMPARE(log.last().who, QStringLiteral("ann"));
        QVERIFY(readChanges(d, {"Tire Skidder", {}, {}}, &log, &error));
        QCOMPARE(log.size(), 1);
        // The same date as start and end covers that whole day, so both June entries are found.
        QVERIFY(readChanges(d, {{}, QDate(2026, 6, 1), QDate(2026, 6, 1)}, &log, &error));
        QCOMPARE(log.size(), 2);
        // With no start date only the end counts: May 31 leaves the March entry alone.
        QVERIFY(readChanges(d, {{}, {}, QDate(2026, 5, 31)}, &log, &error));
        QCOMPARE(log.size(), 1);
        QVERIFY(readChanges(d, {}, &log, &error));
        const QStringList lines = changesCsv(log).split("\r\n", Qt::SkipEmptyParts);
        // A header line and three entries.
        QCOMPARE(lines.size(), 4);
        QCOMPARE(
            lines[0],
            QStringLiteral("When (UTC),Who,Logging system,Process,Machine,Figure,Old,New,Command"));
        // Entries come newest first, so the oldest is the last line.
        QCOMPARE(lines[3], QStringLiteral("2026-03-01T10:00:00Z,ann,Shovel,Tractor,Shovel Logger,"
                                          "Purchase Price,100,110,cost sheet save"));
        // Looked up by content, since the two June entries share one time and their order is not
        // tested. The comma and the quotes in the machine name put the field in quotes, with each
        // inner quote doubled.
        QVERIFY(lines.contains(
            "2026-06-01T23:59:59Z,bob,Shovel,Tractor,\"Log Loader (A), \"\"big\"\"\","
            "Wage B Other Labor,20,21,price update"));

        // Texts a spreadsheet would run stay texts; negative figures stay numbers.
        const ChangeEntry hostile{QDateTime(QDate(2026, 7, 1), QTime(8, 0), Qt::UTC),
                                  "@ann",
                                  "=1+1",
                                  "+cmd",
                                  "-x",
                                  "Purchase Price",
                                  "-1",
                                  "-250.5",
                                  ChangeCommand::CostSheetSave};
        // Element 1 is the entry after the header. The machine "-x" gets an apostrophe while "-1"
        // and "-250.5" do not, so a leading minus alone does not decide; the text also has to be
        // something other than a number.
        QCOMPARE(changesCsv({hostile}).split("\r\n")[1],
                 QStringLiteral("2026-07-01T08:00:00Z,'@ann,'=1+1,'+cmd,'-x,Purchase Price,-1,"
                                "-250.5,cost sheet save"));
    }
};

// Runs the tests on a QCoreApplication, so no display is needed. The moc include below is required
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestPriceUpdate)
#include "tst_priceupdate.moc"
