// Without a graphical display both programs say so in one line and end with an exit
// code, instead of aborting in Qt's platform plugin; offscreen and other chosen
// platforms are left to Qt.
#include "fixture.h"
#include "platform/display.h"

#include <QProcess>
#include <QTest>

using namespace yb;
using namespace yb::platform;
using namespace yb::test;

// Checks the display test at two levels. A table first feeds displayReachable made-up variables
// and arguments in-process, covering which platform choices need a display. The built programs are
// then started as child processes with the display variables removed, and their exit code, output
// and working directory are compared. Each slot runs once per row of its _data twin, and every
// child run gets its own work folder and database.
class TestNoDisplay : public QObject {
    Q_OBJECT

private slots:
    // Each variable is "NAME=VALUE"; the arguments follow the program's name.
    void whenADisplayIsMissing_data() {
        QTest::addColumn<QStringList>("variables");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("missing");
        QTest::newRow("nothing set") << QStringList{} << QStringList{} << true;
        // A variable that is set but empty counts the same as one that is absent.
        QTest::newRow("empty DISPLAY") << QStringList{"DISPLAY="} << QStringList{} << true;
        QTest::newRow("X11") << QStringList{"DISPLAY=:0"} << QStringList{} << false;
        QTest::newRow("Wayland") << QStringList{"WAYLAND_DISPLAY=wayland-0"} << QStringList{}
                                 << false;
        QTest::newRow("offscreen")
            << QStringList{"QT_QPA_PLATFORM=offscreen"} << QStringList{} << false;
        QTest::newRow("minimal") << QStringList{"QT_QPA_PLATFORM=minimal"} << QStringList{}
                                 << false;
        // A Wayland display is no help once xcb is chosen: that platform needs DISPLAY.
        QTest::newRow("xcb without DISPLAY")
            << QStringList{"QT_QPA_PLATFORM=xcb", "WAYLAND_DISPLAY=w"} << QStringList{} << true;
        QTest::newRow("xcb with DISPLAY")
            << QStringList{"QT_QPA_PLATFORM=xcb", "DISPLAY=:1"} << QStringList{} << false;
        // The options after the colon must not hide the platform's name: this still counts as xcb,
        // and DISPLAY is unset.
        QTest::newRow("xcb with options")
            << QStringList{"QT_QPA_PLATFORM=xcb:nomitshm"} << QStringList{} << true;
        // Qt tries the platforms of a semicolon list in turn, so offscreen remains usable after
        // xcb fails.
        QTest::newRow("xcb, then offscreen")
            << QStringList{"QT_QPA_PLATFORM=xcb;offscreen"} << QStringList{} << false;
        QTest::newRow("-platform offscreen")
            << QStringList{} << QStringList{"-platform", "offscreen"} << false;
        // The argument wins over the variable; were the order reversed, offscreen would make this
        // row pass as reachable.
        QTest::newRow("-platform xcb over offscreen")
            << QStringList{"QT_QPA_PLATFORM=offscreen"} << QStringList{"-platform", "xcb"} << true;
    }
    void whenADisplayIsMissing() {
        QFETCH(QStringList, variables);
        QFETCH(QStringList, arguments);
        QFETCH(bool, missing);
        // Starts empty rather than from the system, so the display of the machine running the test
        // cannot change a row's result.
        QProcessEnvironment env;
        // Splits at the first equals sign: "DISPLAY=" gives the name DISPLAY and an empty value,
        // which is inserted all the same.
        for (const QString& v : variables)
            env.insert(v.section('=', 0, 0), v.section('=', 1));
        QString why;
        QCOMPARE(!displayReachable(QStringList{"Yarrowby"} + arguments, env, &why), missing);
        if (missing)
            QVERIFY2(why.startsWith("no graphical display was found"), qPrintable(why));
    }

    void programsEndWithOneLine_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("platform");
        QTest::newRow("Yarrowby") << YB_YARROWBY << "";
        QTest::newRow("Keldmoor") << YB_KELDMOOR << "";
        QTest::newRow("Yarrowby on xcb") << YB_YARROWBY << "xcb";
        QTest::newRow("Keldmoor on xcb") << YB_KELDMOOR << "xcb";
    }
    void programsEndWithOneLine() {
        QFETCH(QString, program);
        QFETCH(QString, platform);
        TempWorkdir dir;
        buildDatabase("MainNvo.mdb", {"shell_basic.sql"});
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The rest of the environment stays, as the child may need it to start; a platform set for
        // the test run itself would otherwise reach the program.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(name);
        if (!platform.isEmpty())
            env.insert("QT_QPA_PLATFORM", platform);
        QProcess p;
        p.setProcessEnvironment(env);
        // No working directory is set, so the child starts in the test's current one, the same
        // that QDir() lists below.
        p.start(program, {});
        QVERIFY(p.waitForFinished(20000));
        // An abort would show here as CrashExit; the exit code means something only after a normal
        // exit.
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 1);
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        // Counts line ends, so an extra warning from Qt would fail the row too.
        QCOMPARE(err.count('\n'), 1);
        QVERIFY2(err.contains("no graphical display was found"), qPrintable(err));
        // The word comes from Qt's own message about a platform plugin that fails to load.
        QVERIFY2(!err.contains("Reinstalling"), qPrintable(err));
        // Nothing was done: no working copy, no lock.
        QCOMPARE(QDir().entryList(QDir::Files), QStringList{"MainNvo.mdb"});
    }

    // --help and --version print on standard output and end at once: no window is tried
    // (there is no display here), nothing is copied or locked.
    void helpAndVersionNeedNoWindow_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("begins");
        for (const auto& [name, path] :
             {std::pair{"Yarrowby", YB_YARROWBY}, std::pair{"Keldmoor", YB_KELDMOOR},
              std::pair{"keldmoor-passwd", YB_KELDMOOR_PASSWD}}) {
            QTest::addRow("%s --help", name) << path << "--help"
                                             << "usage: " + QString(name);
            // The closing newline makes the version match to its end: were it 1.2, a printed 1.25
            // would fail.
            QTest::addRow("%s --version", name)
                << path << "--version" << QString(name) + " " + YB_PROJECT_VERSION + "\n";
        }
    }
    void helpAndVersionNeedNoWindow() {
        QFETCH(QString, program);
        QFETCH(QString, option);
        QFETCH(QString, begins);
        TempWorkdir dir;
        buildDatabase("MainNvo.mdb", {"shell_basic.sql"});
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(name);
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(program, {option});
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
        QVERIFY2(out.startsWith(begins), qPrintable(out));
        // QString compares null and empty as equal, so this asks only that nothing was written.
        QCOMPARE(QString::fromLocal8Bit(p.readAllStandardError()), QString());
        QCOMPARE(QDir().entryList(QDir::Files), QStringList{"MainNvo.mdb"});
    }
};

// Creates a QCoreApplication, so the test itself runs where there is no display.
QTEST_GUILESS_MAIN(TestNoDisplay)
#include "tst_nodisplay.moc"
