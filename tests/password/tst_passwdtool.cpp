// keldmoor-passwd on a terminal and on standard input: echo comes back on every way out
// of the prompt, line endings of either kind are stripped, control characters, invalid
// UTF-8 and passwords too long for the password box are refused, -h prints the usage.
#include "fixture.h"
#include "password/passwordsetting.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>

using namespace yb;
using namespace yb::password;
using namespace yb::test;

namespace {

// The tool run on a terminal of its own. The test keeps the terminal's other end and
// a descriptor of the terminal itself, so its settings can be read after the tool ends.
class OnTerminal {
public:
    // If openpty or fork fails, pid_ stays at or below zero and started() returns false.
    explicit OnTerminal(const QStringList& args) {
        if (::openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0)
            return;
        // These arrays own the characters that argv points to in the child, so they have to
        // outlive the execv call.
        QList<QByteArray> bytes;
        bytes << QByteArray(YB_PASSWD_TOOL);
        for (const QString& a : args)
            bytes << a.toLocal8Bit();
        pid_ = ::fork();
        // In the child, login_tty makes the terminal the controlling one and puts it on
        // descriptors 0 to 2. That is what lets a byte such as 0x03, written to the other end,
        // reach the tool as SIGINT.
        if (pid_ == 0) {
            ::close(master_);
            const rlimit noCore{0, 0}; // Ctrl-backslash leaves no core file
            ::setrlimit(RLIMIT_CORE, &noCore);
            ::login_tty(::dup(slave_));
            std::vector<char*> argv;
            for (QByteArray& b : bytes)
                argv.push_back(b.data());
            // execv needs the closing null pointer. It returns only on failure, and the child then
            // ends with 127, a code that no row expects.
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
    }
    // Kills and reaps the tool only if wait() has not already collected it; after that the process
    // number may belong to another process.
    ~OnTerminal() {
        if (pid_ > 0 && !finished_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0)
            ::close(master_);
        if (slave_ >= 0)
            ::close(slave_);
    }
    bool started() const { return pid_ > 0; }

    // Reads what the tool writes until `text` has appeared; false after 30 s without it.
    bool waitFor(const QByteArray& text) {
        // One deadline covers the whole wait, however many reads it takes. As slave_ stays open
        // here, the terminal does not hang up when the tool ends, so a tool that quits early shows
        // only as a timeout.
        QDeadlineTimer deadline(30000);
        while (!output_.contains(text)) {
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, int(std::max<qint64>(1, deadline.remainingTime()))) <= 0)
                return false;
            char buf[512];
            const ssize_t n = ::read(master_, buf, sizeof buf);
            if (n <= 0)
                return false;
            // Output accumulates from the start of the run, so a text that has already been read
            // matches at once without another read.
            output_.append(buf, n);
        }
        return true;
    }
    // The settings belong to the terminal, not to the tool's process, so slave_ still shows them
    // after the tool has gone.
    bool echoOn() const {
        termios t{};
        return ::tcgetattr(slave_, &t) == 0 && (t.c_lflag & ECHO);
    }
    // Waits until the tool has both said `prompt` and turned echo off.
    bool atPrompt(const QByteArray& prompt) {
        if (!waitFor(prompt))
            return false;
        // The prompt can appear before echo is off. Keys sent in that gap would be echoed into
        // output_ and fail the later search for the password.
        QDeadlineTimer deadline(30000);
        while (echoOn() && !deadline.hasExpired())
            QTest::qSleep(5);
        return !echoOn();
    }
    // The terminal treats these bytes as key presses: "\r" is the Enter key and 0x03 is Ctrl-C. An
    // empty array writes nothing and passes the check, as the rows that only send a signal need.
    void type(const QByteArray& keys) {
        QVERIFY(::write(master_, keys.constData(), size_t(keys.size())) == keys.size());
    }
    void signal(int sig) { ::kill(pid_, sig); }
    // The wait status of the ended tool, or -1 after 30 s.
    int wait() {
        QDeadlineTimer deadline(30000);
        int status = 0;
        while (!deadline.hasExpired()) {
            // Keep the terminal drained so the tool never blocks on its output.
            pollfd p{master_, POLLIN, 0};
            // The zero timeout makes this a mere look, so the loop goes on to waitpid even when
            // the tool is silent.
            if (::poll(&p, 1, 0) > 0) {
                char buf[512];
                const ssize_t n = ::read(master_, buf, sizeof buf);
                if (n > 0)
                    output_.append(buf, n);
            }
            // WNOHANG returns 0 while the tool still runs. Once the number matches, the process is
            // reaped, and finished_ keeps the destructor from signalling it.
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                finished_ = true;
                return status;
            }
            QTest::qSleep(5);
        }
        // finished_ is still false here, so the destructor kills the tool that overran.
        return -1;
    }
    const QByteArray& output() const { return output_; }

