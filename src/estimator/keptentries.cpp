#include "estimator/keptentries.h"

#include "netcost/frmnetcost.h"
#include "netcost/frmpicksize.h"
#include "platform/dialogs.h"
#include "platform/screenparts.h"
#include "sitecost/frmviewsitecost.h"

#include <QLabel>
#include <QLineEdit>

namespace yb::estimator {
namespace {

QString boxText(QWidget& screen, const QString& name) {
    auto* box = screen.findChild<QLineEdit*>(name);
    return box ? box->text() : QString();
}

void setBox(QWidget& screen, const QString& name, const QString& text) {
    if (auto* box = screen.findChild<QLineEdit*>(name))
        box->setText(text);
}

} // namespace

void KeptEntries::hold(const estimate::Estimate& e) {
    kept_ = Kept{e.system, e.process, e.site, std::nullopt, std::nullopt};
    if (e.reachedNetCost) {
        kept_->production = e.production;
        kept_->net = e.net;
    }
    dropped_ = false;
}

void KeptEntries::drop() {
    if (kept_)
        dropped_ = true;
    kept_.reset();
}

void KeptEntries::selectionChosen(const QString& system, const QString& process) {
    if (kept_ && (kept_->system != system || kept_->process != process))
        drop();
}

void KeptEntries::applySite(sitecost::FrmViewSiteCost& site, const QString& system,
                            const QString& process) {
    selectionChosen(system, process);
    if (!kept_) {
        if (dropped_)
            dialogs_.message(&site,
                             QStringLiteral("The site cost entries of the estimate you opened are "
                                            "no longer kept, because the default values were "
                                            "restored or another logging system or process was "
                                            "chosen. The site cost screen shows the default "
                                            "values."),
                             QString(), platform::MessageIcon::Information);
        dropped_ = false;
        return;
    }
    for (int i = 0; i < estimate::RowCount; ++i) {
        const size_t k = size_t(i);
        setBox(site, platform::indexedName("TxNumUnit", i), kept_->site.numUnit[k]);
        setBox(site, platform::indexedName("NumOf", i), kept_->site.numOf[k]);
        setBox(site, platform::indexedName("DirCost", i), kept_->site.dirCost[k]);
    }
    setBox(site, QStringLiteral("TxIndCost"), kept_->site.indCost);
    site.FormatBack();
}

void KeptEntries::takeSite(sitecost::FrmViewSiteCost& site) {
    if (!kept_)
        return;
    for (int i = 0; i < estimate::RowCount; ++i) {
        const size_t k = size_t(i);
        kept_->site.numUnit[k] = boxText(site, platform::indexedName("TxNumUnit", i));
        kept_->site.numOf[k] = boxText(site, platform::indexedName("NumOf", i));
        kept_->site.dirCost[k] = boxText(site, platform::indexedName("DirCost", i));
    }
    kept_->site.indCost = boxText(site, QStringLiteral("TxIndCost"));
}

void KeptEntries::applyProduction(netcost::FrmPickSize& size, const QString& distance) {
    if (!kept_ || !kept_->production || kept_->production->distance != distance ||
        kept_->production->size != size.sizeText())
        return;
    setBox(size, QStringLiteral("TxLoadsDay"), kept_->production->loads);
    setBox(size, QStringLiteral("TxBdFtDay"), kept_->production->boardFeet);
}

void KeptEntries::takeProduction(const netcost::FrmPickSize& size, const QString& distance) {
    if (kept_)
        kept_->production = estimate::ProductionEntries{distance, size.sizeText(), size.loadsText(),
                                                        size.boardFeetText()};
}

void KeptEntries::applyNet(netcost::FrmNetCost& net) {
    if (!kept_ || !kept_->net)
        return;
    setBox(net, QStringLiteral("TxConvCub"), kept_->net->conversion);
    if (kept_->net->cubicFeet)
        net.CmdCubFt_Click();
    if (kept_->net->downhill)
        net.CmdGoDown_Click();
}

void KeptEntries::takeNet(netcost::FrmNetCost& net) {
    if (!kept_)
        return;
    auto* slope = net.findChild<QLabel*>(QStringLiteral("LblSlope"));
    kept_->net =
        estimate::NetCostEntries{boxText(net, QStringLiteral("TxConvCub")),
                                 net.dimensionText() == QLatin1String("Hundred Cubic Feet"),
                                 slope && slope->text() == QLatin1String("Down Hill Yarding")};
}

} // namespace yb::estimator
