/*
 * Multiplies stored default figures by price factors, in two steps. planPriceUpdate() only reads:
 * it scales the figures, lets reCalc() work out each touched machine row again, and lists every
 * figure that would change with its old and new text. applyPriceUpdate() writes such a plan in one
 * transaction, after comparing each old text with what is stored now, so an outdated plan is
 * refused as a whole. Figures are compared as texts, not as floating-point numbers, so both steps
 * have to read them through valueText().
 */
#include "priceupdate.h"

#include "fieldtable.h"
#include "numbers.h"
#include "recordbinding.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

namespace yb::admin {
namespace {

// The site cost figures, named as the site cost screen's rows name them.
struct SiteField {
    // The column name goes into the SQL text as well as into the planned change.
    const char* column;
    QString caption;
};

// The order is tied to the SELECT in planSites(), which reads entry i from result column i + 3; a
// new entry needs its column in the same place there.
const std::array<SiteField, 4>& siteFields() {
    static const std::array<SiteField, 4> fields = {{
        {"ChainSaw", QStringLiteral("Chain Saws")},
        {"Chasers", QStringLiteral("Chaser")},
        {"RigChoke", QStringLiteral("Rigger / Choker")},
        {"IndirSiteCost", QStringLiteral("Total Indirect Costs")},
    }};
    return fields;
}

QString sqlError(const QSqlQuery& q) {
    return q.lastError().text();
}

// A stored figure times a factor, in the plain form a save stores for it. Figures
// that do not apply (negative) and a factor of 1 leave the text as it is.
bool scaled(const QString& plain, double factor, DisplayFormat format, QString* result) {
    // A text that strictNumber() cannot read is passed through unchanged and counts as success,
    // like a negative figure.
    const std::optional<double> value = strictNumber(plain);
    if (!value || *value < 0 || factor == 1) {
        *result = plain;
        return true;
    }
    // For example, 250 times 1.1 gives about 275; formatting it for the field and turning it back
    // into plain text removes the floating-point remainder. A product that overflows to infinity
    // is refused.
    const double product = *value * factor;
    if (!std::isfinite(product))
        return false;
    *result = plainText(formatText(generalNumber(product), format));
    // An empty text is a failure too, and the callers report it as a figure that is too large.
    return !result->isEmpty();
}

double factorFor(int field, const PriceFactors& f, FactorKind* kind) {
    // The kind is handed back along with the factor, so that a failed plan can name the factor
    // that caused it.
    if (machinePriceFields().contains(field)) {
        *kind = FactorKind::MachinePrices;
        return f.machinePrices;
    }
    if (field == FuelField) {
        *kind = FactorKind::Fuel;
        return f.fuel;
    }
    if (field == WageAField || field == WageBField) {
        *kind = FactorKind::Wages;
        return f.wages;
    }
    *kind = FactorKind::None;
    // A factor of 1 makes scaled() leave the text alone; such a figure can still change later,
    // when reCalc() runs on the row.
    return 1;
}

QString captionOf(int field) {
    // The field number is used as the position in CostFields, so the array has to stay in the
    // order of its index values.
    return QString::fromLatin1(CostFields[size_t(field)].caption);
}

bool planMachines(QSqlDatabase db, const PriceFactors& factors, const QString& system,
                  PriceUpdatePlan* plan, QString* error, FactorKind* fault) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // An empty system means all systems. The fixed order keeps the plan, and the change rows made
    // from it, in the same sequence each time.
    q.prepare(
        system.isEmpty()
            ? QStringLiteral("SELECT * FROM QrySysMethAvgJoin ORDER BY Name, Description, RowKey")
            : QStringLiteral("SELECT * FROM QrySysMethAvgJoin WHERE Name = ? "
                             "ORDER BY Name, Description, RowKey"));
    // Only the second statement has a placeholder, so a value is bound only for that one.
    if (!system.isEmpty())
        q.addBindValue(system);
    if (!q.exec()) {
        *error = sqlError(q);
        return false;
    }
    while (q.next()) {
        const QSqlRecord row = q.record();
        MachineUpdate m;
        m.rowKey = row.value(QStringLiteral("RowKey")).toLongLong();
        m.system = row.value(QStringLiteral("Name")).toString();
        m.process = row.value(QStringLiteral("Description")).toString();
        m.machine = row.value(QStringLiteral("MachName")).toString();
        bool inputChanged = false;
        for (const CostField& f : CostFields) {
            // The stored text is kept exactly as read, because writePlan() later compares it with
            // a fresh reading made the same way.
            const QString stored = valueText(row.value(QLatin1String(f.recordField)));
            m.before[size_t(f.index)] = stored;
            FactorKind kind = FactorKind::None;
            const double factor = factorFor(f.index, factors, &kind);
            QString next;
            // One figure that cannot be scaled ends the whole plan, not just this row.
            if (!scaled(savedText(f.index, stored), factor, f.format, &next)) {
                *error = QStringLiteral("\"%1\" of %2 (%3, %4) would be too large.")
                             .arg(captionOf(f.index), m.machine, m.system, m.process);
                *fault = kind;
                return false;
            }
            m.after[size_t(f.index)] = next;
            // Compared with the saved form, not with the raw stored text, so a mere difference in
            // notation does not count as a changed input.
            if (next != savedText(f.index, stored))
                inputChanged = true;
        }
        // Rows that no factor touches are left out before the recalculation, so an update never
        // alters their computed figures.
        if (!inputChanged)
            continue;
        const MachineRateReport report = reCalc(m.after, m.machine);
        // The report does not say which factor is to blame, so one is chosen: fuel if it alone of
        // the three differs from 1, wages if they differ and machine prices do not, otherwise
        // machine prices. With fuel 1.2, wages 1.1 and machine prices 1, the fault is given as
        // wages.
        if (!report.ok()) {
            *error = QStringLiteral("The figures of %1 (%2, %3) cannot be computed: %4")
                         .arg(m.machine, m.system, m.process, report.summary());
            *fault = factors.fuel != 1 && factors.machinePrices == 1 && factors.wages == 1
                         ? FactorKind::Fuel
                     : factors.wages != 1 && factors.machinePrices == 1 ? FactorKind::Wages
                                                                        : FactorKind::MachinePrices;
            return false;
        }
        // reCalc() has worked on m.after in place, so this pass picks up computed figures along
        // with the scaled ones. The comparison is now with the raw stored text, which is what the
        // save will replace.
        for (const CostField& f : CostFields) {
            QString& after = m.after[size_t(f.index)];
            after = savedText(f.index, after);
            const QString& before = m.before[size_t(f.index)];
            if (after != before)
                m.changes.append({QLatin1String(f.recordField), captionOf(f.index), before, after});
        }
        if (!m.changes.isEmpty())
            plan->machines.append(m);
    }
    return true;
}

bool planSites(QSqlDatabase db, double factor, const QString& system, PriceUpdatePlan* plan,
               QString* error, FactorKind* fault) {
    // With nothing to scale the query is skipped, and the plan gets no site rows.
    if (factor == 1)
        return true;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    const QString select = QStringLiteral(
        "SELECT c.SiteCostId, s.Name, s.Description, c.ChainSaw, c.Chasers, c.RigChoke,"
        " c.IndirSiteCost FROM SiteCost c JOIN SysMeth s ON s.SysMethId = c.SysMethId");
    q.prepare(system.isEmpty()
                  ? select + QStringLiteral(" ORDER BY s.Name, s.Description, c.SiteCostId")
                  : select +
                        QStringLiteral(" WHERE s.Name = ? ORDER BY s.Description, c.SiteCostId"));
    if (!system.isEmpty())
        q.addBindValue(system);
    if (!q.exec()) {
        *error = sqlError(q);
        return false;
    }
    while (q.next()) {
        SiteUpdate s;
        s.siteCostId = q.value(0).toLongLong();
        s.system = q.value(1).toString();
        s.process = q.value(2).toString();
        for (size_t i = 0; i < siteFields().size(); ++i) {
            // The first three columns are the key, the system and the process, so ChainSaw (i = 0)
            // is column 3 and IndirSiteCost (i = 3) is column 6.
            const QString before = valueText(q.value(int(i) + 3));
            QString after;
            if (!scaled(before, factor, DisplayFormat::Currency, &after)) {
                *error = QStringLiteral("\"%1\" of the site costs of %2, %3 would be too large.")
                             .arg(siteFields()[i].caption, s.system, s.process);
                *fault = FactorKind::SiteCosts;
                return false;
            }
            if (after != before)
                s.changes.append({QLatin1String(siteFields()[i].column), siteFields()[i].caption,
                                  before, after});
        }
        if (!s.changes.isEmpty())
            plan->sites.append(s);
    }
    return true;
}

// The stored value of a figure as text, read inside the update's transaction.
bool storedText(QSqlDatabase db, const QString& sql, const QString& column, qint64 key,
                QString* text, QString* error) {
    QSqlQuery q(db);
    // A placeholder cannot stand for a column name, so the name is put into the text; it comes
    // from the field tables, not from user input. If the row has gone, the result is an empty
    // text, which differs from any non-empty old text and so stops the update.
    q.prepare(sql.arg(column));
    q.addBindValue(key);
    if (!q.exec()) {
        *error = sqlError(q);
        return false;
    }
    *text = q.next() ? valueText(q.value(0)) : QString();
    return true;
}

bool updateFigures(QSqlDatabase db, const QString& table, const QString& keyColumn, qint64 key,
                   const QList<FigureChange>& changes, QString* error) {
    // Two changes give "ChainSaw = ?, Chasers = ?". The list must not be empty, or the statement
    // would have no assignments; the planning functions add only rows with at least one change.
    QStringList assignments;
    for (const FigureChange& c : changes)
        assignments << QStringLiteral("%1 = ?").arg(c.column);
    QSqlQuery q(db);
    q.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                  .arg(table, assignments.join(QStringLiteral(", ")), keyColumn));
    // Values are bound in the order of the assignments, with the key last for the WHERE clause. A
    // text without a readable number is stored as 0.
    for (const FigureChange& c : changes)
        q.addBindValue(strictNumber(c.newText).value_or(0));
    q.addBindValue(key);
    // Exactly one row has to be hit. If the statement itself succeeded, there is no SQL error to
    // report, and the cause is a missing record.
    if (!q.exec() || q.numRowsAffected() != 1) {
        *error = q.lastError().isValid() ? sqlError(q) : QStringLiteral("a record has gone");
        return false;
    }
    return true;
}

