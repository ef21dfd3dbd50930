// Yarrowby, the logging-cost estimator.

#include "comparecalc/comparecommand.h"
#include "comparecalc/standscommand.h"
#include "estimator/modmain.h"
#include "estimator/navigator.h"
#include "platform/dialogs.h"
#include "platform/display.h"
#include "platform/printer.h"
#include "platform/programend.h"
#include "report/reportcommand.h"

#include <QApplication>
#include <QIcon>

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

// The estimate named on the command line: the one argument that is no option.
QString estimateArgument(const QStringList& arguments) {
    for (const QString& arg : arguments.mid(1))
        if (!arg.startsWith(QLatin1Char('-')))
            return arg;
    return {};
}

} // namespace

int main(int argc, char** argv) {
    const QStringList arguments = yb::platform::argumentsOf(argc, argv);
    if (const auto code = yb::platform::answerInfoOption(arguments, QString::fromLatin1(Usage),
                                                         QStringLiteral("Yarrowby " YB_VERSION)))
        return *code;
    // The comparison on the command line needs no window and no working copy.
    if (yb::comparecalc::asksForCompare(argc, argv))
        return yb::comparecalc::compareMain(argc, argv);
    if (yb::comparecalc::asksForStands(argc, argv))
        return yb::comparecalc::standsMain(argc, argv);

    // A report from the command line runs without any window and ends.
    if (const std::optional<int> code = yb::report::runReportCommand(argc, argv))
        return *code;
    // Windows need a display: say so plainly rather than abort in Qt.
    if (const auto code = yb::platform::refuseWithoutDisplay(arguments, "Yarrowby"))
        return *code;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Yarrowby"));
    QApplication::setApplicationDisplayName(QString());
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/yb/yarrowby.svg")));
    QApplication::setDesktopFileName(QStringLiteral("yarrowby"));

    yb::platform::QtDialogs dialogs;
    yb::platform::SystemPrinter printer(dialogs);
    std::unique_ptr<yb::estimator::ModMain> modMain;
    yb::platform::ProcessEnd end([&modMain] {
        if (modMain)
            modMain->releaseLock();
    });
    modMain = std::make_unique<yb::estimator::ModMain>(dialogs, printer, end);
    if (!modMain->start())
        return 1;
    // An estimate named on the command line (a double click on a saved file) opens once
    // the selection screen stands.
    // Qt has taken its own options (-platform NAME and the like) out of argv by now.
    if (const QString file = estimateArgument(yb::platform::argumentsOf(argc, argv));
        !file.isEmpty())
        modMain->navigator()->openWhenShown(file);
    return app.exec();
}
