/*
 * Writes change entries as rows of the ChangeLog table and turns the rows back into entries,
 * display texts or CSV lines. appendChanges needs the table to exist, so ensureChangeLog has to
 * come first; the two readers instead take a missing table as an empty record. Both readers go
 * through SelectColumns and entryAt, whose column order must stay the same. A command and its
 * detail share one column: storedCommand joins them and entryAt splits them again. Times are
 * stored as UTC texts, on which the date filter and the newest-first order depend.
 */
#include "upkeep/changelog.h"

#include "figures/fieldtable.h"
#include "figures/numbers.h"

#include "data/writecheck.h"
#include "figures/csvcell.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <pwd.h>
#include <unistd.h>

namespace yb::upkeep {
namespace {

// Inserts leave ChangeId out: SQLite fills an INTEGER PRIMARY KEY itself, and readChangesAfter
// relies on it for the order of the rows. IF NOT EXISTS lets the statement run again on a master
// that already has the table.
const QString CreateTable = QStringLiteral("CREATE TABLE IF NOT EXISTS ChangeLog ("
                                           " ChangeId INTEGER PRIMARY KEY,"
                                           " ChangedAt TEXT NOT NULL,"
                                           " ChangedBy TEXT NOT NULL,"
                                           " Name TEXT NOT NULL,"
                                           " Description TEXT NOT NULL,"
                                           " MachName TEXT NOT NULL,"
                                           " Field TEXT NOT NULL,"
                                           " OldText TEXT NOT NULL,"
                                           " NewText TEXT NOT NULL,"
                                           " Command TEXT NOT NULL)");

// Fixed width with the largest unit first, so comparing texts compares times. The quoted Z is only
// a literal to Qt: a time must be converted to UTC before it is written with this format, and
// marked as UTC after it is read.
const QString TimeFormat = QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'Z'");

// A null text would be stored as NULL; the columns hold texts, empty ones included.
QString notNull(const QString& text) {
    return text.isNull() ? QStringLiteral("") : text;
}

// The command column keeps a command's detail after a ": ", so that a record written
// before details were kept reads as it did, and a program that knows no details shows
// the whole text as the command.
const QString DetailSeparator = QStringLiteral(": ");

// Command "price update" with detail "x" is stored as "price update: x"; without a detail no
// separator is added, so the text reads back as the bare command.
QString storedCommand(const ChangeEntry& e) {
    return e.detail.isEmpty() ? e.command : e.command + DetailSeparator + e.detail;
}

// Looks in the catalogue rather than trying a select. On PostgreSQL to_regclass gives null for an
// unknown name, whereas a failed select would also abort a transaction the caller has open.
bool hasTable(QSqlDatabase db) {
    QSqlQuery q(db);
    // A server master (PostgreSQL) has its own catalogue; its schema makes the table.
    if (db.driverName() == QLatin1String("QPSQL"))
        return q.exec(QStringLiteral("SELECT to_regclass('changelog') IS NOT NULL")) && q.next() &&
               q.value(0).toBool();
    return q.exec(QStringLiteral(
               "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'ChangeLog'")) &&
           q.next();
}

} // namespace

// Takes the account of the effective user id first, then the USER variable, and last the bare
// number, as in "uid 1000", so that an entry still names someone when the account has no name.
QString currentUserName() {
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name && *pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    const QByteArray user = qgetenv("USER");
    return user.isEmpty() ? QStringLiteral("uid %1").arg(geteuid()) : QString::fromLocal8Bit(user);
}

bool ensureChangeLog(QSqlDatabase db, QString* error) {
    // Keldmoor's role on a server may not make tables: the server's schema has it.
    if (db.driverName() == QLatin1String("QPSQL")) {
        if (hasTable(db))
            return true;
        if (error)
            *error = QStringLiteral("the master server has no ChangeLog table; load "
                                    "database/schema-postgres.sql of this version");
        return false;
    }
    QSqlQuery q(db);
    // The index serves the time range and the time order of readChanges. Both statements can be
    // repeated, so calling this before every save is harmless.
    if (q.exec(CreateTable) &&
        q.exec(
            QStringLiteral("CREATE INDEX IF NOT EXISTS ChangeLogByTime ON ChangeLog (ChangedAt)")))
        return true;
    if (error)
        *error = data::sqlFailureText(q.lastError());
    return false;
}

bool appendChanges(QSqlDatabase db, const QList<ChangeEntry>& entries, QString* error) {
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "INSERT INTO ChangeLog (ChangedAt, ChangedBy, Name, Description, MachName, Field,"
        " OldText, NewText, Command) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // The statement is prepared once and run for each entry. Values are bound by position, so
    // their order must follow the column list above; after each exec the binding starts again at
    // the first placeholder.
    for (const ChangeEntry& e : entries) {
        q.addBindValue(e.when.toUTC().toString(TimeFormat));
        q.addBindValue(notNull(e.who));
        q.addBindValue(notNull(e.system));
        q.addBindValue(notNull(e.process));
        q.addBindValue(notNull(e.machine));
        q.addBindValue(notNull(e.field));
        q.addBindValue(notNull(e.oldText));
        q.addBindValue(notNull(e.newText));
        q.addBindValue(notNull(storedCommand(e)));
        if (!q.exec()) {
            if (error)
                *error = data::sqlFailureText(q.lastError());
            // Rows inserted before the failing one stay in the open transaction, so the caller has
            // to roll back to get all or nothing.
            return false;
        }
    }
    return true;
}

namespace {

ChangeEntry entryAt(const QSqlQuery& q) {
    ChangeEntry e;
    e.when = QDateTime::fromString(q.value(0).toString(), TimeFormat);
    // Parsing yields a local time because the Z was matched as a literal. This relabels the same
    // clock reading as UTC without shifting it; converting instead would move it by the local
    // offset.
    e.when.setTimeSpec(Qt::UTC);
    e.who = q.value(1).toString();
    e.system = q.value(2).toString();
    e.process = q.value(3).toString();
    e.machine = q.value(4).toString();
    e.field = q.value(5).toString();
    e.oldText = q.value(6).toString();
    e.newText = q.value(7).toString();
    e.command = q.value(8).toString();
    // Splits at the first separator, so a detail may itself contain ": " but a command may not. A
    // text that starts with the separator is kept whole as the command.
    if (const qsizetype at = e.command.indexOf(DetailSeparator); at > 0) {
        e.detail = e.command.mid(at + DetailSeparator.size());
        e.command.truncate(at);
    }
    return e;
}

const QString SelectColumns = QStringLiteral(
    "SELECT ChangedAt, ChangedBy, Name, Description, MachName, Field, OldText, NewText,"
    " Command FROM ChangeLog");

} // namespace

bool readChanges(QSqlDatabase db, const ChangeFilter& filter, QList<ChangeEntry>* entries,
                 QString* error) {
    entries->clear();
    if (!hasTable(db))
        return true;
    // The always-true condition lets each filter be added with AND. Values are collected in the
    // order of their placeholders, since they are bound by position below.
    QString sql = SelectColumns + QStringLiteral(" WHERE 1 = 1");
    QVariantList values;
    if (!filter.machine.isEmpty()) {
        sql += QStringLiteral(" AND MachName = ?");
        values << filter.machine;
    }
    // The stored times are ISO 8601 texts in UTC, so text order is time order.
    auto start = [&filter](QDate day) {
        // With local dates at UTC+2, 2026-03-31 becomes "2026-03-30T22:00:00.000Z". A UTC date
        // stays "2026-03-31", which sorts before every time on that day because it is their
        // prefix.
        return filter.localDates ? QDateTime(day, QTime(0, 0)).toUTC().toString(TimeFormat)
                                 : day.toString(Qt::ISODate);
    };
    if (filter.from.isValid()) {
        sql += QStringLiteral(" AND ChangedAt >= ?");
        values << start(filter.from);
    }
    if (filter.to.isValid()) {
        // The upper day is included by stopping before the next one: for 2026-03-31 the bound is
        // "2026-04-01", so a change at 23:59:59.999 still counts.
        sql += QStringLiteral(" AND ChangedAt < ?");
        values << start(filter.to.addDays(1));
    }
    // Entries saved together can carry the same time; ChangeId then puts the later row first.
    sql += QStringLiteral(" ORDER BY ChangedAt DESC, ChangeId DESC");
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        if (error)
            *error = data::sqlFailureText(q.lastError());
        return false;
    }
    while (q.next())
        entries->append(entryAt(q));
    return true;
}