bool writePlan(QSqlDatabase db, const PriceUpdatePlan& plan, const QString& who,
               const QString& command, QString* error) {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QList<ChangeEntry> log;
    const QString machineSql = QStringLiteral("SELECT %1 FROM MachineCost WHERE RowKey = ?");
    const QString siteSql = QStringLiteral("SELECT %1 FROM SiteCost WHERE SiteCostId = ?");
    for (const MachineUpdate& m : plan.machines) {
        // All figures of the row are compared before any of them is written. The message can say
        // that nothing was written because the caller rolls back the rows already updated.
        for (const FigureChange& c : m.changes) {
            QString current;
            if (!storedText(db, machineSql, c.column, m.rowKey, &current, error))
                return false;
            if (current != c.oldText) {
                *error =
                    QStringLiteral("\"%1\" of %2 (%3, %4) was changed by someone else since the "
                                   "preview; nothing was written. Make the preview again.")
                        .arg(c.caption, m.machine, m.system, m.process);
                return false;
            }
        }
        if (!updateFigures(db, QStringLiteral("MachineCost"), QStringLiteral("RowKey"), m.rowKey,
                           m.changes, error))
            return false;
        for (const FigureChange& c : m.changes)
            log.append({now, who, m.system, m.process, m.machine, c.caption, c.oldText, c.newText,
                        command});
    }
    for (const SiteUpdate& s : plan.sites) {
        for (const FigureChange& c : s.changes) {
            QString current;
            if (!storedText(db, siteSql, c.column, s.siteCostId, &current, error))
                return false;
            if (current != c.oldText) {
                *error = QStringLiteral(
                             "\"%1\" of the site costs of %2, %3 was changed by someone else "
                             "since the preview; nothing was written. Make the preview again.")
                             .arg(c.caption, s.system, s.process);
                return false;
            }
        }
        if (!updateFigures(db, QStringLiteral("SiteCost"), QStringLiteral("SiteCostId"),
                           s.siteCostId, s.changes, error))
            return false;
        // Site costs belong to no machine, so that column of the change row is left empty.
        for (const FigureChange& c : s.changes)
            log.append({now, who, s.system, s.process, QString(), c.caption, c.oldText, c.newText,
                        command});
    }
    // Written in the same transaction as the figures, so neither is kept without the other.
    return appendChanges(db, log, error);
}

} // namespace

