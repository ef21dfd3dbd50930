#include "comparecalc/comparecalc.h"

#include "comparecalc/comparekeys.h"
#include "comparecalc/comparesteps.h"
#include "comparecalc/production.h"
#include "data/connection.h"
#include "data/recordbinding.h"
#include "data/recordsource.h"
#include "data/storedqueries.h"
#include "figures/numbers.h"
#include "figures/sitecostcalc.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>

namespace yb::comparecalc {
namespace {

const char* const NoSiteRecordNote =
    "No site cost record: the crew items and the indirect cost are not counted.";

bool cableSystem(const QString& system) {
    return system.left(5) == QLatin1String("Cable");
}

std::optional<double> shownAmount(const QString& currency) {
    if (currency.isEmpty())
        return std::nullopt;
    return figures::strictNumber(currency);
}

} // namespace

bool sameDistance(const QString& a, const QString& b) {
    return distanceKey(a).key() == distanceKey(b).key();
}

bool sameSize(const QString& a, const QString& b) {
    return folded(a) == folded(b);
}

SavedMachine savedMachine(const MachineRecord& machine, const QString& system, bool first) {
    SavedMachine out;
    figures::CostTexts t = machine.fields;
    if (first) {
        // The sheet opens on this machine: its first activation formats every figure, the
        // one after showing it reads them back (inputs at their displayed precision), and
        // in between the helicopter's scheduled hours are set.
        for (int i = 0; i < figures::CostFieldCount; ++i)
            t[size_t(i)] = figures::savedText(i, t[size_t(i)]);
        if (system == QLatin1String("Helicopter"))
            t[figures::Field::SchedHoursPerDay] = QStringLiteral("8.5");
    }
    const figures::MachineRateReport report = figures::reCalc(t, machine.name);
    if (!report.ok()) {
        out.problem = QStringLiteral("\"%1\": %2").arg(machine.name, report.summary());
        return out;
    }
    // The sheet stores numbers only (a display text reads as the number it shows).
    for (int i = 0; i < figures::CostFieldCount; ++i) {
        if (!figures::strictNumber(t[size_t(i)])) {
            out.problem =
                QStringLiteral("\"%1\": %2 is not a number, so the figures cannot "
                               "be stored.")
                    .arg(machine.name, QString::fromLatin1(figures::CostFields[size_t(i)].caption));
            return out;
        }
    }
    out.monthlyCost =
        figures::savedText(figures::Field::TotalCostPerMonth, t[figures::Field::TotalCostPerMonth]);
    out.opDays =
        figures::savedText(figures::Field::OpDaysPerYear, t[figures::Field::OpDaysPerYear]);
    out.hours =
        figures::savedText(figures::Field::SchedHoursPerDay, t[figures::Field::SchedHoursPerDay]);
    out.wageB = figures::savedText(figures::Field::WageB, t[figures::Field::WageB]);
    return out;
}

bool CompareMemo::MachineKey::operator==(const MachineKey& other) const {
    return role == other.role && record.name == other.record.name &&
           record.fields == other.record.fields;
}

size_t qHash(const CompareMemo::MachineKey& key, size_t seed) {
    seed = qHashMulti(seed, key.role, key.record.name);
    return qHashRange(key.record.fields.begin(), key.record.fields.end(), seed);
}

SavedMachine CompareMemo::machine(const MachineRecord& machine, const QString& system, bool first) {
    const MachineKey key{!first ? '-' : system == QLatin1String("Helicopter") ? 'H' : 'F', machine};
    auto it = machines_.constFind(key);
    if (it == machines_.constEnd())
        it = machines_.insert(key, savedMachine(machine, system, first));
    return *it;
}

namespace {

namespace sc = figures::sitecost;

// The crew items and the indirect cost of the site record, where there is one, and the
// helicopter's own fourth crew item.
void siteRecordTexts(const SiteRecord* site, sc::SiteCostTexts& t) {
    if (site) {
        t.numOf[0] = site->chainSaw;
        t.numOf[1] = site->chasers;
        t.numOf[2] = site->rigChoke;
        t.indCost = site->indirect;
    }
    t.numOf[3] = t.helicopter ? QStringLiteral("8") : QStringLiteral("-1");
}

// The site cost's sentences; without a site record, the note that says so in place of
// the sentences about its crew items.
QStringList siteLines(bool hasSite, sc::SiteCostReport* report) {
    QStringList lines;
    if (!hasSite)
        lines << QString::fromLatin1(NoSiteRecordNote);
    if (report) {
        if (!hasSite)
            for (int i = 0; i < 3; ++i)
                report->items[size_t(i)].clear();
        lines << report->lines();
    }
    return lines;
}

// The machine rows as the cost sheet saves them, with their default units; the first
// machine's saved figures in `sheet`. False with the first machine's problem.
bool savedRows(const QString& system, const QList<MachineRecord>& machines, CompareMemo* memo,
               sc::SiteCostTexts& t, SavedMachine* sheet, QString* problem) {
    const int rows = int(std::min<qsizetype>(machines.size(), MaxMachines));
    for (int r = 0; r < rows; ++r) {
        const SavedMachine stored = memo ? memo->machine(machines[r], system, r == 0)
                                         : savedMachine(machines[r], system, r == 0);
        if (!stored.problem.isEmpty()) {
            *problem = stored.problem;
            return false;
        }
        if (r == 0)
            *sheet = stored;
        t.machName[size_t(r)] = machines[r].name;
        t.machCost[size_t(r)] = stored.monthlyCost;
    }
    for (int r = 0; r < sc::RowCount; ++r)
        t.numUnit[size_t(r)] = QString::number(sc::defaultUnits(t.machName[size_t(r)], system));
    return true;
}

// The crew items' default costs (the two crews at the first machine's hours and wage)
// and its operating days.
void crewTexts(const SavedMachine& sheet, sc::SiteCostTexts& t) {
    t.dirCost[0] = QStringLiteral("300");
    t.dirCost[3] = QStringLiteral("2300");
    const std::optional<double> hours = figures::strictNumber(sheet.hours);
    const std::optional<double> wageB = figures::strictNumber(sheet.wageB);
    if (hours && wageB) {
        t.dirCost[1] = figures::generalNumber(*hours * *wageB);
        t.dirCost[2] = t.dirCost[1];
    }
    t.opDays = sheet.opDays;
}

// Every input of a site cost run, for the memo: the same inputs give the same run.
QString runKey(const sc::SiteCostTexts& t, bool hasSite) {
    QString key;
    key.reserve(256);
    key += QLatin1Char(t.helicopter ? 'H' : '-');
    key += QLatin1Char(hasSite ? 'S' : '-');
    for (const auto* texts :
         {&t.machName, &t.numUnit, &t.machCost, &t.machCost2, &t.numOf, &t.dirCost, &t.itemCost})
        for (const QString& text : *texts)
            key += QChar(0x1f) + text;
    for (const QString* text : {&t.dirCostTotal, &t.indCost, &t.totSiteCost, &t.heliMo, &t.opDays})
        key += QChar(0x1f) + *text;
    return key;
}

} // namespace

SiteTotal siteTotal(const QString& system, const QList<MachineRecord>& machines,
                    const std::optional<SiteRecord>& site, CompareMemo* memo) {
    SiteTotal out;
    if (machines.isEmpty()) {
        out.problem = QStringLiteral("No machines are stored for this system and process.");
        return out;
    }
    sc::SiteCostTexts t;
    t.helicopter = system == QLatin1String("Helicopter");
    SavedMachine sheet; // the cost sheet's first machine, as it stands after its save
    if (!savedRows(system, machines, memo, t, &sheet, &out.problem))
        return out;
    siteRecordTexts(site ? &*site : nullptr, t);
    crewTexts(sheet, t);
    QString key;
    if (memo) {
        key = runKey(t, site.has_value());
        const auto it = memo->totals.constFind(key);
        if (it != memo->totals.constEnd())
            return *it;
    }
    sc::SiteCostReport report = sc::machChange(t);
    sc::calculate(t, report);
    sc::formatNum(t);
    const QStringList lines = siteLines(site.has_value(), &report);
    out.total = t.totSiteCost;
    out.value = shownAmount(out.total);
    out.problem = lines.join(QLatin1Char(' '));
    out.complete = lines.isEmpty() && !out.total.isEmpty();
    if (memo)
        memo->totals.insert(key, out);
    return out;
}

const QString& CompareMemo::savedText(int index, const QString& text) {
    QHash<QString, QString>& saved = saved_[size_t(index)];
    auto it = saved.constFind(text);
    if (it == saved.constEnd())
        it = saved.insert(text, figures::savedText(index, text));
    return *it;
}

namespace {

QString savedTextOf(CompareMemo* memo, int index, const QString& text) {
    return memo ? memo->savedText(index, text) : figures::savedText(index, text);
}

// The fields a run leaves as they were must read as numbers for the sheet to store
// them; the first that does not, or an empty text.
QString notStored(const figures::CostTexts& t, const figures::MachineValues& v,
                  const QString& name) {
    for (int i = 0; i < figures::CostFieldCount; ++i) {
        if ((v.written & (1ull << i)) != 0 || figures::strictNumber(t[size_t(i)]))
            continue;
        return QStringLiteral("\"%1\": %2 is not a number, so the figures cannot "
                              "be stored.")
            .arg(name, QString::fromLatin1(figures::CostFields[size_t(i)].caption));
    }
    return {};
}

} // namespace

StoredMachine storedMachine(const MachineRecord& machine, const QString& system, bool first,
                            CompareMemo* memo) {
    StoredMachine out;
    figures::CostTexts t = machine.fields;
    if (first) {
        // As savedMachine: the sheet's first activation and the reading after it.
        for (int i = 0; i < figures::CostFieldCount; ++i)
            t[size_t(i)] = savedTextOf(memo, i, t[size_t(i)]);
        if (system == QLatin1String("Helicopter"))
            t[figures::Field::SchedHoursPerDay] = QStringLiteral("8.5");
    }
    figures::MachineValues v = figures::MachineValues::read(t);
    figures::reCalcValues(v, machine.name);
    if (!v.ok()) {
        figures::MachineRateReport report;
        for (int i = 0; i < figures::CostFieldCount; ++i)
            report.problems[size_t(i)] = figures::faultText(v.problems[size_t(i)], t);
        out.problem = QStringLiteral("\"%1\": %2").arg(machine.name, report.summary());
        return out;
    }
    out.problem = notStored(t, v, machine.name);
    if (!out.problem.isEmpty())
        return out;
    // The total's text is the plain form of its result, stored as its currency form read
    // back into a plain one.
    const std::optional<double> monthly =
        figures::currencyValue(v.raw[figures::Field::TotalCostPerMonth]);
    out.monthlyCost = monthly ? std::optional(figures::plainValue(*monthly)) : std::nullopt;
    if (first) {
        auto stored = [&](int index) {
            return figures::strictNumber(savedTextOf(memo, index, t[size_t(index)])).value_or(0.0);
        };
        out.opDaysText =
            savedTextOf(memo, figures::Field::OpDaysPerYear, t[figures::Field::OpDaysPerYear]);
        out.opDays = stored(figures::Field::OpDaysPerYear);
        out.hours = stored(figures::Field::SchedHoursPerDay);
        out.wageB = stored(figures::Field::WageB);
    }
    return out;
}

namespace {

// The machine rows as values, with their default units, and as the texts the sentences
// quote; the first machine's stored figures in `sheet`. False with the first machine's
// problem.
bool storedRows(const QString& system, const QList<MachineRecord>& machines, CompareMemo* memo,
                sc::SiteCostValues& v, sc::SiteCostTexts& t, StoredMachine* sheet,
                QString* problem) {
    const int rows = int(std::min<qsizetype>(machines.size(), MaxMachines));
    for (int r = 0; r < rows; ++r) {
        const size_t k = size_t(r);
        const StoredMachine stored = storedMachine(machines[r], system, r == 0, memo);
        if (!stored.problem.isEmpty()) {
            *problem = stored.problem;
            return false;
        }
        if (r == 0)
            *sheet = stored;
        t.machName[k] = machines[r].name;
        v.hasMachine[k] = true;
        v.units[k] = sc::defaultUnits(machines[r].name, system);
        v.monthlyCost[k] = stored.monthlyCost;
        if (stored.monthlyCost)
            t.machCost[k] = figures::generalNumber(*stored.monthlyCost);
    }
    return true;
}

// The crew items, their default costs (the two crews at the first machine's hours and
// wage), the indirect cost and the operating days as values; returns the crew's cost.
double siteValues(const StoredMachine& sheet, sc::SiteCostTexts& t, sc::SiteCostValues& v) {
    for (size_t k = 0; k < 3; ++k)
        v.numOf[k] = figures::strictNumber(t.numOf[k]);
    v.numOf[3] = t.helicopter ? 8.0 : -1.0;
    const double crew = sheet.hours * sheet.wageB;
    const std::optional<double> crewCost =
        std::isfinite(crew) ? std::optional(figures::plainValue(crew)) : std::nullopt;
    v.dirCost = {300.0, crewCost, crewCost, 2300.0};
    v.indirect = sc::indirectValue(t.indCost);
    v.opDays = sheet.opDays;
    t.opDays = sheet.opDaysText;
    return crew;
}

// The site total on values, the site record read where it is stored.
SiteTotal siteTotalOn(const QString& system, const QList<MachineRecord>& machines,
                      const SiteRecord* site, CompareMemo* memo) {
    SiteTotal out;
    if (machines.isEmpty()) {
        out.problem = QStringLiteral("No machines are stored for this system and process.");
        return out;
    }
    sc::SiteCostValues v;
    sc::SiteCostTexts t; // the texts the sentences quote
    v.helicopter = t.helicopter = system == QLatin1String("Helicopter");
    StoredMachine sheet;
    if (!storedRows(system, machines, memo, v, t, &sheet, &out.problem))
        return out;
    siteRecordTexts(site, t);
    const double crew = siteValues(sheet, t, v);
    const sc::SiteCostResult result = sc::siteCost(v);
    std::optional<sc::SiteCostReport> report;
    if (!result.problems.ok()) {
        t.dirCost = {QStringLiteral("300"), figures::generalNumber(crew),
                     figures::generalNumber(crew), QStringLiteral("2300")};
        report = sc::describe(result.problems, t);
    }
    const QStringList lines = siteLines(site != nullptr, report ? &*report : nullptr);
    out.value = result.totalSiteCost;
    out.problem = lines.join(QLatin1Char(' '));
    out.complete = lines.isEmpty() && out.value.has_value();
    return out;
}

} // namespace

SiteTotal siteTotalOnValues(const QString& system, const QList<MachineRecord>& machines,
                            const std::optional<SiteRecord>& site, CompareMemo* memo) {
    return siteTotalOn(system, machines, site ? &*site : nullptr, memo);
}

SiteTotal typedSiteTotal(const QString& text) {
    SiteTotal out;
    out.value = figures::strictNumber(text);
    out.complete = true;
    return out;
}

SiteTotal siteTotalOfEach(const QString& system, const QString& key,
                          const QHash<QString, QList<MachineRecord>>& machines,
                          const QHash<QString, SiteRecord>& sites, CompareMemo* memo) {
    static const QList<MachineRecord> none;
    const auto found = machines.constFind(key);
    const auto site = sites.constFind(key);
    return siteTotalOn(system, found == machines.constEnd() ? none : *found,
                       site == sites.constEnd() ? nullptr : &*site, memo);
}

struct CompareSource::Statements {
    explicit Statements(const QSqlDatabase& db)
        : machines(db), site(db), distances(db), sizes(db), production(db) {
        for (QSqlQuery* q : {&machines, &site, &distances, &sizes, &production})
            q->setForwardOnly(true);
    }
    QSqlQuery machines;   // the cost sheet's and the site cost screen's machines
    QSqlQuery site;       // the site cost screen's site record
    QSqlQuery distances;  // the distance picker's list
    QSqlQuery sizes;      // the size picker's list for one distance
    QSqlQuery production; // the size picker's record for one distance and size
    std::array<int, figures::CostFieldCount> costColumns{};
    int nameColumn = -1;
    // The same few distance and size texts recur in every system: their keys are
    // worked out once.
    QHash<QString, QString> distanceKeys;
    QHash<QString, QString> sizeKeys;
    const QString& distanceKeyOf(const QString& text) {
        auto it = distanceKeys.constFind(text);
        if (it == distanceKeys.constEnd())
            it = distanceKeys.insert(text, distanceKey(text).key());
        return *it;
    }
    const QString& sizeKeyOf(const QString& text) {
        auto it = sizeKeys.constFind(text);
        if (it == sizeKeys.constEnd())
            it = sizeKeys.insert(text, folded(text));
        return *it;
    }
};

namespace {

using Equals = QList<QPair<QString, QString>>;

Equals chosen(const QString& system, const QString& process) {
    return {{QStringLiteral("Name"), system}, {QStringLiteral("Description"), process}};
}

data::RecordSource machinesOf(const QString& system, const QString& process) {
    return data::RecordSource::where(data::MachineQuery, chosen(system, process));
}
data::RecordSource siteOf(const QString& system, const QString& process) {
    return data::RecordSource::where(data::SiteQuery, chosen(system, process));
}
data::RecordSource distancesOf(const QString& system, const QString& process) {
    return data::RecordSource::distinct(data::ProductionQuery, QStringLiteral("YardDist"),
                                        chosen(system, process));
}
data::RecordSource sizesOf(const QString& system, const QString& process, const QString& distance) {
    return data::RecordSource::distinct(data::ProductionQuery, QStringLiteral("LogSize"),
                                        chosen(system, process) +
                                            Equals{{QStringLiteral("YardDist"), distance}});
}
data::RecordSource productionOf(const QString& system, const QString& process,
                                const QString& distance, const QString& size) {
    return data::RecordSource::where(
        data::ProductionQuery,
        chosen(system, process) +
            Equals{{QStringLiteral("LogSize"), size}, {QStringLiteral("YardDist"), distance}});
}

// Runs a prepared selection with the source's values.
bool run(QSqlQuery& q, const data::RecordSource& source, QString* error) {
    const QVariantList values = source.values();
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    if (q.exec())
        return true;
    if (error)
        *error = q.lastError().text();
    return false;
}

} // namespace

CompareSource::CompareSource(const QString& databasePath)
    : connection_(std::make_unique<data::Connection>(databasePath)) {}

CompareSource::~CompareSource() {
    endReading();
    statements_.reset();
    connection_.reset();
}

bool CompareSource::load(QString* error) {
    endReading();
    systems_.clear();
    statements_.reset();
    if (!connection_->open(error))
        return false;
    QSqlDatabase db = connection_->database();
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT DISTINCT \"Name\", \"Description\" FROM \"%1\" "
                                   "ORDER BY \"Name\", \"Description\"")
                        .arg(data::MachineQuery))) {
            if (error)
                *error = q.lastError().text();
            return false;
        }
        while (q.next())
            systems_ << SystemProcess{data::valueText(q.value(0)), data::valueText(q.value(1))};
    }
    auto statements = std::make_unique<Statements>(db);
    const QString any;
    const std::array<std::pair<QSqlQuery*, data::RecordSource>, 5> sources = {
        {{&statements->machines, machinesOf(any, any)},
         {&statements->site, siteOf(any, any)},
         {&statements->distances, distancesOf(any, any)},
         {&statements->sizes, sizesOf(any, any, any)},
         {&statements->production, productionOf(any, any, any, any)}}};
    for (const auto& [q, source] : sources) {
        if (!q->prepare(source.sql())) {
            if (error)
                *error = q->lastError().text();
            return false;
        }
    }
    {
        QSqlQuery q(db);
        utf8_ = q.exec(QStringLiteral("PRAGMA encoding")) && q.next() &&
                q.value(0).toString() == QLatin1String("UTF-8");
    }
    statements_ = std::move(statements);
    return true;
}

