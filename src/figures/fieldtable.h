#pragma once
// The fields of a machine cost record as the cost sheet shows them: record field,
// caption, role, display format, panel and colour. One table drives the screen, the
// calculation's field names and the database tools.

#include "figures/numbers.h"

#include <array>

namespace yb::figures {

inline constexpr int CostFieldCount = 39;

enum class FieldRole { Input, Calculated };
enum class Panel { LeftColumn, MiddleColumn, WorkingTime, Ownership, Operational };

struct CostField {
    int index;
    const char* recordField;
    const char* caption;
    FieldRole role;
    DisplayFormat format;
    Panel panel;
};

extern const std::array<CostField, CostFieldCount> CostFields;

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
// field without a format, an index above 38, or a text that is not a number).
QString formatField(int index, const QString& text);

// The text that `FormatTo` followed by `FormatBack` leaves in a field: what a save
// stores for a field that showed `text`.
QString savedText(int index, const QString& text);

// A field's tool tip: its caption with the unit, and a line on what it is.
QString fieldHelp(int index, const QString& caption);

// FormatTo and FormatBack of every field, remembering each field's last conversion:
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
    template <typename Convert>
    static void remembered(Memos& memos, int index, QString& text, Convert convert);
    Memos shown_, plain_;
};

} // namespace yb::figures
