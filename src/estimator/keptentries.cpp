/*
 * Carries the user's entries from an opened estimate across reloads of the screens. hold() fills
 * one optional record, the take functions refresh it from a screen, and the apply functions write
 * it back once the screen has loaded. Without a record the takes do nothing and the screens stay
 * as loaded. Dropping the record leaves a flag behind, which the next applySite() turns into a
 * single message.
 */
#include "estimator/keptentries.h"

#include "platform/dialogs.h"

namespace yb::estimator {

views::SizeChoice sizeChoice(const estimate::ProductionEntries& production) {
    return {production.size, production.loads, production.boardFeet};
}

estimate::ProductionEntries productionEntries(const QString& distance,
                                              const views::SizeChoice& choice) {
    return {distance, choice.size, choice.loads, choice.boardFeet};
}

void KeptEntries::hold(const estimate::Estimate& e) {
    // Production and net stay empty for an estimate that ended at the site cost screen, so their
    // apply functions do nothing until a take fills them.
    kept_ = Kept{e.system, e.process, e.site, std::nullopt, std::nullopt};
    if (e.reachedNetCost) {
        kept_->production = e.production;
        kept_->net = e.net;
    }
    dropped_ = false;
}

// The flag is set only if entries were held, so dropping with nothing kept announces nothing.
void KeptEntries::drop() {
    if (kept_)
        dropped_ = true;
    kept_.reset();
}

void KeptEntries::selectionChosen(const QString& system, const QString& process) {
    if (kept_ && (kept_->system != system || kept_->process != process))
        drop();
}

void KeptEntries::applySite(views::SiteCostDoor& site, QWidget* screen, const QString& system,
                            const QString& process) {
    // Must come before the test of kept_, or entries of another system or process would reach the
    // screen.
    selectionChosen(system, process);
    if (!kept_) {
        if (dropped_)
            dialogs_.message(screen,
                             QStringLiteral("The site cost entries of the estimate you opened are "
                                            "no longer kept, because the default values were "
                                            "restored or another logging system or process was "
                                            "chosen. The site cost screen shows the default "
                                            "values."),
                             QString(), platform::MessageIcon::Information);
        dropped_ = false;
        return;
    }
    site.restore(kept_->site);
}

void KeptEntries::takeSite(const views::SiteCostDoor& site) {
    // Assigns only the SiteCostEntries part; anything else in the kept site entries stays as it
    // was.
    if (kept_)
        static_cast<views::SiteCostEntries&>(kept_->site) = site.entries();
}

void KeptEntries::applyProduction(views::SizeDoor& size, const QString& distance) {
    // A mismatch leaves the record alone, so picking the kept size again on the kept distance
    // still restores it.
    if (!kept_ || !kept_->production || kept_->production->distance != distance ||
        kept_->production->size != size.choice().size)
        return;
    size.restore(sizeChoice(*kept_->production));
}

void KeptEntries::takeProduction(const views::SizeDoor& size, const QString& distance) {
    if (kept_)
        kept_->production = productionEntries(distance, size.choice());
}

void KeptEntries::applyNet(views::NetCostDoor& net) {
    if (kept_ && kept_->net)
        net.restore(*kept_->net);
}

void KeptEntries::takeNet(const views::NetCostDoor& net) {
    if (kept_)
        kept_->net = net.modes();
}

} // namespace yb::estimator