const SystemProcess* CompareSource::find(const QString& system, const QString& process) const {
    for (const SystemProcess& sp : systems_)
        if (sp.system == system && sp.process == process)
            return &sp;
    return nullptr;
}

bool CompareSource::ready(QString* error) const {
    if (statements_)
        return true;
    if (error)
        *error = QStringLiteral("The database has not been read.");
    return false;
}

bool CompareSource::machines(const QString& system, const QString& process,
                             QList<MachineRecord>* out, QString* error) {
    out->clear();
    if (!ready(error))
        return false;
    QSqlQuery& q = statements_->machines;
    if (!run(q, machinesOf(system, process), error))
        return false;
    if (statements_->nameColumn < 0) {
        const QSqlRecord rec = q.record();
        statements_->nameColumn = rec.indexOf(QStringLiteral("MachName"));
        // The machine rate writes every calculated field before it reads it, except the
        // undercarriage of the types it does not compute: those need not be read.
        for (const figures::CostField& f : figures::CostFields)
            statements_->costColumns[size_t(f.index)] =
                f.role == figures::FieldRole::Input || f.index == 34
                    ? rec.indexOf(QString::fromLatin1(f.recordField))
                    : -1;
    }
    while (out->size() < MaxMachines && q.next()) {
        MachineRecord m;
        m.name = data::valueText(q.value(statements_->nameColumn));
        for (int i = 0; i < figures::CostFieldCount; ++i) {
            const int column = statements_->costColumns[size_t(i)];
            if (column >= 0)
                m.fields[size_t(i)] = data::valueText(q.value(column));
        }
        *out << m;
    }
    q.finish();
    return true;
}

