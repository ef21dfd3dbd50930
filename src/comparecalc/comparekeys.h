#pragma once
// How the comparison tells that two distance or size texts name the same thing, and
// which stored texts can match a wanted one, as ranges of texts in the order in which
// SQLite compares them (the bytes of their UTF-8 form).

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace yb::comparecalc {

// Blanks removed, letter case folded, one trailing full stop dropped.
QString folded(QStringView text);

struct DistanceKey {
    bool hasNumber = false;
    double number = 0.0;
    QString unit; // what follows the number, folded

    QString key() const;
};

// The leading number of a distance (thousands separators allowed, as in "1,500 ft")
// and the unit written after it.
DistanceKey distanceKey(const QString& text);

// Texts from `low` up to, not including, `high`; with no `high`, every text from `low`.
struct TextRange {
    QString low;
    std::optional<QString> high;
};

// Ranges that together hold every text whose distance key is that of `wanted` (and
// others): texts that begin with a blank, a control character or one beyond ASCII, with
// a zero or a point, or with the whole number before the point spelled with or without
// thousands separators. None when `wanted` has no leading number or one too large to
// bound this way; the ranges do not overlap and are in ascending order.
std::optional<QList<TextRange>> distanceRanges(const QString& wanted);

// The leading characters of a folded size that case folding and blanks cannot change
// (ASCII digits and punctuation, at most `MaxSizePrefix`). A stored size that matches
// either begins with them or has, after a part of them, a blank, a control character
// or one beyond ASCII.
inline constexpr int MaxSizePrefix = 8;
QString sizePrefix(const QString& foldedSize);

// A condition of SQL on a column, with one placeholder for each value.
struct Condition {
    QString sql;
    QStringList values;
};
// The texts of `column` that begin as sizePrefix says a matching size begins.
Condition sizeCondition(const QString& column, const QString& prefix);

} // namespace yb::comparecalc
