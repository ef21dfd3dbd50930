// The report from the command line never destroys what it is given: an output that is
// the estimate, the program's master or working database, or the other output, an option
// given as a file name, a device or a pipe, a full disk; and its CSV keeps formula-like
// texts as texts.
#include "estimate/estimatefile.h"
#include "fixture.h"
#include "report/report.h"
#include "sampleestimate.h"
#include "smalldisk.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace yb;
using namespace yb::estimate;
using namespace yb::report;
using namespace yb::test;

namespace {

Estimate sample() {
    Estimate e = sampleEstimate(false);
    // Begins with an equals sign and holds quotes, so csvKeepsFormulasAsTexts can check the guard
    // against formulas and the quoting on one field.
    e.note = QStringLiteral("=HYPERLINK(\"http://example.com\",\"x\")");
    return e;
}

QByteArray bytesOf(const QString& path) {
    // The marker keeps a missing file apart from an empty one. On a pipe readAll goes on until the
    // writer closes it, which intoDevicesAndPipes uses.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
}

struct Ran {
    // Stays -1 for a program that crashed or was killed, so it can match none of the exit codes
    // the tests expect.
    int code = -1;
    QString said;
};

Ran yarrowby(const QStringList& args) {
    QProcess run;
    run.start(QStringLiteral(YB_YARROWBY), args);
    if (!run.waitForFinished(60000)) {
        // A program stuck on a pipe would otherwise hold up the test run. The second wait lets the
        // killed process end before its QProcess is destroyed.
        run.kill();
        run.waitForFinished();
        return {-1, "did not end"};
    }
    // Standard output comes first, so a report sent to /dev/stdout can be recognised by how the
    // text begins.
    return {run.exitStatus() == QProcess::NormalExit ? run.exitCode() : -1,
            QString::fromLocal8Bit(run.readAllStandardOutput() + run.readAllStandardError())};
}

} // namespace

class TestReportOutput : public QObject {
    Q_OBJECT
    std::unique_ptr<TempWorkdir> dir;

private slots:
    // Qt Test calls this before every test and every data row, so files, links and pipes of one
    // case cannot affect the next.
    void init() {
        dir = std::make_unique<TempWorkdir>();
        QString error;
        QVERIFY2(writeEstimate("e.yarrowby", sample(), &error), qPrintable(error));
    }
    void cleanup() { dir.reset(); }

