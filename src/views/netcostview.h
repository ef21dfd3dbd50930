#pragma once
// What the cost graph reads from the loaded net cost screen.

#include <QString>

namespace yb {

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
};

} // namespace yb
