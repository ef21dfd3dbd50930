// Start-up of the estimator measured from outside: the program starts itself as a
// child in a fresh folder holding a copy of the master, and the child runs exactly
// what Yarrowby's main runs, noting on the monotonic clock when the splash screen and
// the selection screen are first painted. The splash starts its timer right after its
// first paint, so the time between the two paints is the splash interval as the user
// sees it. Times count from just before the child's
// process is spawned, so loading the program and its libraries is included.
//
// With --steps the child instead takes the start-up's steps one at a time (refresh,
// splash made, splash painted, selection screen made, loaded, painted) and times each,
// to show where the time before the splash goes in a fresh process.
//
// usage: yb_startup [--runs N] [--steps] [shipped|large|PATH]
// The platform is offscreen unless QT_QPA_PLATFORM says otherwise (xcb under Xvfb).

#include "data/dbfiles.h"
#include "data/workingcopy.h"
#include "estimator/modmain.h"
#include "estimator/navigator.h"
#include "platform/dialogs.h"
#include "platform/printer.h"
#include "platform/programend.h"
#include "selection/frmmain.h"
#include "shell/frmsplash.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Handed to posix_spawn, so the child inherits the QT_QPA_PLATFORM that main may have set.
extern char** environ;

namespace {

// The monotonic clock is shared by the processes of one machine, so a child can subtract a stamp
// taken by its parent, and changes to the wall clock don't disturb the times.
long long monotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// Notes the first paint of the splash screen and of the selection screen.
class FirstPaints : public QObject {
public:
    // Installed on the application, so it sees the events of the windows before they do; the time
    // noted is when the paint is delivered, not when it is finished. Child widgets are skipped by
    // isWindow, and the type test must come before the cast. The result is false throughout, so
    // the events go on to their targets.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !watched->isWidgetType() ||
            !static_cast<QWidget*>(watched)->isWindow())
            return false;
        const QString name = watched->objectName();
        if (name == QLatin1String("frmSplash") && splash == 0)
            splash = monotonicNs();
        // The exit is queued, so the paint being delivered here is completed before the event loop
        // ends.
        if (name == QLatin1String("FrmMain") && main == 0) {
            main = monotonicNs();
            // exit, not quit: quit first asks every window to close, and the screens
            // may answer a close request with a question.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [] { QCoreApplication::exit(0); },
                Qt::QueuedConnection);
        }
        return false;
    }
    // Zero means not painted yet. Both the filter and the waiting code depend on that.
    long long splash = 0;
    long long main = 0;
};

// Runs the start-up once and prints its times in milliseconds since spawned, the stamp the parent
// took on the same clock. Returns 0 only when both screens were painted and the loop ended with 0.
int child(int argc, char** argv, long long spawned) {
    const long long entered = monotonicNs();
    QApplication app(argc, argv);
    const long long appMade = monotonicNs();
    FirstPaints paints;
    // The filter has to be in place before modMain->start(), or a paint during the start would be
    // missed.
    app.installEventFilter(&paints);
    // As Yarrowby's main.
    QApplication::setApplicationName(QStringLiteral("Yarrowby"));
    QApplication::setApplicationDisplayName(QString());
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/yb/yarrowby.svg")));
    QApplication::setDesktopFileName(QStringLiteral("yarrowby"));
    yb::platform::QtDialogs dialogs;
    yb::platform::SystemPrinter printer(dialogs);
    std::unique_ptr<yb::estimator::ModMain> modMain;
    // ModMain needs end in its constructor, so end is built first and captures the pointer by
    // reference. The test covers a call that comes before modMain is set.
    yb::platform::ProcessEnd end([&modMain] {
        if (modMain)
            modMain->releaseLock();
    });
    modMain = std::make_unique<yb::estimator::ModMain>(dialogs, printer, end);
    if (!modMain->start())
        return 1;
    const long long started = monotonicNs();
    // A limit for a start-up that never paints the selection screen: after 20 seconds in the loop
    // the code is 3, which the check below turns into a failed run.
    QTimer::singleShot(20000, &app, [] { QCoreApplication::exit(3); });
    const int code = app.exec();
    if (code != 0 || paints.splash == 0 || paints.main == 0) {
        std::fprintf(stderr, "yb_startup: the child ended with %d, %s\n", code,
                     paints.splash == 0 ? "no splash painted"
                     : paints.main == 0 ? "no selection screen painted"
                                        : "both painted");
        return 1;
    }
    auto ms = [spawned](long long t) { return double(t - spawned) / 1e6; };
    // runOnce splits this line into names and values, so the names must match the list in main,
    // with no spaces inside a pair.
    std::printf("main=%.2f app=%.2f splash_painted=%.2f loaded=%.2f ready=%.2f\n", ms(entered),
                ms(appMade), ms(paints.splash), ms(started), ms(paints.main));
    std::fflush(stdout);
    return 0;
}