    // Every case against the CSV and against the PDF; none touches the estimate.
    void refused_data() {
        // Thirteen cases for each of the two options. The output column holds either the name to
        // pass on or a keyword, such as "hard", for which refused() first sets up a file or a
        // path.
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("output"); // what the output is
        QTest::addColumn<QString>("said");
        for (const char* option : {"--csv", "--pdf"}) {
            const auto row = [&](const char* name, const char* output, const char* said) {
                QTest::addRow("%s, %s", option, name) << option << output << said;
            };
            row("the estimate", "e.yarrowby", "is the estimate itself");
            row("the estimate by its whole path", "whole", "is the estimate itself");
            row("a link to the estimate", "link", "is the estimate itself");
            row("a hard link to the estimate", "hard", "is the estimate itself");
            row("the other output", "same", "name the same file");
            row("an option for a name", "--pdf", "needs a file name, not the option");
            row("the master database", "MainNvo.mdb", "is the master database of Yarrowby");
            row("the working database", "TavNvo.mdb", "is the working database of Yarrowby");
            row("the master by its whole path", "whole master", "is the master database");
            // No file of this spelling exists, so the name has to be recognised without regard to
            // case; refused() also checks that none was created.
            row("the master under another case", "mainnvo.MDB", "is the master database");
            row("the working database not made yet", "new working", "is the working database");
            row("a link to the master", "link master", "is the master database");
            row("a hard link to the working database", "hard working", "is the working database");
        }
    }
    void refused() {
        QFETCH(QString, option);
        QFETCH(QString, output);
        QFETCH(QString, said);
        const QByteArray before = bytesOf("e.yarrowby");
        // The program's own databases in the folder the command runs in.
        writeFile("MainNvo.mdb", "the master");
        // Neither file holds a real database, so the refusal must come from the name or identity
        // of the file and not from its contents.
        writeFile("TavNvo.mdb", "the working copy");
        QStringList args{"--report", "e.yarrowby"};
        if (output == "whole") {
            args << option << dir->file("e.yarrowby");
        } else if (output == "link") {
            QVERIFY(QFile::link("e.yarrowby", "out.file"));
            args << option << "out.file";
        } else if (output == "hard") {
            // A hard link has a path of its own that resolves to nothing else; only the file's
            // identity shows that it is the estimate.
            QCOMPARE(::link("e.yarrowby", "out.file"), 0);
            args << option << "out.file";
        } else if (output == "whole master") {
            args << option << dir->file("MainNvo.mdb");
        } else if (output == "new working") {
            // With the file gone there is nothing to compare identities with, so the name alone
            // must be enough, even with "./" before it.
            QVERIFY(QFile::remove("TavNvo.mdb"));
            args << option << "./TavNvo.mdb";
        } else if (output == "link master") {
            QVERIFY(QFile::link(dir->file("MainNvo.mdb"), "out.file"));
            args << option << "out.file";
        } else if (output == "hard working") {
            QCOMPARE(::link("TavNvo.mdb", "out.file"), 0);
            args << option << "out.file";
        } else if (output == "same") {
            // The two names differ as texts but mean one file, and the later report would replace
            // the earlier.
            args << "--pdf"
                 << "out.file"
                 << "--csv"
                 << "./out.file";
        } else if (output == "--pdf") {
            // The option's name is missing, so the other option follows it directly. Taken as a
            // name, it would create a file called "--csv" or "--pdf".
            args << option << (option == "--pdf" ? "--csv" : "--pdf") << "other.out";
        } else {
            args << option << output;
        }
        const Ran ran = yarrowby(args);
        QCOMPARE(ran.code, 2);
        QVERIFY2(ran.said.contains(said), qPrintable(ran.said));
        // The refusal has to be a single line.
        QCOMPARE(ran.said.trimmed().count('\n'), 0);
        QCOMPARE(bytesOf("e.yarrowby"), before);
        QVERIFY(readEstimate("e.yarrowby").estimate);
        QCOMPARE(bytesOf("MainNvo.mdb"), QByteArray("the master"));
        if (output == "new working")
            QVERIFY(!QFile::exists("TavNvo.mdb"));
        else
            QCOMPARE(bytesOf("TavNvo.mdb"), QByteArray("the working copy"));
        QVERIFY(!QFile::exists("mainnvo.MDB"));
        QVERIFY(!QFile::exists("--pdf") && !QFile::exists("--csv") && !QFile::exists("other.out"));
        if (output == "same")
            QVERIFY(!QFile::exists("out.file"));
        // Names beginning with a dot would be temporary files left behind by a write that should
        // not have begun.
        QCOMPARE(QDir(".").entryList(QDir::Hidden | QDir::Files).filter(QRegularExpression("^\\.")),
                 QStringList());
    }

    void joinedOptions() {
        const Ran ran = yarrowby({"--report=e.yarrowby", "--csv=out.csv", "--pdf=out.pdf"});
        QVERIFY2(ran.code == 0, qPrintable(ran.said));
        QVERIFY(bytesOf("out.csv").startsWith(
            "section,name,value,unit,number,changed from default,default\r\n"));
        QVERIFY(bytesOf("out.pdf").startsWith("%PDF"));
        // An equals sign with nothing after it counts as a missing name and is refused like other
        // bad arguments.
        QCOMPARE(yarrowby({"--report=", "--csv=out.csv"}).code, 2);
        QCOMPARE(yarrowby({"--report=e.yarrowby", "--csv="}).code, 2);
    }

