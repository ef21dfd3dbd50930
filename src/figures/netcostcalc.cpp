#include "netcostcalc.h"

#include "numbers.h"

#include <cmath>

namespace yb::netcost {
namespace {

constexpr double BoardFeetPerMbf = 1000.0;
constexpr float HelicopterDaysPerMonth = 18.333f;

// Costs are shown as their general number text in the currency format, so that the
// cents are those of the 15-digit figure.
QString costText(const std::optional<double>& cost) {
    QString out;
    if (cost)
        writeFormattedNumber(*cost, DisplayFormat::Currency, out);
    return out;
}

} // namespace

double workingDays(const QString& system) {
    if (system == QLatin1String("Shovel") || system == QLatin1String("Track Skidder") ||
        system == QLatin1String("Wheel Skidder"))
        return 15.0;
    return 18.3;
}

float helicopterFactor(const QString& system) {
    return system == QLatin1String("Helicopter") ? HelicopterDaysPerMonth : 1.0f;
}

double firstLevel(double loads) {
    if (!std::isfinite(loads))
        return 2.0;
    const double level = std::trunc(loads) - 2.0;
    return level <= 1.0 ? 2.0 : level;
}

std::optional<double> costAt(double siteCost, double boardFeet, float conversion, double loads,
                             double days, float helicopter, double slope) {
    const double numerator = BoardFeetPerMbf * siteCost;
    const double dailyVolume = (boardFeet * double(conversion)) * loads;
    const double divisor = dailyVolume * days;
    if (divisor == 0.0 || !std::isfinite(divisor))
        return std::nullopt;
    const double quotient = numerator / divisor;
    const double cost = double(helicopter) * (slope * quotient);
    if (!std::isfinite(cost))
        return std::nullopt;
    return cost;
}

NetCostFigures netCost(const NetCostInputs& in) {
    NetCostFigures out;
    const float helicopter = helicopterFactor(in.system);
    const double days = workingDays(in.system);
    double loads = leadingNumber(in.loadsPerDay);
    const std::optional<double> siteCost = strictNumber(in.totalSiteCost);
    const double boardFeet = leadingNumber(in.boardFeet);
    // The actual figure has always used the loads in single precision.
    const float actualLoads = float(loads);
    // Loads beyond single precision, or so many that the four levels cannot differ,
    // give no figure that means anything.
    const bool loadsTooLarge =
        std::isinf(loads) ||
        (std::isfinite(loads) &&
         (std::isinf(actualLoads) || firstLevel(loads) + 3.0 == firstLevel(loads) + 2.0));
    if (!std::isfinite(loads))
        loads = 0.0;
    const double level0 = firstLevel(loads);

    if (!loadsTooLarge)
        for (int i = 0; i < LevelCount; ++i)
            out.levels[size_t(i)] = generalNumber(level0 + i);
    out.costLabel =
        QStringLiteral("Actual Costs for ") + in.loadsPerDay + QStringLiteral(" Loads/Day:");

    if (!siteCost) {
        out.problem = QString::fromLatin1(SiteCostProblem);
    } else if (std::isinf(boardFeet) && boardFeet > 0.0) {
        out.problem = QString::fromLatin1(BoardFeetTooLargeProblem);
    } else if (boardFeet == 0.0 || !std::isfinite(boardFeet)) {
        out.problem = QString::fromLatin1(in.boardFeet.trimmed().isEmpty() &&
                                                  in.loadsPerDay.trimmed().isEmpty()
                                              ? NoProductionProblem
                                              : BoardFeetProblem);
    } else if (std::isinf(in.conversion) && in.conversion > 0.0f) {
        out.problem = QString::fromLatin1(ConversionTooLargeProblem);
    } else if (!(in.conversion > 0.0f)) {
        out.problem = QString::fromLatin1(ConversionProblem);
    } else if (loadsTooLarge) {
        out.problem = QString::fromLatin1(LoadsTooLargeProblem);
    } else if (!std::isfinite(boardFeet * double(in.conversion) * (level0 + 3) * days)) {
        // The daily volume itself overflows: the board feet per load are absurd, whatever
        // the cost would be.
        out.problem = QString::fromLatin1(BoardFeetTooLargeProblem);
    }
    if (!out.problem.isEmpty())
        return out;

    bool overflow = false;
    for (int i = 0; i < LevelCount; ++i) {
        const std::optional<double> cost =
            costAt(*siteCost, boardFeet, in.conversion, level0 + i, days, helicopter, in.slope);
        overflow = overflow || !cost;
        out.costs[size_t(i)] = costText(cost);
    }
    const bool loadsOk = actualLoads != 0.0f && std::isfinite(actualLoads);
    const std::optional<double> actual =
        loadsOk ? costAt(*siteCost, boardFeet, in.conversion, double(actualLoads), days, helicopter,
                         in.slope)
                : std::nullopt;
    out.actualCost = costText(actual);
    if (overflow || (loadsOk && !actual))
        out.problem = QString::fromLatin1(OverflowProblem);
    else if (!loadsOk)
        out.problem = QString::fromLatin1(LoadsProblem);
    return out;
}

} // namespace yb::netcost