private:
    // -1 marks a descriptor that was not opened, which the destructor leaves alone.
    int master_ = -1;
    int slave_ = -1;
    pid_t pid_ = -1;
    bool finished_ = false;
    QByteArray output_;
};

// Both prompts must match the tool's text byte for byte; a difference shows up as a 30 s wait and
// a failed atPrompt.
const QByteArray FirstPrompt = "New administrator password: ";
const QByteArray SecondPrompt = "Repeat it: ";

} // namespace

// Each data row starts with "Timber" stored in Keldmoor.conf, so a later check of "Timber" proves
// that a refused run left the password alone.
class TestPasswdTool : public QObject {
    Q_OBJECT
    std::unique_ptr<TempWorkdir> dir;

    // Builds a new PasswordSetting for each check, so no object made before the tool ran is
    // reused.
    static PasswordSetting::Check check(const QString& candidate) {
        return PasswordSetting("Keldmoor.conf").check(candidate);
    }

private slots:
    void init() {
        dir = std::make_unique<TempWorkdir>();
        QVERIFY(PasswordSetting("Keldmoor.conf").store("Timber"));
    }
    // Ends this row's directory before init() makes the next; the assignment there would otherwise
    // construct the new one while the old still existed.
    void cleanup() { dir.reset(); }

    // How the prompt is left: keys typed at the first or second prompt, or a signal.
    void echoComesBackOnEveryWayOut_data() {
        QTest::addColumn<QByteArray>("atFirst");
        QTest::addColumn<QByteArray>("atSecond");
        // The signal sent with kill after the typing, or 0 when the keys alone end the tool.
        QTest::addColumn<int>("sig");
        // The signal the tool must die of, or 0 when it must exit by itself with code 1.
        QTest::addColumn<int>("endedBy");
        QTest::newRow("Ctrl-C at the first prompt")
            << QByteArray("\x03") << QByteArray() << 0 << SIGINT;
        // The first entry is completed, then Ctrl-C interrupts a half-typed second one. sig is 0
        // because the terminal itself raises SIGINT.
        QTest::newRow("Ctrl-C at the second prompt")
            << QByteArray("Spruce\r") << QByteArray("Spr\x03") << 0 << SIGINT;
        QTest::newRow("Ctrl-backslash") << QByteArray("\x1c") << QByteArray() << 0 << SIGQUIT;
        QTest::newRow("terminated") << QByteArray() << QByteArray() << SIGTERM << SIGTERM;
        QTest::newRow("hung up") << QByteArray() << QByteArray() << SIGHUP << SIGHUP;
        // Ctrl-D on an empty line makes the tool's read return no bytes, which is an ordinary exit
        // with code 1 and not a signal.
        QTest::newRow("end of input") << QByteArray("\x04") << QByteArray() << 0 << 0;
        QTest::newRow("entries differ") << QByteArray("Spruce\r") << QByteArray("Fir\r") << 0 << 0;
    }
    void echoComesBackOnEveryWayOut() {
        QFETCH(QByteArray, atFirst);
        QFETCH(QByteArray, atSecond);
        QFETCH(int, sig);
        QFETCH(int, endedBy);
        OnTerminal tool({"Keldmoor.conf"});
        QVERIFY(tool.started());
        QVERIFY2(tool.atPrompt(FirstPrompt), tool.output().constData());
        tool.type(atFirst);
        if (!atSecond.isEmpty()) {
            QVERIFY2(tool.atPrompt(SecondPrompt), tool.output().constData());
            tool.type(atSecond);
        }
        if (sig)
            tool.signal(sig);
        const int status = tool.wait();
        QVERIFY2(status != -1, tool.output().constData());
        // The tool has to die of the signal itself; catching it and exiting with a code of its own
        // would fail WIFSIGNALED.
        if (endedBy) {
            QVERIFY2(
                WIFSIGNALED(status),
                qPrintable(
                    QString("status %1: %2").arg(status).arg(QString::fromLatin1(tool.output()))));
            QCOMPARE(WTERMSIG(status), endedBy);
        } else {
            QVERIFY(WIFEXITED(status));
            QCOMPARE(WEXITSTATUS(status), 1);
        }
        QVERIFY2(tool.echoOn(), tool.output().constData());
        QVERIFY2(!tool.output().contains("Spruce"), tool.output().constData());
        QCOMPARE(check("Timber"), PasswordSetting::Check::Passed); // nothing changed
    }

