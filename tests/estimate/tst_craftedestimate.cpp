// Crafted and damaged estimates: each is refused quickly with its reason, never read as
// an estimate, and the file is left exactly as it was with nothing written beside it.
#include "estimate/estimatecheck.h"
#include "estimate/estimatefile.h"
#include "estimate/sqlscope.h"
#include "fixture.h"
#include "sampleestimate.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <future>
#include <thread>

using namespace yb;
using namespace yb::estimate;
using namespace yb::test;

namespace {

// Writes a sound estimate with writeEstimate, alters the stored SQLite database through execSql,
// and checks what readEstimate makes of it. The refusal tests take the file's bytes and the folder
// listing after the altering and before the reading, then compare both afterwards. Readings of
// whole files go through readWithin10s, so content that would keep SQLite busy ends the program
// instead of stalling it. File names are relative and the tests list the current folder, so they
// depend on the fresh TempWorkdir that init makes before a test or data row runs.
Estimate sample() {
    Estimate e = sampleEstimate(true);
    e.note = QStringLiteral("north unit");
    return e;
}

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Reads the estimate on a thread of its own; a reading still busy after ten seconds ends
// the test program with a failure instead of hanging it.
ReadOutcome readWithin10s(const QString& path) {
    // The future has to be taken before the task is moved into the thread. A future from a
    // packaged_task does not wait in its destructor, as one from std::async would, so the time
    // limit below really holds.
    std::packaged_task<ReadOutcome()> task([path] { return readEstimate(path); });
    std::future<ReadOutcome> result = task.get_future();
    std::thread(std::move(task)).detach();
    if (result.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        std::fprintf(stderr, "FAIL: reading %s did not finish within 10 s\n", qPrintable(path));
        // _Exit skips destructors and exit handlers, so nothing on the way out can wait for the
        // thread that is still reading.
        std::_Exit(1);
    }
    // An exception thrown by readEstimate on the other thread is thrown again here.
    return result.get();
}

// %1 takes the value and %2 the entry's name, put into the SQL as they are, so neither may contain
// a single quote. With "nan" and "TxIndCost" it becomes UPDATE Entry SET Value = 'nan' WHERE Name
// = 'TxIndCost'.
const char* const Entry = "UPDATE Entry SET Value = '%1' WHERE Name = '%2'";

} // namespace

class TestCraftedEstimate : public QObject {
    Q_OBJECT
    std::unique_ptr<TempWorkdir> dir;

private slots:
    // Qt Test calls init and cleanup around each data row too, so rows can reuse one file name
    // without meeting the file of the row before.
    void init() { dir = std::make_unique<TempWorkdir>(); }
    void cleanup() { dir.reset(); }

