/*
 * Reads the rows of a record source into memory, shows one row in the bound controls, and writes
 * edited texts back to the database. refresh fills rows_, and moving, field reads and revert then
 * work from those copies without a query. save compares the control texts with the row as it was
 * read and passes the differences either to store, which checks and updates in one SQLite
 * transaction, or to writeRow, when a row writer is set. The row in memory takes new values only
 * after the write succeeds or when a conflict brings in the stored record, so it stays the base
 * for the next comparison.
 */
#include "data/recordbinding.h"

#include "data/connection.h"
#include "figures/numbers.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>

namespace yb::data {

namespace {
// The SQL in checkStored and writeChanges spells this name out again, so a change here has to be
// made there too.
const QString RowKey = QStringLiteral("RowKey");

// Bound controls are reached through their `text` property, so this library needs no
// widgets; a control without one shows nothing and saves an empty text.
bool hasText(const QObject* control) {
    return control->metaObject()->indexOfProperty("text") >= 0;
}

void showText(QObject* control, const QString& text) {
    // setProperty with an undeclared name would add a dynamic property to the control, and
    // controlText would then read that back as if the user had entered it.
    if (hasText(control))
        control->setProperty("text", text);
}

QString controlText(const QObject* control) {
    return control->property("text").toString();
}

// Judges the type of the value, not its content: a text "12" is no number here.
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
    // Only floating-point values need the plain number form; integers and texts already come out
    // right from toString.
    if (value.metaType().id() == QMetaType::Double || value.metaType().id() == QMetaType::Float)
        return figures::generalNumber(value.toDouble());
    return value.toString();
}

// The connection is held by reference and not owned, so it must outlive the binding.
RecordBinding::RecordBinding(Connection& connection, const QString& name, QObject* parent)
    : QObject(parent), connection_(connection), name_(name) {
    setObjectName(name);
}

bool RecordBinding::refresh(QString* error) {
    QString ignored;
    if (!error)
        error = &ignored;
    error->clear();
    // The old rows go before anything can fail, so a failed refresh leaves no record instead of an
    // outdated one.
    rows_.clear();
    current_ = 0;
    bool ok = false;
    // A binding without a source succeeds with no rows and does not open the connection.
    if (source_.isEmpty()) {
        ok = true;
    } else if (connection_.open(error)) {
        QSqlQuery query(connection_.database());
        // Each row is copied into rows_ as it is fetched, so the query never has to step back and
        // the driver need not cache the result.
        query.setForwardOnly(true);
        const QString sql = source_.sql(connection_.isShared());
        if (sql.isEmpty()) {
            *error = QStringLiteral("The records of %1 cannot be read.").arg(source_.query());
        } else if (!query.prepare(sql)) {
            *error =
                QStringLiteral("The stored query %1 is missing or damaged in the database %2: %3")
                    .arg(source_.query(), connection_.path(), query.lastError().databaseText());
        } else {
            const QVariantList values = source_.values();
            // Values are bound by position, which works because RecordSource writes its
            // placeholders and lists its values in the same order.
            for (qsizetype i = 0; i < values.size(); ++i)
                query.bindValue(int(i), values[i]);
            if (query.exec()) {
                while (query.next())
                    rows_.append(query.record());
                ok = true;
            } else {
                *error =
                    QStringLiteral("Reading %1 from the database %2 failed: %3")
                        .arg(source_.query(), connection_.path(), query.lastError().databaseText());
                rows_.clear();
            }
        }
    }
    // Runs after a failure as well: with no rows left, the bound controls are emptied instead of
    // keeping the previous record.
    showCurrent();
    return ok;
}

// True means that there was a row to leave, not that there is one now. With two rows the first
// call stands on the second, the next call also returns true but ends past the last row with empty
// controls, and the third returns false.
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
    // A field name the record does not have gives an invalid value, which valueText turns into an
    // empty text.
    return rows_[current_].value(field);
}

QString RecordBinding::fieldText(const QString& field) const {
    return valueText(fieldValue(field));
}

// Independent of the current row: the list has one entry per row in row order, with repeated and
// empty values kept.
QStringList RecordBinding::columnTexts(const QString& field) const {
    QStringList list;
    list.reserve(rows_.size());
    for (const QSqlRecord& r : rows_)
        list << valueText(r.value(field));
    return list;
}

