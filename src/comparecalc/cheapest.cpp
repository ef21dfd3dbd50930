#include "comparecalc/cheapest.h"

#include "comparecalc/production.h"
#include "figures/numbers.h"

#include <cmath>

namespace yb::comparecalc {
namespace {

// The smallest and largest stored distance in feet of any system.
bool distanceRange(const QStringList& distances, double* low, double* high) {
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

} // namespace

CheapestResult cheapestByDistance(CompareSource& source, const QString& size,
                                  const QString& currentSystem, const QString& currentProcess,
                                  const QString& currentSiteCost) {
    CheapestResult out;
    QHash<QString, QList<ProductionRecord>> records;
    QHash<QString, QList<MachineRecord>> machines;
    QHash<QString, SiteRecord> sites;
    QStringList distances;
    QString error;
    source.beginReading();
    const bool read = source.storedDistances(&distances, &error) &&
                      source.productionOfEachSized(size, &records, &error) &&
                      source.machinesOfEach(&machines, &error) &&
                      source.sitesOfEach(&sites, &error);
    source.endReading();
    if (!read) {
        out.problem = QStringLiteral("The records cannot be read: ") + error;
        return out;
    }
    // Each system's site cost once, for every distance.
    CompareMemo memo;
    QHash<QString, std::optional<double>> totals;
    for (const SystemProcess& sp : source.systems()) {
        const QString key = CompareSource::pairKey(sp.system, sp.process);
        if (!currentSiteCost.isEmpty() && sp.system == currentSystem &&
            sp.process == currentProcess) {
            totals.insert(key, figures::strictNumber(currentSiteCost));
            continue;
        }
        const auto site = sites.constFind(key);
        const SiteTotal total = siteTotalOnValues(
            sp.system, machines.value(key),
            site == sites.constEnd() ? std::nullopt : std::optional(*site), &memo);
        if (total.complete)
            totals.insert(key, total.value);
    }
    double low = 0.0, high = 0.0;
    if (!distanceRange(distances, &low, &high)) {
        out.problem = QStringLiteral("No production figures are stored in feet.");
        return out;
    }
    for (double x = std::ceil(low / GridStep) * GridStep; x <= high; x += GridStep) {
        CheapestAt at;
        at.distance = x;
        const QString distance = figures::generalNumber(x) + QStringLiteral(" ft");
        for (const SystemProcess& sp : source.systems()) {
            const QString key = CompareSource::pairKey(sp.system, sp.process);
            const auto total = totals.constFind(key);
            if (total == totals.constEnd())
                continue;
            const FoundProduction f = findProduction(records.value(key), distance, size);
            if (!f.found)
                continue;
            figures::netcost::NetCostInputs in;
            in.system = sp.system;
            in.loadsPerDay = f.loads;
            in.boardFeet = f.boardFeet;
            figures::netcost::NetCostValues values = figures::netcost::readValues(in);
            values.totalSiteCost = *total;
            const std::optional<double> value = figures::netcost::actualCostValue(values);
            if (value && (!at.cost || *value < *at.cost)) {
                at.cost = value;
                at.system = sp.system;
                at.process = sp.process;
                at.interpolated = f.interpolated;
                at.sizeUsed = f.sizeUsed;
            }
        }
        out.points << at;
    }
    return out;
}

} // namespace yb::comparecalc
