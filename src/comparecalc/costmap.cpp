// One system's cost over every stored distance and size it has.
#include "comparecalc/comparecalc.h"

#include "comparecalc/comparekeys.h"
#include "comparecalc/comparesteps.h"
#include "comparecalc/production.h"
#include "figures/numbers.h"

#include <algorithm>
#include <cmath>

namespace yb::comparecalc {
namespace {

// Distinct texts by a key, ascending by their leading number and then by text.
template <typename Key>
QStringList distinctSorted(const QStringList& texts, Key key, QHash<QString, int>* index) {
    QStringList out;
    QHash<QString, int> seen;
    for (const QString& t : texts) {
        const QString k = key(t);
        // The first spelling met stands for its key, so texts that share a key end up in one row
        // or column headed by the earliest of them.
        if (!seen.contains(k)) {
            seen.insert(k, 0);
            out << t;
        }
    }
    // Texts without a number go behind the numbered ones. Equal numbers, such as one figure in two
    // units, fall back to text order, so the result does not hang on the order of the records.
    std::stable_sort(out.begin(), out.end(), [](const QString& a, const QString& b) {
        const DistanceKey ka = distanceKey(a), kb = distanceKey(b);
        if (ka.hasNumber != kb.hasNumber)
            return ka.hasNumber;
        if (ka.number != kb.number)
            return ka.number < kb.number;
        return a < b;
    });
    // Filled after the sort, when positions are final. Each input text's key has an entry, so the
    // lookups in storedCells cannot miss.
    index->clear();
    for (int i = 0; i < out.size(); ++i)
        index->insert(key(out[i]), i);
    return out;
}

// The stored distances as the columns, each its own.
QList<int> storedOnly(CostMap& map) {
    // The identity mapping, in the same form as addFinerGrid returns, so fillCosts handles both
    // grids alike.
    QList<int> columnOf;
    for (qsizetype d = 0; d < map.distances.size(); ++d)
        columnOf << int(d);
    map.storedDistance = QList<bool>(map.distances.size(), true);
    return columnOf;
}

// Every 50 ft from the first stored distance to the last added between the stored
// ones (distances in the unit of the first, and any without a number, stay as they are).
// Returns for each column the stored one it is, or -1.
QList<int> addFinerGrid(CostMap& map) {
    // Copies, because the map's own lists are cleared and rebuilt below while column numbers must
    // keep pointing into the stored order.
    const QStringList stored = map.distances;
    const QList<std::optional<double>> values = map.distanceValues;
    std::optional<double> low, high;
    QString unit;
    for (qsizetype d = 0; d < stored.size(); ++d) {
        if (!values[d])
            continue;
        const QString u = distanceKey(stored[d]).unit;
        // `low` is still empty at the first numbered distance, which therefore sets the unit.
        // Distances in other units do not widen the range to be filled.
        if (!low)
            unit = u;
        if (u != unit)
            continue;
        low = low ? std::min(*low, *values[d]) : *values[d];
        high = high ? std::max(*high, *values[d]) : *values[d];
    }
    QList<std::pair<double, int>> numbered; // distance, stored column or -1
    QList<int> unnumbered;
    for (qsizetype d = 0; d < stored.size(); ++d) {
        if (values[d])
            numbered.append({*values[d], int(d)});
        else
            unnumbered << int(d);
    }
    if (low) {
        // Starts at the first multiple of the step not below the lowest distance. With a step of
        // 50 and stored distances from 430 to 610, this gives 450, 500, 550 and 600.
        for (double x = std::ceil(*low / GridStep) * GridStep; x <= *high; x += GridStep) {
            // A stored distance that falls on the grid keeps its column and gets no twin. Entries
            // added earlier in this loop carry -1, but their distance is smaller than `x`, so the
            // first test stops before `stored` is indexed with it.
            const bool present = std::any_of(numbered.begin(), numbered.end(), [&](const auto& n) {
                return n.first == x && distanceKey(stored[n.second]).unit == unit;
            });
            if (!present)
                numbered.append({x, -1});
        }
    }
    // Stable, so at equal numbers the stored columns, appended first, stay ahead of an added one
    // in another unit.
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    map.distances.clear();
    map.distanceValues.clear();
    map.storedDistance.clear();
    QList<int> columnOf;
    // An added label has to carry the unit, since between() reads it back from the label to choose
    // the records it may use.
    const QString suffix = unit.isEmpty() ? QString() : QLatin1Char(' ') + unit;
    for (const auto& [x, column] : numbered) {
        map.distances << (column >= 0 ? stored[column] : figures::generalNumber(x) + suffix);
        map.distanceValues << x;
        map.storedDistance << (column >= 0);
        columnOf << column;
    }
    // Distances without a number go last, the place distinctSorted gave them too.
    for (int column : unnumbered) {
        map.distances << stored[column];
        map.distanceValues << std::nullopt;
        map.storedDistance << true;
        columnOf << column;
    }
    return columnOf;
}

// Production at column `d` made from the stored records of one size nearest below and
// above it, in the same unit; none outside the size's stored distances.
std::optional<Interpolated> between(const CostMap& map, qsizetype storedColumns,
                                    const ProductionRecord* const* row, const QList<int>& columnOf,
                                    qsizetype d) {
    if (!map.distanceValues[d])
        return std::nullopt;
    const double x = *map.distanceValues[d];
    const QString unit = distanceKey(map.distances[d]).unit;
    const ProductionRecord *below = nullptr, *above = nullptr;
    double low = 0.0, high = 0.0;
    for (qsizetype c = 0; c < map.distances.size(); ++c) {
        // `c` runs over the map's columns, `column` over the stored ones. Added columns, and
        // stored ones where this size has no record, cannot serve as an end point.
        const int column = columnOf[c];
        if (column < 0 || column >= storedColumns || !row[column] || !map.distanceValues[c] ||
            distanceKey(map.distances[c]).unit != unit)
            continue;
        const double v = *map.distanceValues[c];
        // Keeps the greatest distance under `x` and, below, the least one over it. For 500 with
        // records at 300, 450 and 600 these are 450 and 600; if this size lacks the 450 record,
        // 300 and 600 are used instead.
        if (v < x && (!below || v > low))
            below = row[column], low = v;
        if (v > x && (!above || v < high))
            above = row[column], high = v;
    }
    if (!below || !above)
        return std::nullopt;
    // Can still give nothing, when either record's loads are not greater than 0; the cell then
    // stays empty.
    return interpolateProduction(*below, low, *above, high, x);
}

// The system's production records. False: the map has none, and `error` says why.
bool readProduction(CompareSource& source, const QString& system, const QString& process,
                    QList<ProductionRecord>* records, QString* error) {
    QString readError;
    if (!source.production(system, process, records, &readError)) {
        *error = sentence(QStringLiteral("The production records cannot be read: ") + readError);
        return false;
    }
    // A read that succeeds but yields nothing also ends the map, so storedCells gets at least one
    // record.
    if (records->isEmpty()) {
        *error = QStringLiteral("No production figures are stored for this system and "
                                "process.");
        return false;
    }
    return true;
}

// The stored distances and sizes as the map's columns and rows (`sizeIndex` the row of
// each size's key), and the record of each cell, size by size: the first record of a
// distance and size counts, as on the pickers.
QList<const ProductionRecord*> storedCells(CostMap& map, const QList<ProductionRecord>& records,
                                           QHash<QString, int>* sizeIndex) {
    QStringList distances, sizes;
    for (const ProductionRecord& p : records) {
        distances << p.distance;
        sizes << p.size;
    }
    QHash<QString, int> dIndex;
    // `dIndex` is needed here alone, while `sizeIndex` goes back to the caller for markCurrent.
    map.distances = distinctSorted(
        distances, [](const QString& t) { return distanceKey(t).key(); }, &dIndex);
    map.sizes = distinctSorted(
        sizes, [](const QString& t) { return folded(t); }, sizeIndex);
    for (const QString& d : map.distances) {
        const DistanceKey k = distanceKey(d);
        map.distanceValues << (k.hasNumber ? std::optional<double>(k.number) : std::nullopt);
    }
    // The width of the pointer grid, fixed before any finer columns are added. Cells lie row by
    // row: with 3 distances, row 2 and column 1 is cell 2 * 3 + 1 = 7.
    const qsizetype storedColumns = map.distances.size();
    QList<const ProductionRecord*> stored(map.sizes.size() * storedColumns, nullptr);
    for (const ProductionRecord& p : records) {
        const qsizetype cell = sizeIndex->value(folded(p.size)) * storedColumns +
                               dIndex.value(distanceKey(p.distance).key());
        // The cells point into `records`, so that list must outlive the result and stay unchanged
        // while it is used.
        if (!stored[cell])
            stored[cell] = &p;
    }
    return stored;
}

// Each cell's cost from its stored record, or from one made between the two stored
// nearest it; returns the first reason a cell's cost could not be computed.
QString fillCosts(CostMap& map, const QList<const ProductionRecord*>& stored,
                  qsizetype storedColumns, const QList<int>& columnOf, std::optional<double> total,
                  const CostMapRequest& request) {
    // Two widths are at work: `stored` is laid out by `storedColumns`, the costs by the map's
    // present number of columns. Mixing them up would shift every row after the first on a finer
    // grid.
    const qsizetype columns = map.distances.size();
    // Cells start without a cost, which is what a cell skipped below keeps.
    map.costs = QList<std::optional<double>>(map.sizes.size() * columns);
    map.interpolated = QList<bool>(map.costs.size(), false);
    QString netProblem;
    for (qsizetype s = 0; s < map.sizes.size(); ++s) {
        const ProductionRecord* const* row = stored.constData() + s * storedColumns;
        for (qsizetype d = 0; d < columns; ++d) {
            const qsizetype cell = s * columns + d;
            // Declared outside the branches because `loads` and `boardFeet` may point into it
            // until the cost is computed.
            std::optional<Interpolated> made;
            const QString *loads, *boardFeet;
            // A stored column may lack a record for this size, since another size brought it in;
            // such a cell is interpolated like an added one.
            if (columnOf[d] >= 0 && row[columnOf[d]]) {
                loads = &row[columnOf[d]]->loads;
                boardFeet = &row[columnOf[d]]->boardFeet;
            } else if ((made = between(map, storedColumns, row, columnOf, d))) {
                loads = &made->loads;
                boardFeet = &made->boardFeet;
                map.interpolated[cell] = true;
            } else {
                // No production can be had here, so the cell stays empty and adds nothing to the
                // reported reason.
                continue;
            }
            figures::netcost::NetCostValues values =
                netCostValues(map.system, *loads, *boardFeet, total);
            values.slope = request.slope;
            values.conversion = request.conversion;
            map.costs[cell] = figures::netcost::actualCostValue(values);
            // The text version of the net cost is run just for its sentence, and no longer once a
            // reason has been found.
            if (!map.costs[cell] && netProblem.isEmpty())
                netProblem = sentence(figures::netcost::netCost(values, *loads).problem);
        }
    }
    return netProblem;
}

// The column and row of the estimate's distance and size; -1 where the map has none.
void markCurrent(CostMap& map, const QString& currentDistance, const QString& currentSize,
                 const QHash<QString, int>& sizeIndex) {
    // Searches the final columns, so the estimate can land on an added one: with 450 ft and 600 ft
    // stored and the finer grid on, 500 ft is column 1.
    const QString current = distanceKey(currentDistance).key();
    for (qsizetype d = 0; d < map.distances.size() && map.currentDistance < 0; ++d)
        if (distanceKey(map.distances[d]).key() == current)
            map.currentDistance = int(d);
    // The finer grid leaves the rows alone, so the index built by storedCells still holds.
    map.currentSize = sizeIndex.value(folded(currentSize), -1);
}

} // namespace

std::optional<double> CostMap::at(int size, int distance) const {
    // Also takes the -1 that markCurrent leaves for an estimate outside the map, and answers it
    // with no cost.
    if (size < 0 || size >= sizes.size() || distance < 0 || distance >= distances.size())
        return std::nullopt;
    return costs[size * distances.size() + distance];
}

std::optional<double> CostMap::lowest() const {
    std::optional<double> low;
    // Cells without a cost are passed over; a map where none has one gives no value rather than 0.
    for (const auto& c : costs)
        if (c && (!low || *c < *low))
            low = c;
    return low;
}

std::optional<double> CostMap::highest() const {
    std::optional<double> high;
    for (const auto& c : costs)
        if (c && (!high || *c > *high))
            high = c;
    return high;
}

CostMap costMap(CompareSource& source, const QString& system, const QString& process,
                const std::optional<QString>& currentSiteCost, const QString& currentDistance,
                const QString& currentSize) {
    // The empty braces give a default CostMapRequest.
    return costMap(source, system, process, currentSiteCost, currentDistance, currentSize, {});
}

CostMap costMap(CompareSource& source, const QString& system, const QString& process,
                const std::optional<QString>& currentSiteCost, const QString& currentDistance,
                const QString& currentSize, const CostMapRequest& request) {
    CostMap map;
    map.system = system;
    map.process = process;
    const SystemProcess* sp = source.find(system, process);
    if (!sp) {
        map.problem = QStringLiteral("No machines are stored for this system and process.");
        return map;
    }
    // Lives until the function returns, so the production read and the site total below both run
    // while it exists.
    const Reading reading(source);
    QList<ProductionRecord> records;
    if (!readProduction(source, system, process, &records, &map.problem))
        return map;
    // A typed site cost, even an empty text, takes the place of the total worked out from the
    // stored machines.
    const SiteTotal site =
        currentSiteCost ? typedSiteTotal(*currentSiteCost) : source.siteTotalOf(system, process);
    map.problem = site.problem;
    QHash<QString, int> sizeIndex;
    const QList<const ProductionRecord*> stored = storedCells(map, records, &sizeIndex);
    // Must be read before addFinerGrid widens `map.distances`; fillCosts needs the stored width to
    // find its way in `stored`.
    const qsizetype storedColumns = map.distances.size();
    const QList<int> columnOf = request.finer ? addFinerGrid(map) : storedOnly(map);
    const QString netProblem = fillCosts(map, stored, storedColumns, columnOf, site.value, request);
    // When the site total is missing and its reason is already given, the net cost's sentence is
    // left out. A typed text that is not a number brings no reason of its own, so there the net
    // cost's sentence is shown.
    const bool explained = !site.value && !map.problem.isEmpty();
    if (!explained)
        map.problem = joined(map.problem, netProblem);
    markCurrent(map, currentDistance, currentSize, sizeIndex);
    return map;
}

} // namespace yb::comparecalc
