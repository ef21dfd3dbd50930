// Keldmoor, the defaults editor of the logging-cost database.

#include "admin/adminnavigator.h"
#include "password/passwordsetting.h"
#include "platform/dialogs.h"
#include "platform/display.h"
#include "platform/programend.h"
#include "servermaster/serversetting.h"

#include <QApplication>
#include <QIcon>

namespace {

const char* const Usage = "usage: Keldmoor\n"
                          "Starts the defaults editor of the logging-cost database.\n"
                          "  --help     shows this text and ends\n"
                          "  --version  shows the version and ends\n";

} // namespace

int main(int argc, char** argv) {
    // The arguments are read before QApplication exists, since constructing it without a usable
    // display ends the process. The information options are therefore answered on a bare terminal
    // too.
    const QStringList arguments = yb::platform::argumentsOf(argc, argv);
    // An empty optional lets the start go on; a value is the exit code to return at once.
    if (const auto code = yb::platform::answerInfoOption(arguments, QString::fromLatin1(Usage),
                                                         QStringLiteral("Keldmoor " YB_VERSION)))
        return *code;
    if (const auto code = yb::platform::refuseWithoutDisplay(arguments, "Keldmoor"))
        return *code;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Keldmoor"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/yb/keldmoor.svg")));
    QApplication::setDesktopFileName(QStringLiteral("keldmoor"));

    yb::platform::QtDialogs dialogs;
    yb::platform::ProcessEnd end;
    // The navigator keeps a reference to this object, so it is declared first and destroyed after
    // the navigator.
    yb::password::PasswordSetting password(QString::fromLatin1(yb::password::PasswordSettingsFile));
    yb::admin::AdminNavigator navigator(password, dialogs, end);
    // The master on a server, when the setting file names one.
    QString error;
    std::optional<yb::servermaster::ServerSetting> server;
    // The server is looked up in the same file as the password. A false result ends the program
    // with code 1 before the navigator starts; success with no server named leaves the optional
    // empty, and the navigator keeps to the master file.
    if (!yb::servermaster::readServerSetting(
            QString::fromLatin1(yb::password::PasswordSettingsFile), &server, &error)) {
        dialogs.message(nullptr, error, QStringLiteral("Keldmoor"),
                        yb::platform::MessageIcon::Critical);
        return 1;
    }
    if (server)
        navigator.useServer(server->conninfo);
    navigator.start();
    return app.exec();
}
