#pragma once
// The estimator's real screens walked as a user goes, for tests that link the estimator.

#include "drive.h"
#include "estimator/navigator.h"

#include <QTest>
#include <functional>

namespace yb::test {

// From the selection screen to the net cost: the system and process chosen, Next, View
// Site Costs, Break Down, the distance, Next, the size, Calculate. `visit` sees each
// screen as it comes; a step that fails fails the test (check QTest::currentTestFailed()).
inline void walkToNetCost(estimator::EstimatorNavigator* nav, const QString& system,
                          const QString& process, const QString& distance, const QString& size,
                          const std::function<void(QWidget*)>& visit) {
    QVERIFY(chooseEntry(nav->main()->choices()->systemBox(), system));
    QVERIFY(chooseEntry(nav->main()->choices()->processBox(), process));
    QVERIFY(clickButton(nav->main(), "CmdNext"));
    visit(nav->costs());
    QVERIFY(clickButton(nav->costs(), "CmdViewSiteCosts"));
    visit(nav->siteCost());
    QVERIFY(clickButton(nav->siteCost(), "CmdBreakDown"));
    visit(nav->pickDist());
    QVERIFY(pickListEntry(nav->pickDist(), "DBListDist", distance));
    QVERIFY(clickButton(nav->pickDist(), "CmdNext"));
    visit(nav->pickSize());
    QVERIFY(pickListEntry(nav->pickSize(), "DBListSize", size));
    QVERIFY(clickButton(nav->pickSize(), "CmdCalculate"));
    visit(nav->netCost());
}

} // namespace yb::test
