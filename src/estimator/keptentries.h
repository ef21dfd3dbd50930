#pragma once
// The entries of an opened estimate that the screens would otherwise load afresh: the
// site cost screen's units, crew items and indirect cost, the size picker's loads per
// day and board feet per load, and the net cost screen's factor, unit and direction. They came from
// the user's file, so they are the user's: each reload of those screens for the estimate's system
// and process shows them again, until the user restores the default values or goes on with another
// selection. An estimate started afresh keeps none, and its screens load the defaults every time.

#include "estimate/estimate.h"
#include "views/netcostview.h"
#include "views/pickerviews.h"
#include "views/sitecostview.h"

#include <optional>

class QWidget;

namespace yb::platform {
class Dialogs;
} // namespace yb::platform

namespace yb::estimator {

// The size picker's choice of the production entries, and the entries of a choice on
// `distance`.
views::SizeChoice sizeChoice(const estimate::ProductionEntries& production);
estimate::ProductionEntries productionEntries(const QString& distance,
                                              const views::SizeChoice& choice);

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
    // entries from a file were dropped, says once over `screen` that the screen shows the
    // defaults.
    void applySite(views::SiteCostDoor& site, QWidget* screen, const QString& system,
                   const QString& process);
    // Before the site cost screen goes: what its boxes hold now is kept.
    void takeSite(const views::SiteCostDoor& site);
    // After a size is picked: the kept loads per day and board feet per load of the same
    // distance and size replace the production record's.
    void applyProduction(views::SizeDoor& size, const QString& distance);
    // When the net cost is calculated: the picks and figures as they stand are kept.
    void takeProduction(const views::SizeDoor& size, const QString& distance);
    // After the net cost screen's own loading: the kept factor, unit and direction.
    void applyNet(views::NetCostDoor& net);
    // Before the net cost screen goes: its factor, unit and direction are kept.
    void takeNet(const views::NetCostDoor& net);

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
