#pragma once
// Production figures of one system for a distance and a tree size that its records do
// not hold as written: a size given as its range or as one diameter, and a distance
// between two stored ones, whose production is interpolated from the two records.

#include "comparecalc/comparekeys.h"

#include <QList>
#include <QString>
#include <optional>

namespace yb::comparecalc {

struct ProductionRecord;

// A distance as the comparison reads it: as the pickers do, and a number alone, "feet",
// "foot" and a prime all in feet.
DistanceKey inFeet(const QString& text);

// A size class written as a range of diameters ("20-24", "20-24 in", "20–24 in DBH"),
// or one diameter ("17 in", "17"); inches or no unit.
struct SizeRange {
    double low = 0.0, high = 0.0;
};
std::optional<SizeRange> sizeRange(const QString& text);
std::optional<double> sizeDiameter(const QString& text);

// Whether a stored size can be the one findProduction takes for `wanted`: the same text
// as written, the same range, or a range holding the diameter (ends included).
bool sizeCanMatch(const QString& stored, const QString& wanted);

// Production between two records of one size: the time per load (the reciprocal of the
// loads per day) linear in the distance; board feet per load as stored when both
// records agree, else linear too. `loads` is the plain 15-digit text the net cost
// reads, `shownLoads` the one-decimal text shown. None when a record's loads are not
// greater than 0 or the distances do not bracket `distance`.
struct Interpolated {
    QString loads, shownLoads, boardFeet;
};
std::optional<Interpolated> interpolateProduction(const ProductionRecord& below,
                                                  double belowDistance,
                                                  const ProductionRecord& above,
                                                  double aboveDistance, double distance);

// What one system's records give for a distance and a size: a record (stored, or made
// between two stored ones), the size class used when it is not the size as written, and
// otherwise why there is none.
struct FoundProduction {
    QString distance, size; // of the stored record, or the distance wanted and the size
    QString loads, shownLoads, boardFeet;
    bool found = false;
    bool interpolated = false;
    QString below, above; // the stored distances interpolated between
    QString sizeUsed;     // the stored size class, when matched by range or diameter
    QString note;         // why nothing was found, when the records say more than "none"
};
FoundProduction findProduction(const QList<ProductionRecord>& records, const QString& distance,
                               const QString& size);

// "Production interpolated between 450 ft and 600 ft." and "Size class 16-20 in DBH."
QString productionNote(const FoundProduction& found);

} // namespace yb::comparecalc
