#pragma once
// The net cost calculation: the total site cost and the daily production turned into
// the logging cost per MBF (or per CCF) on the truck, for four load levels and for the
// production record's own loads per day. Texts in, texts out; no window involved.

#include <QString>
#include <QStringView>
#include <array>
#include <optional>

namespace yb::figures::netcost {

inline constexpr int LevelCount = 4;
inline constexpr double SlopeUphill = 1.0;
inline constexpr double SlopeDownhill = 1.25;
// The conversion factor the net cost screen starts with, CCF per MBF.
inline constexpr double DefaultConversion = 1.38;

// What one run reads, as the screens show it.
struct NetCostInputs {
    QString system;        // chosen logging system
    QString totalSiteCost; // total site cost, a currency text
    QString loadsPerDay;   // truck loads per day
    QString boardFeet;     // board feet per truck load
    double slope = SlopeUphill;
    float conversion = 1.0f; // CCF per MBF; 1 in board-feet mode
};

// What one run writes. An empty cost text is a cost that could not be computed;
// `problem` then says why in one line.
struct NetCostFigures {
    std::array<QString, LevelCount> levels;
    std::array<QString, LevelCount> costs;
    QString actualCost;
    QString costLabel;
    QString problem;
};

// Working days of a month: 15 for the ground-based systems that work fewer days.
double workingDays(const QString& system);
// Turns the helicopter's daily site cost into a monthly one; 1 for every other system.
float helicopterFactor(const QString& system);
// The first of the four load levels: the whole part of the loads, less 2, at least 2.
double firstLevel(double loads);

// One cost in the order the figures have always been computed; no value when the
// divisor is 0 or the result is not finite.
std::optional<double> costAt(double siteCost, double boardFeet, float conversion, double loads,
                             double days, float helicopter, double slope);

// The whole run: levels, costs, the actual cost and its caption.
NetCostFigures netCost(const NetCostInputs& in);

// --- The same run on values ----------------------------------------------------------

// What one run reads, as values; netCost(NetCostInputs) reads its texts into these.
struct NetCostValues {
    std::optional<double> totalSiteCost; // the total site cost, strict reading
    double loadsPerDay = 0.0;            // leading reading
    double boardFeet = 0.0;              // leading reading
    bool noProduction = false;           // both texts blank: no production record
    double days = 18.3;                  // workingDays(system)
    float helicopter = 1.0f;             // helicopterFactor(system)
    double slope = SlopeUphill;
    float conversion = 1.0f;
};

NetCostValues readValues(const NetCostInputs& in);

// The run on values; `loadsText` is the loads per day as shown, for the caption. The
// second form writes into `out`, keeping each of its strings that already holds its text.
NetCostFigures netCost(const NetCostValues& in, QStringView loadsText);
void netCost(const NetCostValues& in, QStringView loadsText, NetCostFigures& out);

// The actual cost alone, as the value its text in a run reads back as (strict reading);
// none where the run leaves it empty.
std::optional<double> actualCostValue(const NetCostValues& in);

// The screen's texts for the reasons a cost is missing.
inline constexpr const char* SiteCostProblem = "The total site cost is not a number";
inline constexpr const char* NoProductionProblem =
    "No production figures for this distance and tree size";
inline constexpr const char* BoardFeetProblem =
    "The board feet per load must be a number other than 0";
inline constexpr const char* ConversionProblem =
    "The conversion factor must be a number greater than 0";
inline constexpr const char* LoadsProblem =
    "The loads per day must be a number other than 0 for the actual cost";
inline constexpr const char* OverflowProblem = "The costs are too large to be shown";
inline constexpr const char* BoardFeetTooLargeProblem =
    "The board feet per load are too large to compute with";
inline constexpr const char* LoadsTooLargeProblem =
    "The loads per day are too large to compute with";
inline constexpr const char* ConversionTooLargeProblem =
    "The conversion factor is too large to compute with";

} // namespace yb::figures::netcost
