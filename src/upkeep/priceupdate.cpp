/*
 * Plans a price update and writes it, in two separate steps. planPriceUpdate reads the machine and
 * site cost records, scales their figures and collects old and new texts in a plan, without
 * writing to the database. applyPriceUpdate writes such a plan in one transaction: RecordWriter
 * compares each stored figure with the plan's old text before it updates the record, and writePlan
 * adds the log rows at the end. The plan is all that passes between the steps. Planning leaves its
 * detail text empty, so the caller sets it after planning and before applying.
 */
#include "upkeep/priceupdate.h"

#include "data/recordbinding.h"
#include "data/storedqueries.h"
#include "data/writecheck.h"
#include "figures/fieldtable.h"
#include "figures/numbers.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>
#include <map>

namespace yb::upkeep {
namespace {

// The site cost figures, named as the site cost screen's rows name them.
struct SiteField {
    // Goes into the SQL text as it stands, so it must be the exact column name in SiteCost. The
    // caption goes to the log and the messages.
    const char* column;
    QString caption;
};

// The order matters: planSites reads figure i from result column i + 3, so Chasers, at position 1,
// comes from column 4. A change here needs the same change in that SELECT.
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
    return data::sqlFailureText(q.lastError());
}

// A stored figure times a factor, in the plain form a save stores for it. Figures
// that do not apply (negative) and a factor of 1 leave the text as it is.
bool scaled(const QString& plain, double factor, figures::DisplayFormat format, QString* result) {
    // A text that strictNumber does not accept passes through unchanged, so it never stops an
    // update.
    const std::optional<double> value = figures::strictNumber(plain);
    if (!value || *value < 0 || factor == 1) {
        *result = plain;
        return true;
    }
    // The product is put into the field's display format and back into plain text, so the plan
    // holds the figure as it is displayed and not the raw product.
    const double product = *value * factor;
    // A large figure can leave the range of a double: 1e308 times 10 is infinite. The false result
    // then stops the whole plan, not just this figure.
    if (!std::isfinite(product))
        return false;
    *result = figures::plainText(figures::formatText(figures::generalNumber(product), format));
    return !result->isEmpty();
}

// `kind` comes back beside the factor so that scaleFigures can say which factor spoiled a figure.
// A field of no kind gets the factor 1, which scaled() passes through, so calculated fields keep
// their values until reCalc runs.
double factorFor(int field, const PriceFactors& f, FactorKind* kind) {
    if (machinePriceFields().contains(field)) {
        *kind = FactorKind::MachinePrices;
        return f.machinePrices;
    }
    if (field == figures::Field::FuelCost) {
        *kind = FactorKind::Fuel;
        return f.fuel;
    }
    if (field == figures::Field::WageA || field == figures::Field::WageB) {
        *kind = FactorKind::Wages;
        return f.wages;
    }
    *kind = FactorKind::None;
    return 1;
}

// Relies on the table holding each field at the position of its own index.
QString captionOf(int field) {
    return QString::fromLatin1(figures::CostFields[size_t(field)].caption);
}

// The machines of one system (or of all when `system` is empty), in the plan's order.
bool selectMachines(QSqlQuery& q, const QString& system, QString* error) {
    // The rows are read once from first to last, so the driver need not keep them for going back.
    q.setForwardOnly(true);
    q.prepare(
        system.isEmpty()
            ? QStringLiteral("SELECT * FROM %1 ORDER BY Name, Description, RowKey")
                  .arg(data::MachineQuery)
            : QStringLiteral("SELECT * FROM %1 WHERE Name = ? ORDER BY Name, Description, RowKey")
                  .arg(data::MachineQuery));
    // Only the second statement has a placeholder. Binding the name, and not pasting it into the
    // text, lets a system name contain a quote.
    if (!system.isEmpty())
        q.addBindValue(system);
    if (q.exec())
        return true;
    *error = sqlError(q);
    return false;
}

// Takes just the key and the names. The figures and the list of changes follow from scaleFigures,
// reCalc and listChanges, in that order.
MachineUpdate machineOf(const QSqlRecord& row) {
    MachineUpdate m;
    m.rowKey = row.value(QStringLiteral("RowKey")).toLongLong();
    m.system = row.value(QStringLiteral("Name")).toString();
    m.process = row.value(QStringLiteral("Description")).toString();
    m.machine = row.value(QStringLiteral("MachName")).toString();
    return m;
}

// Fills the machine's figures before and after its factors; `inputChanged` says whether a
// factor changed any of them. False when a scaled figure would be too large.
bool scaleFigures(const QSqlRecord& row, const PriceFactors& factors, MachineUpdate* m,
                  bool* inputChanged, QString* error, FactorKind* fault) {
    *inputChanged = false;
    for (const figures::CostField& f : figures::CostFields) {
        // The text is kept exactly as read, because RecordWriter::write later compares the
        // database with it.
        const QString stored = data::valueText(row.value(QLatin1String(f.recordField)));
        m->before[size_t(f.index)] = stored;
        FactorKind kind = FactorKind::None;
        const double factor = factorFor(f.index, factors, &kind);
        QString next;
        if (!scaled(figures::savedText(f.index, stored), factor, f.format, &next)) {
            *error = QStringLiteral("\"%1\" of %2 (%3, %4) would be too large.")
                         .arg(captionOf(f.index), m->machine, m->system, m->process);
            *fault = kind;
            return false;
        }
        m->after[size_t(f.index)] = next;
        // Compared with the saved form and not with the stored text: a figure that is merely
        // stored in another form than a save would give it does not make the machine count as
        // changed.
        if (next != figures::savedText(f.index, stored))
            *inputChanged = true;
    }
    return true;
}

// The factor to blame when a machine's rates cannot be computed: the one set alone, else
// the machine prices.
FactorKind recalcFault(const PriceFactors& factors) {
    // The site cost factor plays no part here, because factorFor never gives it to a machine
    // figure.
    if (factors.fuel != 1 && factors.machinePrices == 1 && factors.wages == 1)
        return FactorKind::Fuel;
    if (factors.wages != 1 && factors.machinePrices == 1)
        return FactorKind::Wages;
    return FactorKind::MachinePrices;
}

// The figures after, in their saved forms, and the change of each that differs.
void listChanges(MachineUpdate* m) {
    for (const figures::CostField& f : figures::CostFields) {
        QString& after = m->after[size_t(f.index)];
        after = figures::savedText(f.index, after);
        const QString& before = m->before[size_t(f.index)];
        // This comparison is with the stored text, unlike the one in scaleFigures. Once a factor
        // has changed a machine, a figure whose saved form differs from its stored text is
        // therefore written and logged too, even when no factor applies to it.
        if (after != before)
            m->changes.append({QLatin1String(f.recordField), captionOf(f.index), before, after});
    }
}

bool planMachines(QSqlDatabase db, const PriceFactors& factors, const QString& system,
                  PriceUpdatePlan* plan, QString* error, FactorKind* fault) {
    QSqlQuery q(db);
    if (!selectMachines(q, system, error))
        return false;
    while (q.next()) {
        const QSqlRecord row = q.record();
        MachineUpdate m = machineOf(row);
        bool inputChanged = false;
        if (!scaleFigures(row, factors, &m, &inputChanged, error, fault))
            return false;
        // Skipped before reCalc, so a machine that no factor touches is not recalculated and
        // cannot make the update fail.
        if (!inputChanged)
            continue;
        // The rates depend on the scaled figures, so this runs after all fields are scaled, and
        // before listChanges looks for differences.
        const figures::MachineRateReport report = figures::reCalc(m.after, m.machine);
        if (!report.ok()) {
            *error = QStringLiteral("The figures of %1 (%2, %3) cannot be computed: %4")
                         .arg(m.machine, m.system, m.process, report.summary());
            *fault = recalcFault(factors);
            return false;
        }
        listChanges(&m);
        if (!m.changes.isEmpty())
            plan->machines.append(m);
    }
    return true;
}

bool planSites(QSqlDatabase db, double factor, const QString& system, PriceUpdatePlan* plan,
               QString* error, FactorKind* fault) {
    // No site figure can change at a factor of 1, so the table is not read.
    if (factor == 1)
        return true;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // The join supplies the names. Being an inner join, it leaves out a SiteCost record whose
    // SysMethId has no SysMeth row.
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
            const QString before = data::valueText(q.value(int(i) + 3));
            QString after;
            if (!scaled(before, factor, figures::DisplayFormat::Currency, &after)) {
                *error = QStringLiteral("\"%1\" of the site costs of %2, %3 would be too large.")
                             .arg(siteFields()[i].caption, s.system, s.process);
                *fault = FactorKind::SiteCosts;
                return false;
            }
            // Nothing is recalculated for a site record, so each figure is judged alone and the
            // unchanged ones stay out of the plan.
            if (after != before)
                s.changes.append({QLatin1String(siteFields()[i].column), siteFields()[i].caption,
                                  before, after});
        }
        if (!s.changes.isEmpty())
            plan->sites.append(s);
    }
    return true;
}

