#pragma once
// The machine rate calculation of the cost sheet over the texts of the cost
// fields: working hours, ownership and operating costs, total cost per month and
// per working hour.

#include "figures/fieldtable.h"

#include <QString>
#include <array>

namespace yb::figures {

using CostTexts = std::array<QString, CostFieldCount>;

// What a run could not compute. A calculated field whose result has no value (a zero
// divisor, an overflow, an input that is not a number) is left empty, and its entry
// here says which input is at fault; every other entry is empty.
struct MachineRateReport {
    std::array<QString, CostFieldCount> problems;
    bool ok() const;
    // One line for the sheet: the first field that could not be computed and why.
    QString summary() const;
};

// What a step could not compute, as a code: the run on values needs no text, and the
// report's sentence is made from the code and the input texts only when one is asked for.
struct RateFault {
    enum Kind : unsigned char { None, NotANumber, TooLarge, Zero, Overflow };
    Kind kind = None;
    signed char field = -1; // the box at fault (not for Overflow)
    bool operator==(const RateFault&) const = default;
};

// One run of the calculation on values. In: each field's leading reading (`value`) and,
// for the four fields read strictly (0, 1, 11, 38), the strict reading (`strict`) or, when
// it gives no number, NotANumber or TooLarge in `strictFault`. Out: each result in `value`
// as its plain text (at most 15 significant digits) reads back, 0 where it could not be
// computed; `raw` the result before that rounding; `problems` why a result has none; bit
// i of `written` set for each field the run computed.
struct MachineValues {
    std::array<double, CostFieldCount> value{};
    std::array<double, CostFieldCount> strict{};
    std::array<RateFault::Kind, CostFieldCount> strictFault{};
    std::array<double, CostFieldCount> raw{};
    std::array<RateFault, CostFieldCount> problems{};
    unsigned long long written = 0;

    // The inputs read from a record's texts as the text run reads them.
    static MachineValues read(const CostTexts& fields);
    bool ok() const;
};

// The calculation itself; every step reads the values the earlier steps left.
// `machineType` is the type heading of the sheet (the machine's name).
void reCalcValues(MachineValues& values, const QString& machineType);

// A fault's sentence, naming the box by its caption; `fields` are the run's texts.
QString faultText(const RateFault& fault, const CostTexts& fields);

// What a sheet keeps between its recalculations: each input's last reading and each
// result's last text, held with the string they belong to. Most figures do not change
// from one recalculation to the next; those are neither read nor written again.
class MachineRateMemo {
public:
    struct Input {
        QString text;
        double value = 0.0, strict = 0.0;
        RateFault::Kind strictFault = RateFault::None;
        bool set = false;
    };
    struct Output {
        QString text;
        QString spare; // the text before, written again once no one else holds it
        double raw = 0.0;
        bool set = false;
        bool shown = false; // the text is the display form
    };
    std::array<Input, CostFieldCount> inputs;
    std::array<Output, CostFieldCount> outputs;
};

// Runs the calculation on the texts in place: the inputs are read, the run made on values
// and each result written as a plain value; a result that could not be computed is left
// empty. `memo`, when given, skips the readings and writings that would give what they
// gave last time.
MachineRateReport reCalc(CostTexts& fields, const QString& machineType,
                         MachineRateMemo* memo = nullptr);

// The same, with each result of a field that every run writes (writtenBeforeRead) written
// straight in the field's display form, as formatField would make it of the plain value:
// the sheet's recalculation and FormatTo of those fields in one writing.
MachineRateReport reCalcShown(CostTexts& fields, const QString& machineType,
                              MachineRateMemo* memo = nullptr);

namespace detail {
// The fields every run computes before any step reads them, one bit each.
inline constexpr unsigned long long AlwaysComputed =
    (1ull << 8) | (1ull << 9) | (1ull << 21) | (1ull << 23) | (1ull << 24) | (1ull << 25) |
    (1ull << 26) | (1ull << 28) | (1ull << 29) | (1ull << 30) | (1ull << 31) | (1ull << 32) |
    (1ull << 33) | (1ull << 35) | (1ull << 36) | (1ull << 37);
} // namespace detail

// A field that every run writes (or clears) before any step reads it: what it holds
// before a run does not change the run or what the field holds after it.
constexpr bool writtenBeforeRead(int index) {
    return index >= 0 && index < CostFieldCount && (detail::AlwaysComputed >> index & 1) != 0;
}

// A plain number too large for any figure ("1e400", or four hundred digits).
bool isTooLarge(QStringView text);

// How a box holding such a number is described, on the sheet and in a refusal alike:
// Purchase Price holds "1e400", which is too large to compute with.
QString tooLargeText(const QString& caption, const QString& text);

// Tire count used by the tire rule: 4 for "Tire Skidder", 6 for every other type.
int tireCount(const QString& machineType);

// The caption that field 34 takes for a machine name, or an empty string where the
// caption stays as it was.
QString field34Caption(const QString& machineName);

} // namespace yb::figures
