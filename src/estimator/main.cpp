// Yarrowby, the logging-cost estimator.

#include "comparecommand.h"
#include "dialogs.h"
#include "display.h"
#include "modmain.h"
#include "printer.h"
#include "programend.h"
#include "reportcommand.h"

#include <QApplication>
#include <QIcon>
#include <cstdio>

int main(int argc, char** argv) {
    // The comparison on the command line needs no window and no working copy.
    if (yb::compare::asksForCompare(argc, argv))
        return yb::compare::compareMain(argc, argv);

    // A report from the command line runs without any window and ends.
    if (const std::optional<int> code = yb::runReportCommand(argc, argv))
        return *code;
    // Windows need a display: say so plainly rather than abort in Qt.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const QString noDisplay =
        yb::missingDisplay(arguments, QProcessEnvironment::systemEnvironment());
    if (!noDisplay.isEmpty()) {
        std::fprintf(stderr, "Yarrowby: %s.\n", qPrintable(noDisplay));
        return 1;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Yarrowby"));
    QApplication::setApplicationDisplayName(QString());
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/yb/yarrowby.svg")));
    QApplication::setDesktopFileName(QStringLiteral("yarrowby"));

    yb::QtDialogs dialogs;
    yb::SystemPrinter printer(dialogs);
    std::unique_ptr<yb::ModMain> modMain;
    yb::ProcessEnd end([&modMain] {
        if (modMain)
            modMain->releaseLock();
    });
    modMain = std::make_unique<yb::ModMain>(dialogs, printer, end);
    if (!modMain->start())
        return 1;
    return app.exec();
}
