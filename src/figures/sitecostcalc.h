#pragma once
// The site cost calculation over the texts of the site cost screen: row machine
// costs, item costs, direct and total site cost, and their display formats.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

namespace yb::figures::sitecost {

inline constexpr int RowCount = 4;

// Captions of the item rows (ItemLbl(i)).
inline constexpr std::array<const char*, RowCount> ItemCaptions = {"Chain Saws", "Chaser",
                                                                   "Rigger / Choker", "Helicopter"};

// Every text the calculation reads or writes, named after the screen's controls.
struct SiteCostTexts {
    std::array<QString, RowCount> machName;  // LblMachLbl(r), used in messages only
    std::array<QString, RowCount> numUnit;   // TxNumUnit(r)
    std::array<QString, RowCount> machCost;  // LblMachCost(r): TtlCostPrMnth
    std::array<QString, RowCount> machCost2; // LblMachCost2(r): row machine cost
    std::array<QString, RowCount> numOf;     // NumOf(i)
    std::array<QString, RowCount> dirCost;   // DirCost(i): cost per day (per hour, row 3)
    std::array<QString, RowCount> itemCost;  // ItemCost(i)
    QString dirCostTotal;                    // LblDirCost
    QString indCost;                         // TxIndCost
    QString totSiteCost;                     // LblTotSiteCost
    QString heliMo;                          // LblHeliMo
    bool helicopter = false;                 // the system is exactly "Helicopter"
    QString opDays;                          // the cost sheet's Costs(17)
};

// What a run could not compute. A figure without a value is left empty, adds nothing
// to the sums, and its entry here says which input is at fault.
struct SiteCostReport {
    QString dayFactor;                      // the day factor of helicopter mode
    std::array<QString, RowCount> machines; // per machine row
    std::array<QString, RowCount> items;    // per item row
    QString total;                          // the direct cost and the total site cost
    QString monthly;                        // the monthly helicopter total, when shown
    bool ok() const;
    // The entries in screen order, each a sentence.
    QStringList lines() const;
};

// A machine row takes part when it shows a machine (a name or a monthly cost).
bool rowHasMachine(const SiteCostTexts& texts, int row);

// Default number of units of a machine under a logging system.
int defaultUnits(const QString& machineName, const QString& system);

// The day factor: 1 in normal mode; in helicopter mode 12 over the operational days
// per year (strict reading), held in single precision. No value for days that are
// not a number or 0.
std::optional<float> dayFactor(bool helicopter, const QString& opDays);

// Row machine cost of every row with a machine: units (leading reading) x monthly cost
// (strict reading) x day factor, as a plain value. Rows without a machine are left alone.
SiteCostReport machChange(SiteCostTexts& texts);

// Item costs, direct cost, total site cost and the monthly helicopter total, formatted
// for display; ends with formatNum. The item costs and the direct cost are added in
// fixed point with four decimals, converted to and from their plain texts digit by
// digit. Fills in the item and total entries of `report` (the entries of
// machChange are kept).
void calculate(SiteCostTexts& texts, SiteCostReport& report);

// Item rows for display: numbers "#0.0", costs per day and item costs "Currency".
void formatNum(SiteCostTexts& texts);

// The row machine costs back to plain values.
void formatBack(SiteCostTexts& texts);

// --- The same calculation on values -------------------------------------------------
// machChange and calculate read their texts into these values, run the calculation on
// them and write their texts from its results; a caller that holds the values runs it
// without any text.

// Every input, read as the text functions read it.
struct SiteCostValues {
    std::array<bool, RowCount> hasMachine{};                   // rowHasMachine
    std::array<double, RowCount> units{};                      // TxNumUnit, leading reading
    std::array<std::optional<double>, RowCount> monthlyCost{}; // LblMachCost, strict reading
    std::array<std::optional<double>, RowCount> numOf{};       // NumOf, strict reading
    std::array<std::optional<double>, RowCount> dirCost{};     // DirCost, strict reading
    double indirect = 0.0;        // TxIndCost put into "General Number", leading reading
    std::optional<double> opDays; // the cost sheet's Costs(17), strict reading
    bool helicopter = false;
};

// The indirect cost as calculate reads it: its text put into "General Number", read.
double indirectValue(const QString& text);

// The values of a screen's texts, as one activation (machChange, calculate) reads them.
SiteCostValues readValues(const SiteCostTexts& texts);

// Why a figure could not be computed; the text functions make the sentences.
enum class SiteProblem : std::uint8_t {
    None,
    DaysNotNumber,   // day factor: the operational days are not a number
    DaysZero,        // day factor: 0 operational days (no finite factor)
    MonthlyCost,     // machine row: the monthly cost is not a number
    Number,          // item row: the number is not a number
    CostPerDay,      // item row: the cost per day (per hour) is not a number
    TooLarge,        // machine or item row: its cost is too large
    DirectTooLarge,  // total: the direct cost, and so the total site cost
    TotalTooLarge,   // total: the total site cost
    MonthlyTooLarge, // the monthly helicopter total (helicopter mode only)
};

struct SiteCostProblems {
    SiteProblem dayFactor = SiteProblem::None;
    std::array<SiteProblem, RowCount> machines{};
    std::array<SiteProblem, RowCount> items{};
    SiteProblem total = SiteProblem::None;
    SiteProblem monthly = SiteProblem::None;
    bool ok() const;
};

// The figures of one run. A figure without a value is one whose text is left empty
// (or, for a row without a machine, not touched).
struct SiteCostResult {
    // Row machine costs and item costs: the values their plain texts read back as.
    std::array<std::optional<double>, RowCount> machineCost;
    std::array<std::optional<double>, RowCount> itemCost;
    // The fixed-point sums in ten-thousandths: the items counted, the machines' part and
    // the direct cost.
    long long itemSum = 0;
    std::optional<long long> machineSum;
    std::optional<long long> directSum;
    std::optional<double> directCost;    // the value LblDirCost's plain text reads back as
    std::optional<double> totalSiteCost; // strictNumber of LblTotSiteCost's text
    std::optional<double> heliMonthly;   // strictNumber of LblHeliMo's text
    SiteCostProblems problems;
};

// One activation (machChange, then calculate) on values.
SiteCostResult siteCost(const SiteCostValues& values);

// The sentences of a run's problems, quoting the texts the values were read from.
SiteCostReport describe(const SiteCostProblems& problems, const SiteCostTexts& texts);

} // namespace yb::figures::sitecost