bool CompareSource::site(const QString& system, const QString& process,
                         std::optional<SiteRecord>* out, QString* error) {
    out->reset();
    if (!ready(error))
        return false;
    QSqlQuery& q = statements_->site;
    if (!run(q, siteOf(system, process), error))
        return false;
    if (q.next()) {
        const QSqlRecord rec = q.record();
        *out = SiteRecord{data::valueText(rec.value(QStringLiteral("ChainSaw"))),
                          data::valueText(rec.value(QStringLiteral("Chasers"))),
                          data::valueText(rec.value(QStringLiteral("RigChoke"))),
                          data::valueText(rec.value(QStringLiteral("IndirSiteCost")))};
    }
    q.finish();
    return true;
}

bool CompareSource::production(const QString& system, const QString& process,
                               QList<ProductionRecord>* out, QString* error) {
    out->clear();
    if (!ready(error))
        return false;
    QSqlQuery q(connection_->database());
    q.setForwardOnly(true);
    const data::RecordSource source =
        data::RecordSource::where(data::ProductionQuery, chosen(system, process));
    if (!q.prepare(source.sql()) || !run(q, source, error)) {
        if (error && error->isEmpty())
            *error = q.lastError().text();
        return false;
    }
    const QSqlRecord rec = q.record();
    const std::array<int, 4> columns = {
        int(rec.indexOf(QStringLiteral("YardDist"))), int(rec.indexOf(QStringLiteral("LogSize"))),
        int(rec.indexOf(QStringLiteral("Loads"))), int(rec.indexOf(QStringLiteral("BdFtPrDay")))};
    while (q.next())
        *out << ProductionRecord{
            data::valueText(q.value(columns[0])), data::valueText(q.value(columns[1])),
            data::valueText(q.value(columns[2])), data::valueText(q.value(columns[3]))};
    return true;
}

