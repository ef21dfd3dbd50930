/*
 * Describes the fields of a machine's cost sheet in one table and converts their texts between the
 * shown and the plain form. The free functions look up a field's role or format by index and
 * compute afresh at each call. FieldFormats does the same conversions in place, but keeps the last
 * text and result for each field, so a text that has not changed is not converted again.
 */
#include "fieldtable.h"

namespace yb {

using F = DisplayFormat;
using P = Panel;
constexpr FieldRole In = FieldRole::Input;
constexpr FieldRole Calc = FieldRole::Calculated;

// A field's index is its position here, and the lookups below rely on that, so a row cannot be
// moved or inserted without renumbering. The first text is also used as a column name when the
// comparison selects from MachineCost, so it must match the database. That selection takes the
// Input rows, plus row 34 although it is Calculated.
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
    {29, "MntncDeprCrrg", "Maintainance and Depreciation for Carriage", Calc, F::Currency, P::Operational},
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

// An index outside the table counts as not calculated.
bool isCalculatedField(int index) {
    return index >= 0 && index < CostFieldCount && CostFields[static_cast<size_t>(index)].role == Calc;
}

QString formatField(int index, const QString& text) {
    if (index < 0 || index >= CostFieldCount)
        return text;
    return formatText(text, CostFields[static_cast<size_t>(index)].format);
}

// The text goes through the field's display format first, so whatever that format does to a value
// is also in what is saved.
QString savedText(int index, const QString& text) { return plainText(formatField(index, text)); }

namespace {

// The same characters, and most often the very same string (shared, not copied).
bool sameText(const QString& a, const QString& b) {
    // Equal addresses with equal sizes settle most calls without reading a character; the full
    // comparison is needed for equal texts held in separate buffers.
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

} // namespace

// Holds one memo for each field, so only the latest text is remembered: "5", "5", "6", "5" for one
// field converts three times. The memo does not record which conversion made it, so each kind of
// conversion needs its own set.
template <typename Convert>
void FieldFormats::remembered(Memos& memos, int index, QString& text, Convert convert) {
    // There is no memo for such an index, so the text is converted directly.
    if (index < 0 || index >= CostFieldCount) {
        text = convert(text);
        return;
    }
    Memo& m = memos[size_t(index)];
    // Without the set flag, a first text that is empty would match the empty text of a new memo
    // and get a result that was never computed.
    if (!m.set || !sameText(m.from, text)) {
        // The source is stored before text is overwritten below, since text is both input and
        // output.
        m.from = text;
        m.to = convert(text);
        m.set = true;
    }
    // Assigns only when text does not already share the result's buffer, which spares needless
    // reference counting.
    if (m.to.constData() != text.constData() || m.to.size() != text.size())
        text = m.to;
}

void FieldFormats::toShown(int index, QString& text) {
    remembered(shown_, index, text, [index](const QString& t) { return formatField(index, t); });
}

// The conversion ignores the index, which here only picks the memo, so fields do not displace each
// other's remembered texts.
void FieldFormats::toPlain(int index, QString& text) {
    remembered(plain_, index, text, [](const QString& t) { return plainText(t); });
}

} // namespace yb
