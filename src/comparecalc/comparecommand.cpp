/*
 * Answers the comparison and the listing from a command line, with no window. The arguments are
 * checked in full first; then a copy of the master is opened in a temporary folder, and the work
 * runs on it within one read transaction. The work only fills plain lists and results, which are
 * printed once the copy is gone. CSV goes to the output stream and every message to the error
 * stream, so redirected output holds the table alone. The exit code is 0 when done, 1 when reading
 * or writing failed and 2 when the arguments are refused.
 */
#include "comparecalc/comparecommand.h"

#include "comparecalc/comparecalc.h"
#include "comparecalc/production.h"
#include "data/dbfiles.h"
#include "figures/csvcell.h"
#include "figures/numbers.h"
#include "servermaster/masterrefresh.h"
#include "servermaster/serversetting.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileDevice>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace yb::comparecalc {
namespace {

const char* const Usage =
    "Usage: Yarrowby --compare --distance D --size S [--factor F] | Yarrowby --list";

// The reason must be a finished sentence, since the usage follows it on the same line. Both texts
// go in with one arg call, so a "%2" typed by the user and quoted in the reason is not filled in.
int refuse(QTextStream& err, const QString& why) {
    err << QStringLiteral("Yarrowby: %1 %2").arg(why, QLatin1String(Usage)) << Qt::endl;
    return 2;
}

// Each system's stored distances and sizes, distinct and in ascending order.
struct Stored {
    QString system, process;
    QStringList distances, sizes;
};

// Only identical texts count as duplicates here: "350 ft" and "350 ft." both stay in the list.
QStringList distinctAscending(const QStringList& texts) {
    QStringList out;
    for (const QString& t : texts)
        if (!out.contains(t))
            out << t;
    // By number, not by text: "1000 ft", "350 ft" and "short" come out as "350 ft", "1000 ft",
    // "short", where plain text order would put "1000 ft" first.
    std::stable_sort(out.begin(), out.end(), [](const QString& a, const QString& b) {
        const DistanceKey ka = distanceKey(a), kb = distanceKey(b);
        if (ka.hasNumber != kb.hasNumber)
            return ka.hasNumber;
        // Equal numbers, and two texts without a number, fall back to text order, so the result
        // does not depend on the order of the records.
        return ka.hasNumber && ka.number != kb.number ? ka.number < kb.number : a < b;
    });
    return out;
}

// Reads all records with one selection, then deals them out in the order of the source's systems,
// as a hash has no order of its own. A system without production records still gets an entry, with
// empty lists. Entries are appended, so the caller passes an empty list.
bool storedOfEach(CompareSource& source, QList<Stored>* out, QString* error) {
    QHash<QString, QList<ProductionRecord>> records;
    if (!source.productionOfEach(&records, error))
        return false;
    for (const SystemProcess& sp : source.systems()) {
        QStringList distances, sizes;
        for (const ProductionRecord& p :
             records.value(CompareSource::pairKey(sp.system, sp.process))) {
            distances << p.distance;
            sizes << p.size;
        }
        *out << Stored{sp.system, sp.process, distinctAscending(distances),
                       distinctAscending(sizes)};
    }
    return true;
}

// Distances and sizes are joined with semicolons within one cell each, which keeps every line at
// four columns.
QString listCsv(const QList<Stored>& stored) {
    QString out =
        figures::csvLine({QStringLiteral("System"), QStringLiteral("Process"),
                          QStringLiteral("Yarding Distances"), QStringLiteral("Tree Sizes")});
    for (const Stored& s : stored)
        out += figures::csvLine({s.system, s.process, s.distances.join(QStringLiteral("; ")),
                                 s.sizes.join(QStringLiteral("; "))});
    return out;
}

// Whether a wanted distance or size is of a form that no stored one can match: a
// distance in a unit no system stores (or, without a number, no stored text); a size
// that is no stored text, no range and no single diameter.
bool distanceOfNoStoredForm(const QList<Stored>& stored, const QString& wanted) {
    // The number itself is not compared. With "350 ft" stored, a wanted "375 ft" has a known unit
    // and gives false, although no record holds that distance. With nothing stored the answer is
    // true.
    const DistanceKey k = inFeet(wanted);
    for (const Stored& s : stored)
        for (const QString& d : s.distances) {
            const DistanceKey dk = inFeet(d);
            if (k.hasNumber ? dk.hasNumber && dk.unit == k.unit : dk.key() == k.key())
                return false;
        }
    return true;
}

bool sizeOfNoStoredForm(const QList<Stored>& stored, const QString& wanted) {
    // A range or a single diameter can match a stored size class with a different text, so it is
    // accepted without looking at what is stored.
    if (sizeRange(wanted) || sizeDiameter(wanted))
        return false;
    for (const Stored& s : stored)
        for (const QString& size : s.sizes)
            if (sameSize(size, wanted))
                return false;
    return true;
}

// A full disk or a closed pipe behind standard output: the output is not complete.
int written(QTextStream& out, QTextStream& err) {
    // The stream buffers its text, so a failed write may show in the status only after the flush.
    out.flush();
    if (out.status() == QTextStream::Ok)
        return 0;
    // Null for a stream on a string or on another kind of device; the message then says only
    // "write error".
    const QFileDevice* device = qobject_cast<const QFileDevice*>(out.device());
    err << QStringLiteral("Yarrowby: The comparison could not be written: %1.")
               .arg(device && device->error() == QFileDevice::ResourceError
                        ? QStringLiteral("the disk is full")
                        : (device ? device->errorString() : QStringLiteral("write error")))
        << Qt::endl;
    return 1;
}

void tellWhatExists(const QList<Stored>& stored, QTextStream& err) {
    err << QStringLiteral("Yarrowby: Nothing matched. Stored distances and sizes "
                          "(Yarrowby --list prints them as CSV):")
        << Qt::endl;
    for (const Stored& s : stored)
        err << QStringLiteral("  %1 | %2: %3; %4")
                   .arg(s.system, s.process, s.distances.join(QStringLiteral(", ")),
                        s.sizes.join(QStringLiteral(", ")))
            << Qt::endl;
}

} // namespace

