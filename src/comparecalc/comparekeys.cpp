#include "comparecalc/comparekeys.h"

#include "figures/numbers.h"

#include <algorithm>
#include <cmath>

namespace yb::comparecalc {
namespace {

// The first text after all those that begin with `prefix` (ASCII, not empty).
QString after(const QString& prefix) {
    QString next = prefix;
    next.back() = QChar(char16_t(next.back().unicode() + 1));
    return next;
}

// Ascending, with ranges that overlap or touch made one.
QList<TextRange> merged(QList<TextRange> ranges) {
    std::sort(ranges.begin(), ranges.end(),
              [](const TextRange& a, const TextRange& b) { return a.low < b.low; });
    QList<TextRange> out;
    for (const TextRange& r : ranges) {
        if (!out.isEmpty() && (!out.back().high || r.low <= *out.back().high)) {
            TextRange& last = out.back();
            if (!r.high)
                last.high.reset();
            else if (last.high && *last.high < *r.high)
                last.high = r.high;
            continue;
        }
        out << r;
    }
    return out;
}

bool unchangedByFolding(QChar c) {
    const char16_t u = c.unicode();
    return u > 0x20 && u < 0x7f && !(u >= 'A' && u <= 'Z') && !(u >= 'a' && u <= 'z');
}

// Level by level: the texts that go on with the prefix's next character (tested first,
// as most texts are told apart there), or that have a blank, a control character or one
// beyond ASCII in its place.
void sizeLevel(const QString& column, const QString& prefix, qsizetype n, Condition* out) {
    const QString part = prefix.left(n);
    const QString next = prefix.left(n + 1);
    out->sql += QStringLiteral("(%1 >= ? AND %1 < ?").arg(column);
    out->values << next << after(next);
    if (n + 1 < prefix.size()) {
        out->sql += QStringLiteral(" AND (");
        sizeLevel(column, prefix, n + 1, out);
        out->sql += QLatin1Char(')');
    }
    out->sql += QStringLiteral(") OR (%1 >= ? AND %1 < ?)").arg(column);
    out->values << part + QLatin1Char('\t') << part + QLatin1Char('!');
    if (part.isEmpty()) {
        out->sql += QStringLiteral(" OR %1 >= ?").arg(column);
        out->values << QString(QChar(0x7f));
    } else {
        out->sql += QStringLiteral(" OR (%1 >= ? AND %1 < ?)").arg(column);
        out->values << part + QChar(0x7f) << after(part);
    }
}

} // namespace

QString folded(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (!c.isSpace())
            out += c;
    out = out.toCaseFolded();
    if (out.endsWith(QLatin1Char('.')))
        out.chop(1);
    return out;
}

QString DistanceKey::key() const {
    return hasNumber ? figures::generalNumber(number) + QLatin1Char('|') + unit
                     : QStringLiteral("#") + unit;
}

DistanceKey distanceKey(const QString& text) {
    DistanceKey k;
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    QString digits;
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128)
            digits += c;
        else if (c == QLatin1Char(',') && !digits.isEmpty() && !point && i + 1 < text.size() &&
                 text[i + 1].isDigit())
            continue;
        else if (c == QLatin1Char('.') && !point && i + 1 < text.size() && text[i + 1].isDigit())
            point = true, digits += c;
        else
            break;
    }
    if (digits.isEmpty()) {
        k.unit = folded(text);
        return k;
    }
    k.hasNumber = true;
    k.number = digits.toDouble();
    k.unit = folded(QStringView(text).mid(i));
    return k;
}

std::optional<QList<TextRange>> distanceRanges(const QString& wanted) {
    const DistanceKey k = distanceKey(wanted);
    // Keys compare numbers at 15 significant digits, so a stored number with the same
    // key lies within a few parts in 10^14 of the wanted one: below 10^12 its whole part
    // is one of at most two integers.
    if (!k.hasNumber || !(k.number < 1e12))
        return std::nullopt;
    QList<TextRange> ranges = {
        // ASCII blanks, a point or a zero first (and the few characters between them)
        {QStringLiteral("\t"), QStringLiteral("1")},
        {QString(QChar(0x7f)), std::nullopt}, // other blanks, beyond ASCII
    };
    const auto lowest = std::max<qint64>(1, qint64(std::floor(k.number * (1.0 - 1e-13))));
    const auto highest = qint64(std::floor(k.number * (1.0 + 1e-13)));
    for (qint64 whole = lowest; whole <= highest; ++whole) {
        // The whole part without separators, or up to its first separator.
        const QString digits = QString::number(whole);
        ranges.append({digits, after(digits)});
        for (qsizetype n = 1; n < digits.size(); ++n) {
            const QString part = digits.left(n);
            ranges.append({part + QLatin1Char(','), part + QLatin1Char('-')});
        }
    }
    return merged(ranges);
}

QString sizePrefix(const QString& foldedSize) {
    qsizetype n = 0;
    while (n < foldedSize.size() && n < MaxSizePrefix && unchangedByFolding(foldedSize[n]))
        ++n;
    return foldedSize.left(n);
}

Condition sizeCondition(const QString& column, const QString& prefix) {
    Condition out;
    if (prefix.isEmpty())
        out.sql = QStringLiteral("1");
    else
        sizeLevel(column, prefix, 0, &out);
    return out;
}

} // namespace yb::comparecalc
