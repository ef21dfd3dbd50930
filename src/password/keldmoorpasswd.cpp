// keldmoor-passwd: sets the administrator password of the defaults editor. The new
// password is read from the terminal (twice, without echo) or, with --stdin, from the
// first line of standard input; only its Argon2id hash is written.
//
// usage: keldmoor-passwd [--stdin] [--] [SETTINGS-FILE]   (default: ./Keldmoor.conf)

#include "password/passwordsetting.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <signal.h>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr const char* Usage =
    "usage: keldmoor-passwd [--stdin] [--] [SETTINGS-FILE]\n"
    "Sets the administrator password of Keldmoor in SETTINGS-FILE (default: Keldmoor.conf\n"
    "in the current folder). The password is asked twice on the terminal, without echo;\n"
    "with --stdin it is the first line of standard input.\n"
    "  --help     shows this text and ends\n"
    "  --version  shows the version and ends\n";

// The longest password Keldmoor's password box can hold.
constexpr qsizetype MaxPasswordLength = 32767;

// The terminal's settings while echo is off, restored on every way out: a normal
// return, end of input, and the signals that end or stop the program at the prompt.
termios savedTerminal{};
volatile std::sig_atomic_t echoOff = 0;

void restoreEcho() {
    if (echoOff) {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &savedTerminal);
        echoOff = 0;
        (void)!::write(STDERR_FILENO, "\n", 1);
    }
}

void silence() {
    termios silent = savedTerminal;
    silent.c_lflag &= ~tcflag_t(ECHO);
    // Marked first: a signal that comes the moment echo is off must find it marked.
    echoOff = 1;
    if (::tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent) != 0)
        echoOff = 0;
}

// Delivers `sig` with its default action now (the handler runs with it blocked).
void raiseDefault(int sig) {
    std::signal(sig, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(sig);
}

void onSignal(int sig) {
    const bool wasOff = echoOff;
    restoreEcho();
    if (sig == SIGTSTP) {
        // Stopped with echo on; silent again when continued at the prompt.
        raiseDefault(SIGTSTP);
        std::signal(SIGTSTP, onSignal);
        if (wasOff)
            silence();
        return;
    }
    // End as the signal would have ended the program, so the caller sees why.
    raiseDefault(sig);
}

const int ExitSignals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGTSTP};

struct EchoGuard {
    EchoGuard() {
        for (int sig : ExitSignals)
            std::signal(sig, onSignal);
    }
    ~EchoGuard() {
        restoreEcho();
        for (int sig : ExitSignals)
            std::signal(sig, SIG_DFL);
    }
};

// One line from the terminal without echo; false at the end of input.
bool readHidden(const char* prompt, std::string* line) {
    std::fprintf(stderr, "%s", prompt);
    std::fflush(stderr);
    const bool tty = ::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &savedTerminal) == 0;
    EchoGuard guard;
    if (tty)
        silence();
    const bool ok = bool(std::getline(std::cin, *line));
    return ok;
}

// The typed line as the password Keldmoor will compare, into `password`. False: it
// cannot be one, and `error` says why.
bool checkedPassword(std::string bytes, QString* password, QString* error) {
    if (!bytes.empty() && bytes.back() == '\r')
        bytes.pop_back(); // the line ended with \r\n
    if (bytes.empty()) {
        *error = QStringLiteral("an empty password is not allowed");
        return false;
    }
    for (unsigned char c : bytes) {
        if (c < 0x20 || c == 0x7f) {
            *error = QStringLiteral("the password holds a control character (code %1), which the "
                                    "password box cannot take")
                         .arg(int(c));
            return false;
        }
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    *password = decoder(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    if (decoder.hasError()) {
        *error = QStringLiteral("the password is not valid UTF-8 text");
        return false;
    }
    for (QChar c : *password) {
        if (c.category() == QChar::Other_Control) {
            *error = QStringLiteral("the password holds a control character (code %1), which the "
                                    "password box cannot take")
                         .arg(c.unicode());
            return false;
        }
    }
    if (password->size() > MaxPasswordLength) {
        *error = QStringLiteral("the password is longer than the %1 characters the password box "
                                "can hold")
                     .arg(MaxPasswordLength);
        return false;
    }
    return true;
}

int refuse(const QString& why) {
    std::fprintf(stderr, "keldmoor-passwd: %s; nothing changed.\n", qPrintable(why));
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bool fromStdin = false;
    QStringList files;
    bool optionsEnd = false;
    for (const QString& arg : app.arguments().mid(1)) {
        if (!optionsEnd && (arg == QLatin1String("-h") || arg == QLatin1String("--help"))) {
            std::fputs(Usage, stdout);
            return 0;
        }
        if (!optionsEnd && arg == QLatin1String("--version")) {
            std::fputs("keldmoor-passwd " YB_VERSION "\n", stdout);
            return 0;
        }
        if (!optionsEnd && arg == QLatin1String("--stdin"))
            fromStdin = true;
        else if (!optionsEnd && arg == QLatin1String("--"))
            optionsEnd = true;
        else if (!optionsEnd && arg.startsWith(QLatin1Char('-')) && arg.size() > 1) {
            std::fprintf(stderr, "keldmoor-passwd: unknown option %s\n%s", qPrintable(arg), Usage);
            return 2;
        } else
            files << arg;
    }
    if (files.size() > 1) {
        std::fputs(Usage, stderr);
        return 2;
    }
    const QString file =
        files.isEmpty() ? QString::fromLatin1(yb::password::PasswordSettingsFile) : files.first();
    std::string entered;
    if (fromStdin) {
        std::getline(std::cin, entered);
    } else {
        if (!readHidden("New administrator password: ", &entered))
            return refuse(QStringLiteral("no password was entered"));
        std::string again;
        if (!readHidden("Repeat it: ", &again))
            return refuse(QStringLiteral("the password was not repeated"));
        if (again != entered)
            return refuse(QStringLiteral("the two entries differ"));
    }
    QString password, error;
    if (!checkedPassword(std::move(entered), &password, &error))
        return refuse(error);
    if (!yb::password::PasswordSetting(file).store(password, &error)) {
        std::fprintf(stderr, "keldmoor-passwd: %s\n", qPrintable(error));
        return 1;
    }
    std::fprintf(stderr, "keldmoor-passwd: the password of %s has been changed.\n",
                 qPrintable(file));
    return 0;
}
