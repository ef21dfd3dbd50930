#include "figures/netcostcalc.h"

#include "figures/numbers.h"

#include <array>
#include <cmath>

namespace yb::figures::netcost {
namespace {

constexpr double BoardFeetPerMbf = 1000.0;
constexpr float HelicopterDaysPerMonth = 18.333f;

// The texts of the problems, made once and shared by every run.
enum Problem {
    SiteCost,
    NoProduction,
    BoardFeet,
    Conversion,
    Loads,
    Overflow,
    BoardFeetTooLarge,
    LoadsTooLarge,
    ConversionTooLarge,
    ProblemCount
};

const QString& problemText(Problem p) {
    static const std::array<QString, ProblemCount> texts = {
        QString::fromLatin1(SiteCostProblem),
        QString::fromLatin1(NoProductionProblem),
        QString::fromLatin1(BoardFeetProblem),
        QString::fromLatin1(ConversionProblem),
        QString::fromLatin1(LoadsProblem),
        QString::fromLatin1(OverflowProblem),
        QString::fromLatin1(BoardFeetTooLargeProblem),
        QString::fromLatin1(LoadsTooLargeProblem),
        QString::fromLatin1(ConversionTooLargeProblem)};
    return texts[size_t(p)];
}

// A load level's text: the levels are whole numbers, mostly small, whose texts are
// made once and shared.
void writeLevel(double level, QString& out) {
    constexpr int Shared = 100;
    static const std::array<QString, Shared> texts = [] {
        std::array<QString, Shared> t;
        for (int i = 0; i < Shared; ++i)
            t[size_t(i)] = generalNumber(i);
        return t;
    }();
    if (level >= 0.0 && level < Shared && level == std::trunc(level))
        out = texts[size_t(level)];
    else
        writeGeneralNumber(level, out);
}

// A cost as its general number text in the currency format, so that the cents are those
// of the 15-digit figure; empty when there is none.
void writeCost(const std::optional<double>& cost, QString& out) {
    if (cost)
        writeFormattedNumber(*cost, DisplayFormat::Currency, out);
    else
        out.clear();
}

// "Actual Costs for <loads> Loads/Day:", kept when `out` already holds it.
void writeLabel(QStringView loads, QString& out) {
    constexpr QStringView before = u"Actual Costs for ";
    constexpr QStringView after = u" Loads/Day:";
    const qsizetype n = before.size() + loads.size() + after.size();
    if (out.size() == n && QStringView(out).sliced(before.size(), loads.size()) == loads &&
        QStringView(out).startsWith(before) && QStringView(out).endsWith(after))
        return;
    QString label;
    label.reserve(n);
    label.append(before).append(loads).append(after);
    out = std::move(label);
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

NetCostValues readValues(const NetCostInputs& in) {
    NetCostValues v;
    v.totalSiteCost = strictNumber(in.totalSiteCost);
    v.loadsPerDay = leadingNumber(in.loadsPerDay);
    v.boardFeet = leadingNumber(in.boardFeet);
    v.noProduction = QStringView(in.boardFeet).trimmed().isEmpty() &&
                     QStringView(in.loadsPerDay).trimmed().isEmpty();
    v.days = workingDays(in.system);
    v.helicopter = helicopterFactor(in.system);
    v.slope = in.slope;
    v.conversion = in.conversion;
    return v;
}

void netCost(const NetCostValues& in, QStringView loadsText, NetCostFigures& out) {
    double loads = in.loadsPerDay;
    const double boardFeet = in.boardFeet;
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

    for (size_t k = 0; k < size_t(LevelCount); ++k)
        if (loadsTooLarge)
            out.levels[k].clear();
        else
            writeLevel(level0 + double(k), out.levels[k]);
    writeLabel(loadsText, out.costLabel);

    int problem = -1;
    if (!in.totalSiteCost) {
        problem = SiteCost;
    } else if (std::isinf(boardFeet) && boardFeet > 0.0) {
        problem = BoardFeetTooLarge;
    } else if (boardFeet == 0.0 || !std::isfinite(boardFeet)) {
        problem = in.noProduction ? NoProduction : BoardFeet;
    } else if (std::isinf(in.conversion) && in.conversion > 0.0f) {
        problem = ConversionTooLarge;
    } else if (!(in.conversion > 0.0f)) {
        problem = Conversion;
    } else if (loadsTooLarge) {
        problem = LoadsTooLarge;
    } else if (!std::isfinite(boardFeet * double(in.conversion) * (level0 + 3) * in.days)) {
        // The daily volume itself overflows: the board feet per load are absurd, whatever
        // the cost would be.
        problem = BoardFeetTooLarge;
    }
    if (problem >= 0) {
        for (QString& c : out.costs)
            c.clear();
        out.actualCost.clear();
        out.problem = problemText(Problem(problem));
        return;
    }

    bool overflow = false;
    for (size_t k = 0; k < size_t(LevelCount); ++k) {
        const std::optional<double> cost =
            costAt(*in.totalSiteCost, boardFeet, in.conversion, level0 + double(k), in.days,
                   in.helicopter, in.slope);
        overflow = overflow || !cost;
        writeCost(cost, out.costs[k]);
    }
    const bool loadsOk = actualLoads != 0.0f && std::isfinite(actualLoads);
    const std::optional<double> actual =
        loadsOk ? costAt(*in.totalSiteCost, boardFeet, in.conversion, double(actualLoads), in.days,
                         in.helicopter, in.slope)
                : std::nullopt;
    writeCost(actual, out.actualCost);
    if (overflow || (loadsOk && !actual))
        out.problem = problemText(Overflow);
    else if (!loadsOk)
        out.problem = problemText(Loads);
    else
        out.problem.clear();
}

NetCostFigures netCost(const NetCostValues& in, QStringView loadsText) {
    NetCostFigures out;
    netCost(in, loadsText, out);
    return out;
}

NetCostFigures netCost(const NetCostInputs& in) {
    return netCost(readValues(in), in.loadsPerDay);
}

} // namespace yb::figures::netcost
