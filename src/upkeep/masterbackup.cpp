/*
 * Copies the master to a time-stamped file beside it, finds the newest such copy and puts it back
 * to undo a price update. The undo first reads the figures and the change record of both files,
 * because restoring overwrites the master and with it the changes logged since the copy. It then
 * restores, appends those later changes and one undo row per figure put back, and finally renames
 * the copy so that latestBackup passes over it. Row numbers of the ChangeLog table tell which
 * changes came after the copy.
 */
#include "upkeep/masterbackup.h"

#include "data/connection.h"
#include "data/recordbinding.h"
#include "data/storedqueries.h"
#include "data/workingcopy.h"
#include "data/writecheck.h"
#include "figures/fieldtable.h"
#include "upkeep/changelog.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace yb::upkeep {
namespace {

// "MainNvo-2026-12-21T103000.mdb": the master's name and the time of the copy, so the
// copies sort by time.
QRegularExpression backupName(const QFileInfo& master) {
    // The name is escaped because a file name may hold characters with a meaning in a pattern,
    // such as a dot. The anchors keep out copies set aside as
    // "MainNvo-2026-12-21T103000.undone.mdb".
    return QRegularExpression(QStringLiteral("^%1-\\d{4}-\\d{2}-\\d{2}T\\d{6}\\.mdb$")
                                  .arg(QRegularExpression::escape(master.completeBaseName())));
}

struct Figures {
    // One text a figure, keyed by record and field: "m<RowKey>/<field>" and
    // "s<SiteCostId>/<field>"; with the names for the log.
    QHash<QString, QString> values;
    // Has the same keys as `values`; each entry carries only system, process, machine and field,
    // and undoLog fills in the rest.
    QHash<QString, ChangeEntry> where;
};

// Reads all figures as texts, so that two files can be compared key by key. `error` must not be
// null here, as it is written without a check.
bool readFigures(QSqlDatabase db, Figures* out, QString* error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT * FROM %1").arg(data::MachineQuery))) {
        *error = data::sqlFailureText(q.lastError());
        return false;
    }
    while (q.next()) {
        const QSqlRecord r = q.record();
        ChangeEntry e;
        e.system = r.value(QStringLiteral("Name")).toString();
        e.process = r.value(QStringLiteral("Description")).toString();
        e.machine = r.value(QStringLiteral("MachName")).toString();
        // The key uses the record's id rather than its names. The caption is added per field, so
        // machine 12 gives keys starting with "m12/"; the "m" and "s" prefixes keep a machine and
        // a site cost record with the same id apart.
        const QString key =
            QStringLiteral("m%1/").arg(r.value(QStringLiteral("RowKey")).toLongLong());
        for (const figures::CostField& f : figures::CostFields) {
            e.field = QString::fromLatin1(f.caption);
            out->values.insert(key + e.field,
                               data::valueText(r.value(QLatin1String(f.recordField))));
            out->where.insert(key + e.field, e);
        }
    }
    // Column names paired with the captions that the log shows. The entries built from them have
    // no machine, which is how the change record recognises a site cost figure.
    const std::array<std::pair<const char*, const char*>, 4> site = {
        {{"ChainSaw", "Chain Saws"},
         {"Chasers", "Chaser"},
         {"RigChoke", "Rigger / Choker"},
         {"IndirSiteCost", "Total Indirect Costs"}}};
    if (!q.exec(QStringLiteral("SELECT c.*, s.Name, s.Description FROM SiteCost c "
                               "JOIN SysMeth s ON s.SysMethId = c.SysMethId"))) {
        *error = data::sqlFailureText(q.lastError());
        return false;
    }
    while (q.next()) {
        const QSqlRecord r = q.record();
        ChangeEntry e;
        e.system = r.value(QStringLiteral("Name")).toString();
        e.process = r.value(QStringLiteral("Description")).toString();
        const QString key =
            QStringLiteral("s%1/").arg(r.value(QStringLiteral("SiteCostId")).toLongLong());
        for (const auto& [column, caption] : site) {
            e.field = QString::fromLatin1(caption);
            out->values.insert(key + e.field, data::valueText(r.value(QLatin1String(column))));
            out->where.insert(key + e.field, e);
        }
    }
    return true;
}

