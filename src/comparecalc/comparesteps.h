#pragma once
// Steps the comparison, the cost map and the cheapest system by distance share: their
// sentences, their read transaction, the figures they read, a system's site cost and
// its net cost run.

#include "comparecalc/comparecalc.h"
#include "comparecalc/production.h"
#include "figures/numbers.h"

namespace yb::comparecalc {

// Two sentences as one text; either may be empty.
inline QString joined(const QString& a, const QString& b) {
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    return a + QLatin1Char(' ') + b;
}

// The text ended with a full stop.
inline QString sentence(const QString& text) {
    if (text.isEmpty() || text.endsWith(QLatin1Char('.')))
        return text;
    return text + QLatin1Char('.');
}

// One read transaction around a calculation's reads, ended however it returns.
class Reading {
public:
    explicit Reading(CompareSource& source) : source_(source) { source_.beginReading(); }
    ~Reading() { source_.endReading(); }
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;

private:
    CompareSource& source_;
};

// A currency text as the net cost reads it; none when it is empty.
inline std::optional<double> shownAmount(const QString& currency) {
    if (currency.isEmpty())
        return std::nullopt;
    return figures::strictNumber(currency);
}

// A record as found: its own distance, size and figures.
inline void takeRecord(const ProductionRecord& record, FoundProduction& out) {
    out.found = true;
    out.distance = record.distance;
    out.size = record.size;
    out.loads = record.loads;
    out.shownLoads = record.loads;
    out.boardFeet = record.boardFeet;
}

// The site cost of the estimate's own system: the one its site cost screen shows, and
// nothing left out of it.
SiteTotal typedSiteTotal(const QString& text);

// A system's site cost from the machines and site records read for every system, `key`
// its pair key.
SiteTotal siteTotalOfEach(const QString& system, const QString& key,
                          const QHash<QString, QList<MachineRecord>>& machines,
                          const QHash<QString, SiteRecord>& sites, CompareMemo* memo);

// What the net cost run reads for one system's production and site cost: uphill, in MBF.
inline figures::netcost::NetCostValues netCostValues(const QString& system, const QString& loads,
                                                     const QString& boardFeet,
                                                     std::optional<double> totalSiteCost) {
    figures::netcost::NetCostInputs in;
    in.system = system;
    in.loadsPerDay = loads;
    in.boardFeet = boardFeet;
    figures::netcost::NetCostValues values = figures::netcost::readValues(in);
    values.totalSiteCost = totalSiteCost;
    return values;
}

} // namespace yb::comparecalc
