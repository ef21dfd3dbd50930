/*
 * Prices stands against the master's production and site figures and writes the results as CSV.
 * prepare() has to succeed first: it joins the records of each system and process into one Pair,
 * and cost() then reads those pairs without changing them. For a stand, cost() takes unit costs
 * from unitCosts() or from the caller's memo and multiplies them by the volume. StandTotals adds
 * up the results, and the CSV functions turn results and totals into text.
 */
#include "comparecalc/standcost.h"

#include "comparecalc/production.h"
#include "figures/csvcell.h"
#include "figures/netcostcalc.h"
#include "figures/numbers.h"

#include <algorithm>
#include <cmath>

namespace yb::comparecalc {
namespace {

// Rounds to the nearest hundredth: 12.346 becomes 1234.6, then 1235, then 12.35.
double cents(double value) {
    return std::round(value * 100.0) / 100.0;
}

// Options with a complete site cost go ahead of the others, so a figure that is low because costs
// are missing cannot come first while a complete one exists: an incomplete 80.00 ranks behind a
// complete 95.00. Equal costs are ordered by system and process name. Other functions take first()
// as the cheapest option.
void rank(QList<StandOption>& options) {
    std::stable_sort(options.begin(), options.end(),
                     [](const StandOption& a, const StandOption& b) {
                         if (a.complete != b.complete)
                             return a.complete;
                         if (a.costMbf != b.costMbf)
                             return a.costMbf < b.costMbf;
                         if (a.system != b.system)
                             return a.system < b.system;
                         return a.process < b.process;
                     });
}

} // namespace

bool StandCoster::prepare(CompareSource& source, QString* error) {
    // Cleared before anything can fail, so a failed read leaves no pairs from an earlier
    // prepare().
    pairs_.clear();
    systems_ = source.systems();
    source.beginReading();
    QHash<QString, QList<ProductionRecord>> production;
    QHash<QString, QList<MachineRecord>> machines;
    QHash<QString, SiteRecord> sites;
    // The chain stops at the first read that fails. The result is tested only after endReading(),
    // so reading is closed on failure too.
    const bool read = source.productionOfEach(&production, error) &&
                      source.machinesOfEach(&machines, error) && source.sitesOfEach(&sites, error);
    source.endReading();
    if (!read)
        return false;
    CompareMemo memo;
    for (const SystemProcess& sp : systems_) {
        const QString key = CompareSource::pairKey(sp.system, sp.process);
        Pair p;
        p.sp = sp;
        // A pair without records gets an empty list and stays in pairs_, so cost() can still find
        // it by name.
        p.records = production.value(key);
        const auto site = sites.constFind(key);
        p.site = siteTotalOnValues(sp.system, machines.value(key),
                                   site == sites.constEnd() ? std::nullopt : std::optional(*site),
                                   &memo);
        p.cable = sp.system.left(5) == QLatin1String("Cable");
        pairs_ << p;
    }
    return true;
}

namespace {

QString own(const QString& text) {
    return QString(text.constData(), text.size());
}

} // namespace

// Every text goes through own(), which copies the characters, because assigning a whole Pair or
// list would share the buffers again. A field added to Pair must be copied here too, or it is lost
// in the copy.
StandCoster StandCoster::ownCopy() const {
    StandCoster copy;
    for (const SystemProcess& sp : systems_)
        copy.systems_ << SystemProcess{own(sp.system), own(sp.process)};
    for (const Pair& p : pairs_) {
        Pair c;
        c.sp = {own(p.sp.system), own(p.sp.process)};
        for (const ProductionRecord& r : p.records)
            c.records << ProductionRecord{own(r.distance), own(r.size), own(r.loads),
                                          own(r.boardFeet)};
        c.site.total = own(p.site.total);
        c.site.problem = own(p.site.problem);
        c.site.complete = p.site.complete;
        c.site.value = p.site.value;
        c.cable = p.cable;
        copy.pairs_ << c;
    }
    return copy;
}

// Tries every pair, or just the one `only` points to, and skips those that give no cost. `only` is
// compared by address, so it must point into this coster's own pairs_. `error` must not be null,
// as it is written unchecked when nothing could be costed.
QList<StandOption> StandCoster::unitCosts(const Stand& stand, const Pair* only,
                                          QString* error) const {
    QList<StandOption> out;
    bool sizeKnown = false;
    QString firstNote;
    for (const Pair& p : pairs_) {
        if (only && &p != only)
            continue;
        if (stand.downhill && !p.cable)
            continue;
        const FoundProduction f = findProduction(p.records, stand.distance, stand.size);
        sizeKnown = sizeKnown || !f.size.isEmpty();
        if (!f.found) {
            if (firstNote.isEmpty())
                firstNote = f.note;
            continue;
        }
        figures::netcost::NetCostInputs production;
        production.system = p.sp.system;
        production.loadsPerDay = f.loads;
        production.boardFeet = f.boardFeet;
        figures::netcost::NetCostValues in = figures::netcost::readValues(production);
        in.totalSiteCost = p.site.value;
        in.slope = stand.downhill ? figures::netcost::SlopeDownhill : figures::netcost::SlopeUphill;
        // The order matters: this call must run before the stand's conversion is set, because that
        // assignment is what makes the second result a cost per CCF.
        const std::optional<double> mbf = figures::netcost::actualCostValue(in);
        in.conversion = stand.conversion;
        const std::optional<double> ccf = figures::netcost::actualCostValue(in);
        if (!mbf || !ccf) {
            if (firstNote.isEmpty())
                firstNote = p.site.problem;
            continue;
        }
        StandOption o;
        o.system = p.sp.system;
        o.process = p.sp.process;
        o.costMbf = *mbf;
        o.costCcf = *ccf;
        o.interpolated = f.interpolated;
        o.complete = p.site.complete;
        o.note = productionNote(f);
        if (!p.site.problem.isEmpty())
            o.note = o.note.isEmpty() ? p.site.problem : o.note + QLatin1Char(' ') + p.site.problem;
        out << o;
    }
    if (out.isEmpty()) {
        // Tested first because the loop skipped the only candidate before looking up its
        // production; the next test would then blame the tree size.
        if (only && stand.downhill && !only->cable)
            *error = QStringLiteral("downhill yarding is costed for cable systems only");
        else if (!sizeKnown)
            *error = QStringLiteral("no system has the tree size \"%1\"").arg(stand.size);
        else if (!firstNote.isEmpty())
            *error = firstNote;
        else
            *error = QStringLiteral("no system has production figures for %1 and %2")
                         .arg(stand.distance, stand.size);
    }
    rank(out);
    return out;
}

StandResult StandCoster::cost(const Stand& stand, StandMemo* memo) const {
    StandResult r;
    r.stand = stand;
    const Pair* only = nullptr;
    if (!stand.system.isEmpty()) {
        for (const Pair& p : pairs_)
            if (p.sp.system == stand.system && p.sp.process == stand.process)
                only = &p;
        if (!only) {
            r.problem = QStringLiteral("no system \"%1\" with the process \"%2\" in the master")
                            .arg(stand.system, stand.process);
            return r;
        }
    }
    QString key;
    if (memo) {
        // The key leaves out the volume, so stands that differ only in volume share an entry. The
        // separator keeps neighbouring texts apart: without it "40" and "012" would give the same
        // key as "400" and "12". Nine significant digits distinguish any two single-precision
        // factors.
        key = stand.distance + QChar(0x1f) + stand.size + QChar(0x1f) +
              QLatin1Char(stand.downhill ? 'D' : 'U') + QString::number(stand.conversion, 'g', 9);
        if (only)
            key += QChar(0x1f) + stand.system + QChar(0x1f) + stand.process;
        const auto it = memo->perUnit.constFind(key);
        if (it != memo->perUnit.constEnd()) {
            r.options = *it;
            if (r.options.isEmpty())
                r.problem = memo->problems.value(key);
        }
    }
    if (!memo || !memo->perUnit.contains(key)) {
        r.options = unitCosts(stand, only, &r.problem);
        if (memo) {
            // Stored before standCost is filled in below, so the memo holds no stand's own
            // amounts. The later writes do not reach the stored list, since QList detaches when it
            // is changed.
            memo->perUnit.insert(key, r.options);
            if (!r.problem.isEmpty())
                memo->problems.insert(key, r.problem);
        }
    }
    // The cost must match the unit of the volume: 120.5 MBF at 85.25 gives 10272.625, kept as
    // 10272.63.
    for (StandOption& o : r.options)
        o.standCost = cents(stand.volumeValue * (stand.ccf ? o.costCcf : o.costMbf));
    return r;
}

void StandTotals::add(const StandResult& result) {
    if (!result.costed()) {
        ++leftOut;
        return;
    }
    ++stands;
    volumeMbf += result.stand.volumeMbf;
    // Rounded, not truncated, because a cent amount times 100 can land just below the whole
    // number: 0.29 * 100.0 gives 28.999999999999996.
    cheapestCents += std::llround(result.options.first().standCost * 100.0);
    chosenCents +=
        std::llround(result.options.value(result.chosen, result.options.first()).standCost * 100.0);
}

// Divides total cost by total volume, so large stands weigh more: 10 MBF at 100 and 30 MBF at 200
// give 7000 / 40 = 175. The negated test also turns away a NaN volume.
std::optional<double> StandTotals::weightedMbf() const {
    if (!(volumeMbf > 0.0))
        return std::nullopt;
    return cents(chosenCost() / volumeMbf);
}

QString centsText(double value) {
    return QString::number(cents(value), 'f', 2);
}

// The order of fields must match standCsvLine(): sixteen fixed columns, one for each entry of
// `systems`, then the note. Both functions need the same list in the same order.
QString standsCsvHeader(const QList<SystemProcess>& systems) {
    QStringList fields = {QStringLiteral("Stand"),
                          QStringLiteral("Volume"),
                          QStringLiteral("Unit"),
                          QStringLiteral("Yarding Distance"),
                          QStringLiteral("Tree Size"),
                          QStringLiteral("Direction"),
                          QStringLiteral("Cheapest System"),
                          QStringLiteral("Cheapest Process"),
                          QStringLiteral("Cheapest $/MBF"),
                          QStringLiteral("Cheapest Cost"),
                          QStringLiteral("Chosen System"),
                          QStringLiteral("Chosen Process"),
                          QStringLiteral("Chosen $/MBF"),
                          QStringLiteral("Chosen $/CCF"),
                          QStringLiteral("Chosen Cost"),
                          QStringLiteral("Chosen Production")};
    for (const SystemProcess& sp : systems)
        fields << QStringLiteral("%1 / %2 $/MBF").arg(sp.system, sp.process);
    fields << QStringLiteral("Note");
    return figures::csvLine(fields);
}

QString standCsvLine(const StandResult& r, const QList<SystemProcess>& systems) {
    if (!r.costed())
        return {};
    const Stand& s = r.stand;
    const StandOption& cheapest = r.options.first();
    // value() returns a copy, which the const reference keeps alive to the end of the function. An
    // index out of range falls back to the cheapest option, as in StandTotals::add().
    const StandOption& chosen = r.options.value(r.chosen, cheapest);
    QStringList fields = {s.id,
                          s.volume,
                          s.ccf ? QStringLiteral("CCF") : QStringLiteral("MBF"),
                          s.distance,
                          s.size,
                          s.downhill ? QStringLiteral("downhill") : QStringLiteral("uphill"),
                          cheapest.system,
                          cheapest.process,
                          centsText(cheapest.costMbf),
                          centsText(cheapest.standCost),
                          chosen.system,
                          chosen.process,
                          centsText(chosen.costMbf),
                          centsText(chosen.costCcf),
                          centsText(chosen.standCost),
                          chosen.interpolated ? QStringLiteral("interpolated")
                                              : QStringLiteral("stored")};
    // A system without an option still adds an empty cell, so the columns after it do not shift.
    for (const SystemProcess& sp : systems) {
        QString cell;
        for (const StandOption& o : r.options)
            if (o.system == sp.system && o.process == sp.process)
                cell = centsText(o.costMbf);
        fields << cell;
    }
    QStringList notes;
    if (!s.note.isEmpty())
        notes << s.note;
    if (!chosen.note.isEmpty())
        notes << chosen.note;
    fields << notes.join(QLatin1Char(' '));
    return figures::csvLine(fields);
}

// The leading line end sets the totals apart from the stand lines. Without any volume the weighted
// cost is an empty cell, not a zero.
QString standTotalsCsv(const StandTotals& t) {
    QString out = QLatin1String(figures::CsvLineEnd);
    out += figures::csvLine({QStringLiteral("Stands Costed"), QString::number(t.stands)});
    out += figures::csvLine({QStringLiteral("Stands Left Out"), QString::number(t.leftOut)});
    out += figures::csvLine(
        {QStringLiteral("Total Volume MBF"), QString::number(t.volumeMbf, 'f', 3)});
    out += figures::csvLine(
        {QStringLiteral("Total Cost, Cheapest Systems"), centsText(t.cheapestCost())});
    out +=
        figures::csvLine({QStringLiteral("Total Cost, Chosen Systems"), centsText(t.chosenCost())});
    const std::optional<double> w = t.weightedMbf();
    out += figures::csvLine({QStringLiteral("Weighted $/MBF"), w ? centsText(*w) : QString()});
    return out;
}

} // namespace yb::comparecalc
