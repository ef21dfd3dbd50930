#pragma once
// The price update of the defaults: machine prices, fuel, wages and site cost figures
// multiplied by a factor each, every changed machine recalculated as the cost sheet
// computes and saves it, written in one transaction with a ChangeLog row per figure.

#include "figures/machinerate.h"
#include "upkeep/changelog.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace yb::upkeep {

// One factor per kind of figure; 1 leaves that kind as it is.
struct PriceFactors {
    double machinePrices = 1; // purchase price, accessories, harvesting head, tires, carriage
    double fuel = 1;          // fuel cost per gallon
    double wages = 1;         // wage A and wage B
    double siteCosts = 1;     // chain saws, chasers, riggers and chokers, indirect cost
};

// The cost fields each kind of factor scales.
QList<int> machinePriceFields();

struct FigureChange {
    QString column;  // the record field
    QString caption; // how the sheet or the site cost screen names it
    QString oldText; // plain values
    QString newText;
};

struct MachineUpdate {
    qint64 rowKey = 0;
    QString system;
    QString process;
    QString machine;
    figures::CostTexts before; // plain values as stored
    figures::CostTexts after;  // plain values as they will be stored
    QList<FigureChange> changes;
};

struct SiteUpdate {
    qint64 siteCostId = 0;
    QString system;
    QString process;
    QList<FigureChange> changes;
};

struct PriceUpdatePlan {
    QList<MachineUpdate> machines;
    QList<SiteUpdate> sites;
    QString detail; // what the change record says of the update (priceUpdateDetail)
    bool isEmpty() const { return machines.isEmpty() && sites.isEmpty(); }
    int figureCount() const;
};

// Which factor made a figure unusable (for a message naming its box).
enum class FactorKind { None, MachinePrices, Fuel, Wages, SiteCosts };

// Computes what the update would write, for every machine and site cost record of
// `system` (empty: every system). Nothing is written. A machine changes only when one
// of its inputs changes; its calculated figures are then those the cost sheet shows.
// False with the reason (and the factor at fault, where one is) when a figure would
// not be finite or a machine's figures cannot be computed.
bool planPriceUpdate(QSqlDatabase db, const PriceFactors& factors, const QString& system,
                     PriceUpdatePlan* plan, QString* error, FactorKind* fault = nullptr);

// Writes the plan in one immediate transaction: every figure or none. The stored
// figures must still be those the plan was made from; a change made meanwhile (by
// another Keldmoor) refuses the whole update. Adds one ChangeLog row a figure.
bool applyPriceUpdate(QSqlDatabase db, const PriceUpdatePlan& plan, const QString& who,
                      const QString& command, QString* error);

// What the change record says of an update: its factors (or its index values and the
// factor they give) and its scope, `system` or every system where it is empty.
QString priceUpdateDetail(const PriceFactors& factors, const QString& system);
QString priceUpdateDetail(double baseIndex, double targetIndex, const QString& system);

// The factor that index values give: target / base. False when either is not a
// positive finite number.
bool indexFactor(double base, double target, double* factor);

} // namespace yb::upkeep
