// Whole estimates through the real screens: the typical estimate from start to the net
// cost screen and back, and the shortcut path, checking the figures at each step.
#include "costsheet/frmcosts.h"
#include "drive.h"
#include "estimator/modmain.h"
#include "estimator/navigator.h"
#include "fakes.h"
#include "fixture.h"
#include "netcost/frmgraph.h"
#include "netcost/frmnetcost.h"
#include "netcost/frmpickdist.h"
#include "netcost/frmpicksize.h"
#include "selection/frmmain.h"
#include "shell/choiceframe.h"
#include "sitecost/frmviewsitecost.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QTest>

using namespace yb;
using namespace yb::costsheet;
using namespace yb::estimator;
using namespace yb::selection;
using namespace yb::netcost;
using namespace yb::shell;
using namespace yb::sitecost;
using namespace yb::test;

// Drives the estimator as a user would, by clicks and typing on its real windows, and compares the
// figures they show with worked amounts. Before a test, init builds a database in a fresh work
// directory and starts the program; the tests then follow the navigator from screen to screen. The
// navigator gives null for a screen that is not loaded, while a loaded screen may merely be
// hidden, so the tests check both the pointer and the visibility. Dialogs, printer and program end
// are fakes shared by the tests, and messages are collected in dialogs.shown.
class TestWalk : public QObject {
    Q_OBJECT
    std::unique_ptr<TempWorkdir> dir;
    // The fakes are handed to ModMain, so they are declared before start and, members being
    // destroyed in reverse order, outlive it.
    FakeDialogs dialogs;
    FakePrinter printer;
    FakeEnd end;
    std::unique_ptr<ModMain> start;
    // Borrowed from start and never deleted here. It dangles once start is reset, so it must be
    // fetched again whenever start is rebuilt.
    EstimatorNavigator* nav = nullptr;

    // Collects the object names of the visible top-level windows. Qt gives these windows in no
    // fixed order, hence the sort. Comparing the whole list also proves that no other window is
    // left showing, which a check of one screen could not.
    QStringList visibleScreens() {
        QStringList names;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                names << w->objectName();
        names.sort();
        return names;
    }
    // Picks the system before the process, the same order in which
    // everyShippedSystemGivesAnEstimate reads the process list.
    void choose(const QString& system, const QString& process) {
        QVERIFY(chooseEntry(nav->main()->choices()->systemBox(), system));
        QVERIFY(chooseEntry(nav->main()->choices()->processBox(), process));
    }

private slots:
    void init() {
        dir = std::make_unique<TempWorkdir>();
        buildDatabase("MainNvo.mdb", {"walk.sql"});
        // Qt Test runs the test functions on one object, so messages from an earlier test would
        // still be here and upset the checks for an empty list.
        dialogs.shown.clear();
        start = std::make_unique<ModMain>(dialogs, printer, end, 10);
        QVERIFY(start->start());
        nav = start->navigator();
        // Polls rather than checks once, because the selection screen need not be up yet when
        // start() returns.
        QTRY_VERIFY(nav->main()->isVisible());
    }
    void cleanup() {
        // The program goes before its work directory, so that it is not left running on files that
        // have been removed.
        start.reset();
        QTest::qWait(20); // let unloaded windows go
        dir.reset();
    }