bool CompareSource::productionAt(const QString& system, const QString& process,
                                 const QString& distance, const QString& size,
                                 std::optional<ProductionRecord>* out, QString* error) {
    out->reset();
    if (!ready(error))
        return false;
    // As the pickers find it: the distances of the system, the sizes at the first
    // matching distance that has a matching size, then that record.
    const QString wantedDistance = distanceKey(distance).key();
    const QString wantedSize = folded(size);
    QStringList distances;
    QSqlQuery& d = statements_->distances;
    if (!run(d, distancesOf(system, process), error))
        return false;
    while (d.next()) {
        const QString text = data::valueText(d.value(0));
        if (statements_->distanceKeyOf(text) == wantedDistance)
            distances << text;
    }
    d.finish();
    for (const QString& yardDist : distances) {
        QSqlQuery& s = statements_->sizes;
        if (!run(s, sizesOf(system, process, yardDist), error))
            return false;
        QString logSize;
        bool found = false;
        while (!found && s.next()) {
            logSize = data::valueText(s.value(0));
            found = statements_->sizeKeyOf(logSize) == wantedSize;
        }
        s.finish();
        if (!found)
            continue;
        QSqlQuery& p = statements_->production;
        if (!run(p, productionOf(system, process, yardDist, logSize), error))
            return false;
        if (p.next()) {
            const QSqlRecord rec = p.record();
            *out = ProductionRecord{yardDist, logSize,
                                    data::valueText(rec.value(QStringLiteral("Loads"))),
                                    data::valueText(rec.value(QStringLiteral("BdFtPrDay")))};
        }
        p.finish();
        return true;
    }
    return true;
}

