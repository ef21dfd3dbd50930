// Yarrowby --compare run as a program: the CSV on standard output for a master in the
// current folder, no window (no display platform is even loaded), the working copy and
// its lock left alone, and a one-line message with a non-zero exit for bad arguments.
#include "fixture.h"
#include "programrun.h"

#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTest>

using namespace yb::test;

namespace {

// Runs the program as a separate process and judges it by exit code, standard output and standard
// error. Each case gets a new folder with its own master, so a case may delete the master, add a
// setting file or hold a lock without touching the next. The exit codes fall into three groups: 0
// for a comparison or list that was written, even with no match, 1 when the data or the output
// fails, and 2 for wrong arguments. Lines on standard output are matched whole, messages mostly by
// their start or a part.
ProgramRun yarrowby(const QStringList& args) {
    return runWithoutDisplay(QStringLiteral(YB_YARROWBY), args);
}

} // namespace

class TestCompareCommand : public QObject {
    Q_OBJECT
    std::unique_ptr<TempWorkdir> dir;

private slots:
    // Qt Test calls this before every data row as well, so each row of the tables below starts
    // from an unchanged master.
    void init() {
        dir = std::make_unique<TempWorkdir>();
        buildDatabase("MainNvo.mdb", {"walk.sql", "compare_cases.sql"});
    }
    void cleanup() { dir.reset(); }

