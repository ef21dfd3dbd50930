// A system's total site cost as the site cost screen shows it after the cost sheet, on
// texts as the screens run it and on values as the comparison does, and each machine
// record as the cost sheet stores it.
#include "comparecalc/comparecalc.h"

#include "comparecalc/comparesteps.h"
#include "figures/numbers.h"
#include "figures/sitecostcalc.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace yb::comparecalc {
namespace {

const char* const NoSiteRecordNote =
    "No site cost record: the crew items and the indirect cost are not counted.";

} // namespace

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
// machine's saved figures in `sheet`. False with the first machine's problem in `error`.
bool savedRows(const QString& system, const QList<MachineRecord>& machines, CompareMemo* memo,
               sc::SiteCostTexts& t, SavedMachine* sheet, QString* error) {
    const int rows = int(std::min<qsizetype>(machines.size(), MaxMachines));
    for (int r = 0; r < rows; ++r) {
        const SavedMachine stored = memo ? memo->machine(machines[r], system, r == 0)
                                         : savedMachine(machines[r], system, r == 0);
        if (!stored.problem.isEmpty()) {
            *error = stored.problem;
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
// problem in `error`.
bool storedRows(const QString& system, const QList<MachineRecord>& machines, CompareMemo* memo,
                sc::SiteCostValues& v, sc::SiteCostTexts& t, StoredMachine* sheet, QString* error) {
    const int rows = int(std::min<qsizetype>(machines.size(), MaxMachines));
    for (int r = 0; r < rows; ++r) {
        const size_t k = size_t(r);
        const StoredMachine stored = storedMachine(machines[r], system, r == 0, memo);
        if (!stored.problem.isEmpty()) {
            *error = stored.problem;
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

} // namespace yb::comparecalc
