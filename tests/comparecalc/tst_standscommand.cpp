// Yarrowby --stands run as a program: the costs on standard output or in the named files,
// one line on standard error a row left out plus a summary, and the exit codes: 0 when
// every row was costed, 3 when some were left out, 2 for bad arguments, 1 when the master
// or the list cannot be read; an output that is the list itself, or the program's master
// or working database, is refused.
#include "fixture.h"
#include "programrun.h"
#include "smalldisk.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

using namespace yb::test;

namespace {

// The names in args are mostly bare, so the child must run in the test's current directory to find
// good.csv and the databases.
ProgramRun yarrowby(const QStringList& args) {
    return runWithoutDisplay(QStringLiteral(YB_YARROWBY), args);
}

// Replaces what the file held. The file closes on return, so a program started afterwards reads
// all the bytes. A failed QVERIFY leaves only this helper: the caller runs on, already marked as
// failed.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// An unreadable file gives a marker, not empty bytes, so a lost file cannot compare equal to an
// empty one.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// There is no unit column; everyRowCosted expects both volumes to come out as MBF.
const QByteArray Good =
    "Stand,Volume,Distance,Size\r\nA,100,500 ft,10-12 in\r\nB,20,750 ft,10-12 in\r\n";

} // namespace

class TestStandsCommand : public QObject {
    Q_OBJECT
    std::unique_ptr<TempWorkdir> dir;

private slots:
    // Runs before each test and each data row. The directory comes first because the files after
    // it have relative names. Only the master is built here, no TavNvo.mdb, and
    // outputOverTheProgramsDatabases relies on that.
    void init() {
        dir = std::make_unique<TempWorkdir>();
        buildDatabase("MainNvo.mdb", {"walk.sql", "compare_cases.sql"});
        writeFile("good.csv", Good);
    }
    // Ends the old directory before init makes the next; the assignment in init alone would
    // construct the new one first.
    void cleanup() { dir.reset(); }

    void everyRowCosted() {
        const ProgramRun r = yarrowby({"--stands", "good.csv"});
        QCOMPARE(r.code, 0);
        QVERIFY(r.out.first().startsWith("Stand,Volume,Unit,Yarding Distance,Tree Size,"));
        // The cost is volume times rate: 100 x 40.98 = 4098.00, and for stand B 20 x 46.11 =
        // 922.20.
        QVERIFY2(r.out[1].startsWith("A,100,MBF,500 ft,10-12 in,uphill,Cable Test,Skyline,40.98,"
                                     "4098.00,Cable Test,Skyline,40.98,29.70,4098.00,stored,"),
                 qPrintable(r.out[1]));
        QVERIFY(r.out[2].startsWith("B,20,MBF,750 ft,10-12 in,uphill,Cable Test,Skyline,46.11,"
                                    "922.20,"));
        // 4098.00 + 922.20 = 5020.20. The label is quoted because it holds a comma itself.
        QVERIFY(r.out.contains("\"Total Cost, Chosen Systems\",5020.20"));
        // The mean is weighted by volume: 5020.20 / 120 = 41.835, shown as 41.84.
        QVERIFY(r.out.contains("Weighted $/MBF,41.84"));
        QCOMPARE(r.err, QStringList{"Yarrowby: 2 stands costed, 0 rows left out."});
    }

