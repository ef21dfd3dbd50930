#pragma once
// Leaving a field of the cost sheet, on the texts the sheet shows: FormatBack of the
// fields the calculation reads, the calculation with the results it always writes in
// their display forms, and FormatTo of the other fields, in one call that keeps what it
// needs between leavings.

#include "figures/fieldtable.h"
#include "figures/machinerate.h"

namespace yb::figures {

class ShownRecalc {
public:
    // shown := FormatTo(reCalcShown(FormatBack(shown))), FormatBack and FormatTo of the
    // fields that are not writtenBeforeRead, as FieldFormats and a MachineRateMemo give
    // them. A field whose display form is the text it held keeps its string; one that
    // holds the very string it was left holding last time, and whose conversions led
    // back to that text, gives the same again: it is neither read back nor formatted.
    MachineRateReport leave(CostTexts& shown, const QString& machineType);

private:
    FieldFormats formats_;
    MachineRateMemo memo_;
    CostTexts plain_;                // the texts the calculation runs on
    CostTexts left_;                 // what each field was left holding
    unsigned long long settled_ = 0; // the fields whose conversions led back to left_
};

} // namespace yb::figures