    void arguments_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("line"); // a line of standard output, or the message
        // The shared valid arguments; rows that add one option to them fail or succeed because of
        // that option alone.
        const QStringList pick = {"--compare", "--distance", "500 ft", "--size", "10-12 in"};
        QTest::newRow("default factor")
            << pick << 0 << "Cable Test,Skyline,10,40.98,29.70,0.00,0.0,51.23,37.12,";
        // Only the CCF columns move with the factor: 40.98 / 1.5 = 27.32 and 51.23 / 1.5 = 34.15.
        // The MBF columns stay as in the row above.
        QTest::newRow("factor") << pick + QStringList{"--factor", "1.5"} << 0
                                << "Cable Test,Skyline,10,40.98,27.32,0.00,0.0,51.23,34.15,";
        // Order and the = form make no difference, and the final full stops still match the stored
        // texts without adding a note.
        QTest::newRow("options with =")
            << QStringList{"--size=10-12 in.", "--compare", "--distance=500 ft."} << 0
            << "Cable Test,Skyline,10,40.98,29.70,0.00,0.0,51.23,37.12,";
        // No match is an answer and not an error, so the code is 0. The texts have the form of
        // stored ones, so standard error stays empty as well.
        QTest::newRow("no system has the pair")
            << QStringList{"--compare", "--distance", "9 ft", "--size", "1 in"} << 0
            << "Cable Test,Skyline,,,,,,,,No production figures for this distance and tree size.";
        QTest::newRow("size missing")
            << QStringList{"--compare", "--distance", "500 ft"} << 2 << "Yarrowby: Missing --size.";
        // A single blank counts as empty, although the shell did pass a value.
        QTest::newRow("empty distance")
            << QStringList{"--compare", "--distance", " ", "--size", "x"} << 2
            << "Yarrowby: --distance must not be empty.";
        QTest::newRow("factor not a number") << pick + QStringList{"--factor", "abc"} << 2
                                             << "Yarrowby: --factor must be one number";
        QTest::newRow("factor 0") << pick + QStringList{"--factor", "0"} << 2
                                  << "Yarrowby: --factor must be one number";
        // A single can still hold 1e-40, but only with reduced precision below its smallest normal
        // number, so the check is on the range and not just on 0.
        QTest::newRow("factor below what a single holds")
            << pick + QStringList{"--factor", "1e-40"} << 2
            << "Yarrowby: --factor must be a number from 1.17549e-38 to 3.40282e+38, not "
               "\"1e-40\".";
        // Smaller than anything a single can hold, so it would become 0 and leave the CCF figures
        // without a divisor.
        QTest::newRow("factor a single rounds to 0")
            << pick + QStringList{"--factor", "1e-50"} << 2 << "Yarrowby: --factor must be";
        // Just over the upper limit of 3.40282e+38; converted, it would be infinite.
        QTest::newRow("factor beyond a single")
            << pick + QStringList{"--factor", "1e39"} << 2 << "Yarrowby: --factor must be";
        // A name close to a real option is refused and not taken for --size.
        QTest::newRow("unknown option")
            << pick + QStringList{"--sizes", "x"} << 2 << "Yarrowby: Unknown option 'sizes'.";
        QTest::newRow("stray argument")
            << pick + QStringList{"extra"} << 2 << "Yarrowby: Unexpected argument \"extra\".";
        QTest::newRow("value missing") << QStringList{"--compare", "--size", "x", "--distance"} << 2
                                       << "Yarrowby: Missing value after '--distance'.";
    }
    void arguments() {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, line);
        const ProgramRun r = yarrowby(args);
        QCOMPARE(r.code, code);
        // Success and failure are kept apart on the two streams: results leave standard error
        // empty, and a bad argument prints one line there and nothing on standard output, so a
        // script never reads half a table.
        if (code == 0) {
            QVERIFY2(r.err.isEmpty(), qPrintable(r.err.join('\n')));
            // The header and the six systems of the fixture.
            QCOMPARE(r.out.size(), 7);
            QVERIFY(r.out[0].startsWith("System,Process,Loads/Day,$/MBF,$/CCF,"));
            // Looks for an element equal to the whole line, so an unexpected note at its end fails
            // the case.
            QVERIFY2(r.out.contains(line), qPrintable(r.out.join('\n')));
        } else {
            QVERIFY(r.out.isEmpty());
            QCOMPARE(r.err.size(), 1);
            QVERIFY2(r.err[0].startsWith(line), qPrintable(r.err[0]));
        }
    }

    // A distance written as a number, and sizes by range or by one diameter, match the
    // stored records; each row names the class it used.
    void matchingOnTheCommandLine_data() {
        QTest::addColumn<QString>("distance");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("line");
        const QString cable = "Cable Test,Skyline,10,40.98,29.70,0.00,0.0,51.23,37.12,";
        QTest::newRow("number alone") << "500"
                                      << "10-12 in" << cable;
        QTest::newRow("ft.") << "500 ft."
                             << "10-12 in" << cable;
        QTest::newRow("feet") << "500 feet"
                              << "10-12 in" << cable;
        QTest::newRow("prime") << "500'"
                               << "10-12 in" << cable;
        // When the size is given by its numbers alone, the note names the stored class that was
        // used. An exact size needs no such note.
        QTest::newRow("range") << "500"
                               << "10-12" << cable + "Size class 10-12 in.";
        // An en dash is outside ASCII, so this also shows that the argument's encoding survives
        // the way into the program.
        QTest::newRow("range with an en dash") << "500"
                                               << "10–12 in DBH" << cable + "Size class 10-12 in.";
        // One diameter picks the class that contains it: 11 lies between 10 and 12.
        QTest::newRow("diameter") << "500 ft"
                                  << "11" << cable + "Size class 10-12 in.";
        // 750 lies halfway between the stored distances, and so does the cost: (40.98 + 51.23) / 2
        // is about 46.11. The loads follow from the cost, 10 x 40.98 / 46.11 = 8.9. The note is
        // quoted because of the comma in 1,000 ft.
        QTest::newRow("interpolated")
            << "750"
            << "10-12 in"
            << "Cable Test,Skyline,8.9,46.11,33.41,0.00,0.0,57.63,41.76,\"Production "
               "interpolated between 500 ft and 1,000 ft.\"";
    }
    void matchingOnTheCommandLine() {
        QFETCH(QString, distance);
        QFETCH(QString, size);
        QFETCH(QString, line);
        const ProgramRun r = yarrowby({"--compare", "--distance", distance, "--size", size});
        QCOMPARE(r.code, 0);
        QVERIFY2(r.err.isEmpty(), qPrintable(r.err.join('\n')));
        QVERIFY2(r.out.contains(line), qPrintable(r.out.join('\n')));
    }

    void listsTheStoredDistancesAndSizes() {
        const ProgramRun r = yarrowby({"--list"});
        QCOMPARE(r.code, 0);
        QVERIFY(r.err.isEmpty());
        QCOMPARE(r.out.size(), 7);
        QCOMPARE(r.out[0], QStringLiteral("System,Process,Yarding Distances,Tree Sizes"));
        // The distances are quoted for the comma in 1,000 ft and separated by semicolons; the
        // sizes contain no comma and stay bare.
        QVERIFY2(r.out.contains("Cable Test,Skyline,\"500 ft; 1,000 ft\",10-12 in; 14-16 in"),
                 qPrintable(r.out.join('\n')));
        // Combining --list with another option is an argument error, reported before any list is
        // printed as a result.
        const ProgramRun mixed = yarrowby({"--list", "--size", "x"});
        QCOMPARE(mixed.code, 2);
        QVERIFY(mixed.err.value(0).startsWith("Yarrowby: --list takes no other option."));
    }

    // A distance or size of a form no stored one can have: what is stored, on standard
    // error; the exit code stays 0 and the rows say there are no figures.
    void nothingOfThatFormSaysWhatExists_data() {
        QTest::addColumn<QString>("distance");
        QTest::addColumn<QString>("size");
        QTest::newRow("other unit") << "150 m"
                                    << "10-12 in";
        QTest::newRow("no size form") << "500 ft"
                                      << "large";
    }
    // Unlike 9 ft, which merely has no record, these texts cannot match any stored one. The table
    // is still printed in full, and the hint goes to standard error so that it never mixes with
    // the CSV.
    void nothingOfThatFormSaysWhatExists() {
        QFETCH(QString, distance);
        QFETCH(QString, size);
        const ProgramRun r = yarrowby({"--compare", "--distance", distance, "--size", size});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out.size(), 7);
        QVERIFY(r.err.value(0).startsWith("Yarrowby: Nothing matched."));
        // The two leading blanks belong to the line, as the whole element has to match.
        QVERIFY2(r.err.contains("  Cable Test | Skyline: 500 ft, 1,000 ft; 10-12 in, 14-16 in"),
                 qPrintable(r.err.join('\n')));
    }

    void noMasterIsAnError() {
        // Removes what init() built. The code is 1 and not 2, because the arguments themselves are
        // fine.
        QVERIFY(QFile::remove("MainNvo.mdb"));
        const ProgramRun r = yarrowby({"--compare", "--distance", "500 ft", "--size", "10-12 in"});
        QCOMPARE(r.code, 1);
        QCOMPARE(r.err.size(), 1);
        QVERIFY2(r.err[0].contains("MainNvo.mdb"), qPrintable(r.err[0]));
        QVERIFY(r.out.isEmpty());
    }

    // A server master named in the setting is the one compared, as at a start: a setting
    // it cannot read, or a server it cannot reach, is an error, never the local file.
    void serverSettingIsRead_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("said");
        // The quote is opened and never closed.
        QTest::newRow("syntax error") << QByteArray("MasterServer = host='db") << "syntax error";
        // The pairs follow each other without a blank, and the password has to be noticed all the
        // same.
        QTest::newRow("password") << QByteArray("MasterServer=user='planner1'password=pw")
                                  << "holds a password";
        // Port 1 of the local machine, where normally nothing listens, so the connection fails
        // quickly; the timeout bounds the wait if it does not.
        QTest::newRow("server not there")
            << QByteArray("MasterServer = host=127.0.0.1 port=1 connect_timeout=5")
            << "The master server cannot be reached";
    }
    void serverSettingIsRead() {
        QFETCH(QByteArray, line);
        QFETCH(QString, said);
        QFile setting("Yarrowby.conf");
        QVERIFY(setting.open(QIODevice::WriteOnly));
        setting.write(line + "\n");
        // Closed before the program starts, so the line has reached the file by the time it is
        // read.
        setting.close();
        const ProgramRun r = yarrowby({"--compare", "--distance", "500 ft", "--size", "10-12 in"});
        // init() left a good local master in the folder. Falling back to it would give code 0 and
        // a table, so code 1 with no output shows that it was not used.
        QCOMPARE(r.code, 1);
        QVERIFY(r.out.isEmpty());
        QVERIFY2(!r.err.isEmpty() && r.err.join(' ').contains(said), qPrintable(r.err.join('\n')));
    }

    // Standard output on a full disk: the comparison is incomplete, and says so.
    void fullOutputFails() {
        QProcess p;
        // On Linux every write to /dev/full fails as if the disk had no room. The process is
        // started directly here because its output has to go to that device.
        p.setStandardOutputFile("/dev/full");
        p.start(YB_YARROWBY, {"--compare", "--distance", "500 ft", "--size", "10-12 in"});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 1);
        const QString said = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(said.contains("The comparison could not be written: the disk is full."),
                 qPrintable(said));
        // --compare is a switch, so a value joined to it is an argument error with code 2.
        const ProgramRun joined =
            yarrowby({"--compare=yes", "--distance", "500 ft", "--size", "10-12 in"});
        QCOMPARE(joined.code, 2);
        QVERIFY2(joined.err.value(0).contains("--compare"), qPrintable(joined.err.join('\n')));
    }

    // Beside a running estimator: its working copy and lock stay as they are, and the
    // master's figures (not the working copy's) are compared.
    void workingCopyAndLockUntouched() {
        buildDatabase("TavNvo.mdb", {"walk.sql"});
        // Makes the working copy's costs differ from the master's. Without this the expected line
        // further down would pass whichever database was read.
        QVERIFY(execSql("TavNvo.mdb", "UPDATE SiteCost SET IndirSiteCost = 99999").isEmpty());
        QFile working("TavNvo.mdb");
        QVERIFY(working.open(QIODevice::ReadOnly));
        // Kept to compare the file byte by byte afterwards, which also shows changes that leave
        // the figures alone.
        const QByteArray before = working.readAll();
        working.close();
        QLockFile lock("TavNvo.mdb.lock");
        // Held by this test for the whole run, as a running estimator would hold it. The program
        // must neither wait for it nor fail.
        QVERIFY(lock.tryLock(0));

        const ProgramRun r = yarrowby({"--compare", "--distance", "500 ft", "--size", "10-12 in"});
        QCOMPARE(r.code, 0);
        QVERIFY(r.out.contains("Cable Test,Skyline,10,40.98,29.70,0.00,0.0,51.23,37.12,"));
        QVERIFY(working.open(QIODevice::ReadOnly));
        QCOMPARE(working.readAll(), before);
        QVERIFY(lock.isLocked());
        QLockFile other("TavNvo.mdb.lock");
        // isLocked() only tells what this object believes. A second lock that cannot be taken
        // shows that the lock file is still in place.
        QVERIFY(!other.tryLock(0));
        // A journal beside the working copy would be the trace of a write begun on it.
        QVERIFY(!QFile::exists("TavNvo.mdb-journal"));
    }
};

QTEST_GUILESS_MAIN(TestCompareCommand)
#include "tst_comparecommand.moc"