    void intoDevicesAndPipes_data() {
        QTest::addColumn<QString>("option");
        QTest::newRow("csv") << "--csv";
        QTest::newRow("pdf") << "--pdf";
    }
    void intoDevicesAndPipes() {
        QFETCH(QString, option);
        // As root a rename would replace the system's /dev/null with a file.
        Ran ran = yarrowby({"--report", "e.yarrowby", option, "/dev/null"});
        QVERIFY2(ran.code == 0, qPrintable(ran.said));
        struct stat st {};
        QVERIFY(::lstat("/dev/null", &st) == 0 && S_ISCHR(st.st_mode));

        QCOMPARE(::mkfifo("pipe", 0600), 0);
        QByteArray read;
        // Opening a pipe for writing waits for a reader, so the reader must run in its own thread
        // before the program starts. Only after join() may the bytes it collected be looked at.
        std::thread reader([&] { read = bytesOf("pipe"); });
        ran = yarrowby({"--report", "e.yarrowby", option, "pipe"});
        reader.join();
        QVERIFY2(ran.code == 0, qPrintable(ran.said));
        QVERIFY(read.startsWith(option == "--csv" ? "section," : "%PDF"));
        // lstat and the type check show that the pipe was written into and not replaced by a
        // regular file.
        QVERIFY(::lstat("pipe", &st) == 0 && S_ISFIFO(st.st_mode));

        // Standard output, here a pipe that no path names.
        ran = yarrowby({"--report", "e.yarrowby", option, "/dev/stdout"});
        QCOMPARE(ran.code, 0);
        QVERIFY(ran.said.startsWith(option == "--csv" ? "section," : "%PDF"));

        // Every write to /dev/full fails as on a full disk. The arguments are valid, so the code
        // is 1 and not 2.
        ran = yarrowby({"--report", "e.yarrowby", option, "/dev/full"});
        QCOMPARE(ran.code, 1);
        QVERIFY2(ran.said.contains("the disk is full"), qPrintable(ran.said));
    }

    void fullDiskKeepsTheOldReport_data() { intoDevicesAndPipes_data(); }
    void fullDiskKeepsTheOldReport() {
        QFETCH(QString, option);
        SmallDisk disk(512 * 1024);
        if (!disk.mounted())
            QSKIP(qPrintable(disk.problem()));
        const QString out = disk.path() + "/report.out";
        QFile old(out);
        // The old report, 14 bytes long, must be in place before fill() uses up the remaining
        // space.
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("the old report") == 14);
        old.close();
        QVERIFY(disk.fill());
        const QByteArray estimate = bytesOf("e.yarrowby");
        const Ran ran = yarrowby({"--report", "e.yarrowby", option, out});
        QCOMPARE(ran.code, 1);
        QVERIFY2(ran.said.contains("could not be written: the disk is full."),
                 qPrintable(ran.said));
        QCOMPARE(bytesOf(out), QByteArray("the old report"));
        // Hidden files are listed too, so an unfinished temporary file left on the disk would
        // show.
        QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"filler", "report.out"}));
        QCOMPARE(bytesOf("e.yarrowby"), estimate);
    }

    // From a window a pipe is refused (without a reader the window would wait for one).
    void windowsRefusePipes() {
        // No reader is started here: the call has to refuse the pipe before opening it, or the
        // test would hang.
        QCOMPARE(::mkfifo("pipe", 0600), 0);
        const EstimateReport report = buildReport(sample());
        QString error;
        QVERIFY(!writeReportCsv(report, "pipe", &error));
        QVERIFY2(error.contains("it is not a regular file"), qPrintable(error));
        struct stat st {};
        QVERIFY(::lstat("pipe", &st) == 0 && S_ISFIFO(st.st_mode));
    }

    void csvKeepsFormulasAsTexts() {
        const QString csv = reportCsv(buildReport(sample()));
        // The apostrophe put before the equals sign makes a spreadsheet take the field as text.
        // The field is quoted and each quote inside is doubled, so "x" becomes ""x"". The four
        // commas after it stand for empty unit, number, changed and default columns.
        QVERIFY2(
            csv.contains("\r\nEstimate,Note,\"'=HYPERLINK(\"\"http://example.com\"\",\"\"x\"\")"
                         "\",,,,\r\n"),
            qPrintable(csv));
        // Looks for a field that starts with an equals sign, bare or behind its opening quote.
        QVERIFY(!csv.contains(",=") && !csv.contains(",\"="));
        QVERIFY(!csv.contains(QRegularExpression("[^\r]\n")));
    }
};

QTEST_GUILESS_MAIN(TestReportOutput)
#include "tst_reportoutput.moc"
