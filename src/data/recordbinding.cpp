#include "recordbinding.h"

#include "connection.h"
#include "numbers.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>

namespace yb {

namespace {
const QString RowKey = QStringLiteral("RowKey");

// Bound controls are reached through their `text` property, so this library needs no
// widgets; a control without one shows nothing and saves an empty text.
bool hasText(const QObject* control) {
    return control->metaObject()->indexOfProperty("text") >= 0;
}

void showText(QObject* control, const QString& text) {
    if (hasText(control))
        control->setProperty("text", text);
}

QString controlText(const QObject* control) {
    return control->property("text").toString();
}

bool isNumberType(const QVariant& v) {
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}
} // namespace

QString valueText(const QVariant& value) {
    if (value.isNull() || !value.isValid())
        return {};
    if (value.metaType().id() == QMetaType::Double || value.metaType().id() == QMetaType::Float)
        return generalNumber(value.toDouble());
    return value.toString();
}

RecordBinding::RecordBinding(Connection& connection, const QString& name, QObject* parent)
    : QObject(parent), connection_(connection), name_(name) {
    setObjectName(name);
}

bool RecordBinding::refresh() {
    rows_.clear();
    current_ = 0;
    lastError_.clear();
    bool ok = false;
    if (source_.isEmpty()) {
        ok = true;
    } else if (connection_.open(&lastError_)) {
        QSqlQuery query(connection_.database());
        query.setForwardOnly(true);
        const QString sql = source_.sql();
        if (sql.isEmpty()) {
            lastError_ = QStringLiteral("The records of %1 cannot be read.").arg(source_.query());
        } else if (!query.prepare(sql)) {
            lastError_ =
                QStringLiteral("The stored query %1 is missing or damaged in the database %2: %3")
                    .arg(source_.query(), connection_.path(), query.lastError().databaseText());
        } else {
            const QVariantList values = source_.values();
            for (qsizetype i = 0; i < values.size(); ++i)
                query.bindValue(int(i), values[i]);
            if (query.exec()) {
                while (query.next())
                    rows_.append(query.record());
                ok = true;
            } else {
                lastError_ =
                    QStringLiteral("Reading %1 from the database %2 failed: %3")
                        .arg(source_.query(), connection_.path(), query.lastError().databaseText());
                rows_.clear();
            }
        }
    }
    showCurrent();
    return ok;
}

bool RecordBinding::moveNext() {
    if (eof())
        return false;
    ++current_;
    showCurrent();
    return true;
}

QVariant RecordBinding::fieldValue(const QString& field) const {
    if (eof())
        return {};
    return rows_[current_].value(field);
}

QString RecordBinding::fieldText(const QString& field) const {
    return valueText(fieldValue(field));
}

QStringList RecordBinding::columnTexts(const QString& field) const {
    QStringList list;
    list.reserve(rows_.size());
    for (const QSqlRecord& r : rows_)
        list << valueText(r.value(field));
    return list;
}

void RecordBinding::bind(QObject* control, const QString& field) {
    bound_.append({control, field});
    showText(control, fieldText(field));
}

void RecordBinding::unbindAll() {
    bound_.clear();
}

void RecordBinding::showCurrent() {
    for (const auto& [control, field] : bound_) {
        if (!control)
            continue;
        showText(control, fieldText(field));
    }
    emit currentChanged();
}

bool RecordBinding::save() {
    lastError_.clear();
    if (eof()) {
        lastError_ = QStringLiteral("There is no record to save.");
        return false;
    }
    QSqlRecord& row = rows_[current_];
    if (row.indexOf(RowKey) < 0) {
        lastError_ = QStringLiteral("The records of %1 cannot be saved.").arg(source_.query());
        return false;
    }
    QStringList assignments;
    QVariantList values;
    for (const auto& [control, field] : bound_) {
        if (!control || !isPlainName(field))
            continue;
        const QString text = controlText(control);
        QVariant value = text;
        if (isNumberType(row.value(field)) || row.value(field).isNull()) {
            std::optional<double> number = strictNumber(text);
            if (!number) {
                const QString name = control->property("accessibleName").toString();
                lastError_ = QStringLiteral("The field %1 holds \"%2\", which is not a number.")
                                 .arg(name.isEmpty() ? field : name, text);
                return false;
            }
            value = *number;
        }
        assignments << QStringLiteral("\"%1\" = ?").arg(field);
        values << value;
    }
    if (assignments.isEmpty())
        return true;
    QList<FieldChange> changes;
    if (saveHook_) {
        qsizetype k = 0;
        for (const auto& [control, field] : bound_) {
            if (!control || !isPlainName(field))
                continue;
            const QString before = valueText(row.value(field));
            const QString after = valueText(values[k++]);
            if (before != after)
                changes.append({field, before, after});
        }
    }
    const QString sql = QStringLiteral("UPDATE \"%1\" SET %2 WHERE \"RowKey\" = ?")
                            .arg(source_.query(), assignments.join(QStringLiteral(", ")));
    // One attempt; true when the record is stored. `readOnly` tells a connection that
    // was opened while the file was write-protected.
    auto store = [&](bool* readOnly) {
        if (!connection_.open(&lastError_))
            return false;
        QSqlQuery query(connection_.database());
        if (!isPlainName(source_.query()) || !query.prepare(sql)) {
            lastError_ = QStringLiteral("The record cannot be saved in the database %1: %2")
                             .arg(connection_.path(), query.lastError().databaseText());
            return false;
        }
        for (qsizetype i = 0; i < values.size(); ++i)
            query.bindValue(int(i), values[i]);
        query.bindValue(int(values.size()), row.value(RowKey));
        QSqlQuery control(connection_.database());
        if (saveHook_ && !control.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
            *readOnly = control.lastError().nativeErrorCode() == QLatin1String("8");
            lastError_ = QStringLiteral("The record could not be saved in the database %1: %2")
                             .arg(connection_.path(), control.lastError().databaseText());
            return false;
        }
        QString hookError;
        const bool stored = query.exec();
        if (saveHook_ && (!stored || !saveHook_(connection_.database(), changes, &hookError) ||
                          !control.exec(QStringLiteral("COMMIT")))) {
            if (stored && hookError.isEmpty())
                hookError = control.lastError().databaseText();
            query.finish();
            control.exec(QStringLiteral("ROLLBACK"));
            if (stored) {
                *readOnly = false;
                lastError_ = QStringLiteral("The record could not be saved in the database %1: %2")
                                 .arg(connection_.path(), hookError);
                return false;
            }
        }
        if (!stored) {
            // SQLite's result code 8: the connection may not write.
            *readOnly = query.lastError().nativeErrorCode() == QLatin1String("8");
            lastError_ = QStringLiteral("The record could not be saved in the database %1: %2")
                             .arg(connection_.path(), query.lastError().databaseText());
            return false;
        }
        return true;
    };
    bool readOnly = false;
    if (!store(&readOnly)) {
        // Such a connection stays read-only; once the file may be written again, a new
        // connection stores the record (the bindings keep their rows meanwhile).
        if (!readOnly)
            return false;
        connection_.close();
        if (!store(&readOnly))
            return false;
    }
    qsizetype i = 0;
    for (const auto& [control, field] : bound_) {
        if (!control || !isPlainName(field))
            continue;
        row.setValue(field, values[i++]);
    }
    return true;
}

void RecordBinding::close() {
    connection_.close();
}

} // namespace yb
