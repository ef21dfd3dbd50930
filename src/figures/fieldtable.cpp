#include "figures/fieldtable.h"

namespace yb::figures {

using F = DisplayFormat;
using P = Panel;
constexpr FieldRole In = FieldRole::Input;
constexpr FieldRole Calc = FieldRole::Calculated;

const std::array<CostField, CostFieldCount> CostFields = {{
    {0, "PurchPrice", "Purchase Price", In, F::Currency, P::LeftColumn},
    {1, "Accsry", "Acc: Cable, choker, rigs, w/o carrige", In, F::Currency, P::LeftColumn},
    {2, "HarvstgHead", "Harvesting Head", In, F::Currency, P::LeftColumn},
    {3, "ResidualValue", "Residual Value after ownership period", In, F::Percent, P::LeftColumn},
    {4, "TireCost", "Tire Cost", In, F::Currency, P::LeftColumn},
    {5, "OwnPrd", "Ownership Period", In, F::None, P::LeftColumn},
    {6, "IntRate", "Interest Rate", In, F::Percent, P::MiddleColumn},
    {7, "InsRate", "Insurance Rate", In, F::Percent, P::MiddleColumn},
    {8, "AvgAnnInv", "Avg Annual Investment", Calc, F::Currency, P::LeftColumn},
    {9, "RprRsrv", "Repair Reserve-Av. Over Life", Calc, F::Currency, P::LeftColumn},
    {10, "FuelCost", "Fuel Cost $/gal", In, F::Currency, P::MiddleColumn},
    {11, "RepResFactr", "Repair Reserve Factor", In, F::Percent, P::MiddleColumn},
    {12, "FuelCnsptn", "Fuel Consumption", In, F::None, P::MiddleColumn},
    {13, "NmbrOprWgA", "# Operators - wage level A", In, F::None, P::MiddleColumn},
    {14, "NmbrOprWgB", "# Operators - wage level B", In, F::None, P::MiddleColumn},
    {15, "TireLife", "Tire Life", In, F::None, P::LeftColumn},
    {16, "LinesFactr", "Lines Factor", In, F::Currency, P::MiddleColumn},
    {17, "OpDayPrYr", "Operational Days per Year", In, F::None, P::WorkingTime},
    {18, "SchdHrsPrDy", "Scheduled Hours per Day", In, F::None, P::WorkingTime},
    {19, "CargMntncCost", "Carriage Maintenance Cost", In, F::Currency, P::WorkingTime},
    {20, "MechAvail", "Mechanical Availability", In, F::Percent, P::WorkingTime},
    {21, "ActWrkHrsPrMnth", "Actual Working Hours per Month", Calc, F::None, P::WorkingTime},
    {22, "WageB", "Wage B Other Labor", In, F::Currency, P::MiddleColumn},
    {23, "Deprctn", "Depreciation", Calc, F::Currency, P::Ownership},
    {24, "OwnshpIntrst", "Interest", Calc, F::Currency, P::Ownership},
    {25, "OwnshpInsrnc", "Insurance", Calc, F::Currency, P::Ownership},
    {26, "OwnshpTtlCost", "Total Ownership Costs", Calc, F::Currency, P::Ownership},
    {27, "WageA", "Wage A Mach. Operator", In, F::Currency, P::MiddleColumn},
    {28, "Lines", "Lines", Calc, F::Currency, P::Operational},
    {29, "MntncDeprCrrg", "Maintainance and Depreciation for Carriage", Calc, F::Currency,
     P::Operational},
    {30, "PrscngHead", "Processing Head", Calc, F::Currency, P::Operational},
    {31, "OprtnlFuel", "Fuel", Calc, F::Currency, P::Operational},
    {32, "OprtnlOilLubeFilt", "Lube, Hydrolic Oil", Calc, F::Currency, P::Operational},
    {33, "OprtrWgsWthBene", "Operator, wages plus benefits", Calc, F::Currency, P::Operational},
    {34, "UndrCrrg", "Undercarriage", Calc, F::Currency, P::Operational},
    {35, "OperatingCost", "Operating Costs", Calc, F::Currency, P::Operational},
    {36, "TtlCostPrMnth", "Total Costs", Calc, F::Currency, P::Operational},
    {37, "TtlCostPrOpHr", "Total Costs $/Opr Hour", Calc, F::Currency, P::Operational},
    {38, "CrrgePrice", "Carriage Price", In, F::Currency, P::Operational},
}};

bool isCalculatedField(int index) {
    return index >= 0 && index < CostFieldCount &&
           CostFields[static_cast<size_t>(index)].role == Calc;
}

QString formatField(int index, const QString& text) {
    if (index < 0 || index >= CostFieldCount)
        return text;
    return formatText(text, CostFields[static_cast<size_t>(index)].format);
}

QString savedText(int index, const QString& text) {
    return plainText(formatField(index, text));
}

namespace {

// The same characters, and most often the very same string (shared, not copied).
bool sameText(const QString& a, const QString& b) {
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

} // namespace

template <typename Convert>
void FieldFormats::remembered(Memos& memos, int index, QString& text, Convert convert) {
    if (index < 0 || index >= CostFieldCount) {
        text = convert(text);
        return;
    }
    Memo& m = memos[size_t(index)];
    if (!m.set || !sameText(m.from, text)) {
        m.from = text;
        m.to = convert(text);
        m.set = true;
    } else if (m.from.constData() != text.constData()) {
        m.from = text; // the same characters in another string: next time it is this one
    }
    if (m.to.constData() != text.constData() || m.to.size() != text.size())
        text = m.to;
}

void FieldFormats::toShown(int index, QString& text) {
    remembered(shown_, index, text, [index](const QString& t) { return formatField(index, t); });
}

void FieldFormats::toPlain(int index, QString& text) {
    remembered(plain_, index, text, [](const QString& t) { return plainText(t); });
}

namespace {

struct FieldHelp {
    const char* unit;
    const char* line;
};

// Unit and one line on what it is, for each field's tool tip (index order).
constexpr std::array<FieldHelp, CostFieldCount> Help = {{
    {"$", "Price of the machine (for harvesters and processors the carrier only)."},
    {"$", "Cables, chokers and rigging, without the carriage; for towers the capital that "
          "ownership costs are charged on."},
    {"$", "Price of the harvesting or processing head."},
    {"% of the capital", "What the machine is still worth at the end of the ownership period."},
    {"$ per tire", "Price of one tire."},
    {"years", "Years over which the machine is owned and written off."},
    {"% a year", "Interest on the capital."},
    {"% a year", "Insurance and taxes on the capital."},
    {"$", "Average capital tied up in a year of the ownership period."},
    {"$ per month", "Repairs and maintenance, averaged over the machine's life."},
    {"$ per US gallon", "Price of the fuel."},
    {"share of the purchase price per 1000 working hours",
     "What is set aside for repairs for every 1000 working hours."},
    {"US gallons per working hour", "Fuel the machine burns in one working hour."},
    {"persons", "Machine operators, paid at wage level A."},
    {"persons", "Other crew on the machine (for example riggers on a tower), paid at wage "
                "level B."},
    {"working hours", "Hours a set of tires lasts."},
    {"$ per working hour", "Wear of the running lines of a cable system."},
    {"days", "Days the site works in a year."},
    {"hours", "Length of the working day."},
    {"$ per working hour", "Upkeep of the skyline carriage."},
    {"% of the scheduled time", "Share of the scheduled hours the machine actually works."},
    {"hours", "The machine's productive hours in a month."},
    {"$ per scheduled hour", "Wage of the other labor, benefits included."},
    {"$ per month", "The month's share of the loss of value over the ownership period."},
    {"$ per month", "The month's interest on the average annual investment."},
    {"$ per month", "The month's insurance and taxes on the average annual investment."},
    {"$ per month", "Depreciation, interest and insurance together."},
    {"$ per scheduled hour", "Wage of a machine operator, benefits included."},
    {"$ per month", "Wear of the running lines in a month."},
    {"$ per month", "Upkeep and depreciation of the skyline carriage in a month."},
    {"$ per month", "The processing head's share of the costs in a month."},
    {"$ per month", "Fuel burnt in a month."},
    {"$ per month", "Lubricants, hydraulic oil and filters in a month."},
    {"$ per month", "Wages of the operators and other crew in a month, benefits included."},
    {"$ per month", "Tires, tracks or undercarriage in a month."},
    {"$ per month", "All operating costs of the month together."},
    {"$ per month", "Ownership and operating costs of the month: the machine's cost on the site."},
    {"$ per working hour", "The machine rate: the month's total costs over its actual working "
                           "hours."},
    {"$", "Price of the skyline carriage."},
}};

} // namespace

QString fieldHelp(int index, const QString& caption) {
    if (index < 0 || index >= CostFieldCount)
        return {};
    const FieldHelp& help = Help[static_cast<size_t>(index)];
    return QStringLiteral("%1 (%2)\n%3")
        .arg(caption, QString::fromUtf8(help.unit), QString::fromUtf8(help.line));
}

} // namespace yb::figures