    void typicalEstimate() {
        // (2) choose and open the cost sheet.
        choose("Cable Test", "Skyline");
        QVERIFY(clickButton(nav->main(), "CmdNext"));
        FrmCosts* costs = nav->costs();
        QVERIFY(costs && costs->isVisible());
        QVERIFY(!nav->main()->isVisible());
        // (3) the first machine, computed.
        QCOMPARE(textOf(costs, "LblMach(0)"), QStringLiteral("Tire Skidder"));
        // The figures are compared as displayed text, so the currency sign, the grouping and the
        // two decimals are part of the check.
        QCOMPARE(textOf(costs, "Costs(37)"), QStringLiteral("$113.12"));
        // (4) a change recalculates on leaving the field; changed back for the figures below.
        QVERIFY(typeInto(costs, "Costs(0)", "300000"));
        QCOMPARE(textOf(costs, "Costs(9)"), QStringLiteral("$2,592.00"));
        QVERIFY(typeInto(costs, "Costs(0)", "250000"));
        // Costs(9) moves in proportion to Costs(0): 2,592 / 300,000 and 2,160 / 250,000 are both
        // 0.00864. Restoring 250,000 matters because the stored monthly cost and the later totals
        // rest on it.
        QCOMPARE(textOf(costs, "Costs(9)"), QStringLiteral("$2,160.00"));
        // (5) another machine: the first is stored.
        QTest::mouseClick(costs->findChild<QWidget*>("LblMach(1)"), Qt::LeftButton);
        QCOMPARE(textOf(costs, "Costs(36)"), QStringLiteral("$1,200.00"));
        // Reads the database itself rather than the screen, so it proves that clicking the second
        // machine wrote the first one's result.
        QCOMPARE(queryValue("TavNvo.mdb", "SELECT TtlCostPrMnth FROM MachineCost WHERE RowKey = 1"),
                 QStringLiteral("10859.93"));
        // (6) the site cost screen.
        QVERIFY(clickButton(costs, "CmdViewSiteCosts"));
        FrmViewSiteCost* site = nav->siteCost();
        QVERIFY(site && site->isVisible() && !costs->isVisible());
        QCOMPARE(site->windowTitle(), QStringLiteral("Site Costs: Cable Test | Skyline"));
        // Twice the monthly cost just stored: 2 x 10,859.93 = 21,719.86. The second machine counts
        // once at 1,200.00, and the remaining 7,080.14 of the 30,000.00 total comes from lines not
        // checked here.
        QCOMPARE(textOf(site, "LblMachCost2(0)"), QStringLiteral("$21,719.86"));
        QCOMPARE(textOf(site, "LblMachCost2(1)"), QStringLiteral("$1,200.00"));
        QCOMPARE(site->totalSiteCostText(), QStringLiteral("$30,000.00"));
        // (7) distance and size.
        QVERIFY(clickButton(site, "CmdBreakDown"));
        FrmPickDist* dist = nav->pickDist();
        QVERIFY(dist && dist->isVisible() && !site->isVisible());
        QVERIFY(pickListEntry(dist, "DBListDist", "500 ft"));
        QVERIFY(clickButton(dist, "CmdNext"));
        FrmPickSize* size = nav->pickSize();
        QVERIFY(size && size->isVisible());
        QVERIFY(pickListEntry(size, "DBListSize", "10-12 in"));
        // The 10 loads found for this distance and size become the middle of the net cost table
        // below, whose rows run from two loads fewer to one more, 8 to 11.
        QCOMPARE(size->loadsText(), QStringLiteral("10"));
        QCOMPARE(size->boardFeetText(), QStringLiteral("4000"));
        // (8) the net cost screen.
        QVERIFY(clickButton(size, "CmdCalculate"));
        FrmNetCost* net = nav->netCost();
        QVERIFY(net && net->isVisible() && !size->isVisible());
        QCOMPARE(net->windowTitle(), QStringLiteral("Net Yarrowby: Cable Test | Skyline"));
        // The cost falls in inverse proportion to the loads: about 409.84 divided by 8, 9, 10 and
        // 11 gives 51.23, 45.54, 40.98 and 37.26. The row for 10 loads, index 2, therefore equals
        // LblActCost.
        const QStringList costsAt = {"$51.23", "$45.54", "$40.98", "$37.26"};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(net->numLoadText(i), QString::number(8 + i));
            QCOMPARE(net->costsLoadText(i), costsAt[i]);
        }
        QCOMPARE(textOf(net, "LblActCost"), QStringLiteral("$40.98"));
        QVERIFY(clickButton(net, "CmdCubFt"));
        // Index 2 is followed through both buttons, so 40.98, 29.70 and 37.12 are all figures for
        // the same 10 loads.
        QCOMPARE(net->costsLoadText(2), QStringLiteral("$29.70"));
        QVERIFY(clickButton(net, "CmdGoDown"));
        QCOMPARE(net->costsLoadText(2), QStringLiteral("$37.12"));
        QVERIFY(clickButton(net, "Command2"));
        QVERIFY(nav->graph() && nav->graph()->isVisible());
        QVERIFY(clickButton(nav->graph(), "CmdBack"));
        QVERIFY(!nav->graph());
        // Back to the size picker and on again: a fresh net cost screen in board feet.
        QVERIFY(clickButton(net, "Command1"));
        // The net pointer is dead from here on, so the lines below ask the navigator again. The
        // size picker was only hidden, and its pointer still holds.
        QVERIFY(!nav->netCost() && size->isVisible());
        QVERIFY(clickButton(size, "CmdCalculate"));
        QCOMPARE(nav->netCost()->costsLoadText(2), QStringLiteral("$40.98"));
        // (9) back to the beginning with every later screen unloaded.
        QVERIFY(clickButton(nav->netCost(), "CmdReturn"));
        QVERIFY(!nav->costs() && !nav->siteCost() && !nav->pickDist() && !nav->pickSize() &&
                !nav->netCost());
        // Waits, since a window may take a few turns of the event loop to disappear after the
        // navigator has let go of it.
        QTRY_COMPARE(visibleScreens(), QStringList{"FrmMain"});
        QCOMPARE(nav->main()->systemText(), QStringLiteral("Cable Test"));
        QCOMPARE(nav->main()->processText(), QStringLiteral("Skyline"));
        QVERIFY(dialogs.shown.isEmpty());
        // The selection screen can go on at once.
        QVERIFY(clickButton(nav->main(), "CmdNext"));
        QVERIFY(nav->costs()->isVisible());
    }

    // Going back unloads the screen being left and shows the earlier one, which stayed loaded and
    // hidden with its entries.
    void backPathsBetweenScreens() {
        choose("Cable Test", "Skyline");
        QVERIFY(clickButton(nav->main(), "CmdNext"));
        QVERIFY(clickButton(nav->costs(), "CmdViewSiteCosts"));
        // Two more units than before at 1,200.00 each raise the total from 30,000.00 to 32,400.00.
        QVERIFY(typeInto(nav->siteCost(), "TxNumUnit(1)", "3"));
        QVERIFY(clickButton(nav->siteCost(), "CmdBreakDown"));
        QCOMPARE(nav->siteCost()->totalSiteCostText(), QStringLiteral("$32,400.00"));
        QVERIFY(clickButton(nav->pickDist(), "CmdBack")); // to the site cost screen, entries kept
        QVERIFY(!nav->pickDist());
        QVERIFY(nav->siteCost()->isVisible());
        QCOMPARE(nav->siteCost()->totalSiteCostText(), QStringLiteral("$32,400.00"));
        QVERIFY(clickButton(nav->siteCost(), "CmdBack")); // to the cost sheet
        QVERIFY(!nav->siteCost());
        QVERIFY(nav->costs()->isVisible());
        QVERIFY(clickButton(nav->costs(), "CmdBack")); // to the selection screen
        QVERIFY(!nav->costs());
        QTRY_COMPARE(visibleScreens(), QStringList{"FrmMain"});
    }

    // The shortcut loads the cost sheet and the site cost screen without showing them, yet must
    // reach the same 30,000.00 as the long way round.
    void shortcutPath() {
        choose("Cable Test", "Skyline");
        QVERIFY(clickButton(nav->main(), "CmdSiteCost"));
        QTRY_COMPARE(visibleScreens(), QStringList{"FrmPickDist"});
        QVERIFY(nav->costs() && nav->siteCost());
        QCOMPARE(nav->siteCost()->totalSiteCostText(), QStringLiteral("$30,000.00"));
        QVERIFY(nav->pickDist()->shortcut());
        // A comparison of texts: the value must still read 1200.0, and even 1200.00 would fail.
        QCOMPARE(queryValue("TavNvo.mdb", "SELECT TtlCostPrMnth FROM MachineCost WHERE RowKey = 2"),
                 QStringLiteral("1200.0")); // nothing saved by the shortcut
        QVERIFY(clickButton(nav->pickDist(), "CmdBack"));
        // Back from the distance picker leads to the selection screen here and unloads the hidden
        // screens too, whereas in backPathsBetweenScreens it leads to the site cost screen.
        QVERIFY(!nav->costs() && !nav->siteCost() && !nav->pickDist());
        QTRY_COMPARE(visibleScreens(), QStringList{"FrmMain"});

        // The shortcut on to the net cost screen.
        QVERIFY(clickButton(nav->main(), "CmdSiteCost"));
        QVERIFY(pickListEntry(nav->pickDist(), "DBListDist", "500 ft"));
        QVERIFY(clickButton(nav->pickDist(), "CmdNext"));
        QVERIFY(pickListEntry(nav->pickSize(), "DBListSize", "10-12 in"));
        QVERIFY(typeInto(nav->pickSize(), "TxLoadsDay", "12"));
        QVERIFY(clickButton(nav->pickSize(), "CmdCalculate"));
        // The typed 12 loads replace the stored 10, so the first row is 12 - 2 = 10 and the actual
        // cost is about 409.84 / 12 = 34.15.
        QCOMPARE(nav->netCost()->numLoadText(0), QStringLiteral("10"));
        QCOMPARE(textOf(nav->netCost(), "LblActCost"), QStringLiteral("$34.15"));
    }

    void helicopterShortcut() {
        choose("Helicopter", "Heli Test");
        QVERIFY(clickButton(nav->main(), "CmdSiteCost"));
        FrmViewSiteCost* site = nav->siteCost();
        // 2 loaders x 22,000 x 12 / 220 = 2,400; chain saws 2 x 300; chaser 8.5 x 20;
        // riggers 4 x 170; helicopter 8 x 2,300; indirect 500.
        QCOMPARE(textOf(site, "LblMachCost2(0)"), QStringLiteral("$2,400.00"));
        // 2,400 + 600 + 170 + 680 + 18,400 + 500 = 22,750.
        QCOMPARE(site->totalSiteCostText(), QStringLiteral("$22,750.00"));
        QVERIFY(pickListEntry(nav->pickDist(), "DBListDist", "1,500 ft"));
        QVERIFY(clickButton(nav->pickDist(), "CmdNext"));
        QVERIFY(pickListEntry(nav->pickSize(), "DBListSize", "20-22 in"));
        QVERIFY(clickButton(nav->pickSize(), "CmdCalculate"));
        QVERIFY(!nav->netCost()->findChild<QWidget*>("CmdGoDown")->isVisible());
        // A child counts as visible only while its window is shown, so this check also proves that
        // CmdGoDown above is hidden by itself and not along with the screen.
        QVERIFY(nav->netCost()->findChild<QWidget*>("Heli")->isVisible());
    }

    void emptySelectionStaysOnTheSelectionScreen() {
        // Typed straight into the edit field, because chooseEntry is for entries that the list
        // holds.
        nav->main()->choices()->systemBox()->setEditText("No Such System");
        nav->main()->choices()->processBox()->setEditText("None");
        QVERIFY(clickButton(nav->main(), "CmdNext"));
        QVERIFY(!nav->costs());
        QVERIFY(nav->main()->isVisible());
        QVERIFY(dialogs.lastText().startsWith("No machines are stored"));
        QVERIFY(clickButton(nav->main(), "CmdSiteCost"));
        // The shortcut must leave none of its hidden screens loaded when there is nothing to
        // estimate.
        QVERIFY(!nav->costs() && !nav->siteCost() && !nav->pickDist());
    }

    // Every system and process of the shipped database, through every screen: each machine
    // shown, a site cost, a production record and four costs, with no message and no
    // figure left empty.
    void everyShippedSystemGivesAnEstimate() {
        // The program started by init runs on the walk.sql data. It is shut down before the
        // database file is exchanged, and nav is not valid again until it is fetched from the new
        // ModMain.
        start.reset();
        QTest::qWait(20);
        QFile::remove("MainNvo.mdb");
        QVERIFY(copyShippedMaster());
        start = std::make_unique<ModMain>(dialogs, printer, end, 10);
        QVERIFY(start->start());
        nav = start->navigator();
        QTRY_VERIFY(nav->main()->isVisible());
        QComboBox* systems = nav->main()->choices()->systemBox();
        int estimates = 0;
        for (int s = 0; s < systems->count(); ++s) {
            const QString system = systems->itemText(s);
            QVERIFY(chooseEntry(systems, system));
            QComboBox* processes = nav->main()->choices()->processBox();
            // The names are copied out first, because the loop below operates the same box while
            // it walks.
            QStringList names;
            for (int p = 0; p < processes->count(); ++p)
                names << processes->itemText(p);
            for (const QString& process : names) {
                const QString where = system + " / " + process;
                if (processes->isEnabled())
                    QVERIFY2(chooseEntry(processes, process), qPrintable(where));
                QVERIFY2(clickButton(nav->main(), "CmdNext"), qPrintable(where));
                FrmCosts* costs = nav->costs();
                QVERIFY2(costs, qPrintable(where));
                // Counting down ends on machine 0, so the sheet is left on the first machine.
                // Slots without a machine are hidden and skipped, but their labels must exist.
                for (int m = 3; m >= 0; --m) {
                    auto* name = costs->findChild<QWidget*>(QStringLiteral("LblMach(%1)").arg(m));
                    if (name->isVisible())
                        QTest::mouseClick(name, Qt::LeftButton);
                }
                QVERIFY2(textOf(costs, "LblProblem").isEmpty(), qPrintable(where));
                QVERIFY2(clickButton(costs, "CmdViewSiteCosts"), qPrintable(where));
                QVERIFY2(nav->siteCost()->problemText().isEmpty(), qPrintable(where));
                QVERIFY2(clickButton(nav->siteCost(), "CmdBreakDown"), qPrintable(where));
                QVERIFY2(pickListEntry(nav->pickDist(), "DBListDist", QString(), 0),
                         qPrintable(where));
                QVERIFY2(clickButton(nav->pickDist(), "CmdNext"), qPrintable(where));
                QVERIFY2(pickListEntry(nav->pickSize(), "DBListSize", QString(), 0),
                         qPrintable(where));
                QVERIFY2(clickButton(nav->pickSize(), "CmdCalculate"), qPrintable(where));
                FrmNetCost* net = nav->netCost();
                for (int i = 0; i < 4; ++i)
                    QVERIFY2(net->costsLoadText(i).startsWith('$'), qPrintable(where));
                QVERIFY2(textOf(net, "LblProblem").isEmpty(), qPrintable(where));
                // Returns to the selection screen, where the next round starts.
                QVERIFY2(clickButton(net, "CmdReturn"), qPrintable(where));
                ++estimates;
            }
        }
        // Guards against passing with nothing checked: with empty lists the loops would not run at
        // all.
        QVERIFY(estimates >= 14);
        QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.lastText()));
    }

    void aboutBoxIsOneWindow() {
        QWidget* logo = nav->main()->findChild<QWidget*>("ImgTavenor");
        QTest::mouseClick(logo, Qt::LeftButton);
        // A QPointer turns null when its window is deleted, which lets the test see the deletion
        // below without touching a dead object.
        QPointer<FrmAbout> first = nav->about();
        QVERIFY(first && first->isVisible());
        QTest::mouseClick(logo, Qt::LeftButton);
        // The second click must give the very same object, not a second window that looks alike.
        QCOMPARE(nav->about(), first.data());
        QVERIFY(clickButton(first, "Command1"));
        QTRY_VERIFY(!first);
        QVERIFY(nav->main()->isVisible());
    }
};

// Supplies the QApplication that widgets need. The moc file is included below because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(TestWalk)
#include "tst_walk.moc"
