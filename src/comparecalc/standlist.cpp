/*
 * Turns the text of a stand list into checked Stand values. CsvRecords::next() hands out one
 * record at a time with the line it began on. The header record goes through standHeader(), which
 * maps the known columns to their positions, and standOf() uses that map to read each stand's
 * record. Both return nullopt with a reason in `error` when they refuse their input, so one bad
 * stand need not end the reading of a list.
 */
#include "comparecalc/standlist.h"

#include "figures/netcostcalc.h"
#include "figures/numbers.h"

#include <QIODevice>
#include <cmath>
#include <limits>

namespace yb::comparecalc {

CsvRecords::CsvRecords(QIODevice& device) : device_(device) {}

// Strips "\n" or "\r\n"; the "\n" must go first, because only then is the "\r" the last byte. A
// UTF-8 byte order mark is removed from the first line, where it would otherwise stick to the
// first field. line_ counts lines of the device, not records.
bool CsvRecords::readLine(QString* out) {
    if (device_.atEnd())
        return false;
    QByteArray bytes = device_.readLine();
    if (bytes.isEmpty() && device_.atEnd())
        return false;
    ++line_;
    if (first_) {
        first_ = false;
        if (bytes.startsWith("\xEF\xBB\xBF"))
            bytes.remove(0, 3);
    }
    if (bytes.endsWith('\n'))
        bytes.chop(1);
    if (bytes.endsWith('\r'))
        bytes.chop(1);
    *out = QString::fromUtf8(bytes);
    return true;
}

// A line without quotes is simply split at commas; otherwise it is walked character by character.
// A doubled quote inside quotes stands for one, so a,"b ""c""",d gives the fields a, b "c" and d.
// `line` is where the record starts, even if quoted text runs over several lines. An empty line
// yields one empty field; false means that no line was left.
bool CsvRecords::next(QStringList* fields, qint64* line) {
    fields->clear();
    QString text;
    if (!readLine(&text))
        return false;
    *line = line_;
    if (!text.contains(QLatin1Char('"'))) {
        *fields = text.split(QLatin1Char(','));
        return true;
    }
    QString field;
    bool quoted = false;
    bool wasQuoted = false;
    for (qsizetype i = 0;; ++i) {
        if (i == text.size()) {
            if (quoted) {
                // A line break inside quotes belongs to the field.
                QString more;
                if (!readLine(&more))
                    break;
                field += QLatin1Char('\n');
                text = more;
                // The loop's ++i turns this into 0, the start of the new text, and the walk goes
                // on with `quoted` still true.
                i = -1;
                continue;
            }
            break;
        }
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == QLatin1Char(',')) {
            *fields << field;
            field.clear();
            wasQuoted = false;
        } else if (c == QLatin1Char('"') && !wasQuoted && field.trimmed().isEmpty()) {
            // Blanks before the opening quote are dropped. wasQuoted lets a field open only once;
            // a later quote in it is kept as a character.
            field.clear();
            quoted = wasQuoted = true;
        } else {
            field += c;
        }
    }
    *fields << field;
    return true;
}

namespace {

// Drops case, blanks and punctuation, so "Volume (MBF)" and "volume_mbf" both become "volumembf".
QString squeezed(const QString& name) {
    QString out;
    for (const QChar c : name)
        if (c.isLetterOrNumber())
            out += c.toLower();
    return out;
}

struct Synonyms {
    StandColumn column;
    const char* names; // squeezed, separated by blanks
};

// Names must be in squeezed form with exactly one blank between them. columnOf() compares whole
// words, and a double blank would create an empty name that matches header cells without letters
// or digits.
const std::array<Synonyms, StandColumnCount> Known = {{
    {StandColumn::Id, "id standid stand standname unit unitid name"},
    {StandColumn::Volume, "volume volumembf mbf vol volmbf"},
    {StandColumn::Ccf, "ccf volumeccf volccf"},
    {StandColumn::Factor, "factor conversion conversionfactor ccfpermbf"},
    {StandColumn::Distance, "distance yardingdistance yarddist yarddistance yarding"},
    {StandColumn::Size, "size dbh treesize logsize sizeclass"},
    {StandColumn::System, "system loggingsystem"},
    {StandColumn::Process, "process"},
    {StandColumn::Direction, "direction slope"},
    {StandColumn::Note, "note notes comment comments remarks"},
}};

std::optional<StandColumn> columnOf(const QString& name) {
    const QString key = squeezed(name);
    for (const Synonyms& s : Known)
        if (QString::fromLatin1(s.names).split(QLatin1Char(' ')).contains(key))
            return s.column;
    return std::nullopt;
}

QString quotedList(const QStringList& names) {
    QStringList out;
    for (const QString& n : names)
        out << QLatin1Char('"') + n + QLatin1Char('"');
    return out.join(QStringLiteral(", "));
}

} // namespace

