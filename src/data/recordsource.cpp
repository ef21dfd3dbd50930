/*
 * Describes a selection as names plus values and turns it into SQL text with placeholders. The
 * factory functions fill the fields, sql builds the statement from the names alone, and values
 * supplies the texts to bind in the same order. Names cannot be bound, so each one used must pass
 * isPlainName before it is quoted into the text.
 */
#include "data/recordsource.h"

#include <QRegularExpression>

namespace yb::data {
namespace {

// Adds the quotes without escaping any inside the name, so it relies on the caller's isPlainName
// check. Folding turns Sites into "sites", since PostgreSQL takes quoted names with their exact
// case.
QString quotedName(const QString& name, bool folded) {
    return QLatin1Char('"') + (folded ? name.toLower() : name) + QLatin1Char('"');
}

} // namespace

bool isPlainName(const QString& name) {
    // The first character must be a letter or an underscore, so an empty name and one like 2nd are
    // refused.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch();
}

RecordSource RecordSource::stored(const QString& query) {
    RecordSource s;
    s.query_ = query;
    return s;
}

RecordSource RecordSource::where(const QString& query, QList<QPair<QString, QString>> equals) {
    RecordSource s;
    s.query_ = query;
    s.equals_ = std::move(equals);
    return s;
}

RecordSource RecordSource::distinct(const QString& query, const QString& column,
                                    QList<QPair<QString, QString>> equals, bool ascending) {
    RecordSource s;
    s.query_ = query;
    s.column_ = column;
    s.equals_ = std::move(equals);
    s.distinct_ = true;
    s.ascending_ = ascending;
    return s;
}

QString RecordSource::sql(bool folded) const {
    const auto quoted = [folded](const QString& name) { return quotedName(name, folded); };
    // The names are the program's own constants; one that is not plain is a programmer
    // error, and no SQL is made from it (the binding then reads nothing).
    bool plain = isPlainName(query_) && (!distinct_ || isPlainName(column_));
    for (const auto& e : equals_)
        plain = plain && isPlainName(e.first);
    // The assertion stops debug builds only; elsewhere the empty text returned below reports the
    // bad name.
    Q_ASSERT_X(plain, "RecordSource::sql", "a query, column or field name that is not plain");
    if (!plain)
        return {};
    QString text =
        distinct_
            ? QStringLiteral("SELECT DISTINCT %1 FROM %2").arg(quoted(column_), quoted(query_))
            : QStringLiteral("SELECT * FROM %1").arg(quoted(query_));
    // Conditions on Area and Kind give WHERE "Area" = ? AND "Kind" = ?; the order must stay that
    // of values().
    for (qsizetype i = 0; i < equals_.size(); ++i) {
        text += i == 0 ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ");
        text += quoted(equals_[i].first) + QStringLiteral(" = ?");
    }
    if (distinct_ && (ascending_ || folded))
        text += QStringLiteral(" ORDER BY ") + quoted(column_);
    return text;
}

QVariantList RecordSource::values() const {
    QVariantList list;
    for (const auto& e : equals_)
        list << e.second;
    return list;
}

} // namespace yb::data
