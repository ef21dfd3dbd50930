#pragma once
// What the cost graph and the comparison windows read from the loaded net cost screen.

#include <QString>

namespace yb::views {

class NetCostView {
public:
    // The load levels the screen shows a cost for.
    static constexpr int Levels = 4;

    virtual ~NetCostView() = default;
    // The caption of LblDimen: "Board Feet" or "Cubic Feet".
    virtual QString dimensionText() const = 0;
    // The captions of LblNumLoad(i) and LblCostsLoad(i), 0 <= i < Levels.
    virtual QString numLoadText(int i) const = 0;
    virtual QString costsLoadText(int i) const = 0;
    // What the comparison windows read: the conversion factor box's text as the user
    // left it, and whether the screen shows the costs downhill and per CCF.
    virtual QString conversionText() const { return {}; }
    virtual bool downhill() const { return false; }
    virtual bool perCcf() const { return false; }
};

} // namespace yb::views