void CompareSource::beginReading() {
    if (reading_ || !connection_->isOpen())
        return;
    QSqlQuery q(connection_->database());
    reading_ = q.exec(QStringLiteral("BEGIN"));
}

void CompareSource::endReading() {
    if (!reading_)
        return;
    QSqlQuery q(connection_->database());
    q.exec(QStringLiteral("COMMIT"));
    reading_ = false;
    pairKeys_.reset();
}

QString CompareSource::pairKey(const QString& system, const QString& process) {
    return system + QChar(0x1f) + process;
}

SiteTotal CompareSource::siteTotalOf(const QString& system, const QString& process) {
    QList<MachineRecord> ms;
    std::optional<SiteRecord> s;
    QString error;
    if (!machines(system, process, &ms, &error) || !site(system, process, &s, &error)) {
        SiteTotal out;
        out.problem = sentence(QStringLiteral("The records cannot be read: ") + error);
        return out;
    }
    return siteTotalOnValues(system, ms, s);
}

namespace {

FoundProduction storedProduction(const ProductionRecord& p) {
    FoundProduction f;
    takeStored(p, f);
    return f;
}

// The estimate's own row reads the loads per day and the board feet per load as the
// size picker holds them (typed over or not); the note says where they differ from the
// stored record.
FoundProduction estimateProduction(const CompareRequest& request, const FoundProduction& stored) {
    FoundProduction f;
    f.found = true;
    f.distance = request.distance;
    f.size = request.size;
    f.loads = request.currentLoads;
    f.shownLoads = request.currentLoads;
    f.boardFeet = request.currentBoardFeet;
    QStringList typed;
    if (!stored.found || stored.shownLoads != request.currentLoads)
        typed << (stored.found ? QStringLiteral("%1 loads per day typed over on the size picker "
                                                "(stored %2)")
                                     .arg(request.currentLoads, stored.shownLoads)
                               : QStringLiteral("%1 loads per day from the size picker")
                                     .arg(request.currentLoads));
    if (!stored.found || stored.boardFeet != request.currentBoardFeet)
        typed << (stored.found ? QStringLiteral("%1 board feet per load typed over (stored %2)")
                                     .arg(request.currentBoardFeet, stored.boardFeet)
                               : QStringLiteral("%1 board feet per load from the size picker")
                                     .arg(request.currentBoardFeet));
    if (!typed.isEmpty())
        f.note = QStringLiteral("Your estimate's figures: %1, with its machines and site cost.")
                     .arg(typed.join(QStringLiteral(", ")));
    return f;
}

// The machines and site records of every system, read when the first system needs them.
class EveryRecord {
public:
    explicit EveryRecord(CompareSource& source) : source_(source) {}

