// keldmoor-passwd: sets the administrator password of the defaults editor. The new
// password is read from the terminal (twice, without echo) or, with --stdin, from the
// first line of standard input; only its Argon2id hash is written.
//
// usage: keldmoor-passwd [--stdin] [SETTINGS-FILE]   (default: ./Keldmoor.conf)

#include "passwordsetting.h"

#include <QCoreApplication>
#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

std::string readHidden(const char* prompt) {
    std::fprintf(stderr, "%s", prompt);
    termios old{};
    const bool tty = ::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &old) == 0;
    if (tty) {
        termios silent = old;
        silent.c_lflag &= ~tcflag_t(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent);
    }
    std::string line;
    std::getline(std::cin, line);
    if (tty) {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &old);
        std::fprintf(stderr, "\n");
    }
    return line;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool fromStdin = args.removeAll(QStringLiteral("--stdin")) > 0;
    if (args.size() > 1 || args.contains(QStringLiteral("--help"))) {
        std::fprintf(stderr, "usage: keldmoor-passwd [--stdin] [SETTINGS-FILE]\n");
        return 2;
    }
    const QString file = args.isEmpty() ? QString::fromLatin1(yb::PasswordSettingsFile) : args.first();
    std::string password;
    if (fromStdin) {
        std::getline(std::cin, password);
    } else {
        password = readHidden("New administrator password: ");
        if (readHidden("Repeat it: ") != password) {
            std::fprintf(stderr, "keldmoor-passwd: the two entries differ; nothing changed.\n");
            return 1;
        }
    }
    if (password.empty()) {
        std::fprintf(stderr, "keldmoor-passwd: an empty password is not allowed; nothing changed.\n");
        return 1;
    }
    if (auto error = yb::PasswordSetting(file).store(QString::fromStdString(password))) {
        std::fprintf(stderr, "keldmoor-passwd: %s\n", qPrintable(*error));
        return 1;
    }
    std::fprintf(stderr, "keldmoor-passwd: the password of %s has been changed.\n", qPrintable(file));
    return 0;
}
