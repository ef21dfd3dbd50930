/*
 * Runs the report from the command line: it checks the arguments, creates the application object
 * the output needs, reads the estimate, builds the report and writes the files asked for. The
 * arguments are read straight from argv because no application object exists yet. Its result is
 * empty when no report was asked for, 0 on success, 2 for wrong usage and 1 when a file cannot be
 * read or written.
 */
#include "reportcommand.h"

#include "estimatefile.h"
#include "report.h"
#include "reportpdf.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>
#include <memory>

namespace yb {
namespace {

// Returns the code it was given, so a caller can print the line and leave in one statement.
int fail(const QString& line, int code) {
    std::fprintf(stderr, "Yarrowby: %s\n", line.toLocal8Bit().constData());
    return code;
}

} // namespace

std::optional<int> runReportCommand(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (!args.contains(QStringLiteral("--report")))
        return std::nullopt;

    const QString usage = QStringLiteral(
        "usage: Yarrowby --report ESTIMATE.yarrowby [--pdf OUT.pdf] [--csv OUT.csv]");
    QString estimatePath, pdfPath, csvPath;
    // Options come in pairs, and the inner increment steps over the value. An unknown word, a
    // missing or empty value, or a repeated option ends in the usage line; --report a.yarrowby
    // --csv does so because nothing follows --csv.
    for (qsizetype i = 0; i < args.size(); ++i) {
        QString* target = args[i] == QLatin1String("--report") ? &estimatePath
                          : args[i] == QLatin1String("--pdf")  ? &pdfPath
                          : args[i] == QLatin1String("--csv")  ? &csvPath
                                                               : nullptr;
        if (!target || i + 1 >= args.size() || !target->isEmpty() || args[i + 1].isEmpty())
            return fail(usage, 2);
        *target = args[++i];
    }
    if (pdfPath.isEmpty() && csvPath.isEmpty())
        return fail(usage, 2);

    // The command says one line of its own; the toolkit's notices about the desktop it
    // runs without (a runtime folder, a platform) would only bury it.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    });
    // The PDF needs fonts, and so a GUI application; it never shows a window.
    std::unique_ptr<QCoreApplication> app;
    if (!pdfPath.isEmpty()) {
        // The platform is chosen while the GUI application is constructed, so the variable must be
        // set before that. A value the user has already set is kept.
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
    const estimate::EstimateReport report = estimate::buildReport(*read.estimate);
    // The CSV file is written before the PDF. If the PDF then fails, the command returns 1 and the
    // finished CSV file stays.
    if (!csvPath.isEmpty())
        if (QString error; !estimate::writeReportCsv(report, csvPath, &error))
            return fail(error, 1);
    if (!pdfPath.isEmpty())
        if (QString error; !estimate::writeReportPdf(report, pdfPath, &error))
            return fail(error, 1);
    return 0;
}

} // namespace yb
