/*
 * Finds what one system's records give for a wanted distance and tree size, and makes the figures
 * from two records when no stored distance fits. findProduction narrows the records to one size
 * with ofSize, looks for the same distance in feet, and failing that brackets the distance and
 * hands the two records to interpolateProduction, which the cost map calls directly. The outcome,
 * or the reason for a miss, gathers in one FoundProduction that productionNote later words. Parsed
 * texts are kept in memos per thread, shared by all calls on that thread.
 */
#include "comparecalc/production.h"

#include "comparecalc/comparecalc.h"
#include "comparecalc/comparekeys.h"
#include "comparecalc/comparesteps.h"
#include "figures/netcostcalc.h"
#include "figures/numbers.h"

#include <QRegularExpression>
#include <cmath>

namespace yb::comparecalc {
namespace {

// A folded size: a number, optionally a dash and a second number, then inches or
// nothing, optionally "dbh".
struct SizeParts {
    double low = 0.0;
    // Empty for a single diameter, which is how the callers tell "17 in" from a range.
    std::optional<double> high;
};

std::optional<SizeParts> sizeParts(const QString& text) {
    // Matches the folded text, which is why the pattern allows no blanks. "20-24 in DBH" gives 20
    // and 24, "17 in" gives 17 and no upper end.
    static const QRegularExpression form(
        QStringLiteral("^(\\d+(?:\\.\\d+)?)(?:[-\u2013\u2014](\\d+(?:\\.\\d+)?))?(?:in|inch|inches|"
                       "\")?(?:dbh)?$"));
    const QRegularExpressionMatch m = form.match(folded(text));
    if (!m.hasMatch())
        return std::nullopt;
    SizeParts out;
    out.low = m.captured(1).toDouble();
    if (m.hasCaptured(2))
        out.high = m.captured(2).toDouble();
    return out;
}

// The same few distance and size texts recur in every system of a master: their keys
// are worked out once (the memo is emptied should a master hold very many texts).
template <typename Value, typename Make>
const Value& remembered(QHash<QString, Value>& memo, const QString& text, Make make) {
    // Emptied before the lookup, so the iterator below stays valid. The returned reference lasts
    // only until the next call on the same memo, which may insert or clear.
    if (memo.size() > 20000)
        memo.clear();
    auto it = memo.constFind(text);
    if (it == memo.constEnd())
        it = memo.insert(text, make(text));
    return *it;
}

const QString& foldedOf(const QString& text) {
    // One memo per thread, so no lock is needed.
    thread_local QHash<QString, QString> memo;
    return remembered(memo, text, [](const QString& t) { return folded(t); });
}

const std::optional<SizeRange>& rangeOf(const QString& text) {
    // A text that is no range is remembered as an empty value, so it is not parsed again either.
    thread_local QHash<QString, std::optional<SizeRange>> memo;
    return remembered(memo, text, [](const QString& t) { return sizeRange(t); });
}

DistanceKey feetKeyOf(const QString& text);

} // namespace

DistanceKey inFeet(const QString& text) {
    DistanceKey k = distanceKey(text);
    // Only the unit is rewritten, and only beside a number: "450" and "450 feet" both become 450
    // with the unit "ft". Other units pass through and are not converted.
    if (k.hasNumber &&
        (k.unit.isEmpty() || k.unit == QLatin1String("feet") || k.unit == QLatin1String("foot") ||
         k.unit == QLatin1String("'") || k.unit == QString(QChar(0x2032))))
        k.unit = QStringLiteral("ft");
    return k;
}

namespace {

DistanceKey feetKeyOf(const QString& text) {
    thread_local QHash<QString, DistanceKey> memo;
    return remembered(memo, text, [](const QString& t) { return inFeet(t); });
}

const QString& feetKeyTextOf(const QString& text) {
    // Keeps the finished key text, since findProduction compares it for each record of a size.
    thread_local QHash<QString, QString> memo;
    return remembered(memo, text, [](const QString& t) { return inFeet(t).key(); });
}

QString shownUnit(const DistanceKey& k) {
    return k.unit;
}

QString distanceWritten(double number, const DistanceKey& k) {
    const QString unit = shownUnit(k);
    return unit.isEmpty() ? figures::generalNumber(number)
                          : figures::generalNumber(number) + QLatin1Char(' ') + unit;
}

// The records of the wanted size: as written (blanks, case and a full stop aside), else
// the stored class of the same range, else the stored class holding the diameter (its
// upper end counts only where no class starts there).
QList<const ProductionRecord*> ofSize(const QList<ProductionRecord>& records, const QString& size,
                                      QString* classUsed) {
    QList<const ProductionRecord*> out;
    const QString wanted = folded(size);
    for (const ProductionRecord& p : records)
        if (foldedOf(p.size) == wanted)
            out << &p;
    // A match as written leaves `classUsed` untouched, so productionNote mentions no size class.
    if (!out.isEmpty())
        return out;
    const std::optional<SizeParts> parts = sizeParts(size);
    if (!parts)
        return out;
    std::optional<SizeRange> chosen;
    // The first pass takes a class by its lower end, the second by its upper end. With 16-20 and
    // 20-24 stored, 20 goes to 20-24 in the first pass; 24 finds nothing there and reaches 20-24
    // in the second.
    for (int pass = 0; pass < 2 && !chosen; ++pass) {
        for (const ProductionRecord& p : records) {
            const std::optional<SizeRange>& r = rangeOf(p.size);
            if (!r)
                continue;
            const double d = parts->low;
            const bool match = parts->high ? r->low == parts->low && r->high == *parts->high
                               : pass == 0 ? r->low <= d && d < r->high
                                           : d == r->high;
            if (match) {
                // Where classes overlap, the first in record order wins.
                chosen = r;
                *classUsed = p.size;
                break;
            }
        }
        // A wanted range is compared the same way in both passes, so a second one could find
        // nothing new.
        if (parts->high)
            break;
    }
    if (!chosen)
        return out;
    // Collects by the numbers and not the text, so records written "20-24" and "20-24 in" count as
    // one class; `classUsed` keeps the spelling met first.
    for (const ProductionRecord& p : records) {
        const std::optional<SizeRange>& r = rangeOf(p.size);
        if (r && r->low == chosen->low && r->high == chosen->high)
            out << &p;
    }
    return out;
}

} // namespace

std::optional<SizeRange> sizeRange(const QString& text) {
    const std::optional<SizeParts> parts = sizeParts(text);
    // One diameter is no range, and neither is "24-20" or "20-20"; such stored sizes can be
    // matched only as written.
    if (!parts || !parts->high || !(*parts->high > parts->low))
        return std::nullopt;
    return SizeRange{parts->low, *parts->high};
}

bool sizeCanMatch(const QString& stored, const QString& wanted) {
    if (folded(stored) == folded(wanted))
        return true;
    const std::optional<SizeParts> parts = sizeParts(wanted);
    const std::optional<SizeRange> r = sizeRange(stored);
    if (!parts || !r)
        return false;
    // Wider than ofSize, because one stored size cannot show whether another class starts at its
    // upper end: for 20 both 16-20 and 20-24 pass here, while ofSize takes 20-24.
    return parts->high ? r->low == parts->low && r->high == *parts->high
                       : r->low <= parts->low && parts->low <= r->high;
}

std::optional<double> sizeDiameter(const QString& text) {
    const std::optional<SizeParts> parts = sizeParts(text);
    if (!parts || parts->high)
        return std::nullopt;
    return parts->low;
}

std::optional<Interpolated> interpolateProduction(const ProductionRecord& below,
                                                  double belowDistance,
                                                  const ProductionRecord& above,
                                                  double aboveDistance, double distance) {
    // Strict on both sides, which also keeps the divisor of `share` above 0; the negated form
    // turns away a NaN as well.
    if (!(belowDistance < distance && distance < aboveDistance))
        return std::nullopt;
    const double loadsBelow = figures::leadingNumber(below.loads);
    const double loadsAbove = figures::leadingNumber(above.loads);
    if (!(loadsBelow > 0.0) || !(loadsAbove > 0.0) || !std::isfinite(loadsBelow) ||
        !std::isfinite(loadsAbove))
        return std::nullopt;
    // Time per load is linear, not loads per day. With 10 loads at 400 and 5 at 600, a distance of
    // 500 has share 0.5, time 0.1 + 0.1 * 0.5 = 0.15 and so about 6.67 loads, not 7.5.
    const double share = (distance - belowDistance) / (aboveDistance - belowDistance);
    const double timeBelow = 1.0 / loadsBelow;
    const double time = timeBelow + (1.0 / loadsAbove - timeBelow) * share;
    const double loads = 1.0 / time;
    Interpolated out;
    out.loads = figures::generalNumber(loads);
    // Rounded from the text in `loads` and not from the raw result, so the shown figure follows
    // the one the net cost reads.
    out.shownLoads = figures::fixed1Text(figures::strictNumber(out.loads).value_or(loads));
    const double feetBelow = figures::leadingNumber(below.boardFeet);
    const double feetAbove = figures::leadingNumber(above.boardFeet);
    // Equal figures keep the stored text as it is, with no reformatting; 4000 and 5000 at share
    // 0.5 give 4500.
    out.boardFeet = feetBelow == feetAbove
                        ? below.boardFeet
                        : figures::generalNumber(feetBelow + (feetAbove - feetBelow) * share);
    return out;
}

namespace {

// The stored records of one size nearest below and above a distance in its unit, and
// the least and most of the size's stored distances in that unit.
struct Bracket {
    const ProductionRecord* below = nullptr;
    const ProductionRecord* above = nullptr;
    // `low` and `high` count only when `below` and `above` are set, `least` and `most` only when
    // `any` is.
    double low = 0.0, high = 0.0, least = 0.0, most = 0.0;
    bool any = false; // a stored distance in the unit
};

Bracket bracket(const QList<const ProductionRecord*>& sized, const DistanceKey& wanted) {
    Bracket b;
    for (const ProductionRecord* p : sized) {
        const DistanceKey k = feetKeyOf(p->distance);
        // Units are compared, not converted, so `wanted` must come from inFeet as the stored keys
        // do.
        if (!k.hasNumber || k.unit != wanted.unit)
            continue;
        b.least = b.any ? std::min(b.least, k.number) : k.number;
        b.most = b.any ? std::max(b.most, k.number) : k.number;
        b.any = true;
        // Strict comparisons keep the first record when two share a distance.
        if (k.number < wanted.number && (!b.below || k.number > b.low))
            b.below = p, b.low = k.number;
        if (k.number > wanted.number && (!b.above || k.number < b.high))
            b.above = p, b.high = k.number;
    }
    return b;
}

// Why a distance outside the stored ones has no production.
QString beyondNote(const Bracket& b, const DistanceKey& wanted, const QString& asked) {
    // One stored distance is written alone, as "450 ft"; several as a span with the unit once at
    // the end, as "300–600 ft".
    const QString stored = b.least == b.most ? distanceWritten(b.least, wanted)
                                             : figures::generalNumber(b.least) + QChar(0x2013) +
                                                   distanceWritten(b.most, wanted);
    return QStringLiteral("%1. %2 is beyond this system's stored %3")
        .arg(QString::fromLatin1(figures::netcost::NoProductionProblem), asked, stored);
}

// The production made between the two records around the distance asked for, or why
// none can be made.
void interpolateBetween(const Bracket& b, const DistanceKey& wanted, FoundProduction& out) {
    const QString asked = distanceWritten(wanted.number, wanted);
    // A missing side means there is nothing to interpolate from. The note quotes `least` and
    // `most`, so the caller must have checked `any`.
    if (!b.below || !b.above) {
        out.note = beyondNote(b, wanted, asked);
        return;
    }
    const std::optional<Interpolated> made =
        interpolateProduction(*b.below, b.low, *b.above, b.high, wanted.number);
    // The bracket already lies strictly around the distance, so only the loads can have failed,
    // and the note can name them.
    if (!made) {
        out.note = QStringLiteral("The production at %1 cannot be interpolated: the loads per "
                                  "day must be greater than 0")
                       .arg(asked);
        return;
    }
    out.found = true;
    out.interpolated = true;
    // The distance asked for, in its feet form; `below` and `above` keep the stored spelling.
    out.distance = asked;
    out.loads = made->loads;
    out.shownLoads = made->shownLoads;
    out.boardFeet = made->boardFeet;
    out.below = b.below->distance;
    out.above = b.above->distance;
}

} // namespace

FoundProduction findProduction(const QList<ProductionRecord>& records, const QString& distance,
                               const QString& size) {
    FoundProduction out;
    const QList<const ProductionRecord*> sized = ofSize(records, size, &out.sizeUsed);
    if (sized.isEmpty())
        return out;
    // Set before the distance is looked up, so a miss on distance still tells which size was
    // taken.
    out.size = sized.first()->size;
    const DistanceKey wanted = inFeet(distance);
    const QString wantedKey = wanted.key();
    for (const ProductionRecord* p : sized) {
        // A stored record goes before any interpolation, and comparing in feet lets "450" meet
        // "450 ft".
        if (feetKeyTextOf(p->distance) == wantedKey) {
            takeRecord(*p, out);
            return out;
        }
    }
    if (!wanted.hasNumber)
        return out;
    const Bracket b = bracket(sized, wanted);
    // With no stored distance in the wanted unit there is no span to quote, so the result stays
    // not found with an empty note.
    if (b.any)
        interpolateBetween(b, wanted, out);
    return out;
}

QString productionNote(const FoundProduction& found) {
    // Stays empty for a record matched as written, which gives an empty text.
    QStringList parts;
    if (found.interpolated)
        parts << QStringLiteral("Production interpolated between %1 and %2.")
                     .arg(found.below, found.above);
    if (!found.sizeUsed.isEmpty())
        parts << QStringLiteral("Size class %1.").arg(found.sizeUsed);
    return parts.join(QLatin1Char(' '));
}

} // namespace yb::comparecalc
