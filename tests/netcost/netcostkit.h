#pragma once
// Test kit for the net cost screens: a site cost total set by the test, and the chain
// of pickers and net cost screen on a fixture database, driven as the user drives it.

#include "drive.h"
#include "fakes.h"
#include "fixture.h"
#include "netcost/frmnetcost.h"
#include "netcost/frmpickdist.h"
#include "netcost/frmpicksize.h"
#include "views/pickerviews.h"
#include "views/sitecostview.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace yb::test {

class FakeSiteCost final : public views::SiteCostView {
public:
    explicit FakeSiteCost(QString total = QStringLiteral("$30,000.00")) : total(std::move(total)) {}
    QString totalSiteCostText() const override { return total; }
    QString total;
};

// A distance and a production record as the pickers would hold them.
class FakeDistance final : public views::DistanceView {
public:
    QString distanceText() const override { return distance; }
    QString distance;
};

class FakeSize final : public views::SizeView {
public:
    QString sizeText() const override { return size; }
    QString loadsText() const override { return loads; }
    QString boardFeetText() const override { return boardFeet; }
    QString size;
    QString loads;
    QString boardFeet;
};

inline QStringList listTexts(QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Clicks the entry of a list as the user does; false when the list has no such entry.
inline bool clickEntry(QListWidget* list, const QString& text) {
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(found.first()).center());
    return true;
}

inline void click(QWidget* window, const QString& button) {
    QTest::mouseClick(child<QPushButton>(window, button), Qt::LeftButton);
}

// The screens from the distance picker to the net cost screen, over a fixture database
// in a temporary working folder.
class NetCostChain {
public:
    explicit NetCostChain(QString system = QStringLiteral("Tower"),
                          QString process = QStringLiteral("Harvester Head Delimbing"),
                          QString total = QStringLiteral("$30,000.00"))
        : choice(std::move(system), std::move(process)), siteCost(std::move(total)) {
        buildDatabase(QStringLiteral("TavNvo.mdb"), {QStringLiteral("netcost_production.sql")});
    }

    netcost::FrmPickDist& loadDistance(bool shortcut = false) {
        distance =
            std::make_unique<netcost::FrmPickDist>(choice, QStringLiteral("TavNvo.mdb"), shortcut);
        distance->Form_Load();
        distance->show();
        return *distance;
    }

    netcost::FrmPickSize& loadSize() {
        size =
            std::make_unique<netcost::FrmPickSize>(choice, *distance, QStringLiteral("TavNvo.mdb"));
        size->Form_Load();
        size->show();
        size->Form_Activate();
        return *size;
    }

    netcost::FrmNetCost& loadNetCost() {
        netCost = std::make_unique<netcost::FrmNetCost>(choice, siteCost, *distance, *size, printer,
                                                        dialogs);
        netCost->Form_Load();
        netCost->show();
        return *netCost;
    }

    // Picks a distance and a size and loads the net cost screen; empty texts skip a pick.
    netcost::FrmNetCost& open(const QString& distanceText = QStringLiteral("300 ft"),
                              const QString& sizeText = QStringLiteral("Small")) {
        loadDistance();
        if (!distanceText.isEmpty() &&
            !clickEntry(child<QListWidget>(distance.get(), "DBListDist"), distanceText))
            qFatal("no distance %s", qPrintable(distanceText));
        loadSize();
        if (!sizeText.isEmpty() &&
            !clickEntry(child<QListWidget>(size.get(), "DBListSize"), sizeText))
            qFatal("no size %s", qPrintable(sizeText));
        return loadNetCost();
    }

    TempWorkdir dir;
    FakeChoice choice;
    FakeSiteCost siteCost;
    FakePrinter printer;
    FakeDialogs dialogs;
    std::unique_ptr<netcost::FrmPickDist> distance;
    std::unique_ptr<netcost::FrmPickSize> size;
    std::unique_ptr<netcost::FrmNetCost> netCost;
};

} // namespace yb::test
