#pragma once
// What the net cost screen reads from the loaded site cost screen, and the screen's
// entries as the estimate keeper reads and restores them.

#include <QString>
#include <array>

namespace yb::views {

class SiteCostView {
public:
    virtual ~SiteCostView() = default;
    // The caption of LblTotSiteCost: the total site cost as a currency text.
    virtual QString totalSiteCostText() const = 0;
};

// The site cost screen's entries, as its boxes show them.
struct SiteCostEntries {
    static constexpr int Rows = 4;
    std::array<QString, Rows> numUnit; // TxNumUnit(r)
    std::array<QString, Rows> numOf;   // NumOf(i)
    std::array<QString, Rows> dirCost; // DirCost(i)
    QString indCost;                   // TxIndCost
    bool operator==(const SiteCostEntries&) const = default;
};

// The site cost screen's state door: its entries read and restored as a whole.
class SiteCostDoor {
public:
    virtual ~SiteCostDoor() = default;
    virtual SiteCostEntries entries() const = 0;
    // The boxes take the entries, read back into plain values as before a save; the next
    // activation computes the figures from them.
    virtual void restore(const SiteCostEntries& entries) = 0;
};

} // namespace yb::views