// Works on the raw arguments, so it can be called before any application object exists. The 10 is
// the length of "--compare=", so "--compared" does not count, and neither does "--distance" alone.
bool asksForCompare(int argc, char** argv) {
    // "--compare=..." too, so that it is refused as the comparison's own mistake.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--compare") == 0 ||
            std::strncmp(argv[i], "--compare=", 10) == 0 || std::strcmp(argv[i], "--list") == 0)
            return true;
    return false;
}

namespace {

bool refused(QString* error, const QString& why) {
    *error = why;
    return false;
}

// The conversion factor given with --factor, as the single-precision number it is used as.
bool readFactor(const QCommandLineParser& parser, const QCommandLineOption& factor,
                float* conversion, QString* error) {
    // The parser's value is the last one given, so a repeated option is caught by counting its
    // values. The result is written only on success.
    const std::optional<double> f = figures::strictNumber(parser.value(factor));
    if (parser.values(factor).size() > 1 || !f || !(*f > 0.0) || !std::isfinite(float(*f)))
        return refused(error, QStringLiteral("--factor must be one number greater than 0, not "
                                             "\"%1\".")
                                  .arg(parser.values(factor).join(QLatin1Char(' '))));
    // The factor is used as a single-precision number: one that a single cannot hold
    // (too small, or beyond its range) is refused, not rounded to another factor.
    const float single = float(*f);
    // An entry of 1e-40 passes the check above, being greater than 0 and finite, but lies below
    // the smallest normal single, about 1.17549e-38, and is refused here. The typed text is filled
    // in last, so a percent sign in it is not taken for a place marker.
    if (single < std::numeric_limits<float>::min() || !std::isfinite(single))
        return refused(error, QStringLiteral("--factor must be a number from %1 to %2, not "
                                             "\"%3\".")
                                  .arg(double(std::numeric_limits<float>::min()), 0, 'g', 6)
                                  .arg(double(std::numeric_limits<float>::max()), 0, 'g', 6)
                                  .arg(parser.value(factor)));
    *conversion = single;
    return true;
}

// The comparison written as CSV, and what is stored told when nothing matched.
int writeComparison(const CompareRequest& request, QTextStream& out, QTextStream& err) {
    CompareResult result;
    QList<Stored> stored;
    // What is stored is read along with the comparison, needed or not, because the copy is gone
    // once this call returns.
    const int code = withMaster(err, [&](CompareSource& source) {
        result = compareSystems(source, request);
        QString error;
        return storedOfEach(source, &stored, &error);
    });
    if (code != 0)
        return code;
    out << comparisonCsv(result);
    if (const int failed = written(out, err))
        return failed;
    const bool anyFigures = std::any_of(result.rows.begin(), result.rows.end(),
                                        [](const Comparison& c) { return c.hasProduction; });
    // Rows without figures are not enough for the list: a distance in a stored unit with a size
    // that reads as a range gets the table alone. The exit code stays 0 either way.
    if (!anyFigures && (distanceOfNoStoredForm(stored, request.distance) ||
                        sizeOfNoStoredForm(stored, request.size)))
        tellWhatExists(stored, err);
    return 0;
}

} // namespace