    // A row pairs the SQL that spoils a good estimate with a fragment the refusal must contain.
    void refused_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("reason");
        const QString entry = QLatin1String(Entry);
        // The view returns the same rows as the renamed table, so the refusal rests on the kind of
        // object and not on its content.
        QTest::newRow("Info a view")
            << "ALTER TABLE Info RENAME TO Stored; CREATE VIEW Info AS SELECT * FROM Stored"
            << "holds the view \"Info\"";
        // The recursive part selects from r itself without a limit, so querying this view would
        // produce rows without end.
        QTest::newRow("Info a recursive view")
            << "DROP TABLE Info; CREATE VIEW Info AS WITH RECURSIVE r(Key, Value) AS (SELECT "
               "'System', 'x' UNION ALL SELECT Key, Value FROM r) SELECT * FROM r"
            << "holds the view \"Info\"";
        // A SELECT * on this view would build 50,000,000 random bytes for each machine.
        QTest::newRow("Machine a view adding blobs")
            << "ALTER TABLE Machine RENAME TO Stored; CREATE VIEW Machine AS SELECT *, "
               "randomblob(50000000) AS Pad FROM Stored"
            << "holds the view \"Machine\"";
        QTest::newRow("a view of its own") << "CREATE VIEW Extra AS SELECT 1"
                                           << "holds the view \"Extra\"";
        QTest::newRow("a trigger") << "CREATE TRIGGER Planted AFTER UPDATE ON Info BEGIN "
                                      "DELETE FROM Machine; END"
                                   << "holds the trigger \"Planted\"";
        QTest::newRow("a virtual table") << "CREATE VIRTUAL TABLE Found USING rtree(id, x0, x1)"
                                         << "virtual table";
        // CREATE TABLE AS copies the rows without keys or constraints, which leaves MachName free
        // to be dropped and added again as a generated column. Being VIRTUAL, its 1800 characters
        // are not stored but computed whenever the column is read.
        QTest::newRow("a computed machine name")
            << "ALTER TABLE Machine RENAME TO Kept; CREATE TABLE Machine AS SELECT * FROM Kept; "
               "ALTER TABLE Machine DROP COLUMN MachName; ALTER TABLE Machine ADD COLUMN "
               "MachName TEXT GENERATED ALWAYS AS (hex(zeroblob(900))) VIRTUAL; DROP TABLE Kept"
            << "the table \"Machine\" has computed columns";
        // hex writes two characters for a byte, so 1,048,576 zero bytes become 2,097,152
        // characters.
        QTest::newRow("a 2 MB machine name")
            << "UPDATE Machine SET MachName = hex(zeroblob(1048576))"
            << "damaged";
        // 20,000 bytes give 40,000 characters, over the limit of 32,768.
        QTest::newRow("a 40 kB note")
            << "UPDATE Info SET Value = hex(zeroblob(20000)) WHERE Key = 'Note'"
            << "the note is longer than 32768 characters";
        // 150 bytes give 300 characters, over the limit of 255. The message counts machines from
        // 1, not from 0 as the list does.
        QTest::newRow("a 300 character machine name")
            << "UPDATE Machine SET MachName = hex(zeroblob(150))"
            << "the name of machine 1 is longer than 255 characters";
        QTest::newRow("a 300 character process")
            << "UPDATE Info SET Value = hex(zeroblob(150)) WHERE Key = 'Process'"
            << "the process is longer than 255";
        // Key is the primary key of Info, so OR REPLACE sets the preparer whether or not the
        // sample stored one.
        QTest::newRow("a 300 character preparer")
            << "INSERT OR REPLACE INTO Info VALUES ('Preparer', hex(zeroblob(150)))"
            << "the preparer is longer than 255";
        // Number parsers commonly accept spellings such as nan and inf, so being parsable is not
        // enough for an entry to pass.
        QTest::newRow("indirect cost nan")
            << entry.arg("nan", "TxIndCost") << "the entry TxIndCost holds \"nan\"";
        QTest::newRow("unit count inf")
            << entry.arg("inf", "TxNumUnit(0)") << "the entry TxNumUnit(0) holds \"inf\"";
        QTest::newRow("loads per day NaN")
            << entry.arg(" NaN", "TxLoadsDay") << "the entry TxLoadsDay holds";
        QTest::newRow("factor -Infinity")
            << entry.arg("-Infinity", "TxConvCub") << "the entry TxConvCub holds";
        // 1e400 is written like a number but lies beyond the largest double, about 1.8e308.
        QTest::newRow("board feet 1e400")
            << entry.arg("1e400", "TxBdFtDay") << "the entry TxBdFtDay holds";
        QTest::newRow("chasers not a number")
            << entry.arg("four", "NumOf(1)") << "the entry NumOf(1) holds \"four\"";
        // 300 ones are about 1.1e299, still a finite double, so this row is refused for its length
        // and not its value.
        QTest::newRow("a 300 character entry") << entry.arg(QString(300, '1'), "TxIndCost")
                                               << "the entry TxIndCost is longer than 255";
        QTest::newRow("unit neither MBF nor CCF") << entry.arg("Acres", "Unit") << "damaged";
        QTest::newRow("direction unknown") << entry.arg("Sideways", "Direction") << "damaged";
        // 1e308 is itself a finite double and passes as a figure; the refusal comes from the
        // computing that starts from it.
        QTest::newRow("purchase price 1e308")
            << "UPDATE Machine SET PurchPrice = '1e308'"
            << "the figures of the machine \"Tire Skidder\" cannot be computed";
        QTest::newRow("figure nan") << "UPDATE Machine SET Accsry = 'nan'"
                                    << "damaged";
    }
    void refused() {
        QFETCH(QString, sql);
        QFETCH(QString, reason);
        const QString path = QStringLiteral("crafted.yarrowby");
        QVERIFY(writeEstimate(path, sample()));
        // execSql returns an empty string on success, so a crafting statement that fails is
        // reported here and not mistaken for a refusal.
        QCOMPARE(execSql(path, sql), QString());
        const QByteArray before = contents(path);
        // Hidden files are listed as well, so a leftover whose name starts with a dot would show.
        const QStringList files = QDir(".").entryList(QDir::Files | QDir::Hidden);

        const ReadOutcome read = readWithin10s(path);
        QVERIFY(!read.estimate);
        QVERIFY2(read.error.contains(reason), qPrintable(read.error));
        // The bound keeps oversized stored text out of the message, for instance the name of two
        // million characters.
        QVERIFY2(read.error.size() < 400, qPrintable(read.error));
        QCOMPARE(contents(path), before);
        QCOMPARE(QDir(".").entryList(QDir::Files | QDir::Hidden), files);
    }

    // A CHECK expression planted in the schema (one that would take a minute) is not run by
    // the integrity check of the read-only reading: the file reads at once.
    void plantedCheckNeverRuns() {
        const QString path = QStringLiteral("checked.yarrowby");
        QVERIFY(writeEstimate(path, sample()));
        // The search looks for 500,000 zeros and a 1 within 1,000,000 zeros, which matches almost
        // to the end at each start and then fails. instr then gives 0, so the check holds and the
        // file is valid. SQLite accepts an UPDATE of sqlite_master only with writable_schema on.
        QCOMPARE(execSql(path, "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = "
                               "'CREATE TABLE Info (Key TEXT PRIMARY KEY, Value TEXT NOT NULL, "
                               "CHECK (instr(hex(zeroblob(500000)), hex(zeroblob(250000)) || "
                               "''1'') >= 0)) WITHOUT ROWID' WHERE name = 'Info'"),
                 QString());
        const QByteArray before = contents(path);
        const ReadOutcome read = readWithin10s(path);
        QVERIFY2(read.estimate, qPrintable(read.error));
        QCOMPARE(contents(path), before);
    }

    // What a save would make too long to read again is not saved, and no file is left.
    void tooLongIsNotSaved_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("said");
        QTest::newRow("note") << "note"
                              << "the note is longer than 32768 characters";
        QTest::newRow("sale") << "sale"
                              << "the sale is longer than 255 characters";
        QTest::newRow("entry") << "entry"
                               << "the entry TxIndCost is longer than 255 characters";
    }
    void tooLongIsNotSaved() {
        QFETCH(QString, what);
        QFETCH(QString, said);
        Estimate e = sample();
        // The length is one over the limit, so a note has 32,769 characters. The entry is made of
        // digits, leaving its length as the one thing wrong with it.
        if (what == "note")
            e.note = QString(MaxNoteLength + 1, 'n');
        else if (what == "sale")
            e.sale = QString(MaxTextLength + 1, 's');
        else
            e.site.indCost = QString(MaxTextLength + 1, '1');
        QString error;
        QVERIFY(!writeEstimate("long.yarrowby", e, &error));
        QVERIFY2(error.contains("was not saved: " + said), qPrintable(error));
        QCOMPARE(QDir(".").entryList(QDir::Files | QDir::Hidden), QStringList());
        // At the limits the estimate is saved and read back whole.
        e.note = QString(MaxNoteLength, 'n');
        e.sale = QString(MaxTextLength, 's');
        // 255 ones are about 1.1e254, still finite, so the longest entry allowed also passes as a
        // number.
        e.site.indCost = QString(MaxTextLength, '1');
        QVERIFY(writeEstimate("long.yarrowby", e, &error));
        const ReadOutcome read = readWithin10s("long.yarrowby");
        QVERIFY2(read.estimate, qPrintable(read.error));
        QCOMPARE(read.estimate->note, e.note);
    }

    // The stored results are not what the inputs give: the file reads, and the results
    // used are the ones computed afresh, the same as for the file as it was saved.
    void storedResultsRecomputed() {
        QVERIFY(writeEstimate("saved.yarrowby", sample()));
        QVERIFY(writeEstimate("tampered.yarrowby", sample()));
        QCOMPARE(execSql("tampered.yarrowby",
                         "UPDATE Machine SET TtlCostPrMnth = '1', TtlCostPrOpHr = '0.01'"),
                 QString());
        // Not const, because recomputeResults changes the estimates in place further down.
        ReadOutcome saved = readWithin10s("saved.yarrowby");
        ReadOutcome tampered = readWithin10s("tampered.yarrowby");
        QVERIFY2(saved.estimate && tampered.estimate, qPrintable(tampered.error));
        // Reading hands back the stored text as it is; replacing it is left to recomputeResults.
        QCOMPARE(tampered.estimate->machines[0].figures[figures::Field::TotalCostPerMonth],
                 QStringLiteral("1"));
        recomputeResults(*saved.estimate);
        recomputeResults(*tampered.estimate);
        QCOMPARE(tampered.estimate->machines, saved.estimate->machines);
        // Had the true result been "1", the altered file would have equalled the saved one and the
        // comparison above would prove nothing.
        QVERIFY(saved.estimate->machines[0].figures[figures::Field::TotalCostPerMonth] !=
                QStringLiteral("1"));
    }

    // An estimate in write-ahead-log mode is read without a -shm or -wal file appearing
    // and without a byte of it changing.
    void walModeLeavesNothingBeside() {
        const QString path = QStringLiteral("wal.yarrowby");
        QVERIFY(writeEstimate(path, sample()));
        // The journal mode is kept in the database header, so it outlasts the connection that set
        // it.
        QCOMPARE(execSql(path, "PRAGMA journal_mode = WAL"), QString());
        const QByteArray before = contents(path);
        const ReadOutcome read = readWithin10s(path);
        QVERIFY2(read.estimate, qPrintable(read.error));
        QCOMPARE(contents(path), before);
        QCOMPARE(QDir(".").entryList(QDir::Files | QDir::Hidden), QStringList{path});
    }

    // A file name that an SQLite URI would take apart is still the file read.
    void uriCharactersInTheName() {
        // In a URI the ? starts the parameters, the # starts a fragment and %41 stands for the
        // letter A, so an unescaped name would lead to another file or another mode.
        const QString path = QStringLiteral("sale 14 ?mode=rw#1 %41.yarrowby");
        QVERIFY(writeEstimate(path, sample()));
        const ReadOutcome read = readWithin10s(path);
        QVERIFY2(read.estimate, qPrintable(read.error));
        QCOMPARE(read.estimate->note, QStringLiteral("north unit"));
    }

    // The bounds of a reading: an endless statement is interrupted, a huge text refused.
    void boundedScope() {
        const QString path = QStringLiteral("bounded.yarrowby");
        QVERIFY(writeEstimate(path, sample()));
        SqlScope scope(path, SqlScope::Access::Immutable);
        QVERIFY(scope.open(nullptr));
        // The limits belong to the open connection, so open has to come first.
        QVERIFY(scope.bound(MaxStoredBytes, MaxReadSteps));
        QSqlQuery q(scope.db());
        // The count never gets its last row, so only the step limit can end the statement.
        QVERIFY(!q.exec(QStringLiteral("WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 "
                                       "FROM r) SELECT count(*) FROM r")));
        QVERIFY2(q.lastError().text().contains("interrupt"), qPrintable(q.lastError().text()));
        // The result would be one small number, but the blob has to be built first and exceeds the
        // size limit. The query also shows that the connection still works after the interruption.
        QVERIFY(!q.exec(QStringLiteral("SELECT length(randomblob(50000000))")));
        QVERIFY2(q.lastError().text().contains("too big"), qPrintable(q.lastError().text()));
    }
};

// The GUI-less main gives the test a QCoreApplication, which Qt needs to load its SQL driver,
// without needing a display.
QTEST_GUILESS_MAIN(TestCraftedEstimate)
#include "tst_craftedestimate.moc"