QList<int> machinePriceFields() {
    // These are index values of CostFields. factorFor() tests them first, so a fuel or wage field
    // added here would take the machine price factor instead of its own.
    return {0, 1, 2, 4, 38};
}

int PriceUpdatePlan::figureCount() const {
    // Counts figures, not rows, and includes those changed only by the recalculation: a machine
    // with three changes and a site with two give 5.
    int n = 0;
    for (const MachineUpdate& m : machines)
        n += int(m.changes.size());
    for (const SiteUpdate& s : sites)
        n += int(s.changes.size());
    return n;
}

bool planPriceUpdate(QSqlDatabase db, const PriceFactors& factors, const QString& system,
                     PriceUpdatePlan* plan, QString* error, FactorKind* fault) {
    FactorKind ignored = FactorKind::None;
    if (!fault)
        fault = &ignored;
    *fault = FactorKind::None;
    *plan = {};
    QString why;
    // The sites are planned only if the machines succeeded, so why and fault describe the first
    // failure.
    const bool ok = planMachines(db, factors, system, plan, &why, fault) &&
                    planSites(db, factors.siteCosts, system, plan, &why, fault);
    // A partly filled plan is emptied, so that it cannot be shown or applied by mistake.
    if (!ok) {
        *plan = {};
        if (error)
            *error = why;
    }
    return ok;
}

