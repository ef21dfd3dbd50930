// Keldmoor, the defaults editor of the logging-cost database.

#include "adminnavigator.h"
#include "dialogs.h"
#include "passwordsetting.h"
#include "programend.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Keldmoor"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/yb/keldmoor.svg")));
    QApplication::setDesktopFileName(QStringLiteral("keldmoor"));

    yb::QtDialogs dialogs;
    yb::ProcessEnd end;
    yb::PasswordSetting password(QString::fromLatin1(yb::PasswordSettingsFile));
    yb::admin::AdminNavigator navigator(password, dialogs, end);
    navigator.start();
    return app.exec();
}
