// The comparison written as CSV: the table, headed, when the comparison was made for an
// estimate, with what it was made with and the estimate's own row.
#include "comparecalc/comparecalc.h"

#include "comparecalc/comparesteps.h"
#include "figures/csvcell.h"

namespace yb::comparecalc {
namespace {

// The names stand in the same order as the cells that rowFields returns, ten of each; a column
// added, dropped or moved in one must change in the other, or figures land under the wrong
// heading.
const char* const Header = "System,Process,Loads/Day,$/MBF,$/CCF,More Than Cheapest $/MBF,"
                           "More Than Cheapest %,Downhill $/MBF,Downhill $/CCF,Note";

QStringList rowFields(const CompareResult& result, const Comparison& c) {
    QString note = c.note;
    // The problem belongs to the whole result, so it is repeated just on rows that have production
    // and a $/MBF but no $/CCF; joined adds no stray blank when either text is empty.
    if (c.hasProduction && !c.costCcf && c.costMbf)
        note = joined(note, result.problem);
    return {c.system,
            c.process,
            c.loads,
            amountText(c.costMbf),
            amountText(c.costCcf),
            amountText(c.moreThanCheapest),
            c.percentMore ? QString::number(*c.percentMore, 'f', 1) : QString(),
            amountText(c.downhillMbf),
            amountText(c.downhillCcf),
            note};
}

} // namespace

// No value gives an empty cell, while a cost of zero gives "0.00", so the two stay distinct.
// QString::number ignores the locale: 1234.5 becomes "1234.50", with no thousands separator.
QString amountText(const std::optional<double>& value) {
    return value ? QString::number(*value, 'f', 2) : QString();
}

QString comparisonCsv(const CompareResult& result) {
    QString out;
    if (const std::optional<CompareHeading>& h = result.heading) {
        out += figures::csvLine({QStringLiteral("Distance"), h->distance});
        out += figures::csvLine({QStringLiteral("Size"), h->size});
        out += figures::csvLine({QStringLiteral("Conversion Factor"), h->factor});
        out += figures::csvLine({QStringLiteral("Direction"), h->direction});
        out += figures::csvLine({QStringLiteral("Date"), h->date});
        out += figures::csvLine({QStringLiteral("Master"), h->master});
        // Names the estimate's row ahead of the table, since the table's own columns do not mark
        // it.
        for (const Comparison& c : result.rows)
            if (c.estimate)
                out +=
                    figures::csvLine({QStringLiteral("Estimate's Own Row"), c.system, c.process});
        // A blank line parts the heading from the table; without a heading the output starts at
        // the column names.
        out += QLatin1String(figures::CsvLineEnd);
    }
    out += QString::fromLatin1(Header) + QLatin1String(figures::CsvLineEnd);
    for (const Comparison& c : result.rows)
        out += figures::csvLine(rowFields(result, c));
    return out;
}

// Writes one line for each size and distance that has a cost, not a grid. `unit` and `direction`
// are only printed as labels: nothing is converted here, so they must describe the costs already
// in `map`.
QString costMapCsv(const CostMap& map, const QString& unit, const QString& direction) {
    QString out;
    out += figures::csvLine({QStringLiteral("System"), map.system});
    out += figures::csvLine({QStringLiteral("Process"), map.process});
    out += figures::csvLine({QStringLiteral("Unit"), unit});
    out += figures::csvLine({QStringLiteral("Direction"), direction});
    out += QLatin1String(figures::CsvLineEnd);
    out += figures::csvLine({QStringLiteral("Tree Size"), QStringLiteral("Yarding Distance"), unit,
                             QStringLiteral("Production")});
    for (int s = 0; s < map.sizes.size(); ++s) {
        for (int d = 0; d < map.distances.size(); ++d) {
            const std::optional<double> cost = map.at(s, d);
            if (!cost)
                continue;
            // The flags lie in one flat list, size by size: with 5 distances, size 2 and distance
            // 3 are at 2 * 5 + 3 = 13. An index not held gives false, hence "stored".
            const bool made = map.interpolated.value(s * map.distances.size() + d);
            out += figures::csvLine(
                {map.sizes[s], map.distances[d], amountText(cost),
                 made ? QStringLiteral("interpolated") : QStringLiteral("stored")});
        }
    }
    return out;
}

} // namespace yb::comparecalc