// The start-up's steps one at a time, each timed, in a fresh process.
int steps(int argc, char** argv) {
    long long last = monotonicNs();
    std::string line;
    // The clock is read again after the text is built, so making the text isn't charged to the
    // next step. The first entry gets no leading space.
    auto lap = [&last, &line](const char* name) {
        const long long now = monotonicNs();
        line += std::string(line.empty() ? "" : " ") + name + "=" +
                std::to_string(double(now - last) / 1e6);
        last = monotonicNs();
    };
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Yarrowby"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/yb/yarrowby.svg")));
    FirstPaints paints;
    app.installEventFilter(&paints);
    lap("app");
    // Both names are looked up in the current directory, which main has already set to the fresh
    // folder.
    if (!yb::data::refreshWorkingCopy(QString::fromLatin1(yb::data::MasterFileName),
                                      QString::fromLatin1(yb::data::WorkingFileName)))
        return 1;
    lap("refresh");
    yb::shell::frmSplash splash(500, QString());
    // FirstPaints recognises windows by object name. Without this one the wait below would not
    // end.
    splash.setObjectName(QStringLiteral("frmSplash"));
    lap("splash_make");
    splash.show();
    // No event loop is running in this mode, so events are pumped by hand until the filter notes
    // the paint.
    while (paints.splash == 0)
        QCoreApplication::processEvents();
    lap("splash_paint");
    yb::platform::QtDialogs dialogs;
    yb::platform::ProcessEnd end;
    yb::selection::FrmMain main(dialogs, end);
    lap("main_make");
    main.Form_Load();
    lap("main_load");
    // Hiding the splash is counted in the main_paint step, since no lap comes between.
    splash.hide();
    main.show();
    while (paints.main == 0)
        QCoreApplication::processEvents();
    lap("main_paint");
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    return 0;
}