void RecordBinding::bind(QObject* control, const QString& field) {
    // The control is held by a QPointer, so one that is deleted later becomes null and is skipped;
    // it need not be unbound first.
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
    // Emitted after the controls are filled, so a slot finds them up to date. It also fires when
    // the same row is merely shown again, as by revert.
    emit currentChanged();
}

namespace {
// Whether two stored values are the same figure: numbers by value, anything else by text.
bool sameValue(const QVariant& a, const QVariant& b) {
    // Null equals only null. Compared by text, a null and an empty string would look the same and
    // the change from one to the other would be missed.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    // An integer 5 as read and a 5.0 parsed from a control count as equal, so an untouched figure
    // is not taken for a change.
    if (isNumberType(a) && isNumberType(b))
        return a.toDouble() == b.toDouble();
    return valueText(a) == valueText(b);
}
} // namespace

void RecordBinding::revert() {
    showCurrent();
}

// One figure a save writes: its field, its name as the messages give it, the value.
struct RecordBinding::Change {
    QString field;
    QString name;
    QVariant value;
};

bool RecordBinding::save(QString* error) {
    QString ignored;
    if (!error)
        error = &ignored;
    error->clear();
    conflict_ = false;
    if (!savable(error))
        return false;
    // A reference into rows_, so assigning to it below changes the binding's own record.
    QSqlRecord& row = rows_[current_];
    QList<Change> changed;
    if (!readChanges(row, &changed, error))
        return false;
    // Nothing differs, so the save succeeds without opening the database, and neither the save
    // hook nor the row writer runs.
    if (changed.isEmpty())
        return true;
    // The old texts are taken here, while the row still holds the values as read; the hook
    // receives them together with the new ones.
    QList<FieldChange> changes;
    for (const Change& c : changed)
        changes.append({c.field, valueText(row.value(c.field)), valueText(c.value)});
    if (rowWriter_) {
        QList<QPair<QString, QVariant>> values;
        for (const Change& c : changed)
            values.append({c.field, c.value});
        return writeRow(values, changes, error);
    }
    QSqlRecord current; // the record as stored now, when someone else changed it
    bool readOnly = false;
    bool stored = store(changed, changes, &current, &readOnly, error);
    // The second attempt happens only for SQLite's read-only result, and only once; store opens
    // the connection again itself. If it fails too, its error is the one reported.
    if (!stored && readOnly) {
        // Such a connection stays read-only; once the file may be written again, a new
        // connection stores the record (the bindings keep their rows meanwhile).
        connection_.close();
        stored = store(changed, changes, &current, &readOnly, error);
    }
    if (!stored) {
        // Only a conflict replaces the row and the shown texts. After any other failure the user's
        // entries stay in the controls and can be saved again.
        if (conflict_) {
            row = current;
            showCurrent();
        }
        return false;
    }
    // Done only once the commit has succeeded, so the next save compares with what is now stored.
    // The controls are left as they are and currentChanged is not emitted.
    for (const Change& c : changed)
        row.setValue(c.field, c.value);
    return true;
}

bool RecordBinding::savable(QString* error) {
    if (eof()) {
        *error = QStringLiteral("There is no record to save.");
        return false;
    }
    // QSqlRecord ignores case in field names, so a key column that a server returns in lower case
    // is found as well.
    if (rows_[current_].indexOf(RowKey) < 0) {
        *error = QStringLiteral("The records of %1 in the database %2 cannot be saved: the "
                                "stored query has no %3 column, by which the record to "
                                "change is found.")
                     .arg(source_.query(), connection_.path(), RowKey);
        return false;
    }
    return true;
}

// Only the figures that differ from the record as it was read are written, so a figure
// someone else changed meanwhile is not overwritten by one the sheet left alone.
bool RecordBinding::readChanges(const QSqlRecord& row, QList<Change>* changed, QString* error) {
    for (const auto& [control, field] : bound_) {
        // Deleted controls are skipped. A field whose name is not plain is shown but never saved,
        // because writeChanges puts field names directly into its SQL.
        if (!control || !isPlainName(field))
            continue;
        const QString text = controlText(control);
        const QString accessible = control->property("accessibleName").toString();
        const QString name = accessible.isEmpty() ? field : accessible;
        QVariant value = text;
        // A field that is null takes numbers only, like one that holds a number.
        if (isNumberType(row.value(field)) || row.value(field).isNull()) {
            std::optional<double> number = figures::strictNumber(text);
            if (!number) {
                *error = QStringLiteral("The field %1 holds \"%2\", which is not a number.")
                             .arg(name, text);
                return false;
            }
            value = *number;
        }
        // The comparison uses the parsed value, so a number merely written in another way is not a
        // change.
        if (!sameValue(row.value(field), value))
            changed->append({field, name, value});
    }
    return true;
}

