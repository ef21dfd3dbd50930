/*
 * Takes a selection's figures out of a logging-cost database as texts, compares them, and puts an
 * estimate's figures back in one transaction. Each path to a database first tests that the file is
 * there, then opens its own short-lived SqlScope, so calls share no connection. Reads go through
 * the stored queries by Name and Description; writes go to the tables themselves and need the
 * SysMethId first. The write helpers share one QSqlQuery, so the error of the step that failed can
 * be read from it before the rollback.
 */
#include "estimate/selection.h"

#include "data/recordbinding.h"
#include "data/storedqueries.h"
#include "estimate/sqlscope.h"
#include "figures/numbers.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace yb::estimate {
namespace {

// Only values can be bound in SQLite, so the stored query's name is put into the text; the system
// is then bound to Name and the process to Description.
const QString MachinesSql =
    QStringLiteral("SELECT * FROM %1 WHERE Name = ? AND Description = ?").arg(data::MachineQuery);

QString missing(const QString& path) {
    return QStringLiteral("The database file %1 is missing.").arg(path);
}

// A text that strictNumber gives no value for is stored as 0.0, so such an entry does not stop the
// write.
QVariant number(const QString& text) {
    return figures::strictNumber(text).value_or(0.0);
}

} // namespace

// An empty list means that the database was read and has no machine for the selection; no value
// means that it could not be read. Callers rely on the difference. The rows keep the stored
// query's order, which matters because matchingRecord compares positions.
std::optional<QList<MachineRecord>> readMachines(const QString& databasePath, const QString& system,
                                                 const QString& process, QString* error) {
    if (!QFileInfo(databasePath).isFile()) {
        if (error)
            *error = missing(databasePath);
        return std::nullopt;
    }
    // The scope is declared before the query, so the query is destroyed first; the connection must
    // have no user left when the scope removes it.
    SqlScope scope(databasePath, true);
    QString openError;
    const bool opened = scope.open(&openError);
    QSqlQuery q(scope.db());
    // An unopened connection is never prepared on, and `opened` also picks which of the two errors
    // is the real one.
    if (!opened || !q.prepare(MachinesSql)) {
        if (error)
            *error = opened ? q.lastError().text() : openError;
        return std::nullopt;
    }
    q.addBindValue(system);
    q.addBindValue(process);
    if (!q.exec()) {
        if (error)
            *error = q.lastError().text();
        return std::nullopt;
    }
    QList<MachineRecord> list;
    while (q.next()) {
        MachineRecord m;
        m.name = data::valueText(q.value(QStringLiteral("MachName")));
        // Columns are found by name, so their order in the stored query does not matter; f.index
        // gives the place in `figures`.
        for (const figures::CostField& f : figures::CostFields)
            m.figures[size_t(f.index)] = data::valueText(q.value(QLatin1String(f.recordField)));
        list.append(m);
    }
    return list;
}

// The estimate must already carry its system, process, reachedNetCost and production. The two
// records are looked up independently, so a missing site cost record does not keep the production
// record from being read.
EntryDefaults readEntryDefaults(const QString& databasePath, const Estimate& e) {
    EntryDefaults d;
    if (!QFileInfo(databasePath).isFile())
        return d;
    SqlScope scope(databasePath, true);
    const bool opened = scope.open(nullptr);
    QSqlQuery q(scope.db());
    if (!opened)
        return d;
    if (q.prepare(QStringLiteral("SELECT ChainSaw, Chasers, RigChoke, IndirSiteCost FROM %1 "
                                 "WHERE Name = ? AND Description = ?")
                      .arg(data::SiteQuery))) {
        q.addBindValue(e.system);
        q.addBindValue(e.process);
        if (q.exec() && q.next()) {
            // Columns 0 to 2 fill numOf in the order ChainSaw, Chasers, RigChoke, the same order
            // writeSiteRecord binds them in; column 3 is the indirect cost.
            for (int i = 0; i < 3; ++i)
                d.numOf[size_t(i)] = data::valueText(q.value(i));
            d.indCost = data::valueText(q.value(3));
        }
    }
    if (e.reachedNetCost &&
        q.prepare(QStringLiteral("SELECT Loads, BdFtPrDay FROM %1 WHERE Name = ? AND "
                                 "Description = ? AND YardDist = ? AND LogSize = ?")
                      .arg(data::ProductionQuery))) {
        // The order follows the placeholders: Name, Description, YardDist, LogSize.
        for (const QString& v : {e.system, e.process, e.production.distance, e.production.size})
            q.addBindValue(v);
        if (q.exec() && q.next()) {
            d.loads = data::valueText(q.value(0));
            d.boardFeet = data::valueText(q.value(1));
        }
    }
    return d;
}

