// Yarrowby, the logging-cost estimator.

#include "comparecommand.h"
#include "dialogs.h"
#include "display.h"
#include "modmain.h"
#include "navigator.h"
#include "printer.h"
#include "programend.h"
#include "reportcommand.h"
#include "standscommand.h"

#include <QApplication>
#include <QIcon>
#include <cstdio>

namespace {

const char* const Usage =
    "usage: Yarrowby [ESTIMATE.yarrowby]\n"
    "       Yarrowby --report ESTIMATE.yarrowby [--pdf OUT.pdf] [--csv OUT.csv]\n"
    "       Yarrowby --compare --distance DISTANCE --size SIZE [--factor FACTOR] ...\n"
    "       Yarrowby --list\n"
    "       Yarrowby --stands STANDS.csv [--csv OUT.csv] [--pdf OUT.pdf]\n"
    "Starts the logging-cost estimator, and opens ESTIMATE.yarrowby once it has started.\n"
    "With --report, --compare, --list or --stands it writes its output without any window and "
    "ends.\n"
    "  --help     shows this text and ends\n"
    "  --version  shows the version and ends\n";

QStringList argumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// The estimate named on the command line: the one argument that is no option.
QString estimateArgument(const QStringList& arguments) {
    for (const QString& arg : arguments.mid(1))
        if (!arg.startsWith(QLatin1Char('-')))
            return arg;
    return {};
}

} // namespace

int main(int argc, char** argv) {
    const QStringList arguments = argumentsOf(argc, argv);
    if (const auto info = yb::infoOptionText(arguments, QString::fromLatin1(Usage),
                                             QStringLiteral("Yarrowby " YB_VERSION))) {
        std::fputs(qPrintable(*info), stdout);
        return 0;
    }
    // The comparison on the command line needs no window and no working copy.
    if (yb::compare::asksForCompare(argc, argv))
        return yb::compare::compareMain(argc, argv);
    if (yb::compare::asksForStands(argc, argv))
        return yb::compare::standsMain(argc, argv);

    // A report from the command line runs without any window and ends.
    if (const std::optional<int> code = yb::runReportCommand(argc, argv))
        return *code;
    // Windows need a display: say so plainly rather than abort in Qt.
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
    // An estimate named on the command line (a double click on a saved file) opens once
    // the selection screen stands.
    // Qt has taken its own options (-platform NAME and the like) out of argv by now.
    if (const QString file = estimateArgument(argumentsOf(argc, argv)); !file.isEmpty())
        modMain->navigator()->openWhenShown(file);
    return app.exec();
}
