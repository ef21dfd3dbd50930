/*
 * Finds, for one tree size, which system costs least at each step of a distance grid. The records
 * of all systems are read into memory first, then site costs are totalled once per system, since
 * they do not vary with distance. The grid loop then needs only production figures and the cost
 * formula at each point. A read failure or a lack of distances in feet ends the search with a
 * problem text and no points.
 */
#include "comparecalc/cheapest.h"

#include "comparecalc/comparesteps.h"
#include "comparecalc/production.h"
#include "figures/numbers.h"

#include <cmath>

namespace yb::comparecalc {
namespace {

// The smallest and largest stored distance in feet of any system.
bool distanceRange(const QStringList& distances, double* low, double* high) {
    // The two results are written only once a distance in feet turns up; when false is returned
    // they still hold the caller's values.
    bool any = false;
    for (const QString& d : distances) {
        const DistanceKey k = inFeet(d);
        if (!k.hasNumber || k.unit != QLatin1String("ft"))
            continue;
        *low = any ? std::min(*low, k.number) : k.number;
        *high = any ? std::max(*high, k.number) : k.number;
        any = true;
    }
    return any;
}

// What the search reads once for every system: the stored distances, the production
// records of the size, the machines and the site records.
struct EverySystem {
    QStringList distances;
    QHash<QString, QList<ProductionRecord>> records;
    QHash<QString, QList<MachineRecord>> machines;
    QHash<QString, SiteRecord> sites;
};

bool readEverySystem(CompareSource& source, const QString& size, EverySystem* every,
                     QString* error) {
    // The reading lasts for all four queries and ends with this function; the later steps work on
    // the copies in `every`. The && chain stops at the first failure, whose reason is then in
    // `error`.
    const Reading reading(source);
    return source.storedDistances(&every->distances, error) &&
           source.productionOfEachSized(size, &every->records, error) &&
           source.machinesOfEach(&every->machines, error) &&
           source.sitesOfEach(&every->sites, error);
}

// Each system's site cost once, for every distance; the estimate's own system at the
// site cost it shows. Systems whose site cost leaves something out are not listed.
QHash<QString, std::optional<double>> siteTotals(CompareSource& source, const EverySystem& every,
                                                 const QString& currentSystem,
                                                 const QString& currentProcess,
                                                 const QString& currentSiteCost) {
    CompareMemo memo;
    QHash<QString, std::optional<double>> totals;
    for (const SystemProcess& sp : source.systems()) {
        const QString key = CompareSource::pairKey(sp.system, sp.process);
        // With an empty site cost no system counts as the estimate's own, and all totals come from
        // the stored records.
        const bool estimate = !currentSiteCost.isEmpty() && sp.system == currentSystem &&
                              sp.process == currentProcess;
        const SiteTotal total =
            estimate ? typedSiteTotal(currentSiteCost)
                     : siteTotalOfEach(sp.system, key, every.machines, every.sites, &memo);
        // A missing key is how cheapestAt learns to pass a system over; an incomplete total would
        // look too cheap and could win wrongly.
        if (total.complete)
            totals.insert(key, total.value);
    }
    return totals;
}

// The cheapest system at one distance, among those with a site cost and production there.
CheapestAt cheapestAt(CompareSource& source, const EverySystem& every,
                      const QHash<QString, std::optional<double>>& totals, double x,
                      const QString& size) {
    CheapestAt at;
    at.distance = x;
    // The lookup takes the distance as text with its unit, so a grid point of 250 is sought as
    // "250 ft".
    const QString distance = figures::generalNumber(x) + QStringLiteral(" ft");
    for (const SystemProcess& sp : source.systems()) {
        const QString key = CompareSource::pairKey(sp.system, sp.process);
        const auto total = totals.constFind(key);
        if (total == totals.constEnd())
            continue;
        const FoundProduction f = findProduction(every.records.value(key), distance, size);
        if (!f.found)
            continue;
        const std::optional<double> value = figures::netcost::actualCostValue(
            netCostValues(sp.system, f.loads, f.boardFeet, *total));
        // The comparison is strict, so of two systems at the same cost the earlier in
        // source.systems() stays. When none has a value, cost remains empty and the point is still
        // listed with its distance.
        if (value && (!at.cost || *value < *at.cost)) {
            at.cost = value;
            at.system = sp.system;
            at.process = sp.process;
            at.interpolated = f.interpolated;
            at.sizeUsed = f.sizeUsed;
        }
    }
    return at;
}

} // namespace

CheapestResult cheapestByDistance(CompareSource& source, const QString& size,
                                  const QString& currentSystem, const QString& currentProcess,
                                  const QString& currentSiteCost) {
    CheapestResult out;
    EverySystem every;
    QString error;
    if (!readEverySystem(source, size, &every, &error)) {
        out.problem = QStringLiteral("The records cannot be read: ") + error;
        return out;
    }
    const QHash<QString, std::optional<double>> totals =
        siteTotals(source, every, currentSystem, currentProcess, currentSiteCost);
    double low = 0.0, high = 0.0;
    if (!distanceRange(every.distances, &low, &high)) {
        out.problem = QStringLiteral("No production figures are stored in feet.");
        return out;
    }
    // The grid starts at the first multiple of the step not below the lowest distance. With a step
    // of 50, a range of 120 to 430 gives 150, 200 and so on to 400. A range of 120 to 140 holds no
    // multiple, so the result has neither points nor a problem.
    for (double x = std::ceil(low / GridStep) * GridStep; x <= high; x += GridStep)
        out.points << cheapestAt(source, every, totals, x, size);
    return out;
}

} // namespace yb::comparecalc
