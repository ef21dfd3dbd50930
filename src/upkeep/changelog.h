#pragma once
// The record of every change Keldmoor makes to the master: one row a figure, with when,
// who, where and which command. Kept in the master's own ChangeLog table, which a
// master made before the table existed gets at its first logged save.

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace yb::upkeep {

struct ChangeEntry {
    QDateTime when; // UTC
    QString who;
    QString system;
    QString process;
    QString machine; // empty for a site cost figure
    QString field;   // the figure's caption
    QString oldText;
    QString newText;
    QString command;
    // What a price update did: its factors or index values and the systems it applied
    // to; empty for other commands and for records made before it was kept.
    QString detail = {};
};

namespace ChangeCommand {
inline const QString CostSheetSave = QStringLiteral("cost sheet save");
inline const QString PriceUpdate = QStringLiteral("price update");
inline const QString Undo = QStringLiteral("undo");
} // namespace ChangeCommand

// The operating system's name of the user running the program.
QString currentUserName();

// Creates the ChangeLog table where it is missing. False with the reason on failure.
bool ensureChangeLog(QSqlDatabase db, QString* error);

// Appends entries inside the caller's transaction (the table must exist).
bool appendChanges(QSqlDatabase db, const QList<ChangeEntry>& entries, QString* error);

struct ChangeFilter {
    QString machine;         // empty: every machine; otherwise the exact machine name
    QDate from;              // invalid: no lower bound
    QDate to;                // invalid: no upper bound, inclusive
    bool localDates = false; // the dates in local time, as the window shows times; else UTC
};

// The entries newest first. A master without the table has none.
bool readChanges(QSqlDatabase db, const ChangeFilter& filter, QList<ChangeEntry>* entries,
                 QString* error);

// The entries after row `afterId`, oldest first (to carry them over to another file).
bool readChangesAfter(QSqlDatabase db, qint64 afterId, QList<ChangeEntry>* entries, QString* error);

// An entry's texts in column order (when, who, system, process, machine, figure, old,
// new, command), the time written with `timeFormat` in UTC, the command with its detail
// after a ": " as the record keeps it.
QStringList entryTexts(const ChangeEntry& entry, const QString& timeFormat);

// An entry's texts as the change record window shows them (when, who, system, process,
// machine, figure, old, new, command, detail): the time in local time, the old and new
// figures in the display format of the figure they belong to.
QStringList entryDisplayTexts(const ChangeEntry& entry);

// The entries as CSV: a header line, then one line each, quoted where needed.
QString changesCsv(const QList<ChangeEntry>& entries);

} // namespace yb::upkeep
