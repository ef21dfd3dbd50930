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
    // These values index the array in `problemText`, so both lists must keep the same order.
    // `ProblemCount` stays last because it sizes that array.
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
        // Only whole levels from 0 to 99 come from this table; a level of 100 or more is formatted
        // on each call.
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
    // The length is compared first because `sliced` needs the range to lie inside `out`. With
    // equal lengths, the three part comparisons cover the whole string.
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

// The factor stays in single precision until `costAt` widens it, so a double constant would
// slightly change helicopter costs.
float helicopterFactor(const QString& system) {
    return system == QLatin1String("Helicopter") ? HelicopterDaysPerMonth : 1.0f;
}

// The lowest level shown is two below the whole loads, but not under 2. Loads of 7.9 give 5, so
// the levels run 5, 6, 7, 8; loads of 3 would give 1 and start at 2 instead.
double firstLevel(double loads) {
    if (!std::isfinite(loads))
        return 2.0;
    const double level = std::trunc(loads) - 2.0;
    return level <= 1.0 ? 2.0 : level;
}

// With a site cost of 90000, 4000 board feet, conversion 1, 5 loads and 15 days, the divisor is
// 300000 and the quotient 90000000 / 300000 = 300, which slope and helicopter then scale. There is
// no value when the divisor is zero or not finite, or when the cost itself overflows.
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
    // Tells boxes left blank, spaces included, from an entered zero. `netCost` consults it only
    // once the board feet have proved unusable, to choose the message.
    v.noProduction = QStringView(in.boardFeet).trimmed().isEmpty() &&
                     QStringView(in.loadsPerDay).trimmed().isEmpty();
    v.days = workingDays(in.system);
    v.helicopter = helicopterFactor(in.system);
    v.slope = in.slope;
    v.conversion = in.conversion;
    return v;
}

namespace {

// What every figure of a run depends on: the loads' first level, and whether the loads
// can give levels at all.
struct LoadLevels {
    double loads = 0.0; // the loads per day, 0 when not finite
    float actualLoads = 0.0f;
    bool tooLarge = false;
    double level0 = 2.0;
};

LoadLevels loadLevels(const NetCostValues& in) {
    LoadLevels l;
    l.loads = in.loadsPerDay;
    // The actual figure has always used the loads in single precision.
    l.actualLoads = float(l.loads);
    // Loads beyond single precision, or so many that the four levels cannot differ,
    // give no figure that means anything.
    l.tooLarge =
        std::isinf(l.loads) ||
        (std::isfinite(l.loads) &&
         (std::isinf(l.actualLoads) || firstLevel(l.loads) + 3.0 == firstLevel(l.loads) + 2.0));
    if (!std::isfinite(l.loads))
        l.loads = 0.0;
    l.level0 = firstLevel(l.loads);
    return l;
}

// The reason no cost can be computed at all, or -1.
int costProblem(const NetCostValues& in, const LoadLevels& l) {
    const double boardFeet = in.boardFeet;
    if (!in.totalSiteCost)
        return SiteCost;
    if (std::isinf(boardFeet) && boardFeet > 0.0)
        return BoardFeetTooLarge;
    if (boardFeet == 0.0 || !std::isfinite(boardFeet))
        return in.noProduction ? NoProduction : BoardFeet;
    if (std::isinf(in.conversion) && in.conversion > 0.0f)
        return ConversionTooLarge;
    if (!(in.conversion > 0.0f))
        return Conversion;
    if (l.tooLarge)
        return LoadsTooLarge;
    // The daily volume itself overflows: the board feet per load are absurd, whatever
    // the cost would be.
    if (!std::isfinite(boardFeet * double(in.conversion) * (l.level0 + 3) * in.days))
        return BoardFeetTooLarge;
    return -1;
}

// The cost at the record's own loads, before it is written; none where it is left empty.
std::optional<double> actualCost(const NetCostValues& in, const LoadLevels& l) {
    const bool loadsOk = l.actualLoads != 0.0f && std::isfinite(l.actualLoads);
    if (!loadsOk)
        return std::nullopt;
    return costAt(*in.totalSiteCost, in.boardFeet, in.conversion, double(l.actualLoads), in.days,
                  in.helicopter, in.slope);
}

} // namespace

void netCost(const NetCostValues& in, QStringView loadsText, NetCostFigures& out) {
    const LoadLevels l = loadLevels(in);
    for (size_t k = 0; k < size_t(LevelCount); ++k)
        if (l.tooLarge)
            out.levels[k].clear();
        else
            writeLevel(l.level0 + double(k), out.levels[k]);
    writeLabel(loadsText, out.costLabel);

    const int problem = costProblem(in, l);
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
            costAt(*in.totalSiteCost, in.boardFeet, in.conversion, l.level0 + double(k), in.days,
                   in.helicopter, in.slope);
        overflow = overflow || !cost;
        writeCost(cost, out.costs[k]);
    }
    const bool loadsOk = l.actualLoads != 0.0f && std::isfinite(l.actualLoads);
    const std::optional<double> actual = actualCost(in, l);
    writeCost(actual, out.actualCost);
    if (overflow || (loadsOk && !actual))
        out.problem = problemText(Overflow);
    else if (!loadsOk)
        out.problem = problemText(Loads);
    else
        out.problem.clear();
}

std::optional<double> actualCostValue(const NetCostValues& in) {
    const LoadLevels l = loadLevels(in);
    if (costProblem(in, l) >= 0)
        return std::nullopt;
    const std::optional<double> actual = actualCost(in, l);
    return actual ? currencyValue(*actual) : std::nullopt;
}

NetCostFigures netCost(const NetCostValues& in, QStringView loadsText) {
    NetCostFigures out;
    netCost(in, loadsText, out);
    return out;
}

NetCostFigures netCost(const NetCostInputs& in) {
    // The label gets the loads as entered, so it can read 7.9 while the levels are whole numbers.
    return netCost(readValues(in), in.loadsPerDay);
}

} // namespace yb::figures::netcost