    void standardInput_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("stored"); // the password afterwards
        QTest::addColumn<QString>("said");   // part of the refusal
        QTest::newRow("newline") << QByteArray("Spruce\n") << 0 << "Spruce"
                                 << "";
        QTest::newRow("carriage return and newline") << QByteArray("Spruce\r\n") << 0 << "Spruce"
                                                     << "";
        QTest::newRow("no line ending") << QByteArray("Spruce") << 0 << "Spruce"
                                        << "";
        QTest::newRow("only the first line") << QByteArray("Spruce\nFir\n") << 0 << "Spruce"
                                             << "";
        // Only the line ending goes: of the 10 bytes, "\r\n" is dropped and the 8 with both blanks
        // are the password.
        QTest::newRow("blanks kept") << QByteArray(" Spruce \r\n") << 0 << " Spruce "
                                     << "";
        QTest::newRow("non-ASCII letters")
            << QByteArray("Fichte-Tanne-\xc3\xa4\xc3\xb6\n") << 0
            << QString::fromUtf8("Fichte-Tanne-\xc3\xa4\xc3\xb6") << "";
        // One carriage return goes with the newline; the other stays in the password and is
        // refused as a control character.
        QTest::newRow("two carriage returns") << QByteArray("Spruce\r\r\n") << 1 << "Timber"
                                              << "control character";
        QTest::newRow("tab") << QByteArray("Spr\tuce\n") << 1 << "Timber"
                             << "control character";
        // The explicit length of 8 is needed because the constructor would otherwise stop at the
        // NUL and pass on just "Spr".
        QTest::newRow("NUL byte") << QByteArray("Spr\0uce\n", 8) << 1 << "Timber"
                                  << "control character";
        QTest::newRow("escape") << QByteArray("Spr\x1b[2Juce\n") << 1 << "Timber"
                                << "control character";
        // C2 85 is valid UTF-8 for U+0085, so the refusal must name the control character and not
        // the encoding.
        QTest::newRow("C1 control") << QByteArray("Spr\xc2\x85uce\n") << 1 << "Timber"
                                    << "control character";
        QTest::newRow("invalid UTF-8") << QByteArray("Spr\xff\xfeuce\n") << 1 << "Timber"
                                       << "UTF-8";
        // C3 opens a two-byte sequence, but the newline follows instead of its second byte.
        QTest::newRow("truncated UTF-8") << QByteArray("Spruce\xc3\n") << 1 << "Timber"
                                         << "UTF-8";
        // The longest password accepted; the next row is one character longer and must be refused
        // with the limit in the message.
        QTest::newRow("32,767 characters") << QByteArray(32767, 'a') + "\n"
                                           << 0 << QString(32767, 'a') << "";
        QTest::newRow("32,768 characters") << QByteArray(32768, 'a') + "\n"
                                           << 1 << "Timber"
                                           << "32767";
        QTest::newRow("empty") << QByteArray("\r\n") << 1 << "Timber"
                               << "empty";
    }
    void standardInput() {
        QFETCH(QByteArray, input);
        QFETCH(int, exitCode);
        QFETCH(QString, stored);
        QFETCH(QString, said);
        QProcess tool;
        tool.start(QStringLiteral(YB_PASSWD_TOOL), {"--stdin", "Keldmoor.conf"});
        QVERIFY(tool.waitForStarted());
        tool.write(input);
        // Gives the tool its end of input, without which the row with no line ending could wait
        // for more.
        tool.closeWriteChannel();
        QVERIFY(tool.waitForFinished());
        const QString err = QString::fromLocal8Bit(tool.readAllStandardError());
        QCOMPARE(tool.exitCode(), exitCode);
        QVERIFY2(err.contains(said), qPrintable(err));
        if (exitCode)
            QVERIFY2(err.contains("nothing changed"), qPrintable(err));
        // Refused rows have "Timber" in stored, so this one check covers both a change and the
        // lack of one.
        QCOMPARE(check(stored), PasswordSetting::Check::Passed);
    }

    void helpAndBadArguments_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("usageOnStdout");
        QTest::newRow("-h") << QStringList{"-h"} << 0 << true;
        QTest::newRow("--help") << QStringList{"--help"} << 0 << true;
        QTest::newRow("--help after --stdin") << QStringList{"--stdin", "--help"} << 0 << true;
        // Wrong arguments give 2, apart from the 1 of a refused password.
        QTest::newRow("unknown option") << QStringList{"--force"} << 2 << false;
        QTest::newRow("two files") << QStringList{"a.conf", "b.conf"} << 2 << false;
    }
    void helpAndBadArguments() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(bool, usageOnStdout);
        const QStringList before = QDir().entryList(QDir::Files);
        QProcess tool;
        tool.start(QStringLiteral(YB_PASSWD_TOOL), args);
        QVERIFY(tool.waitForStarted());
        // A password is offered on every run, so a tool that took an argument for a file name
        // would have something to store, and the file list would show it.
        tool.write("Spruce\n");
        tool.closeWriteChannel();
        QVERIFY(tool.waitForFinished());
        QCOMPARE(tool.exitCode(), exitCode);
        const QByteArray out = tool.readAllStandardOutput(), err = tool.readAllStandardError();
        QCOMPARE(out.startsWith("usage: keldmoor-passwd"), usageOnStdout);
        if (!usageOnStdout)
            QVERIFY2(err.contains("usage: keldmoor-passwd"), err.constData());
        QCOMPARE(QDir().entryList(QDir::Files), before); // no file named "-h" or other
        QCOMPARE(check("Timber"), PasswordSetting::Check::Passed);
    }

    // After "--" the tool must take "-h" as the settings file and store the password there instead
    // of printing the usage.
    void fileNamedLikeAnOptionAfterDoubleDash() {
        QProcess tool;
        tool.start(QStringLiteral(YB_PASSWD_TOOL), {"--stdin", "--", "-h"});
        QVERIFY(tool.waitForStarted());
        tool.write("Spruce\n");
        tool.closeWriteChannel();
        QVERIFY(tool.waitForFinished());
        QCOMPARE(tool.exitCode(), 0);
        QCOMPARE(PasswordSetting("-h").check("Spruce"), PasswordSetting::Check::Passed);
    }
};

QTEST_GUILESS_MAIN(TestPasswdTool)
#include "tst_passwdtool.moc"
