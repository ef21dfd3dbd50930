#pragma once
// What the cost graph reads from the loaded net cost screen, and the screen's modes as
// the estimate keeper and the comparison windows read them.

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
};

// The net cost screen's conversion factor, unit and direction.
struct NetCostModes {
    QString conversion;     // TxConvCub, as the user left it
    bool cubicFeet = false; // the figures are shown per CCF
    bool downhill = false;  // down hill yarding
    bool operator==(const NetCostModes&) const = default;
};

// The net cost screen's state door: its modes read and restored as a whole.
class NetCostDoor {
public:
    virtual ~NetCostDoor() = default;
    virtual NetCostModes modes() const = 0;
    // The factor box takes the factor, then the unit and direction are turned as their
    // buttons turn them, where they differ; the figures follow.
    virtual void restore(const NetCostModes& modes) = 0;
};

} // namespace yb::views