// A database that cannot be read counts as not holding the selection.
bool selectionInDatabase(const QString& databasePath, const QString& system,
                         const QString& process) {
    const auto machines = readMachines(databasePath, system, process, nullptr);
    return machines && !machines->isEmpty();
}

// The position is tried first so that machines of the same name keep their own records: with
// records A, B, A, position 2 and name A give the third record, not the first. With position 1 and
// name A the test fails on B and the search gives the first A. The pointer leads into `records`
// and lasts only as long as that list is unchanged.
const MachineRecord* matchingRecord(const QList<MachineRecord>& records, qsizetype position,
                                    const QString& name) {
    if (position >= 0 && position < records.size() && records[position].name == name)
        return &records[position];
    for (const MachineRecord& r : records)
        if (r.name == name)
            return &r;
    return nullptr;
}

// An empty list can also mean that the master could not be read; `error` then has the reason.
// Figures are compared as texts, so "12" and "12.0" count as different, and a machine without a
// matching record is passed over.
QList<FigureDifference> differencesFromDefaults(const QString& masterPath, const Estimate& e,
                                                QString* error) {
    QList<FigureDifference> list;
    const auto defaults = readMachines(masterPath, e.system, e.process, error);
    if (!defaults)
        return list;
    for (qsizetype m = 0; m < e.machines.size(); ++m) {
        const MachineRecord& mine = e.machines[m];
        const MachineRecord* today = matchingRecord(*defaults, m, mine.name);
        if (!today)
            continue;
        for (int i = 0; i < figures::CostFieldCount; ++i) {
            const size_t k = size_t(i);
            if (mine.figures[k] != today->figures[k])
                list.append({int(m), i, mine.figures[k], today->figures[k]});
        }
    }
    return list;
}