// The highest row of the change record, 0 without one.
qint64 lastLogId(QSqlDatabase db) {
    QSqlQuery q(db);
    // Without the table the query fails, and with an empty one max is NULL; both give 0, so every
    // row of the master then counts as later than the copy.
    if (q.exec(QStringLiteral("SELECT max(ChangeId) FROM ChangeLog")) && q.next())
        return q.value(0).toLongLong();
    return 0;
}

} // namespace

QString backupMaster(const QString& masterPath, QString* error) {
    const QFileInfo master(masterPath);
    // Local time without colons. The format must agree with the pattern in backupName, or
    // latestBackup will not find the copy.
    const QString stamp =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd'T'HHmmss"));
    QString target = master.dir().filePath(master.completeBaseName() + QLatin1Char('-') + stamp +
                                           QStringLiteral(".mdb"));
    // Two updates within a second: the earlier copy is the one to keep.
    if (QFileInfo::exists(target)) {
        if (error)
            *error = QStringLiteral("A copy of the master named %1 already exists; wait a "
                                    "second and try again.")
                         .arg(QFileInfo(target).fileName());
        return {};
    }
    // An empty path tells the caller that no copy was made, so an update must not go ahead on it.
    if (!data::refreshWorkingCopy(masterPath, target, error))
        return {};
    return target;
}

QString latestBackup(const QString& masterPath) {
    const QFileInfo master(masterPath);
    // The wildcard also lets through set-aside copies and other files with the same beginning; the
    // stricter pattern then drops them. Sorting by name is sorting by time, so the last one is the
    // newest.
    const QStringList copies =
        master.dir()
            .entryList({master.completeBaseName() + QStringLiteral("-*.mdb")}, QDir::Files,
                       QDir::Name)
            .filter(backupName(master));
    return copies.isEmpty() ? QString() : master.dir().filePath(copies.last());
}

bool restoreMaster(const QString& masterPath, const QString& backupPath, QString* error) {
    data::Connection master(masterPath);
    if (!master.open(error))
        return false;
    QSqlQuery q(master.database());
    // Takes SQLite's write lock before the file is replaced, so the restore fails here if another
    // connection is in the middle of a write.
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        if (error)
            *error = data::sqlFailureText(q.lastError());
        return false;
    }
    const bool restored = data::refreshWorkingCopy(backupPath, masterPath, error);
    // Nothing was written in this transaction; rolling back only ends it and gives up the lock.
    // The query is finished before the connection it uses is closed.
    q.exec(QStringLiteral("ROLLBACK"));
    q.finish();
    master.close();
    return restored;
}

bool updateAfterBackup(const QString& masterPath, const QString& backupPath,
                       RecordedUpdate* update) {
    // Describes the first price update logged after the copy. False covers both an unreadable file
    // and no such update; the reason is not passed on, and `update` is then left untouched.
    QList<ChangeEntry> after;
    {
        data::Connection master(masterPath);
        data::Connection copy(backupPath);
        QString why;
        if (!master.open(&why) || !copy.open(&why) ||
            !readChangesAfter(master.database(), lastLogId(copy.database()), &after, &why))
            return false;
    }
    // One update's rows share its time, its user and its detail.
    const ChangeEntry* first = nullptr;
    int figures = 0;
    // Suppose the copy ends at row 40, rows 41 to 46 are one price update, 47 is a cost sheet save
    // and 48 a price update at another time: 47 is skipped, 48 ends the loop, and the count is 6.
    for (const ChangeEntry& e : after) {
        if (e.command != ChangeCommand::PriceUpdate)
            continue;
        if (!first)
            first = &e;
        else if (e.when != first->when || e.who != first->who || e.detail != first->detail)
            break;
        ++figures;
    }
    if (!first)
        return false;
    *update = {first->when, first->who, first->detail, figures};
    return true;
}

