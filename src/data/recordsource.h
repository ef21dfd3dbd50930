#pragma once
// What a binding reads: a stored query by name, or a selection over one. Built only
// from fixed names and bound values; a chosen value never becomes part of the SQL.

#include <QList>
#include <QPair>
#include <QString>
#include <QVariantList>

namespace yb::data {

class RecordSource {
public:
    RecordSource() = default;
    // Every field of the stored query.
    static RecordSource stored(const QString& query);
    // Every field of the rows whose columns equal the values.
    static RecordSource where(const QString& query, QList<QPair<QString, QString>> equals);
    // The distinct values of one column, optionally in ascending order.
    static RecordSource distinct(const QString& query, const QString& column,
                                 QList<QPair<QString, QString>> equals = {},
                                 bool ascending = false);

    bool isEmpty() const { return query_.isEmpty(); }
    const QString& query() const { return query_; }
    // The SQL text with one placeholder per condition, and the values to bind. Empty
    // when a name is not plain. `folded`: for a PostgreSQL server, whose names were made
    // without quotes and are therefore in lower case; the distinct values then come in
    // ascending order, as the server has no order of its own for them.
    QString sql(bool folded = false) const;
    QVariantList values() const;

private:
    QString query_;
    QString column_;
    QList<QPair<QString, QString>> equals_;
    bool distinct_ = false;
    bool ascending_ = false;
};

// Fixed names may hold letters, digits and underscores only.
bool isPlainName(const QString& name);

} // namespace yb::data