// Writes the changed figures of one record after checking, inside the update's
// transaction, that each still holds the text the plan was made from. The statements
// are prepared once for each set of changed columns.
class RecordWriter {
public:
    // The table and key names become part of the SQL text, while the key values are bound.
    RecordWriter(QSqlDatabase db, QString table, QString key) : db_(db), table_(table), key_(key) {}

    // False with the reason; `changedElsewhere` tells a figure someone else changed.
    bool write(qint64 key, const QList<FigureChange>& changes, bool* changedElsewhere,
               QString* caption, QString* error) {
        // `changes` must not be empty, or the SELECT would have no columns. The planning functions
        // add a record to the plan only when it has at least one change.
        QStringList columns;
        for (const FigureChange& c : changes)
            columns << c.column;
        // Serves as the cache key and as the SELECT list, for example "ChainSaw,Chasers". Records
        // that change the same columns share one pair of statements.
        const QString id = columns.join(QLatin1Char(','));
        auto it = statements_.find(id);
        if (it == statements_.end()) {
            QStringList assignments;
            for (const QString& c : columns)
                assignments << QStringLiteral("%1 = ?").arg(c);
            Statements st{QSqlQuery(db_), QSqlQuery(db_)};
            st.select.setForwardOnly(true);
            if (!st.select.prepare(
                    QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(id, table_, key_)) ||
                !st.update.prepare(
                    QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                        .arg(table_, assignments.join(QStringLiteral(", ")), key_))) {
                *error =
                    st.select.lastError().isValid() ? sqlError(st.select) : sqlError(st.update);
                return false;
            }
            it = statements_.emplace(id, std::move(st)).first;
        }
        QSqlQuery& select = it->second.select;
        select.addBindValue(key);
        if (!select.exec()) {
            *error = sqlError(select);
            return false;
        }
        // A record deleted since the preview gives no row and is reported like a changed figure,
        // under the caption of its first change. Otherwise the texts decide: a plan made from 12.5
        // is refused when the record now reads 13.
        const bool found = select.next();
        for (qsizetype i = 0; i < changes.size(); ++i) {
            if (!found || data::valueText(select.value(int(i))) != changes[i].oldText) {
                *changedElsewhere = true;
                *caption = changes[i].caption;
                select.finish();
                return false;
            }
        }
        // Ends the read but keeps the statement prepared, so that the next record with the same
        // columns can use it.
        select.finish();
        QSqlQuery& update = it->second.update;
        // Placeholders are filled by position: first the new values in the order of the SET list,
        // then the key for the WHERE clause.
        for (const FigureChange& c : changes)
            update.addBindValue(figures::strictNumber(c.newText).value_or(0));
        update.addBindValue(key);
        // An UPDATE that matches no row succeeds as far as SQL is concerned, so the row count is
        // checked too. Without a driver error the reason must be the missing record.
        if (!update.exec() || update.numRowsAffected() != 1) {
            *error = update.lastError().isValid() ? sqlError(update)
                                                  : QStringLiteral("a record has gone");
            return false;
        }
        return true;
    }

private:
    struct Statements {
        QSqlQuery select;
        QSqlQuery update;
    };
    QSqlDatabase db_;
    QString table_;
    QString key_;
    std::map<QString, Statements> statements_;
};