    void rowsLeftOut() {
        QVERIFY(QFile::copy(fixturePath("stands_cases.csv"), "cases.csv"));
        const ProgramRun r = yarrowby({"--stands", "cases.csv", "--csv", "out.csv"});
        QCOMPARE(r.code, 3);
        QVERIFY(r.out.isEmpty());
        // Ten rows left out give a line each, and the summary is the eleventh, at index 10.
        QCOMPARE(r.err.size(), 11);
        QCOMPARE(r.err[0], QString("Yarrowby: cases.csv line 9: the yarding distance is missing"));
        QCOMPARE(r.err[8], QString("Yarrowby: cases.csv line 17: the stand identifier is missing"));
        QCOMPARE(r.err[10], QString("Yarrowby: 6 stands costed, 10 rows left out."));
        QFile out("out.csv");
        QVERIFY(out.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(out.readAll());
        // A volume in CCF takes the second rate everyRowCosted shows beside 40.98: 138 x 29.70 =
        // 4098.60, where 138 x 40.98 would be 5655.24. The leading line break ties the match to
        // the start of a row.
        QVERIFY(text.contains("\r\nS-5,138,CCF,500 ft,10-12 in,uphill,Cable Test,Skyline,40.98,"
                              "4098.60,"));
        QVERIFY(text.contains("\"Total Cost, Cheapest Systems\",61270.90\r\n"));
        // The input is as it was.
        QFile in("cases.csv"), fixture(fixturePath("stands_cases.csv"));
        QVERIFY(in.open(QIODevice::ReadOnly) && fixture.open(QIODevice::ReadOnly));
        QCOMPARE(in.readAll(), fixture.readAll());
    }

    void pdf() {
        const ProgramRun r =
            yarrowby({"--stands", "good.csv", "--pdf", "out.pdf", "--csv", "out.csv"});
        QCOMPARE(r.code, 0);
        QFile pdf("out.pdf");
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // Only the signature is checked, not what the pages show.
        QVERIFY(pdf.read(5) == "%PDF-");
        QVERIFY(QFile::exists("out.csv"));
    }

    // Each line is just the start of the first message expected, so wording after it can change
    // without failing the row.
    void failures_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("line");
        QTest::newRow("no list") << QStringList{"--stands"} << 2
                                 << "Yarrowby: usage: Yarrowby --stands";
        QTest::newRow("unknown option") << QStringList{"--stands", "good.csv", "--xls", "a"} << 2
                                        << "Yarrowby: usage: Yarrowby --stands";
        // Taken as a name, "--pdf" would become the CSV file and "a.pdf" would be left over.
        QTest::newRow("option as a file name")
            << QStringList{"--stands", "good.csv", "--csv", "--pdf", "a.pdf"} << 2
            << "Yarrowby: --csv needs a file name, not the option \"--pdf\".";
        // The "./" makes the two names differ as text though they are one file, so comparing the
        // arguments as typed would miss it.
        QTest::newRow("output over the list")
            << QStringList{"--stands", "good.csv", "--csv", "./good.csv"} << 2
            << "Yarrowby: --csv ";
        QTest::newRow("one file twice")
            << QStringList{"--stands", "good.csv", "--csv", "a", "--pdf", "a"} << 2
            << "Yarrowby: --pdf and --csv name the same file";
        QTest::newRow("list missing") << QStringList{"--stands", "none.csv"} << 1
                                      << "Yarrowby: The stand list none.csv cannot be read: the "
                                         "file does not exist.";
        QTest::newRow("header unmappable") << QStringList{"--stands", "bad.csv"} << 1
                                           << "Yarrowby: The stand list bad.csv cannot be costed: "
                                              "The header names the columns \"Acres\"";
    }
    void failures() {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, line);
        // Written for every row, though only "header unmappable" reads it.
        writeFile("bad.csv", "Acres\n1\n");
        const ProgramRun r = yarrowby(args);
        QCOMPARE(r.code, code);
        // Standard output must be empty for code 2; for code 1 it is not checked.
        QVERIFY(r.out.isEmpty() || code == 1);
        QVERIFY2(!r.err.isEmpty() && r.err[0].startsWith(line), qPrintable(r.err.join('\n')));
        QCOMPARE(QFile(QString("good.csv")).size(), qint64(Good.size()));
    }

    // An output that is the master or the working database the program reads is refused
    // before anything is written.
    void outputOverTheProgramsDatabases_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("said");
        QTest::newRow("the master")
            << QStringList{"--stands", "good.csv", "--csv", "MainNvo.mdb"} << "the master database";
        // Refused even where the file system tells case apart and no file of this spelling exists.
        QTest::newRow("the master under another case")
            << QStringList{"--stands", "good.csv", "--pdf", "./MAINNVO.mdb"}
            << "the master database";
        // TavNvo.mdb does not exist yet, so it must be known by its name. The acceptable out.csv
        // comes first to show that it is not written before the refusal.
        QTest::newRow("the working database")
            << QStringList{"--stands", "good.csv", "--csv", "out.csv", "--pdf", "TavNvo.mdb"}
            << "the working database";
    }
    void outputOverTheProgramsDatabases() {
        QFETCH(QStringList, args);
        QFETCH(QString, said);
        const QByteArray master = bytesOf("MainNvo.mdb");
        const ProgramRun r = yarrowby(args);
        QCOMPARE(r.code, 2);
        QVERIFY(r.out.isEmpty());
        QCOMPARE(r.err.size(), 1);
        QVERIFY2(r.err[0].contains("is " + said +
                                   " of Yarrowby; it would be replaced. Name "
                                   "another file."),
                 qPrintable(r.err[0]));
        QCOMPARE(bytesOf("MainNvo.mdb"), master);
        // Hidden files are listed too, so a leftover temporary file would show. QDir sorts by name
        // ignoring case, which puts good.csv first.
        QCOMPARE(QDir(".").entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"good.csv", "MainNvo.mdb"}));
    }

    // A full disk keeps the old output whole and says so: the commit would not tell a
    // failed flush of what was still buffered.
    void fullDiskKeepsTheOldOutput() {
        SmallDisk disk(512 * 1024);
        // Where the small disk cannot be mounted the test is skipped with the reason, not failed.
        if (!disk.mounted())
            QSKIP(qPrintable(disk.problem()));
        const QString out = disk.path() + "/stands.csv";
        // The old output must be written before fill() takes the remaining space.
        writeFile(out, "the old list");
        QVERIFY(disk.fill());
        const ProgramRun r = yarrowby({"--stands", "good.csv", "--csv", out});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.join('\n').contains("the disk is full"), qPrintable(r.err.join('\n')));
        QFile kept(out);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("the old list"));
        // The failed run may leave no partial or temporary file beside the old output.
        QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"filler", "stands.csv"}));
    }

    void noMaster() {
        QVERIFY(QFile::remove("MainNvo.mdb"));
        const ProgramRun r = yarrowby({"--stands", "good.csv"});
        QCOMPARE(r.code, 1);
        QVERIFY(r.out.isEmpty());
        // The size is tested first, so err[0] is not read from an empty list.
        QVERIFY2(r.err.size() == 1 && r.err[0].contains("MainNvo.mdb"),
                 qPrintable(r.err.join('\n')));
    }
};

QTEST_GUILESS_MAIN(TestStandsCommand)
#include "tst_standscommand.moc"