namespace {

// The record of the estimate's system and process, added when the working copy has none.
// A step that fails leaves its reason in the query.
bool selectionId(QSqlQuery& q, const Estimate& e, QVariant* id, bool* added) {
    // `id` must come in invalid: if it is still invalid after the lookup, the selection is taken
    // as absent and a record is inserted.
    q.prepare(QStringLiteral("SELECT SysMethId FROM SysMeth WHERE Name = ? AND Description = ?"));
    q.addBindValue(e.system);
    q.addBindValue(e.process);
    if (!q.exec())
        return false;
    if (q.next())
        *id = q.value(0);
    q.finish();
    *added = !id->isValid();
    if (!*added)
        return true;
    q.prepare(QStringLiteral("INSERT INTO SysMeth (Name, Description) VALUES (?, ?)"));
    q.addBindValue(e.system);
    q.addBindValue(e.process);
    if (!q.exec())
        return false;
    *id = q.lastInsertId();
    return true;
}

// The estimate's machines in place of the selection's.
bool writeMachines(QSqlQuery& q, const QVariant& id, const Estimate& e) {
    // The old rows go first. If a later insert fails, the caller's rollback brings them back.
    q.prepare(QStringLiteral("DELETE FROM MachineCost WHERE SysMethId = ?"));
    q.addBindValue(id);
    if (!q.exec())
        return false;
    // Columns and placeholders grow together, one of each per cost field after the two fixed ones.
    // The figures are later bound in array order, so each field's index must equal its place in
    // CostFields or values land in the wrong columns.
    QString insert = QStringLiteral("INSERT INTO MachineCost (SysMethId, MachName");
    QString marks = QStringLiteral("?, ?");
    for (const figures::CostField& f : figures::CostFields) {
        insert += QStringLiteral(", ") + QLatin1String(f.recordField);
        marks += QStringLiteral(", ?");
    }
    insert += QStringLiteral(") VALUES (") + marks + QLatin1Char(')');
    q.prepare(insert);
    // The statement is prepared once and run for each machine; after each exec the binding starts
    // again at the first placeholder.
    for (const MachineRecord& m : e.machines) {
        q.addBindValue(id);
        q.addBindValue(m.name);
        for (const QString& figure : m.figures)
            q.addBindValue(figure.toDouble());
        if (!q.exec())
            return false;
    }
    return true;
}

// Called only for a selection that was just added; an existing one keeps the site cost record it
// has.
bool writeSiteRecord(QSqlQuery& q, const QVariant& id, const Estimate& e) {
    q.prepare(QStringLiteral("INSERT INTO SiteCost (SysMethId, ChainSaw, Chasers, RigChoke, "
                             "IndirSiteCost) VALUES (?, ?, ?, ?, ?)"));
    q.addBindValue(id);
    for (int i = 0; i < 3; ++i)
        q.addBindValue(number(e.site.numOf[size_t(i)]));
    q.addBindValue(number(e.site.indCost));
    return q.exec();
}

// The estimate's production, unless the selection has a record for its distance and size.
bool writeProduction(QSqlQuery& q, const QVariant& id, const Estimate& e) {
    q.prepare(QStringLiteral("SELECT count(*) FROM Production WHERE SysMethId = ? AND "
                             "YardDist = ? AND LogSize = ?"));
    q.addBindValue(id);
    q.addBindValue(e.production.distance);
    q.addBindValue(e.production.size);
    // count(*) gives one row even when nothing matches, so getting no row is a failure.
    if (!q.exec() || !q.next())
        return false;
    const bool present = q.value(0).toInt() > 0;
    q.finish();
    if (present)
        return true;
    q.prepare(QStringLiteral("INSERT INTO Production (SysMethId, YardDist, LogSize, "
                             "Loads, BdFtPrDay) VALUES (?, ?, ?, ?, ?)"));
    q.addBindValue(id);
    q.addBindValue(e.production.distance);
    q.addBindValue(e.production.size);
    q.addBindValue(number(e.production.loads));
    q.addBindValue(number(e.production.boardFeet));
    return q.exec();
}

} // namespace

bool writeIntoWorkingCopy(const QString& workingPath, const Estimate& e, QString* error,
                          bool* selectionAdded) {
    if (selectionAdded)
        *selectionAdded = false;
    const auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    // Opening for writing would make a new, empty database at a missing path, so the file is
    // tested for first.
    if (!QFileInfo(workingPath).isFile())
        return fail(missing(workingPath));
    SqlScope scope(workingPath, false);
    if (QString why; !scope.open(&why))
        return fail(why);
    QSqlDatabase db = scope.db();
    QSqlQuery q(db);
    // The working copy is made afresh from the master at every start, so this write need
    // not wait for the disk; the transaction still makes it all or nothing.
    q.exec(QStringLiteral("PRAGMA synchronous = OFF"));
    if (!db.transaction())
        return fail(db.lastError().text());
    QVariant id;
    bool added = false;
    // The chain stops at the first step that fails, leaving that step's error in `q`. selectionId
    // must run first, as it supplies `id` for the others and `added` for the site record.
    if (!selectionId(q, e, &id, &added) || !writeMachines(q, id, e) ||
        (added && e.site.siteRecord && !writeSiteRecord(q, id, e)) ||
        (e.reachedNetCost && !writeProduction(q, id, e))) {
        // The reason is copied before finish and rollback can replace it.
        const QString text = q.lastError().text();
        q.finish();
        db.rollback();
        return fail(text);
    }
    // No statement may still be active on the connection when the transaction is committed.
    q.finish();
    if (!db.commit()) {
        const QString text = db.lastError().text();
        db.rollback();
        return fail(text);
    }
    // Reported only after the commit, so a write that was rolled back never claims to have added a
    // selection.
    if (selectionAdded)
        *selectionAdded = added;
    return true;
}

} // namespace yb::estimate
