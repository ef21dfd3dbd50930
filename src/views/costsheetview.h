#pragma once
// What later screens read from the loaded cost sheet.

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

} // namespace yb::views