bool applyPriceUpdate(QSqlDatabase db, const PriceUpdatePlan& plan, const QString& who,
                      const QString& command, QString* error) {
    QString why;
    QSqlQuery q(db);
    // IMMEDIATE takes the write lock at once, so two updates never interleave: the
    // second waits, then finds the figures changed and refuses.
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        if (error)
            *error = sqlError(q);
        return false;
    }
    // The three steps run in this order and stop at the first failure; only a successful COMMIT
    // returns true.
    if (ensureChangeLog(db, &why) && writePlan(db, plan, who, command, &why) &&
        q.exec(QStringLiteral("COMMIT")))
        return true;
    // If the helpers left no message, the error is taken from q, and this has to happen before
    // ROLLBACK runs on the same query and replaces it.
    if (why.isEmpty())
        why = sqlError(q);
    q.exec(QStringLiteral("ROLLBACK"));
    if (error)
        *error = why;
    return false;
}

bool indexFactor(double base, double target, double* factor) {
    // Written for price index values: going from 250 to 275 gives a factor of 1.1. Zero, negative
    // and non-finite values are refused, and *factor is then left untouched.
    if (!std::isfinite(base) || !std::isfinite(target) || base <= 0 || target <= 0)
        return false;
    const double f = target / base;
    // Two valid inputs can still give an unusable quotient: a huge target over a tiny base
    // overflows to infinity, and the reverse can underflow to 0, which would wipe out every
    // figure.
    if (!std::isfinite(f) || f <= 0)
        return false;
    *factor = f;
    return true;
}

} // namespace yb::admin