// The first of two columns with the same meaning wins, and unknown columns are ignored. An index
// of -1 marks a column as absent. Either kind of volume column is enough.
std::optional<StandHeader> standHeader(const QStringList& fields, QString* error) {
    StandHeader header;
    header.columns.fill(-1);
    for (int i = 0; i < fields.size(); ++i) {
        const std::optional<StandColumn> c = columnOf(fields[i]);
        if (c && header.columns[size_t(*c)] < 0)
            header.columns[size_t(*c)] = i;
    }
    QStringList missing;
    if (header.at(StandColumn::Id) < 0)
        missing << QStringLiteral("an identifier (id, stand or unit)");
    if (header.at(StandColumn::Volume) < 0 && header.at(StandColumn::Ccf) < 0)
        missing << QStringLiteral("a volume (volume or mbf, or ccf)");
    if (header.at(StandColumn::Distance) < 0)
        missing << QStringLiteral("a yarding distance (distance or yarding distance)");
    if (header.at(StandColumn::Size) < 0)
        missing << QStringLiteral("a tree size (size, dbh or tree size)");
    if (missing.isEmpty())
        return header;
    if (error)
        *error = QStringLiteral("The header names the columns %1; a stand list needs %2.")
                     .arg(fields.isEmpty() || blankRecord(fields) ? QStringLiteral("(none)")
                                                                  : quotedList(fields),
                          missing.join(QStringLiteral(", ")));
    return std::nullopt;
}

bool blankRecord(const QStringList& fields) {
    for (const QString& f : fields)
        if (!f.trimmed().isEmpty())
            return false;
    return true;
}

namespace {

// A record may be shorter than the header: an absent column, a missing field and a blank cell all
// come back as an empty text.
QString fieldOf(const StandHeader& header, const QStringList& fields, StandColumn c) {
    const int i = header.at(c);
    return i >= 0 && i < fields.size() ? fields[i].trimmed() : QString();
}

// A number where one belongs: the reason it is none, or empty.
QString numberProblem(const QString& what, const QString& text, std::optional<double>* value) {
    if (text.isEmpty())
        return QStringLiteral("the %1 is missing").arg(what);
    *value = figures::strictNumber(text);
    if (!*value || !std::isfinite(**value))
        return QStringLiteral("the %1 \"%2\" is not a number").arg(what, text);
    if (**value < 0.0)
        return QStringLiteral("the %1 %2 is negative").arg(what, text);
    return {};
}

// Looks only at the beginning, so "400 ft" and "+.5" pass while "-400", "about 400" and a lone "."
// do not.
bool startsWithNumber(const QString& text) {
    for (const QChar c : text) {
        if (c.isDigit())
            return true;
        if (c != QLatin1Char('.') && c != QLatin1Char('+'))
            return false;
    }
    return false;
}

} // namespace

std::optional<Stand> standOf(const StandHeader& header, const QStringList& fields, qint64 line,
                             QString* error) {
    Stand s;
    s.line = line;
    s.id = fieldOf(header, fields, StandColumn::Id);
    s.distance = fieldOf(header, fields, StandColumn::Distance);
    s.size = fieldOf(header, fields, StandColumn::Size);
    s.system = fieldOf(header, fields, StandColumn::System);
    s.process = fieldOf(header, fields, StandColumn::Process);
    s.note = fieldOf(header, fields, StandColumn::Note);
    const QString mbf = fieldOf(header, fields, StandColumn::Volume);
    const QString ccf = fieldOf(header, fields, StandColumn::Ccf);
    // CCF counts only when the MBF cell is empty; if both are filled, the CCF figure is ignored.
    s.ccf = mbf.isEmpty() && !ccf.isEmpty();
    s.volume = s.ccf ? ccf : mbf;
    QString why;
    std::optional<double> volume;
    if (s.id.isEmpty())
        why = QStringLiteral("the stand identifier is missing");
    else if (QString p = numberProblem(QStringLiteral("volume"), s.volume, &volume); !p.isEmpty())
        why = p;
    else if (s.distance.isEmpty())
        why = QStringLiteral("the yarding distance is missing");
    else if (!startsWithNumber(s.distance))
        why = QStringLiteral("the yarding distance \"%1\" is not a number").arg(s.distance);
    else if (s.size.isEmpty())
        why = QStringLiteral("the tree size is missing");
    else if (s.system.isEmpty() != s.process.isEmpty())
        why = s.system.isEmpty() ? QStringLiteral("a process is given without a system")
                                 : QStringLiteral("a system is given without a process");
    if (why.isEmpty()) {
        const QString factor = fieldOf(header, fields, StandColumn::Factor);
        if (!factor.isEmpty()) {
            const std::optional<double> f = figures::strictNumber(factor);
            // Checked after narrowing to float, as that is the value kept: 1e-50 is above 0 as a
            // double but becomes 0 as a float. The negated comparison also refuses NaN. An empty
            // cell leaves the Stand's default factor in place.
            const float single = f ? float(*f) : 0.0f;
            if (!f || !(single >= std::numeric_limits<float>::min()) || !std::isfinite(single))
                why = QStringLiteral("the conversion factor \"%1\" is not a number greater "
                                     "than 0")
                          .arg(factor);
            else
                s.conversion = single;
        }
    }
    if (why.isEmpty()) {
        const QString direction = fieldOf(header, fields, StandColumn::Direction).toLower();
        if (direction == QLatin1String("downhill") || direction == QLatin1String("down"))
            s.downhill = true;
        else if (!direction.isEmpty() && direction != QLatin1String("uphill") &&
                 direction != QLatin1String("up"))
            why = QStringLiteral("the direction \"%1\" is neither uphill nor downhill")
                      .arg(fieldOf(header, fields, StandColumn::Direction));
    }
    if (!why.isEmpty()) {
        if (error)
            *error = why;
        return std::nullopt;
    }
    s.volumeValue = *volume;
    // The factor is CCF per MBF, so 300 CCF at a factor of 2 make 150 MBF. `volume` is set here,
    // since a missing one would have left a reason in `why`.
    s.volumeMbf = s.ccf ? *volume / double(s.conversion) : *volume;
    return s;
}

} // namespace yb::comparecalc
