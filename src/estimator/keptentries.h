#pragma once
// The entries of an opened estimate that the screens would otherwise load afresh: the
// site cost screen's units, crew items and indirect cost, the size picker's loads per
// day and board feet per load, and the net cost screen's factor, unit and direction. They came from
// the user's file, so they are the user's: each reload of those screens for the estimate's system
// and process shows them again, until the user restores the default values or goes on with another
// selection. An estimate started afresh keeps none, and its screens load the defaults every time.

#include "estimate/estimate.h"

#include <optional>

namespace yb::netcost {
class FrmNetCost;
class FrmPickSize;
} // namespace yb::netcost

namespace yb::platform {
class Dialogs;
} // namespace yb::platform

namespace yb::sitecost {
class FrmViewSiteCost;
} // namespace yb::sitecost

namespace yb::estimator {

class KeptEntries {
public:
    explicit KeptEntries(platform::Dialogs& dialogs) : dialogs_(dialogs) {}

    // The entries of the estimate just opened, for its system and process.
    void hold(const estimate::Estimate& e);
    // The defaults were restored: the entries are no longer kept.
    void drop();
    // The user goes on with this selection; another one drops the entries.
    void selectionChosen(const QString& system, const QString& process);
    bool holds() const { return kept_.has_value(); }

    // After the site cost screen's own loading: its boxes take the kept entries. When
    // entries from a file were dropped, says once that the screen shows the defaults.
    void applySite(sitecost::FrmViewSiteCost& site, const QString& system, const QString& process);
    // Before the site cost screen goes: what its boxes hold now is kept.
    void takeSite(sitecost::FrmViewSiteCost& site);
    // After a size is picked: the kept loads per day and board feet per load of the same
    // distance and size replace the production record's.
    void applyProduction(netcost::FrmPickSize& size, const QString& distance);
    // When the net cost is calculated: the picks and figures as they stand are kept.
    void takeProduction(const netcost::FrmPickSize& size, const QString& distance);
    // After the net cost screen's own loading: the kept factor, unit and direction.
    void applyNet(netcost::FrmNetCost& net);
    // Before the net cost screen goes: its factor, unit and direction are kept.
    void takeNet(netcost::FrmNetCost& net);

private:
    struct Kept {
        QString system;
        QString process;
        estimate::SiteEntries site;
        std::optional<estimate::ProductionEntries> production;
        std::optional<estimate::NetCostEntries> net;
    };
    platform::Dialogs& dialogs_;
    std::optional<Kept> kept_;
    bool dropped_ = false; // entries from a file were dropped and the user not told yet
};

} // namespace yb::estimator