namespace {

// The master's figures now, the backup's, and the master's changes made since the backup.
// False: one of them cannot be read, and `error` says why.
bool readUndoSides(const QString& masterPath, const QString& backupPath, Figures* now,
                   Figures* then, QList<ChangeEntry>* carried, QString* error) {
    // The chain stops at the first failure, so `error` holds that step's reason. This has to run
    // before the restore, while the master still has its current figures and its later log rows.
    data::Connection master(masterPath);
    data::Connection copy(backupPath);
    return master.open(error) && copy.open(error) && readFigures(master.database(), now, error) &&
           readFigures(copy.database(), then, error) &&
           readChangesAfter(master.database(), lastLogId(copy.database()), carried, error);
}

// The put-back master's change record: the changes carried over, then one undo row for each
// figure the backup puts back, in the order of their keys.
QList<ChangeEntry> undoLog(const Figures& now, const Figures& then,
                           const QList<ChangeEntry>& carried, const QString& who) {
    const QDateTime when = QDateTime::currentDateTimeUtc();
    QList<ChangeEntry> log = carried;
    // A hash has no fixed order, so the keys are sorted to give a repeatable log. They sort as
    // text: "m10/" comes before "m2/".
    QStringList keys = now.values.keys();
    keys.sort();
    for (const QString& key : keys) {
        const QString current = now.values.value(key);
        // Figures that are unchanged, or whose record the copy does not have, get no undo row.
        if (!then.values.contains(key) || then.values.value(key) == current)
            continue;
        ChangeEntry e = now.where.value(key);
        e.when = when;
        e.who = who;
        // The undo is logged as a change in its own right: a figure now "120" and "100" in the
        // copy is logged as old "120", new "100".
        e.oldText = current;
        e.newText = then.values.value(key);
        e.command = ChangeCommand::Undo;
        log.append(e);
    }
    return log;
}

bool writeUndoLog(const QString& masterPath, const QList<ChangeEntry>& log, QString* error) {
    QString why;
    data::Connection master(masterPath);
    if (!master.open(&why)) {
        if (error)
            *error = why;
        return false;
    }
    QSqlDatabase db = master.database();
    QSqlQuery q(db);
    // The restored file may date from before the change record existed, so the table is ensured
    // first. Creating it and adding all rows is one transaction: a failure leaves no partial log.
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")) || !ensureChangeLog(db, &why) ||
        !appendChanges(db, log, &why) || !q.exec(QStringLiteral("COMMIT"))) {
        q.exec(QStringLiteral("ROLLBACK"));
        if (error)
            *error = QStringLiteral("The master was put back, but its change record could not "
                                    "be written: %1")
                         .arg(why.isEmpty() ? data::sqlFailureText(q.lastError()) : why);
        return false;
    }
    q.finish();
    master.close();
    return true;
}

} // namespace

bool undoLastUpdate(const QString& masterPath, const QString& backupPath, const QString& who,
                    QString* error) {
    QString why;
    Figures now;
    Figures then;
    QList<ChangeEntry> carried;
    // The order matters: a file that cannot be read stops the undo before the master is touched.
    // After the restore, a failure to write the log still returns false although the figures are
    // already back.
    if (!readUndoSides(masterPath, backupPath, &now, &then, &carried, &why) ||
        !restoreMaster(masterPath, backupPath, &why)) {
        if (error)
            *error = why;
        return false;
    }
    if (!writeUndoLog(masterPath, undoLog(now, then, carried, who), error))
        return false;
    // Set aside, so that a second undo does not put the same copy back.
    QFile::rename(backupPath, backupPath.chopped(4) + QStringLiteral(".undone.mdb"));
    return true;
}

} // namespace yb::upkeep