bool readChangesAfter(QSqlDatabase db, qint64 afterId, QList<ChangeEntry>* entries,
                      QString* error) {
    entries->clear();
    if (!hasTable(db))
        return true;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Ordered by row number rather than time, so the entries can be appended elsewhere in the
    // order they were recorded. An afterId of 0 gives the whole record.
    q.prepare(SelectColumns + QStringLiteral(" WHERE ChangeId > ? ORDER BY ChangeId"));
    q.addBindValue(afterId);
    if (!q.exec()) {
        if (error)
            *error = data::sqlFailureText(q.lastError());
        return false;
    }
    while (q.next())
        entries->append(entryAt(q));
    return true;
}

QStringList entryTexts(const ChangeEntry& e, const QString& timeFormat) {
    return {e.when.toUTC().toString(timeFormat),
            e.who,
            e.system,
            e.process,
            e.machine,
            e.field,
            e.oldText,
            e.newText,
            storedCommand(e)};
}

namespace {

// The display format of the figure an entry names: a machine's by the field table's
// caption, a site cost figure's (an entry without a machine) in dollars.
figures::DisplayFormat formatOf(const ChangeEntry& e) {
    if (e.machine.isEmpty())
        return figures::DisplayFormat::Currency;
    // Matches by caption, so an entry's field must hold the caption exactly as the field table
    // spells it; otherwise the format is None.
    for (const figures::CostField& f : figures::CostFields)
        if (e.field == QLatin1String(f.caption))
            return f.format;
    return figures::DisplayFormat::None;
}

} // namespace

QStringList entryDisplayTexts(const ChangeEntry& e) {
    const figures::DisplayFormat format = formatOf(e);
    // Unlike entryTexts this gives ten texts, with command and detail apart, and the time in local
    // time.
    return {e.when.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
            e.who,
            e.system,
            e.process,
            e.machine,
            e.field,
            figures::formatText(e.oldText, format),
            formatText(e.newText, format),
            e.command,
            e.detail};
}

QString changesCsv(const QList<ChangeEntry>& entries) {
    // The nine headings must match the order of entryTexts. The detail has no heading of its own
    // because it is part of the command text.
    QString csv =
        QStringLiteral("When (UTC),Who,Logging system,Process,Machine,Figure,Old,New,Command\r\n");
    for (const ChangeEntry& e : entries) {
        csv += figures::csvLine(entryTexts(e, QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'")));
    }
    return csv;
}

} // namespace yb::upkeep