    SiteTotal siteTotal(const QString& system, const QString& key) {
        if (!tried_) {
            tried_ = true;
            read_ = source_.machinesOfEach(&machines_, &error_) &&
                    source_.sitesOfEach(&sites_, &error_);
        }
        if (!read_) {
            SiteTotal out;
            out.problem = sentence(QStringLiteral("The records cannot be read: ") + error_);
            return out;
        }
        return siteTotalOfEach(system, key, machines_, sites_, &memo_);
    }

private:
    CompareSource& source_;
    QHash<QString, QList<MachineRecord>> machines_;
    QHash<QString, SiteRecord> sites_;
    bool tried_ = false;
    bool read_ = false;
    QString error_;
    CompareMemo memo_;
};

// Every system's production records of the size, read when the first system has no
// record for the distance and size as written.
class EveryProduction {
public:
    EveryProduction(CompareSource& source, const CompareRequest& request)
        : source_(source), request_(request) {}

    FoundProduction find(const QString& key) {
        if (!tried_) {
            tried_ = true;
            read_ = source_.productionOfEachSized(request_.size, &records_, &error_);
        }
        if (!read_) {
            FoundProduction none;
            none.note = QStringLiteral("The production records cannot be read: ") + error_;
            return none;
        }
        return findProduction(records_.value(key), request_.distance, request_.size);
    }

private:
    CompareSource& source_;
    const CompareRequest& request_;
    QHash<QString, QList<ProductionRecord>> records_;
    bool tried_ = false;
    bool read_ = false;
    QString error_;
};

bool isEstimate(const CompareRequest& request, const SystemProcess& sp) {
    return !request.currentSystem.isEmpty() && sp.system == request.currentSystem &&
           sp.process == request.currentProcess;
}

// The row's production: the record stored at the distance and size, else one found or
// made from the system's other records; the estimate's own row (marked so in `c`) as
// the size picker holds it.
FoundProduction rowProduction(const QHash<QString, std::optional<ProductionRecord>>& production,
                              const QString& key, EveryProduction& elsewhere,
                              const CompareRequest& request, bool estimate, Comparison& c) {
    const auto found = production.constFind(key);
    FoundProduction f;
    if (found != production.constEnd() && found->has_value())
        f = storedProduction(**found);
    else
        f = elsewhere.find(key);
    if (estimate && !request.currentLoads.isEmpty()) {
        f = estimateProduction(request, f);
        c.estimate = true;
    }
    return f;
}

QString noProductionNote(const FoundProduction& f) {
    return joined(sentence(f.note.isEmpty()
                               ? QString::fromLatin1(figures::netcost::NoProductionProblem)
                               : f.note),
                  productionNote(f));
}

// The row's costs from its production and site cost: per MBF with its caption's
// sentence, downhill for a cable system, and per CCF when the conversion factor reads.
void costRow(Comparison& c, const FoundProduction& f, const SiteTotal& site,
             const CompareRequest& request, bool factorOk) {
    c.hasProduction = true;
    c.loads = f.shownLoads;
    c.interpolated = f.interpolated;
    c.sizeUsed = f.sizeUsed;
    c.note = joined(c.estimate ? f.note : productionNote(f), site.problem);
    figures::netcost::NetCostValues in = netCostValues(c.system, f.loads, f.boardFeet, site.value);
    c.mbf = figures::netcost::netCost(in, f.loads);
    c.costMbf = shownAmount(c.mbf.actualCost);
    // A site cost that is missing has its reason in the note already.
    const bool explained = !site.value && !site.problem.isEmpty();
    if (!c.mbf.problem.isEmpty() && !explained)
        c.note = joined(c.note, sentence(c.mbf.problem));
    const bool cable = cableSystem(c.system);
    if (cable) {
        in.slope = figures::netcost::SlopeDownhill;
        c.downhillMbf = figures::netcost::actualCostValue(in);
    }
    if (factorOk) {
        in.conversion = *request.conversion;
        in.slope = figures::netcost::SlopeUphill;
        c.costCcf = figures::netcost::actualCostValue(in);
        if (cable) {
            in.slope = figures::netcost::SlopeDownhill;
            c.downhillCcf = figures::netcost::actualCostValue(in);
        }
    }
    c.complete = site.complete && c.costMbf.has_value();
}

} // namespace

