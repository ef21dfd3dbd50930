#include "report/reportcommand.h"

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

int fail(const QString& line, int code) {
    std::fprintf(stderr, "Yarrowby: %s\n", line.toLocal8Bit().constData());
    return code;
}

const QString Usage =
    QStringLiteral("usage: Yarrowby --report ESTIMATE.yarrowby [--pdf OUT.pdf] [--csv OUT.csv]");

struct ReportArguments {
    QString estimate, pdf, csv;
};

// The three options, each once, as "--pdf FILE" or "--pdf=FILE"; what is wrong with the
// arguments otherwise.
std::optional<QString> readArguments(const QStringList& args, ReportArguments& paths) {
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString option = args[i].section(QLatin1Char('='), 0, 0);
        QString* target = option == QLatin1String("--report") ? &paths.estimate
                          : option == QLatin1String("--pdf")  ? &paths.pdf
                          : option == QLatin1String("--csv")  ? &paths.csv
                                                              : nullptr;
        const bool joined = args[i].contains(QLatin1Char('='));
        if (!target || !target->isEmpty() || (!joined && i + 1 >= args.size()))
            return Usage;
        const QString value = joined ? args[i].section(QLatin1Char('='), 1) : args[++i];
        if (value.isEmpty())
            return Usage;
        // "--csv --pdf out.pdf" forgot the CSV's name; a file whose name begins with a
        // dash is named as ./-name.
        if (!joined && value.startsWith(QLatin1Char('-')))
            return QStringLiteral("%1 needs a file name, not the option \"%2\". %3")
                .arg(option, value, Usage);
        *target = value;
    }
    if (paths.estimate.isEmpty() || (paths.pdf.isEmpty() && paths.csv.isEmpty()))
        return Usage;
    return std::nullopt;
}

// An output that is the estimate itself, or both outputs one file: the report would
// destroy what it was given, or one output the other.
std::optional<QString> outputProblem(const ReportArguments& paths) {
    const auto shown = [](const QString& path) {
        return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    };
    for (const auto& [option, path] : {std::pair{"--pdf", paths.pdf}, {"--csv", paths.csv}})
        if (!path.isEmpty() && data::sameFile(path, paths.estimate))
            return QStringLiteral("%1 %2 is the estimate itself; the report would replace it. "
                                  "Name another file.")
                .arg(QLatin1String(option), shown(path));
    if (!paths.pdf.isEmpty() && !paths.csv.isEmpty() && data::sameFile(paths.pdf, paths.csv))
        return QStringLiteral("--pdf and --csv name the same file %1; name two files.")
            .arg(shown(paths.csv));
    return std::nullopt;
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
    if (const std::optional<QString> problem = readArguments(args, paths))
        return fail(*problem, 2);
    const QString& estimatePath = paths.estimate;
    const QString& pdfPath = paths.pdf;
    const QString& csvPath = paths.csv;
    if (const std::optional<QString> problem = outputProblem(paths))
        return fail(*problem, 2);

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
