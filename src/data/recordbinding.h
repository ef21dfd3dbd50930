#pragma once
// A screen's connection to its records: a record source, a result set with a current
// record, and the widgets bound to named fields of that record.

#include "data/recordsource.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <functional>

class QSqlError;
class QSqlQuery;

namespace yb::data {

class Connection;

// One field a save changes: its stored text before and after, in the plain form.
struct FieldChange {
    QString field;
    QString oldText;
    QString newText;
};

// Runs inside a save's transaction, after the record is written; false (with the
// reason) undoes the save.
using SaveHook =
    std::function<bool(QSqlDatabase db, const QList<FieldChange>& changes, QString* error)>;

// A save that the database checks itself (a server master's row version): writes
// `values` (field, value) into the record `row` as it was read, running `inTransaction`
// inside the save's own transaction, and may update `row` with what the database
// changed (its new version). Conflict: someone else saved the record since it was read;
// `error` says who and when. Failed: nothing is stored and `error` says why.
enum class RowWrite { Stored, Conflict, Failed };
using RowWriter = std::function<RowWrite(
    QSqlDatabase db, QSqlRecord* row, const QList<QPair<QString, QVariant>>& values,
    const std::function<bool(QSqlDatabase db, QString* error)>& inTransaction, QString* error)>;

class RecordBinding : public QObject {
    Q_OBJECT
public:
    RecordBinding(Connection& connection, const QString& name, QObject* parent = nullptr);

    Connection& connection() const { return connection_; }
    void setRecordSource(const RecordSource& source) { source_ = source; }
    const RecordSource& recordSource() const { return source_; }

    // Runs the record source (opening the connection if needed) and stands on the
    // first row. False: the records cannot be read; the binding has no record and `error`
    // (empty on success) says why.
    bool refresh(QString* error = nullptr);
    // Moves to the next row; false when there was no current row to move from.
    bool moveNext();
    // Past the last row, or no rows at all.
    bool eof() const { return current_ >= rows_.size(); }
    bool hasRecord() const { return !eof(); }
    qsizetype rowCount() const { return rows_.size(); }

    // A field of the current record, as the bound widgets show it: numbers in the plain
    // form, texts as stored, empty without a current record.
    QString fieldText(const QString& field) const;
    QVariant fieldValue(const QString& field) const;
    // The values of one column over all rows (for data-bound lists).
    QStringList columnTexts(const QString& field) const;

    // Binds a control with a `text` property (a QLineEdit, a QLabel) to a field; it
    // shows the field from now on, and a save stores its text.
    void bind(QObject* control, const QString& field);
    void unbindAll();

    // Writes the bound controls' texts that differ from the current record as read into
    // it. Number fields take numbers only: a text that is not one refuses the whole save,
    // naming the control's field, and nothing is stored. The row is found by its hidden row
    // key. A figure to be written that someone else changed since it was read refuses the
    // save too (conflict() tells it): the binding then stands on the record as stored now
    // and the bound controls show it. False: nothing is stored and `error` (empty on
    // success) says why.
    bool save(QString* error = nullptr);
    bool conflict() const { return conflict_; }
    // Shows the current record, as read or last saved, in the bound widgets again.
    void revert();
    // Makes every save one immediate transaction that also runs `hook` (for a record
    // of the changes kept in the same database).
    void setSaveHook(SaveHook hook) { saveHook_ = std::move(hook); }
    // Makes every save go through `writer` instead of the file's own check of the
    // stored figures; a conflict it reports is handled as one found here.
    void setRowWriter(RowWriter writer) { rowWriter_ = std::move(writer); }

    // Closes the database connection (every binding on it loses its connection too).
    void close();

signals:
    void currentChanged();

private:
    struct Change;
    void showCurrent();
    // The steps of a save; each false one sets `error`.
    bool savable(QString* error);
    bool readChanges(const QSqlRecord& row, QList<Change>* changed, QString* error);
    bool store(const QList<Change>& changed, const QList<FieldChange>& changes, QSqlRecord* current,
               bool* readOnly, QString* error);
    bool failStore(QSqlQuery& control, const QSqlError& failure, bool* readOnly, QString* error);
    bool checkStored(QSqlDatabase db, QSqlQuery& control, const QList<Change>& changed,
                     QSqlRecord* current, bool* readOnly, QString* error);
    bool writeChanges(QSqlDatabase db, QSqlQuery& control, const QList<Change>& changed,
                      bool* readOnly, QString* error);
    bool writeRow(const QList<QPair<QString, QVariant>>& values, const QList<FieldChange>& changes,
                  QString* error);

    Connection& connection_;
    QString name_;
    RecordSource source_;
    QList<QSqlRecord> rows_;
    qsizetype current_ = 0;
    QList<QPair<QPointer<QObject>, QString>> bound_;
    SaveHook saveHook_;
    RowWriter rowWriter_;
    bool conflict_ = false;
};

// The text of a stored value: numbers in the plain form, texts as they are.
QString valueText(const QVariant& value);

} // namespace yb::data