bool writePlan(QSqlDatabase db, const PriceUpdatePlan& plan, const QString& who,
               const QString& command, QString* error) {
    // Taken once, so that all log rows of one update carry the same time.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QList<ChangeEntry> log;
    bool elsewhere = false;
    QString caption;
    RecordWriter machines(db, QStringLiteral("MachineCost"), QStringLiteral("RowKey"));
    for (const MachineUpdate& m : plan.machines) {
        // On a mismatch the writer sets only the flag and the caption, and the message is made
        // here, where the names are known. Other failures arrive with their text already in
        // `error`.
        if (!machines.write(m.rowKey, m.changes, &elsewhere, &caption, error)) {
            if (elsewhere)
                *error =
                    QStringLiteral("\"%1\" of %2 (%3, %4) was changed by someone else since the "
                                   "preview; nothing was written. Make the preview again.")
                        .arg(caption, m.machine, m.system, m.process);
            return false;
        }
        for (const FigureChange& c : m.changes)
            log.append({now, who, m.system, m.process, m.machine, c.caption, c.oldText, c.newText,
                        command, plan.detail});
    }
    RecordWriter sites(db, QStringLiteral("SiteCost"), QStringLiteral("SiteCostId"));
    for (const SiteUpdate& s : plan.sites) {
        if (!sites.write(s.siteCostId, s.changes, &elsewhere, &caption, error)) {
            if (elsewhere)
                *error = QStringLiteral(
                             "\"%1\" of the site costs of %2, %3 was changed by someone else "
                             "since the preview; nothing was written. Make the preview again.")
                             .arg(caption, s.system, s.process);
            return false;
        }
        // The machine name stays empty for a site cost figure, which belongs to a system and
        // process only.
        for (const FigureChange& c : s.changes)
            log.append({now, who, s.system, s.process, QString(), c.caption, c.oldText, c.newText,
                        command, plan.detail});
    }
    // The log rows go through the same connection and so into the same transaction as the figures.
    // When they cannot be added, the rollback in applyPriceUpdate takes the figures back as well.
    return appendChanges(db, log, error);
}

} // namespace

