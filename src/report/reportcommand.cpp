#include "report/reportcommand.h"

#include "data/commandline.h"
#include "data/outputfile.h"
#include "estimate/estimatefile.h"
#include "report/report.h"
#include "report/reportpdf.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace yb::report {
namespace {

const QString Usage =
    QStringLiteral("usage: Yarrowby --report ESTIMATE.yarrowby [--pdf OUT.pdf] [--csv OUT.csv]");

struct ReportArguments {
    QString estimate, pdf, csv;
};

// The three options, each once, as "--pdf FILE" or "--pdf=FILE". False: `error` says
// what is wrong with the arguments.
bool readArguments(const QStringList& args, ReportArguments& paths, QString* error) {
    if (!data::readFileOptions(
            args, {{"--report", &paths.estimate}, {"--pdf", &paths.pdf}, {"--csv", &paths.csv}},
            Usage, error))
        return false;
    if (paths.estimate.isEmpty() || (paths.pdf.isEmpty() && paths.csv.isEmpty())) {
        *error = Usage;
        return false;
    }
    return true;
}

// False when an output would replace the estimate or the program's data; `error` says so.
bool checkOutputs(const ReportArguments& paths, QString* error) {
    return data::checkOutputs(paths.estimate, paths.pdf, paths.csv,
                              QStringLiteral("%1 %2 is the estimate itself; the report would "
                                             "replace it. Name another file."),
                              error);
}

int fail(const QString& line, int code) {
    return data::failCommand(line, code);
}

} // namespace

std::optional<int> runReportCommand(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const auto asksForReport = [](const QString& a) {
        return a == QLatin1String("--report") || a.startsWith(QLatin1String("--report="));
    };
    if (std::none_of(args.cbegin(), args.cend(), asksForReport))
        return std::nullopt;

    ReportArguments paths;
    if (QString error; !readArguments(args, paths, &error) || !checkOutputs(paths, &error))
        return fail(error, 2);
    const QString& estimatePath = paths.estimate;
    const QString& pdfPath = paths.pdf;
    const QString& csvPath = paths.csv;

    // The command says one line of its own; the toolkit's notices about the desktop it
    // runs without (a runtime folder, a platform) would only bury it.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    });
    // The PDF needs fonts, and so a GUI application; it never shows a window.
    std::unique_ptr<QCoreApplication> app;
    if (!pdfPath.isEmpty()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("Yarrowby"));

    const estimate::ReadOutcome read = estimate::readEstimate(estimatePath);
    if (!read.estimate)
        return fail(estimate::cannotOpenMessage(estimatePath, read.error), 1);
    if (!read.notice.isEmpty())
        std::fprintf(stderr, "Yarrowby: %s\n", read.notice.toLocal8Bit().constData());
    const report::EstimateReport report = report::buildReport(*read.estimate);
    if (!csvPath.isEmpty())
        if (QString error;
            !report::writeReportCsv(report, csvPath, &error, data::SpecialFiles::WriteInto))
            return fail(error, 1);
    if (!pdfPath.isEmpty())
        if (QString error;
            !report::writeReportPdf(report, pdfPath, &error, data::SpecialFiles::WriteInto))
            return fail(error, 1);
    return 0;
}

} // namespace yb::report