CompareResult compareSystems(CompareSource& source, const CompareRequest& request) {
    CompareResult result;
    const Reading reading(source);
    const bool factorOk =
        request.conversion && std::isfinite(*request.conversion) && *request.conversion > 0.0f;
    if (!factorOk)
        result.problem = sentence(QString::fromLatin1(figures::netcost::ConversionProblem));
    QHash<QString, std::optional<ProductionRecord>> production;
    QString productionError;
    const bool productionRead =
        source.productionAtEach(request.distance, request.size, &production, &productionError);
    EveryRecord records(source);
    EveryProduction elsewhere(source, request);
    for (const SystemProcess& sp : source.systems()) {
        Comparison c;
        c.system = sp.system;
        c.process = sp.process;
        if (!productionRead) {
            c.note = sentence(QStringLiteral("The production records cannot be read: ") +
                              productionError);
            result.rows << c;
            continue;
        }
        const QString key = CompareSource::pairKey(sp.system, sp.process);
        const bool estimate = isEstimate(request, sp);
        const FoundProduction f = rowProduction(production, key, elsewhere, request, estimate, c);
        if (!f.found) {
            c.note = noProductionNote(f);
            result.rows << c;
            continue;
        }
        costRow(c, f,
                estimate ? typedSiteTotal(request.currentSiteCost)
                         : records.siteTotal(sp.system, key),
                request, factorOk);
        result.rows << c;
    }
    rankComparisons(result.rows);
    return result;
}

void rankComparisons(QList<Comparison>& rows) {
    auto group = [](const Comparison& c) { return c.costMbf ? (c.complete ? 0 : 1) : 2; };
    std::stable_sort(rows.begin(), rows.end(), [&](const Comparison& a, const Comparison& b) {
        const int ga = group(a), gb = group(b);
        if (ga != gb)
            return ga < gb;
        if (ga < 2 && *a.costMbf != *b.costMbf)
            return *a.costMbf < *b.costMbf;
        if (a.system != b.system)
            return a.system < b.system;
        return a.process < b.process;
    });
    std::optional<double> cheapest;
    if (!rows.isEmpty() && group(rows.first()) == 0)
        cheapest = rows.first().costMbf;
    for (Comparison& c : rows) {
        c.moreThanCheapest.reset();
        c.percentMore.reset();
        if (!cheapest || !c.costMbf)
            continue;
        c.moreThanCheapest = std::round((*c.costMbf - *cheapest) * 100.0) / 100.0;
        if (*cheapest > 0.0)
            c.percentMore = *c.moreThanCheapest / *cheapest * 100.0;
    }
}

} // namespace yb::comparecalc