// One attempt, in one immediate transaction: no other save can come between the check of
// the stored figures and the write. `readOnly` tells a connection that was opened while
// the file was write-protected.
bool RecordBinding::store(const QList<Change>& changed, const QList<FieldChange>& changes,
                          QSqlRecord* current, bool* readOnly, QString* error) {
    *readOnly = false;
    if (!connection_.open(error))
        return false;
    QSqlDatabase db = connection_.database();
    QSqlQuery control(db);
    // The name becomes part of the SQL text in the two steps below, so it is checked before the
    // transaction begins.
    if (!isPlainName(source_.query())) {
        *error = QStringLiteral("The record cannot be saved in the database %1.")
                     .arg(connection_.path());
        return false;
    }
    // IMMEDIATE takes SQLite's write lock at once. With a plain BEGIN another connection could
    // still write between checkStored's SELECT and the UPDATE.
    if (!control.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return failStore(control, control.lastError(), readOnly, error);
    if (!checkStored(db, control, changed, current, readOnly, error))
        return false;
    if (!writeChanges(db, control, changed, readOnly, error))
        return false;
    QString hookError;
    // The hook gets the same connection before the commit, so what it writes is stored or undone
    // together with the record.
    if (saveHook_ && !saveHook_(db, changes, &hookError)) {
        control.exec(QStringLiteral("ROLLBACK"));
        *error = QStringLiteral("The record could not be saved in the database %1: %2")
                     .arg(connection_.path(), hookError);
        return false;
    }
    if (!control.exec(QStringLiteral("COMMIT")))
        return failStore(control, control.lastError(), readOnly, error);
    return true;
}

// Ends a failed step: it reports the error, rolls back and returns false, so that callers can
// return its result directly. If BEGIN itself failed there is nothing to roll back, and the result
// of the ROLLBACK is ignored.
bool RecordBinding::failStore(QSqlQuery& control, const QSqlError& failure, bool* readOnly,
                              QString* error) {
    // SQLite's result code 8: the connection may not write.
    *readOnly = failure.nativeErrorCode() == QLatin1String("8");
    *error = QStringLiteral("The record could not be saved in the database %1: %2")
                 .arg(connection_.path(), failure.databaseText());
    control.exec(QStringLiteral("ROLLBACK"));
    return false;
}

// Whether the stored record still holds what the sheet read, or what this save writes;
// a figure someone else stored in between is a clash, and the record as stored now is
// kept in `current` for the sheet to show.
bool RecordBinding::checkStored(QSqlDatabase db, QSqlQuery& control, const QList<Change>& changed,
                                QSqlRecord* current, bool* readOnly, QString* error) {
    const QSqlRecord& row = rows_[current_];
    QSqlQuery check(db);
    check.setForwardOnly(true);
    if (!check.prepare(
            QStringLiteral("SELECT * FROM \"%1\" WHERE \"RowKey\" = ?").arg(source_.query())))
        return failStore(control, check.lastError(), readOnly, error);
    check.bindValue(0, row.value(RowKey));
    if (!check.exec())
        return failStore(control, check.lastError(), readOnly, error);
    if (!check.next()) {
        check.finish();
        control.exec(QStringLiteral("ROLLBACK"));
        *error = QStringLiteral("The record is no longer in the database %1: someone "
                                "else removed it since this sheet showed it.")
                     .arg(connection_.path());
        return false;
    }
    // The record is copied before finish, after which the query no longer stands on a row.
    // Finishing it also ends the read before the rollback or the update runs on this connection.
    const QSqlRecord now = check.record();
    check.finish();
    QStringList clashes;
    // Say the sheet read 10 and saves 15. If 10 or 15 is stored now, the save goes on; if 12 is
    // stored, it is a clash. Columns the save does not write are not compared.
    for (const Change& c : changed) {
        // Lost would be a figure someone else stored in between; one that already holds
        // what this save writes loses nothing.
        if (!sameValue(now.value(c.field), row.value(c.field)) &&
            !sameValue(now.value(c.field), c.value))
            clashes << QStringLiteral("\"%1\" (%2 then, %3 now; %4 on this sheet)")
                           .arg(c.name, valueText(row.value(c.field)),
                                valueText(now.value(c.field)), valueText(c.value));
    }
    if (clashes.isEmpty())
        return true;
    // Rolling back releases the write lock; nothing has been written at this point.
    control.exec(QStringLiteral("ROLLBACK"));
    conflict_ = true;
    *current = now;
    const QString again =
        QStringLiteral("The sheet now shows the record as it is stored; enter your changes again.");
    *error = clashes.size() == 1 ? QStringLiteral("This figure was changed by someone else since "
                                                  "this sheet showed it: %1. %2")
                                       .arg(clashes.first(), again)
                                 : QStringLiteral("These figures were changed by someone else "
                                                  "since this sheet showed them: %1. %2")
                                       .arg(clashes.join(QStringLiteral(", ")), again);
    return false;
}

bool RecordBinding::writeChanges(QSqlDatabase db, QSqlQuery& control, const QList<Change>& changed,
                                 bool* readOnly, QString* error) {
    // Two changes A and B give SET "A" = ?, "B" = ? WHERE "RowKey" = ?, with the values at
    // positions 0 and 1 and the key at position 2, which is changed.size().
    QStringList assignments;
    for (const Change& c : changed)
        assignments << QStringLiteral("\"%1\" = ?").arg(c.field);
    QSqlQuery query(db);
    if (!query.prepare(QStringLiteral("UPDATE \"%1\" SET %2 WHERE \"RowKey\" = ?")
                           .arg(source_.query(), assignments.join(QStringLiteral(", ")))))
        return failStore(control, query.lastError(), readOnly, error);
    for (qsizetype i = 0; i < changed.size(); ++i)
        query.bindValue(int(i), changed[i].value);
    query.bindValue(int(changed.size()), rows_[current_].value(RowKey));
    if (!query.exec())
        return failStore(control, query.lastError(), readOnly, error);
    return true;
}

bool RecordBinding::writeRow(const QList<QPair<QString, QVariant>>& values,
                             const QList<FieldChange>& changes, QString* error) {
    if (!connection_.open(error))
        return false;
    QSqlDatabase db = connection_.database();
    // The writer works on a copy, so a failed or conflicting write leaves the row in rows_ as it
    // was read.
    QSqlRecord written = rows_[current_];
    QString message;
    // Without a hook this reports success, so the writer can call it in either case.
    const auto inTransaction = [&](QSqlDatabase tx, QString* hookError) {
        return !saveHook_ || saveHook_(tx, changes, hookError);
    };
    switch (rowWriter_(db, &written, values, inTransaction, &message)) {
    case RowWrite::Stored:
        // The saved values are added to the copy, which also keeps whatever the writer itself
        // changed in it, such as a new row version.
        for (const auto& [field, value] : values)
            written.setValue(field, value);
        rows_[current_] = written;
        return true;
    case RowWrite::Failed:
        *error = QStringLiteral("The record could not be saved on %1: %2")
                     .arg(connection_.path(), message);
        return false;
    case RowWrite::Conflict:
        break;
    }
    // The record as stored now replaces the one read, so that the sheet shows it and
    // the next save starts from it.
    QSqlQuery now(db);
    now.setForwardOnly(true);
    // On a shared connection the table and key names are lower-cased, matching the folded names
    // with which refresh read the rows.
    if (isPlainName(source_.query()) &&
        now.prepare(QStringLiteral("SELECT * FROM \"%1\" WHERE \"%2\" = ?")
                        .arg(connection_.isShared() ? source_.query().toLower() : source_.query(),
                             connection_.isShared() ? RowKey.toLower() : RowKey))) {
        now.bindValue(0, rows_[current_].value(RowKey));
        if (now.exec() && now.next()) {
            rows_[current_] = now.record();
            now.finish();
            // Set only when the stored record could be read again. Otherwise conflict() stays
            // false and the binding keeps the row as it was read.
            conflict_ = true;
            showCurrent();
            *error = message + QStringLiteral(". The sheet now shows the record as it is "
                                              "stored; enter your changes again.");
            return false;
        }
    }
    *error =
        message + QStringLiteral(". The record as stored now cannot be read: %1")
                      .arg(now.lastError().isValid() ? now.lastError().databaseText()
                                                     : QStringLiteral("it is no longer there."));
    return false;
}

// The rows already read stay in memory and on show; a later refresh, or a save with changes, opens
// the connection again.
void RecordBinding::close() {
    connection_.close();
}

} // namespace yb::data
