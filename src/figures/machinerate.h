#pragma once
// The machine rate calculation of the cost sheet over the texts of the 39 cost
// fields: working hours, ownership and operating costs, total cost per month and
// per working hour.

#include "fieldtable.h"

#include <QString>
#include <array>

namespace yb {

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

// Runs the calculation on plain values in place. Each result is written as a plain
// value (at most 15 significant digits) and read back from its text by later steps.
// `machineType` is the type heading of the sheet (the machine's name).
MachineRateReport reCalc(CostTexts& fields, const QString& machineType);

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

} // namespace yb