// One child run in a fresh folder; the figures it printed, by name.
bool runOnce(const std::string& self, const char* mode, const QString& master,
             std::map<std::string, double>& out) {
    // The folder and its contents are deleted when this function returns, so a run never finds a
    // working copy left by an earlier one.
    QTemporaryDir dir;
    if (!dir.isValid() ||
        !QFile::copy(master, dir.filePath(QString::fromLatin1(yb::data::MasterFileName))))
        return false;
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return false;
    // In the child, standard output becomes the write end of the pipe, and the read end, which it
    // doesn't need, is closed.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    const std::string folder = QFile::encodeName(dir.path()).toStdString();
    // Taken just before the spawn and passed on as text. The strings stay in local variables
    // because args holds only pointers into them.
    const long long spawned = monotonicNs();
    const std::string stamp = std::to_string(spawned);
    std::vector<char*> args = {const_cast<char*>(self.c_str()), const_cast<char*>(mode),
                               const_cast<char*>(stamp.c_str()), const_cast<char*>(folder.c_str()),
                               nullptr};
    pid_t pid = 0;
    // posix_spawn returns the error number itself instead of setting errno, and it doesn't search
    // PATH, so self must be a path.
    const int spawnError = posix_spawn(&pid, self.c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to drop its own write end, or the read below would never see the end of the
    // output.
    close(pipeFds[1]);
    if (spawnError != 0) {
        close(pipeFds[0]);
        return false;
    }
    std::string text;
    char buffer[512];
    // Reads until the child's end of the pipe is closed. A read interrupted by a signal is tried
    // again; other errors end the loop.
    for (;;) {
        const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n > 0)
            text.append(buffer, size_t(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    close(pipeFds[0]);
    int status = 0;
    // The wait comes after the reading, since a child blocked on a full pipe could never exit. It
    // also collects the child, so no zombie remains.
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    // For "main=12.34 app=56.78" the first '=' is at 4 and the space at 10, so main gets 12.34 and
    // the next search starts at 11. Other text on the child's standard output would become part of
    // the next name.
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t eq = text.find('=', pos);
        if (eq == std::string::npos)
            break;
        size_t endPos = text.find_first_of(" \n", eq);
        if (endPos == std::string::npos)
            endPos = text.size();
        out[text.substr(pos, eq - pos)] = std::atof(text.substr(eq + 1, endPos - eq - 1).c_str());
        pos = text.find_first_not_of(" \n", endPos);
        if (pos == std::string::npos)
            break;
    }
    return !out.empty();
}

// Takes a copy because it sorts, which leaves the caller's figures in run order. The list must not
// be empty. With an even count the middle two are averaged: 1, 2, 3, 10 gives 2.5.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    // The form runOnce builds: mode, stamp and folder after the program name. These modes are
    // handled first, so a child doesn't go on to start runs of its own.
    if (argc == 4 && std::string(argv[1]) == "--child") {
        const long long spawned = std::atoll(argv[2]);
        if (!QDir::setCurrent(QString::fromLocal8Bit(argv[3])))
            return 1;
        // A count of 1 shows Qt only the program name and hides the mode, stamp and folder.
        int childArgc = 1;
        return child(childArgc, argv, spawned);
    }
    if (argc == 4 && std::string(argv[1]) == "--steps") {
        if (!QDir::setCurrent(QString::fromLocal8Bit(argv[3])))
            return 1;
        int childArgc = 1;
        return steps(childArgc, argv);
    }

    int runs = 10;
    bool stepwise = false;
    QString which = QStringLiteral("shipped");
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // At least one run is forced, also when the number can't be read, because median and the
        // first-run column need a value.
        if (a == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--steps")
            stepwise = true;
        else
            which = QString::fromLocal8Bit(argv[i]);
    }
    // Made absolute from the current directory. The default place of the large master is worked
    // out from it too.
    const std::string self =
        QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteFilePath().toStdString();
    QString master = which;
    if (which == QLatin1String("shipped")) {
        master = QStringLiteral(YB_MASTER_DB);
    } else if (which == QLatin1String("large")) {
        // The environment variable takes precedence over the large folder beside the program.
        master = qEnvironmentVariable("YB_LARGE_DB");
        if (master.isEmpty())
            master = QFileInfo(QString::fromStdString(self))
                         .dir()
                         .filePath(QStringLiteral("large/MainNvo.mdb"));
    }
    if (!QFileInfo::exists(master)) {
        std::fprintf(
            stderr,
            "yb_startup: no master database %s (run yb_walk large once to make the large one)\n",
            qPrintable(master));
        return 1;
    }
    // Set in the parent before the first spawn, so the children inherit it; a value from the user
    // is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    // These are the keys the child prints in the chosen mode. A name it doesn't print would be
    // recorded as 0 by the lookup below, without an error.
    const std::vector<const char*> names =
        stepwise ? std::vector<const char*>{"app",       "refresh",   "splash_make", "splash_paint",
                                            "main_make", "main_load", "main_paint"}
                 : std::vector<const char*>{"main", "app", "splash_painted", "loaded", "ready"};
    std::map<std::string, std::vector<double>> figures;
    for (int r = 0; r < runs; ++r) {
        std::map<std::string, double> one;
        if (!runOnce(self, stepwise ? "--steps" : "--child", master, one)) {
            std::fprintf(stderr, "yb_startup: run %d failed\n", r + 1);
            return 1;
        }
        for (const char* n : names)
            figures[n].push_back(one[n]);
        // Both are worked out per run, so their medians are medians of differences. With the
        // splash painted at 180 and ready at 720, shown is 540 and beyond is 220.
        if (!stepwise) {
            figures["shown"].push_back(one["ready"] - one["splash_painted"]);
            figures["beyond"].push_back(one["ready"] - 500.0);
        }
    }
    std::printf("%s, %s, %d runs; %s (first run, median, max)\n",
                qPrintable(QFileInfo(master).absoluteFilePath()),
                qgetenv("QT_QPA_PLATFORM").constData(), runs,
                stepwise ? "ms of each step" : "ms from spawning the process");
    // The figures are still in run order, so front() is the first run.
    auto row = [](const char* label, const std::vector<double>& v) {
        std::printf("  %-42s %8.1f %8.1f %8.1f\n", label, v.front(), median(v),
                    *std::max_element(v.begin(), v.end()));
    };
    if (stepwise) {
        row("QApplication made (from main)", figures["app"]);
        row("working copy refreshed", figures["refresh"]);
        row("splash made", figures["splash_make"]);
        row("splash shown and painted", figures["splash_paint"]);
        row("selection screen made", figures["main_make"]);
        row("selection screen loaded (Form_Load)", figures["main_load"]);
        row("selection screen shown and painted", figures["main_paint"]);
        return 0;
    }
    row("main() entered", figures["main"]);
    row("QApplication made", figures["app"]);
    row("splash painted", figures["splash_painted"]);
    row("selection screen loaded (hidden)", figures["loaded"]);
    row("selection screen painted (ready)", figures["ready"]);
    row("splash shown: splash painted to ready", figures["shown"]);
    row("ready beyond the 500 ms splash interval", figures["beyond"]);
    return 0;
}