QList<int> machinePriceFields() {
    // These are indexes of figures::CostFields. factorFor tests them first, so a field listed here
    // takes the machine price factor before any other.
    return {0, 1, 2, 4, 38};
}

// Equals the number of log rows writePlan makes for the plan, one for each changed figure.
int PriceUpdatePlan::figureCount() const {
    int n = 0;
    for (const MachineUpdate& m : machines)
        n += int(m.changes.size());
    for (const SiteUpdate& s : sites)
        n += int(s.changes.size());
    return n;
}

bool planPriceUpdate(QSqlDatabase db, const PriceFactors& factors, const QString& system,
                     PriceUpdatePlan* plan, QString* error, FactorKind* fault) {
    // Lets the helpers write through `fault` without testing it for null.
    FactorKind ignored = FactorKind::None;
    if (!fault)
        fault = &ignored;
    *fault = FactorKind::None;
    *plan = {};
    QString why;
    const bool ok = planMachines(db, factors, system, plan, &why, fault) &&
                    planSites(db, factors.siteCosts, system, plan, &why, fault);
    // The helpers may have added records before the one that failed. Clearing the plan keeps a
    // partial update from being applied.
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
    // SQLite's result code 5: another connection holds the lock the step needs.
    auto busy = [&q] { return q.lastError().nativeErrorCode() == QLatin1String("5"); };
    const QString inUse = QStringLiteral(
        "The master database is in use (an estimator is copying it, or another Keldmoor is "
        "saving); nothing was changed. Try again in a moment.");
    // No transaction has begun when this fails, so this path needs no ROLLBACK.
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        if (error)
            *error = busy() ? inUse : sqlError(q);
        return false;
    }
    // The order counts: the log table must exist before writePlan appends to it, and COMMIT is
    // reached only after every figure and log row is written.
    if (ensureChangeLog(db, &why) && writePlan(db, plan, who, command, &why) &&
        q.exec(QStringLiteral("COMMIT")))
        return true;
    // With no reason given by the helpers, the failure is that of COMMIT, whose error `q` still
    // holds. It must be read before the ROLLBACK, which runs on the same query and replaces the
    // error.
    if (why.isEmpty())
        why = busy() ? inUse : sqlError(q);
    q.exec(QStringLiteral("ROLLBACK"));
    if (error)
        *error = why;
    return false;
}

namespace {

QString scopeText(const QString& system) {
    return system.isEmpty() ? QStringLiteral("all logging systems")
                            : QStringLiteral("logging system \"%1\"").arg(system);
}

} // namespace

QString priceUpdateDetail(const PriceFactors& f, const QString& system) {
    // One arg() call puts in all the texts and does not search them for placeholders, so a system
    // name containing "%1" stays as it is.
    return QStringLiteral("machine prices \u00d7 %1, fuel \u00d7 %2, wages \u00d7 %3, site costs "
                          "\u00d7 %4; %5")
        .arg(figures::generalNumber(f.machinePrices), figures::generalNumber(f.fuel),
             figures::generalNumber(f.wages), figures::generalNumber(f.siteCosts),
             scopeText(system));
}

QString priceUpdateDetail(double baseIndex, double targetIndex, const QString& system) {
    double factor = 0;
    // Index values that give no factor just leave the bracket out: 100 and 150 add "(× 1.5)" after
    // the two values, while 0 and 150 add nothing.
    const QString by = indexFactor(baseIndex, targetIndex, &factor)
                           ? QStringLiteral(" (\u00d7 %1)").arg(figures::generalNumber(factor))
                           : QString();
    return QStringLiteral("index %1 \u2192 %2%3; %4")
        .arg(figures::generalNumber(baseIndex), figures::generalNumber(targetIndex), by,
             scopeText(system));
}

bool indexFactor(double base, double target, double* factor) {
    // The finite test is needed beside the comparisons, because NaN <= 0 is false and NaN would
    // get through.
    if (!std::isfinite(base) || !std::isfinite(target) || base <= 0 || target <= 0)
        return false;
    const double f = target / base;
    // Two valid values can still give an unusable quotient: 1e300 / 1e-300 overflows to infinity
    // and 1e-300 / 1e300 becomes 0. `factor` is left untouched whenever the result is false.
    if (!std::isfinite(f) || f <= 0)
        return false;
    *factor = f;
    return true;
}

} // namespace yb::upkeep
