#include "comparecommand.h"

#include "comparecalc.h"
#include "dbfiles.h"
#include "masterrefresh.h"
#include "numbers.h"
#include "serversetting.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileDevice>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace yb::compare {
namespace {

const char* const Usage = "Usage: Yarrowby --compare --distance D --size S [--factor F]";

int refuse(QTextStream& err, const QString& why) {
    err << QStringLiteral("Yarrowby: %1 %2").arg(why, QLatin1String(Usage)) << Qt::endl;
    return 2;
}

} // namespace

bool asksForCompare(int argc, char** argv) {
    // "--compare=..." too, so that it is refused as the comparison's own mistake.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--compare") == 0 || std::strncmp(argv[i], "--compare=", 10) == 0)
            return true;
    return false;
}

int runCompare(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    QCommandLineParser parser;
    const QCommandLineOption compare(QStringLiteral("compare"));
    const QCommandLineOption distance(QStringLiteral("distance"), {}, QStringLiteral("D"));
    const QCommandLineOption size(QStringLiteral("size"), {}, QStringLiteral("S"));
    const QCommandLineOption factor(QStringLiteral("factor"), {}, QStringLiteral("F"));
    parser.addOptions({compare, distance, size, factor});
    if (!parser.parse(arguments)) {
        const QString why = parser.errorText();
        return refuse(err, why.endsWith(QLatin1Char('.')) ? why : why + QLatin1Char('.'));
    }
    if (!parser.positionalArguments().isEmpty())
        return refuse(err, QStringLiteral("Unexpected argument \"%1\".")
                               .arg(parser.positionalArguments().first()));
    if (!parser.isSet(compare))
        return refuse(err, QStringLiteral("Missing --compare."));
    for (const QCommandLineOption* o : {&distance, &size}) {
        const QString name = o->names().first();
        if (!parser.isSet(*o))
            return refuse(err, QStringLiteral("Missing --%1.").arg(name));
        if (parser.values(*o).size() > 1)
            return refuse(err, QStringLiteral("--%1 is given more than once.").arg(name));
        if (parser.value(*o).trimmed().isEmpty())
            return refuse(err, QStringLiteral("--%1 must not be empty.").arg(name));
    }
    CompareRequest request;
    request.distance = parser.value(distance);
    request.size = parser.value(size);
    request.conversion = float(netcost::DefaultConversion);
    if (parser.isSet(factor)) {
        const std::optional<double> f = strictNumber(parser.value(factor));
        if (parser.values(factor).size() > 1 || !f || !(*f > 0.0) || !std::isfinite(float(*f)))
            return refuse(err, QStringLiteral("--factor must be one number greater than 0, not "
                                              "\"%1\".")
                                   .arg(parser.values(factor).join(QLatin1Char(' '))));
        // The factor is used as a single-precision number: one that a single cannot hold
        // (too small, or beyond its range) is refused, not rounded to another factor.
        const float single = float(*f);
        if (single < std::numeric_limits<float>::min() || !std::isfinite(single))
            return refuse(err, QStringLiteral("--factor must be a number from %1 to %2, not "
                                              "\"%3\".")
                                   .arg(double(std::numeric_limits<float>::min()), 0, 'g', 6)
                                   .arg(double(std::numeric_limits<float>::max()), 0, 'g', 6)
                                   .arg(parser.value(factor)));
        request.conversion = single;
    }

    // The master as a fresh start would see it, copied under its read lock.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        err << QStringLiteral("Yarrowby: No temporary folder for the copy of the master: %1")
                   .arg(folder.errorString())
            << Qt::endl;
        return 1;
    }
    const QString copy = folder.filePath(QString::fromLatin1(MasterFileName));
    // A server master, when the setting names one, as a start reads it (no password is
    // asked for on the command line: ~/.pgpass or a ticket supplies it).
    if (const auto failure =
            refreshFromMaster(QString::fromLatin1(EstimatorSettingsFile),
                              resolveFile(QString::fromLatin1(MasterFileName)), copy)) {
        err << QStringLiteral("Yarrowby: ") << failure->message << Qt::endl;
        return 1;
    }
    CompareResult result;
    {
        CompareSource source(copy);
        QString error;
        if (!source.load(&error)) {
            err << QStringLiteral("Yarrowby: The master cannot be read: ") << error << Qt::endl;
            return 1;
        }
        result = compareSystems(source, request);
    }
    out << comparisonCsv(result);
    out.flush();
    // A full disk or a closed pipe behind standard output: the comparison is not complete.
    if (out.status() != QTextStream::Ok) {
        const QFileDevice* device = qobject_cast<const QFileDevice*>(out.device());
        err << QStringLiteral("Yarrowby: The comparison could not be written: %1.")
                   .arg(device && device->error() == QFileDevice::ResourceError
                            ? QStringLiteral("the disk is full")
                            : (device ? device->errorString() : QStringLiteral("write error")))
            << Qt::endl;
        return 1;
    }
    return 0;
}

int compareMain(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Yarrowby"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    return runCompare(QCoreApplication::arguments(), out, err);
}

} // namespace yb::compare
