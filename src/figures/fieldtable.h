#pragma once
// The fields of a machine cost record, one row each: record field, caption, role,
// display format, panel, units and help line. The table drives the cost sheet, the
// calculation's field names, the report, the estimate file and the database tools; every
// other list of fields is derived from it.

#include "figures/numbers.h"

#include <array>

namespace yb::figures {

enum class FieldRole { Input, Calculated };
enum class Panel { LeftColumn, MiddleColumn, WorkingTime, Ownership, Operational };

struct CostField {
    int index;
    const char* recordField;
    const char* caption;
    FieldRole role;
    DisplayFormat format;
    Panel panel;
    const char* unit;       // in the tool tip
    const char* reportUnit; // beside the figure in the report
    const char* help;       // the tool tip's line on what it is
    // What an estimate saved before the field existed holds in it.
    const char* missingText = "0";
};

inline constexpr auto CostFields = std::to_array<CostField>({
    {0, "PurchPrice", "Purchase Price", FieldRole::Input, DisplayFormat::Currency,
     Panel::LeftColumn, "$", "US$",
     "Price of the machine (for harvesters and processors the carrier only)."},
    {1, "Accsry", "Acc: Cable, choker, rigs, w/o carrige", FieldRole::Input,
     DisplayFormat::Currency, Panel::LeftColumn, "$", "US$",
     "Cables, chokers and rigging, without the carriage; for towers the capital that ownership "
     "costs are charged on."},
    {2, "HarvstgHead", "Harvesting Head", FieldRole::Input, DisplayFormat::Currency,
     Panel::LeftColumn, "$", "US$", "Price of the harvesting or processing head."},
    {3, "ResidualValue", "Residual Value after ownership period", FieldRole::Input,
     DisplayFormat::Percent, Panel::LeftColumn, "% of the capital", "% of capital",
     "What the machine is still worth at the end of the ownership period."},
    {4, "TireCost", "Tire Cost", FieldRole::Input, DisplayFormat::Currency, Panel::LeftColumn,
     "$ per tire", "US$ per tire", "Price of one tire."},
    {5, "OwnPrd", "Ownership Period", FieldRole::Input, DisplayFormat::None, Panel::LeftColumn,
     "years", "years", "Years over which the machine is owned and written off."},
    {6, "IntRate", "Interest Rate", FieldRole::Input, DisplayFormat::Percent, Panel::MiddleColumn,
     "% a year", "% per year", "Interest on the capital."},
    {7, "InsRate", "Insurance Rate", FieldRole::Input, DisplayFormat::Percent, Panel::MiddleColumn,
     "% a year", "% per year", "Insurance and taxes on the capital."},
    {8, "AvgAnnInv", "Avg Annual Investment", FieldRole::Calculated, DisplayFormat::Currency,
     Panel::LeftColumn, "$", "US$", "Average capital tied up in a year of the ownership period."},
    {9, "RprRsrv", "Repair Reserve-Av. Over Life", FieldRole::Calculated, DisplayFormat::Currency,
     Panel::LeftColumn, "$ per month", "US$ per month",
     "Repairs and maintenance, averaged over the machine's life."},
    {10, "FuelCost", "Fuel Cost $/gal", FieldRole::Input, DisplayFormat::Currency,
     Panel::MiddleColumn, "$ per US gallon", "US$ per gal", "Price of the fuel."},
    {11, "RepResFactr", "Repair Reserve Factor", FieldRole::Input, DisplayFormat::Percent,
     Panel::MiddleColumn, "share of the purchase price per 1000 working hours", "%",
     "What is set aside for repairs for every 1000 working hours."},
    {12, "FuelCnsptn", "Fuel Consumption", FieldRole::Input, DisplayFormat::None,
     Panel::MiddleColumn, "US gallons per working hour", "gal per hour",
     "Fuel the machine burns in one working hour."},
    {13, "NmbrOprWgA", "# Operators - wage level A", FieldRole::Input, DisplayFormat::None,
     Panel::MiddleColumn, "persons", "persons", "Machine operators, paid at wage level A."},
    {14, "NmbrOprWgB", "# Operators - wage level B", FieldRole::Input, DisplayFormat::None,
     Panel::MiddleColumn, "persons", "persons",
     "Other crew on the machine (for example riggers on a tower), paid at wage level B."},
    {15, "TireLife", "Tire Life", FieldRole::Input, DisplayFormat::None, Panel::LeftColumn,
     "working hours", "working hours", "Hours a set of tires lasts."},
    {16, "LinesFactr", "Lines Factor", FieldRole::Input, DisplayFormat::Currency,
     Panel::MiddleColumn, "$ per working hour", "US$ per hour",
     "Wear of the running lines of a cable system."},
    {17, "OpDayPrYr", "Operational Days per Year", FieldRole::Input, DisplayFormat::None,
     Panel::WorkingTime, "days", "days", "Days the site works in a year."},
    {18, "SchdHrsPrDy", "Scheduled Hours per Day", FieldRole::Input, DisplayFormat::None,
     Panel::WorkingTime, "hours", "hours", "Length of the working day."},
    {19, "CargMntncCost", "Carriage Maintenance Cost", FieldRole::Input, DisplayFormat::Currency,
     Panel::WorkingTime, "$ per working hour", "US$ per hour", "Upkeep of the skyline carriage."},
    {20, "MechAvail", "Mechanical Availability", FieldRole::Input, DisplayFormat::Percent,
     Panel::WorkingTime, "% of the scheduled time", "%",
     "Share of the scheduled hours the machine actually works."},
    {21, "ActWrkHrsPrMnth", "Actual Working Hours per Month", FieldRole::Calculated,
     DisplayFormat::None, Panel::WorkingTime, "hours", "hours per month",
     "The machine's productive hours in a month."},
    {22, "WageB", "Wage B Other Labor", FieldRole::Input, DisplayFormat::Currency,
     Panel::MiddleColumn, "$ per scheduled hour", "US$ per hour",
     "Wage of the other labor, benefits included."},
    {23, "Deprctn", "Depreciation", FieldRole::Calculated, DisplayFormat::Currency,
     Panel::Ownership, "$ per month", "US$ per month",
     "The month's share of the loss of value over the ownership period."},
    {24, "OwnshpIntrst", "Interest", FieldRole::Calculated, DisplayFormat::Currency,
     Panel::Ownership, "$ per month", "US$ per month",
     "The month's interest on the average annual investment."},
    {25, "OwnshpInsrnc", "Insurance", FieldRole::Calculated, DisplayFormat::Currency,
     Panel::Ownership, "$ per month", "US$ per month",
     "The month's insurance and taxes on the average annual investment."},
    {26, "OwnshpTtlCost", "Total Ownership Costs", FieldRole::Calculated, DisplayFormat::Currency,
     Panel::Ownership, "$ per month", "US$ per month",
     "Depreciation, interest and insurance together."},
    {27, "WageA", "Wage A Mach. Operator", FieldRole::Input, DisplayFormat::Currency,
     Panel::MiddleColumn, "$ per scheduled hour", "US$ per hour",
     "Wage of a machine operator, benefits included."},
    {28, "Lines", "Lines", FieldRole::Calculated, DisplayFormat::Currency, Panel::Operational,
     "$ per month", "US$ per month", "Wear of the running lines in a month."},
    {29, "MntncDeprCrrg", "Maintainance and Depreciation for Carriage", FieldRole::Calculated,
     DisplayFormat::Currency, Panel::Operational, "$ per month", "US$ per month",
     "Upkeep and depreciation of the skyline carriage in a month."},
    {30, "PrscngHead", "Processing Head", FieldRole::Calculated, DisplayFormat::Currency,
     Panel::Operational, "$ per month", "US$ per month",
     "The processing head's share of the costs in a month."},
    {31, "OprtnlFuel", "Fuel", FieldRole::Calculated, DisplayFormat::Currency, Panel::Operational,
     "$ per month", "US$ per month", "Fuel burnt in a month."},
    {32, "OprtnlOilLubeFilt", "Lube, Hydrolic Oil", FieldRole::Calculated, DisplayFormat::Currency,
     Panel::Operational, "$ per month", "US$ per month",
     "Lubricants, hydraulic oil and filters in a month."},
    {33, "OprtrWgsWthBene", "Operator, wages plus benefits", FieldRole::Calculated,
     DisplayFormat::Currency, Panel::Operational, "$ per month", "US$ per month",
     "Wages of the operators and other crew in a month, benefits included."},
    {34, "UndrCrrg", "Undercarriage", FieldRole::Calculated, DisplayFormat::Currency,
     Panel::Operational, "$ per month", "US$ per month",
     "Tires, tracks or undercarriage in a month."},
    {35, "OperatingCost", "Operating Costs", FieldRole::Calculated, DisplayFormat::Currency,
     Panel::Operational, "$ per month", "US$ per month",
     "All operating costs of the month together."},
    {36, "TtlCostPrMnth", "Total Costs", FieldRole::Calculated, DisplayFormat::Currency,
     Panel::Operational, "$ per month", "US$ per month",
     "Ownership and operating costs of the month: the machine's cost on the site."},
    {37, "TtlCostPrOpHr", "Total Costs $/Opr Hour", FieldRole::Calculated, DisplayFormat::Currency,
     Panel::Operational, "$ per working hour", "US$ per hour",
     "The machine rate: the month's total costs over its actual working hours."},
    {38, "CrrgePrice", "Carriage Price", FieldRole::Input, DisplayFormat::Currency,
     Panel::Operational, "$", "US$", "Price of the skyline carriage."},
});

inline constexpr int CostFieldCount = int(CostFields.size());

namespace detail {
constexpr bool rowsInIndexOrder() {
    for (int i = 0; i < CostFieldCount; ++i)
        if (CostFields[size_t(i)].index != i)
            return false;
    return true;
}
} // namespace detail
static_assert(detail::rowsInIndexOrder(), "each row's index is its place in CostFields");
// The calculation marks the fields it writes in a 64-bit mask.
static_assert(CostFieldCount <= 64, "a field beyond the 64 the calculation can mark");

// The fields that code outside the cost sheet reads or writes by index.
namespace Field {
inline constexpr int PurchasePrice = 0;
inline constexpr int FuelCost = 10;
inline constexpr int OpDaysPerYear = 17;
inline constexpr int SchedHoursPerDay = 18;
inline constexpr int WageB = 22;
inline constexpr int TotalOwnershipCost = 26;
inline constexpr int WageA = 27;
inline constexpr int TotalCostPerMonth = 36;
inline constexpr int TotalCostPerOpHour = 37;
} // namespace Field

// Field 34 is written by the calculation only for some machine types; the table
// lists it as calculated because it is drawn in the calculated colour.
bool isCalculatedField(int index);

// `FormatTo` of one field: the text in the field's display format (unchanged for a
// field without a format, an index past the table, or a text that is not a number).
QString formatField(int index, const QString& text);

// The text that `FormatTo` followed by `FormatBack` leaves in a field: what a save
// stores for a field that showed `text`.
QString savedText(int index, const QString& text);

// A field's tool tip: its caption with the unit, and a line on what it is.
QString fieldHelp(int index, const QString& caption);

// FormatTo and FormatBack of the fields, remembering each field's last conversion:
// a field whose text is the one last converted gets the same result again without being
// read and written anew (between recalculations most fields do not change).
class FieldFormats {
public:
    // text := formatField(index, text).
    void toShown(int index, QString& text);
    // text := plainText(text), for field `index`.
    void toPlain(int index, QString& text);

private:
    struct Memo {
        QString from, to;
        bool set = false;
    };
    using Memos = std::array<Memo, CostFieldCount>;
    static void remembered(Memos& memos, int index, QString& text, DisplayFormat format);
    Memos shown_, plain_;
};

} // namespace yb::figures
