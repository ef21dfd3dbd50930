#pragma once
// What the net cost screen reads from the loaded site cost screen.

#include <QString>

namespace yb::views {

class SiteCostView {
public:
    virtual ~SiteCostView() = default;
    // The caption of LblTotSiteCost: the total site cost as a currency text.
    virtual QString totalSiteCostText() const = 0;
};

} // namespace yb::views
