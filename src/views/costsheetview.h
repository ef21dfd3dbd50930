#pragma once
// What later screens read from the loaded cost sheet, and the sheet's own state as the
// estimate keeper reads and restores it.

#include <QString>

namespace yb::views {

class CostSheetView {
public:
    virtual ~CostSheetView() = default;
    // The current text of Costs(index) (17, 18 and 22 are read by the site cost screen).
    virtual QString costText(int index) const = 0;
    // Whether the fourth machine's binding (Data4) stands past the last record.
    virtual bool fourthMachinePastEnd() const = 0;
};

// The cost sheet's state door. Its figures are in the working copy; the sheet's own state
// is the machine it shows.
class CostSheetDoor {
public:
    virtual ~CostSheetDoor() = default;
    // The machine on the sheet (0 to 3), as drawn in red among the names.
    virtual int machineOnSheet() const = 0;
    // Shows another machine of the selection without storing the one on the sheet (the
    // working copy already holds it as it should stand).
    virtual void showMachine(int index) = 0;
};

} // namespace yb::views