int runCompare(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    QCommandLineParser parser;
    const QCommandLineOption compare(QStringLiteral("compare"));
    const QCommandLineOption distance(QStringLiteral("distance"), {}, QStringLiteral("D"));
    const QCommandLineOption size(QStringLiteral("size"), {}, QStringLiteral("S"));
    const QCommandLineOption factor(QStringLiteral("factor"), {}, QStringLiteral("F"));
    const QCommandLineOption list(QStringLiteral("list"));
    parser.addOptions({compare, distance, size, factor, list});
    // Unlike process, parse neither prints nor exits, so the refusal and its code stay in this
    // function. An option declared without a value name takes no value, which makes "--compare=x"
    // an error here.
    if (!parser.parse(arguments)) {
        const QString why = parser.errorText();
        return refuse(err, why.endsWith(QLatin1Char('.')) ? why : why + QLatin1Char('.'));
    }
    // Catches a missing pair of quotes: --distance 350 ft leaves "ft" over as an argument of its
    // own.
    if (!parser.positionalArguments().isEmpty())
        return refuse(err, QStringLiteral("Unexpected argument \"%1\".")
                               .arg(parser.positionalArguments().first()));
    const bool listing = parser.isSet(list);
    if (listing && (parser.isSet(compare) || parser.isSet(distance) || parser.isSet(size) ||
                    parser.isSet(factor)))
        return refuse(err, QStringLiteral("--list takes no other option."));
    if (listing)
        return runList(out, err);
    if (!parser.isSet(compare))
        return refuse(err, QStringLiteral("Missing --compare."));
    for (const QCommandLineOption* o : {&distance, &size}) {
        const QString name = o->names().first();
        if (!parser.isSet(*o))
            return refuse(err, QStringLiteral("Missing --%1.").arg(name));
        if (parser.values(*o).size() > 1)
            return refuse(err, QStringLiteral("--%1 is given more than once.").arg(name));
        // Trimmed for this check only; the request gets the text as typed.
        if (parser.value(*o).trimmed().isEmpty())
            return refuse(err, QStringLiteral("--%1 must not be empty.").arg(name));
    }
    // The current system, site cost and loads stay empty, so every row is computed from the stored
    // records.
    CompareRequest request;
    request.distance = parser.value(distance);
    request.size = parser.value(size);
    request.conversion = float(figures::netcost::DefaultConversion);
    if (parser.isSet(factor)) {
        float single = 0.0f;
        QString why;
        if (!readFactor(parser, factor, &single, &why))
            return refuse(err, why);
        request.conversion = single;
    }
    return writeComparison(request, out, err);
}

int runList(QTextStream& out, QTextStream& err) {
    QList<Stored> stored;
    QString error;
    const int code = withMaster(err, [&](CompareSource& source) {
        if (storedOfEach(source, &stored, &error))
            return true;
        // The reason has to be told here, as withMaster turns a false from the work into exit code
        // 1 without a message.
        err << QStringLiteral("Yarrowby: The production records cannot be read: ") << error
            << Qt::endl;
        return false;
    });
    if (code != 0)
        return code;
    out << listCsv(stored);
    return written(out, err);
}

int withMaster(QTextStream& err, const std::function<bool(CompareSource&)>& work) {
    // The master as a fresh start would see it, copied under its read lock.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        err << QStringLiteral("Yarrowby: No temporary folder for the copy of the master: %1")
                   .arg(folder.errorString())
            << Qt::endl;
        return 1;
    }
    const QString copy = folder.filePath(QString::fromLatin1(data::MasterFileName));
    // A server master, when the setting names one, as a start reads it (no password is
    // asked for on the command line: ~/.pgpass or a ticket supplies it).
    if (QString error; !servermaster::refreshFromMaster(
            QString::fromLatin1(servermaster::EstimatorSettingsFile),
            data::resolveFile(QString::fromLatin1(data::MasterFileName)), copy, {}, &error)) {
        err << QStringLiteral("Yarrowby: ") << error << Qt::endl;
        return 1;
    }
    // Declared after the folder, so it is destroyed first: the connection closes before the folder
    // and the copy in it are removed.
    CompareSource source(copy);
    QString error;
    if (!source.load(&error)) {
        err << QStringLiteral("Yarrowby: The master cannot be read: ") << error << Qt::endl;
        return 1;
    }
    // Every selection the work makes falls between these two calls and sees the same records.
    source.beginReading();
    const bool done = work(source);
    source.endReading();
    return done ? 0 : 1;
}

int compareMain(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Yarrowby"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    // The argument list needs the application object above. Its first entry is the program name,
    // which the parser expects and skips.
    return runCompare(QCoreApplication::arguments(), out, err);
}

} // namespace yb::comparecalc
