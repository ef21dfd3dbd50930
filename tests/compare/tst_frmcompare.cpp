// The comparison and cost map windows opened from the net cost screen of a real
// estimate: what they show for the estimate as edited, printing, CSV export, closing,
// and the net cost screen's printout without the extra commands.
#include "compare/frmcheapest.h"
#include "compare/frmcompare.h"
#include "compare/frmcostmap.h"
#include "compare/heatgrid.h"
#include "costsheet/frmcosts.h"
#include "drive.h"
#include "estimator/modmain.h"
#include "estimator/navigator.h"
#include "exportrefusals.h"
#include "fakes.h"
#include "fixture.h"
#include "netcost/frmnetcost.h"
#include "netcost/frmpickdist.h"
#include "netcost/frmpicksize.h"
#include "selection/frmmain.h"
#include "shell/choiceframe.h"
#include "sitecost/frmviewsitecost.h"

#include <QApplication>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QFile>
#include <QHorizontalBarSeries>
#include <QLineSeries>
#include <QPointer>
#include <QTableWidget>
#include <QTest>

using namespace yb;
using namespace yb::compare;
using namespace yb::costsheet;
using namespace yb::estimator;
using namespace yb::selection;
using namespace yb::netcost;
using namespace yb::shell;
using namespace yb::sitecost;
using namespace yb::figures::netcost;
using namespace yb::figures::sitecost;
using namespace yb::test;

// Drives the estimator through its own windows, with fake dialogs and a fake printer, and compares
// what the comparison windows show with figures worked out by hand. For each test, init builds a
// new folder, database and ModMain, and the navigator taken from that ModMain hands out the
// windows. A test first walks the screens to a net cost screen, through editedEstimate or the same
// steps written out, and opens the other windows from there. The fakes live as long as the test
// object, so init has to empty what the last test left in them. Window pointers are borrowed and
// go stale once their window closes.
class TestFrmCompare : public QObject {
    Q_OBJECT
    std::unique_ptr<TempWorkdir> dir;
    // The three fakes are declared before start, so they are destroyed after the ModMain that is
    // built on them.
    FakeDialogs dialogs;
    FakePrinter printer;
    FakeEnd end;
    std::unique_ptr<ModMain> start;
    // Borrowed from start and fetched again in init; it must not be used once cleanup has reset
    // start.
    EstimatorNavigator* nav = nullptr;

    // The walk's cable estimate with 3 service trucks ($32,400.00 a month) at 500 ft and
    // 10-12 in, and the conversion factor changed to 1.5.
    FrmNetCost* editedEstimate() {
        // QVERIFY leaves the enclosing function with a plain return, which will not compile in a
        // function that returns a pointer. The lambda gives it a void function to leave. A failed
        // step therefore skips the later ones but still reaches the return below, so callers check
        // the pointer and stop there.
        [&] {
            QVERIFY(chooseEntry(nav->main()->choices()->systemBox(), "Cable Test"));
            QVERIFY(chooseEntry(nav->main()->choices()->processBox(), "Skyline"));
            QVERIFY(clickButton(nav->main(), "CmdNext"));
            QVERIFY2(nav->costs(), qPrintable(dialogs.lastText()));
            // Each screen is reached by the button on the one before it, so the steps cannot be
            // reordered: site cost, distance, size, then net cost. The three trucks are typed
            // before leaving the site cost screen, so the later figures already include them.
            QVERIFY(clickButton(nav->costs(), "CmdViewSiteCosts"));
            QVERIFY(typeInto(nav->siteCost(), "TxNumUnit(1)", "3"));
            QVERIFY(clickButton(nav->siteCost(), "CmdBreakDown"));
            QVERIFY(pickListEntry(nav->pickDist(), "DBListDist", "500 ft"));
            QVERIFY(clickButton(nav->pickDist(), "CmdNext"));
            QVERIFY(pickListEntry(nav->pickSize(), "DBListSize", "10-12 in"));
            QVERIFY(clickButton(nav->pickSize(), "CmdCalculate"));
            QVERIFY(typeInto(nav->netCost(), "TxConvCub", "1.5"));
        }();
        // Null or a half-edited estimate is possible after a failed step; by then the test is
        // already marked as failed.
        return nav->netCost();
    }
    // Returns null when no child table has that name, so a renamed widget shows up as a crash at
    // the first use of the result.
    static QTableWidget* table(QWidget* w, const char* name) {
        return w->findChild<QTableWidget*>(name);
    }

private slots:
    void init() {
        // The folder is made before buildDatabase, which is given a bare file name.
        dir = std::make_unique<TempWorkdir>();
        buildDatabase("MainNvo.mdb", {"walk.sql", "compare_cases.sql"});
        dialogs.shown.clear();
        printer.pages.clear();
        printer.jobs.clear();
        // The hooks set by tests capture their local variables by reference. One left over from an
        // earlier test would write to variables that no longer exist.
        printer.onPrint = nullptr;
        start = std::make_unique<ModMain>(dialogs, printer, end, 10);
        QVERIFY(start->start());
        nav = start->navigator();
        // The main window is given time to appear, because every walk starts by choosing entries
        // on it.
        QTRY_VERIFY(nav->main()->isVisible());
    }
    // The application goes first, then the event loop runs briefly so that events still queued are
    // handled, and the folder is removed last, when the windows that used its files are gone.
    void cleanup() {
        start.reset();
        QTest::qWait(20);
        dir.reset();
    }

    void compareWindow() {
        FrmNetCost* net = editedEstimate();
        QVERIFY(net);
        // 32,400 / (18.3 x 10 x 4) = 44.26 at 10 loads per day. The comparison's first row has to
        // repeat this figure.
        QCOMPARE(textOf(net, "LblActCost"), QStringLiteral("$44.26"));
        QVERIFY(clickButton(net, "CmdCompare"));
        FrmCompare* w = nav->compare();
        QVERIFY(w && w->isVisible());
        QTableWidget* t = table(w, "TblCompare");
        // Rows that cannot be costed are still listed, with a note giving the reason, so there are
        // more rows here than bars in the chart below.
        QCOMPARE(t->rowCount(), 6);
        // The estimate as edited, its CCF with the screen's factor, cheapest first.
        const QStringList first = {"Cable Test", "Skyline", "10",     "$44.26", "$29.51",
                                   "Cheapest",   "$55.33",  "$36.89", ""};
        // With the factor 1.5 the CCF figures follow from the MBF ones: 44.26 / 1.5 = 29.51 uphill
        // and 55.33 / 1.5 = 36.89 downhill. The downhill cost is the higher one because it rests
        // on 8 loads instead of 10: 32,400 / (18.3 x 8 x 4) = 55.33.
        for (int col = 0; col < first.size(); ++col)
            QCOMPARE(t->item(0, col)->text(), first[col]);
        // Bold marks the row of the estimate itself, and the next line makes sure that it does not
        // spread to other rows.
        QVERIFY(t->item(0, 0)->font().bold());
        QVERIFY(!t->item(1, 0)->font().bold());
        QCOMPARE(t->item(1, FrmCompare::Process)->text(), QStringLiteral("No Site"));
        QVERIFY(t->item(1, FrmCompare::Note)->text().startsWith("No site cost record"));
        // A row without a cost has an empty cell, not a zero, which could be read as the cheapest.
        QCOMPARE(t->item(2, FrmCompare::Mbf)->text(), QString());
        QVERIFY(t->item(2, FrmCompare::Note)->text().startsWith("\"Skidder (B)\""));
        QVERIFY(t->item(0, FrmCompare::Mbf)->toolTip().contains("8 loads: $55.33"));
        // One bar for each row with a cost, the cheapest on top (added last).
        auto* series = qobject_cast<QHorizontalBarSeries*>(
            w->findChild<QChartView*>("ChrtCompare")->chart()->series().value(0));
        // qobject_cast gives null both for a missing series and for one of another type, so this
        // single check covers the two cases.
        QVERIFY(series);
        QBarSet* set = series->barSets().value(0);
        QCOMPARE(set->count(), 2);
        // A horizontal bar chart places its first value at the bottom, so index 1 of 2 is the
        // upper bar.
        QCOMPARE(set->at(1), 44.26);

        // Printed without its buttons, which come back.
        bool buttonsHidden = false;
        // The hook looks at the page at the moment of printing. Looking after the click would show
        // the buttons already restored.
        printer.onPrint = [&](QWidget* page) {
            buttonsHidden = !page->findChild<QWidget*>("CmdPrint")->isVisible() &&
                            !page->findChild<QWidget*>("CmdExport")->isVisible();
        };
        QVERIFY(clickButton(w, "CmdPrint"));
        QCOMPARE(printer.jobs, QStringList{"Compare Systems"});
        QVERIFY(buttonsHidden);
        QVERIFY(w->findChild<QWidget*>("CmdPrint")->isVisible());

        // Exported as CSV; a cancelled question writes nothing.
        dialogs.files.clear();
        // With no file queued, the fake answers the save question as if it had been cancelled.
        QVERIFY(clickButton(w, "CmdExport"));
        dialogs.files = QStringList{dir->file("out.csv")};
        QVERIFY(clickButton(w, "CmdExport"));
        QVERIFY(dialogs.suggestedFiles.last().endsWith("Compare Systems.csv"));
        QFile csv(dir->file("out.csv"));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(csv.readAll());
        // The file is compared with the same function run on the window's own result, which shows
        // that the window writes all of it. The literal row on the next line then pins the format,
        // which this comparison alone would not: amounts without a dollar sign, an empty last
        // field for the note and CRLF line ends.
        QCOMPARE(text, comparecalc::comparisonCsv(w->result()));
        QVERIFY(text.contains("\r\nCable Test,Skyline,10,44.26,29.51,0.00,0.0,55.33,36.89,\r\n"));
        // The folder does not exist, so the file cannot be created and the window has to say so.
        dialogs.files = QStringList{dir->file("no/such/folder/out.csv")};
        QVERIFY(clickButton(w, "CmdExport"));
        QVERIFY(dialogs.lastText().startsWith("The comparison could not be saved"));

        // A pipe is refused and stays a pipe; a full disk leaves the old file as it was.
        checkExportRefusals(w, "CmdExport", dialogs, dir->path());
        // A failed check inside the helper returns from the helper only. Without this test the
        // method would carry on after the failure.
        if (QTest::currentTestFailed())
            return;

        // Closing clears the navigator's pointer as well, so w must not be used after this line.
        QVERIFY(clickButton(w, "CmdClose"));
        QVERIFY(!nav->compare());
        QVERIFY(net->isVisible());
    }

    void costMapWindow() {
        FrmNetCost* net = editedEstimate();
        QVERIFY(net);
        QVERIFY(clickButton(net, "CmdCostMap"));
        FrmCostMap* w = nav->costMap();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Cost Map"));
        QTableWidget* t = table(w, "TblCostMap");
        // Two tree sizes by two distances, as stored. The grid is not filled out to other
        // distances until the finer one is asked for.
        QCOMPARE(t->rowCount(), 2);
        QCOMPARE(t->columnCount(), 2);
        QCOMPARE(t->horizontalHeaderItem(1)->text(), QStringLiteral("1,000 ft"));
        QCOMPARE(t->verticalHeaderItem(1)->text(), QStringLiteral("14-16 in"));
        QCOMPARE(t->item(0, 0)->text(), QStringLiteral("$44.26")); // the edited site cost
        QVERIFY(t->item(0, 0)->font().bold());
        // At 1,000 ft the estimate gets 8 loads per day instead of 10, which gives 32,400 / (18.3
        // x 8 x 4) = 55.33.
        QCOMPARE(t->item(0, 1)->text(), QStringLiteral("$55.33"));
        QCOMPARE(t->item(1, 1)->text(), QString()); // no record: blank
        auto* grid = w->findChild<HeatGrid*>("HeatGrid");
        QVERIFY(grid && grid->isVisible());
        QCOMPARE(grid->unit(), QStringLiteral("$/MBF"));
        QVERIFY(!grid->cellRect(0, 0).isEmpty());
        // The cheapest cell is green, the dearest red.
        QVERIFY(grid->colourOf(*w->map().lowest()).green() >
                grid->colourOf(*w->map().lowest()).red());
        // The opposite end of the scale has to lean the other way, otherwise a scale of a single
        // colour could pass.
        QVERIFY(grid->colourOf(*w->map().highest()).red() >
                grid->colourOf(*w->map().highest()).green());
        const QImage shot = grid->grab().toImage();
        const QPoint blank = grid->cellRect(1, 1).center();
        // cellRect is in widget coordinates while the image is in device pixels, so the point is
        // scaled first. On a screen with ratio 2, a centre at (150, 80) is pixel (300, 160).
        QCOMPARE(shot.pixelColor(blank * shot.devicePixelRatio()), QColor(Qt::white));
        const QList<QAbstractSeries*> lines =
            w->findChild<QChartView*>("ChrtLines")->chart()->series();
        // One line for each tree size. The second has a single point because its size is stored at
        // one distance, and the gap is not filled with a zero.
        QCOMPARE(lines.size(), 2);
        QCOMPARE(qobject_cast<QLineSeries*>(lines[0])->count(), 2);
        QCOMPARE(qobject_cast<QLineSeries*>(lines[1])->count(), 1);
        QCOMPARE(qobject_cast<QLineSeries*>(lines[0])->at(1), QPointF(1000, 55.33));

        // Printed without its commands and its grid choice, which come back.
        bool commandsHidden = false;
        printer.onPrint = [&](QWidget* page) {
            commandsHidden = !page->findChild<QWidget*>("CmdPrint")->isVisible() &&
                             !page->findChild<QWidget*>("CmdExport")->isVisible() &&
                             !page->findChild<QWidget*>("ChkFiner")->isVisible() &&
                             !page->findChild<QWidget*>("CmdClose")->isVisible();
        };
        QVERIFY(clickButton(w, "CmdPrint"));
        QCOMPARE(printer.jobs, QStringList{"Cost Map"});
        QVERIFY(commandsHidden);
        QVERIFY(w->findChild<QWidget*>("CmdExport")->isVisible());
        QVERIFY(w->findChild<QWidget*>("ChkFiner")->isVisible());
        // Dropped because it refers to commandsHidden, and the test goes on using the windows.
        printer.onPrint = nullptr;
        // Leaving the net cost screen closes both windows.
        QVERIFY(clickButton(net, "CmdCompare"));
        // The comparison was opened just before this so that both windows are up when the net cost
        // screen is left.
        QVERIFY(clickButton(net, "CmdReturn"));
        QVERIFY(!nav->compare() && !nav->costMap());
        QVERIFY(dialogs.shown.isEmpty());
    }

    // Loads per day typed over on the size picker (10 -> 12): the estimate's row costs
    // them, with the site cost as edited, and says so; the exported CSV is headed with
    // what the comparison was made with and names the estimate's row.
    void estimateRowUsesThePlannersFigures() {
        // The walk is written out because this test types over the loads on the size picker and
        // leaves the conversion factor alone, which editedEstimate does not do.
        QVERIFY(chooseEntry(nav->main()->choices()->systemBox(), "Cable Test"));
        QVERIFY(chooseEntry(nav->main()->choices()->processBox(), "Skyline"));
        QVERIFY(clickButton(nav->main(), "CmdNext"));
        QVERIFY(clickButton(nav->costs(), "CmdViewSiteCosts"));
        QVERIFY(typeInto(nav->siteCost(), "TxNumUnit(1)", "3"));
        QVERIFY(clickButton(nav->siteCost(), "CmdBreakDown"));
        QVERIFY(pickListEntry(nav->pickDist(), "DBListDist", "500 ft"));
        QVERIFY(clickButton(nav->pickDist(), "CmdNext"));
        QVERIFY(pickListEntry(nav->pickSize(), "DBListSize", "10-12 in"));
        // The loads are typed after the size is picked and before Calculate, which takes them to
        // the net cost screen.
        QVERIFY(typeInto(nav->pickSize(), "TxLoadsDay", "12"));
        QVERIFY(clickButton(nav->pickSize(), "CmdCalculate"));
        FrmNetCost* net = nav->netCost();
        // 32,400 / (18.3 x 12 x 4) = 36.885
        QCOMPARE(textOf(net, "LblActCost"), QStringLiteral("$36.89"));
        QVERIFY(clickButton(net, "CmdCompare"));
        FrmCompare* w = nav->compare();
        QTableWidget* t = table(w, "TblCompare");
        QCOMPARE(t->item(0, FrmCompare::Process)->text(), QStringLiteral("Skyline"));
        QCOMPARE(t->item(0, FrmCompare::Loads)->text(), QStringLiteral("12"));
        QCOMPARE(t->item(0, FrmCompare::Mbf)->text(), QStringLiteral("$36.89"));
        // The downhill loads follow the typed figure in proportion: 8 x 12 / 10 = 9.6, and 32,400
        // / (18.3 x 9.6 x 4) = 46.11.
        QCOMPARE(t->item(0, FrmCompare::DownhillMbf)->text(), QStringLiteral("$46.11"));
        QCOMPARE(t->item(0, FrmCompare::Note)->text(),
                 QStringLiteral("Your estimate's figures: 12 loads per day typed over on the "
                                "size picker (stored 10), with its machines and site cost."));
        QVERIFY(t->item(0, 0)->font().bold());

        dialogs.files = QStringList{dir->file("out.csv")};
        QVERIFY(clickButton(w, "CmdExport"));
        QFile csv(dir->file("out.csv"));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(csv.readAll()).split("\r\n");
        // The factor is 1.38 here because this walk never types another one.
        QCOMPARE(lines.mid(0, 4),
                 (QStringList{"Distance,500 ft", "Size,10-12 in", "Conversion Factor,1.38",
                              "Direction,Uphill; the downhill columns for cable "
                              "systems"}));
        // The date and the folder change from run to run, so just the fixed ends of these two
        // lines are checked.
        QVERIFY(lines[4].startsWith("Date,20"));
        QVERIFY(lines[5].startsWith("Master,") && lines[5].endsWith("MainNvo.mdb"));
        QCOMPARE(lines[6], QStringLiteral("Estimate's Own Row,Cable Test,Skyline"));
        // The empty line parts the heading lines from the table, whose column names come next.
        QCOMPARE(lines[7], QString());
        QVERIFY(lines[8].startsWith("System,Process,"));
        QVERIFY(lines[9].startsWith("Cable Test,Skyline,12,36.89,"));
    }

    // Downhill and per CCF as the net cost screen shows them; every 50 ft on request,
    // the points between the stored distances in italics; exported as CSV.
    void costMapInTheEstimatesDirectionAndUnit() {
        FrmNetCost* net = editedEstimate();
        QVERIFY(net);
        // Both switches are made before the map is opened, since the map takes its unit and
        // direction from the net cost screen. The result is 32,400 / (18.3 x 8 x 4) = 55.33 per
        // MBF, and 55.33 / 1.5 = 36.89 per CCF.
        QVERIFY(clickButton(net, "CmdCubFt"));
        QVERIFY(clickButton(net, "CmdGoDown"));
        QCOMPARE(textOf(net, "LblActCost"), QStringLiteral("$36.89"));
        QVERIFY(clickButton(net, "CmdCostMap"));
        FrmCostMap* w = nav->costMap();
        QTableWidget* t = table(w, "TblCostMap");
        QCOMPARE(t->columnCount(), 2);
        QCOMPARE(t->item(0, 0)->text(), QStringLiteral("$36.89"));
        QVERIFY(textOf(w, "LblNote").startsWith("Net cost in $/CCF on the truck"));
        QCOMPARE(w->findChild<HeatGrid*>("HeatGrid")->unit(), QStringLiteral("$/CCF"));
        QVERIFY(textOf(w, "LblNote").contains("own loads per day, downhill."));
        QVERIFY(!t->item(0, 0)->font().italic());

        auto* finer = w->findChild<QCheckBox*>("ChkFiner");
        QVERIFY(finer && finer->isVisible());
        QTest::mouseClick(finer, Qt::LeftButton, {}, finer->rect().center());
        // From 500 to 1,000 ft in steps of 50 gives 500 / 50 + 1 = 11 columns. Column 5 is then
        // 750 ft, and column 10 is the stored 1,000 ft, which stays upright.
        QCOMPARE(t->columnCount(), 11);
        QCOMPARE(t->horizontalHeaderItem(5)->text(), QStringLiteral("750 ft"));
        QCOMPARE(t->item(0, 0)->text(), QStringLiteral("$36.89"));
        QVERIFY(t->item(0, 5)->font().italic());
        QVERIFY(!t->item(0, 10)->font().italic());
        QCOMPARE(t->item(1, 5)->text(), QString()); // 14-16 in is stored at 500 ft only

        dialogs.files = QStringList{dir->file("map.csv")};
        QVERIFY(clickButton(w, "CmdExport"));
        QFile csv(dir->file("map.csv"));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(csv.readAll()).split("\r\n");
        QCOMPARE(lines.mid(0, 6), (QStringList{"System,Cable Test", "Process,Skyline", "Unit,$/CCF",
                                               "Direction,downhill", "",
                                               "Tree Size,Yarding Distance,$/CCF,Production"}));
        QCOMPARE(lines[6], QStringLiteral("10-12 in,500 ft,36.89,stored"));
        QVERIFY(lines[11].startsWith("10-12 in,750 ft,") && lines[11].endsWith(",interpolated"));
        // The distance is quoted because it contains a comma.
        QCOMPARE(lines[16], QStringLiteral("10-12 in,\"1,000 ft\",46.11,stored"));
        QVERIFY(dialogs.shown.isEmpty());
    }

    // Every 50 ft from 500 ft (the walk's smallest stored distance) to 2,000 ft: the cable
    // estimate as edited up to 1,000 ft, nothing between, the far system at 2,000 ft.
    void cheapestAtEachDistance() {
        FrmNetCost* net = editedEstimate();
        QVERIFY(net);
        QVERIFY(clickButton(net, "CmdCompare"));
        QVERIFY(clickButton(nav->compare(), "CmdCheapest"));
        FrmCheapest* w = nav->cheapest();
        QVERIFY(w && w->isVisible());
        QTableWidget* t = table(w, "TblCheapest");
        // (2,000 - 500) / 50 + 1 = 31 rows, so row n stands for 500 + 50 x n ft: row 5 is 750 ft,
        // row 11 is 1,050 ft and row 30 is 2,000 ft.
        QCOMPARE(t->rowCount(), 31);
        QCOMPARE(t->item(0, FrmCheapest::Distance)->text(), QStringLiteral("500"));
        QCOMPARE(t->item(0, FrmCheapest::Process)->text(), QStringLiteral("Skyline"));
        QCOMPARE(t->item(0, FrmCheapest::Mbf)->text(), QStringLiteral("$44.26"));
        // 32,400 / (18.3 x 8.88888888888889 x 4) = 49.795
        QCOMPARE(t->item(5, FrmCheapest::Mbf)->text(), QStringLiteral("$49.80"));
        QVERIFY(t->item(5, FrmCheapest::Mbf)->font().italic());
        QCOMPARE(t->item(10, FrmCheapest::Mbf)->text(), QStringLiteral("$55.33"));
        // Nothing is carried on past the last stored distance: 50 ft beyond it the cost is blank
        // and the note explains why.
        QCOMPARE(t->item(11, FrmCheapest::Mbf)->text(), QString());
        QCOMPARE(t->item(11, FrmCheapest::Note)->text(),
                 QStringLiteral("No system has figures here."));
        QCOMPARE(t->item(30, FrmCheapest::Process)->text(), QStringLiteral("Far Only"));
        const QList<QAbstractSeries*> steps =
            w->findChild<QChartView*>("ChrtCheapest")->chart()->series();
        QCOMPARE(steps.size(), 2); // the cable run, then the far system's
        // Two points for each of the 11 distances from 500 to 1,000 ft. The stretch without
        // figures breaks the line, so the far system has a series of its own.
        QCOMPARE(qobject_cast<QLineSeries*>(steps[0])->count(), 22);
        QVERIFY(clickButton(w, "CmdClose"));
        QVERIFY(!nav->cheapest() && nav->compare()->isVisible());
    }

    // Filled again, a chart holds only its new axes and series, each series on both
    // axes; the old axes and series are deleted, not left attached or leaked.
    void chartsRefilled_data() {
        // The length of the series list also sets how many times chartsRefilled fills the chart.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("chart");
        QTest::addColumn<QList<int>>("series"); // after the first fill and each refill
        QTest::newRow("comparison") << "FrmCompare"
                                    << "ChrtCompare" << QList<int>{1, 1, 1};
        // The counts alternate because each click on the check box switches between the stored
        // distances and the finer grid.
        QTest::newRow("cost map, finer grid and back") << "FrmCostMap"
                                                       << "ChrtLines" << QList<int>{2, 4, 2, 4};
        QTest::newRow("cheapest") << "FrmCheapest"
                                  << "ChrtCheapest" << QList<int>{2, 2, 2};
    }
    void chartsRefilled() {
        QFETCH(QString, window);
        QFETCH(QString, chart);
        QFETCH(QList<int>, series);
        FrmNetCost* net = editedEstimate();
        QVERIFY(net);
        // The base class pointer lets one loop serve all three windows.
        CompareWindow* w = nullptr;
        if (window == "FrmCostMap") {
            QVERIFY(clickButton(net, "CmdCostMap"));
            w = nav->costMap();
        } else {
            QVERIFY(clickButton(net, "CmdCompare"));
            w = nav->compare();
            if (window == "FrmCheapest") {
                QVERIFY(clickButton(w, "CmdCheapest"));
                w = nav->cheapest();
            }
        }
        QVERIFY(w && w->objectName() == window);
        // Fetched once, so a refill has to reuse this chart; only its axes and series may be
        // replaced.
        QChart* c = w->findChild<QChartView*>(chart)->chart();
        // A QPointer turns null when its object is destroyed, which is how the loop tells deleted
        // axes and series from ones merely taken off the chart.
        QList<QPointer<QObject>> before;
        for (int fill = 0; fill < series.size(); ++fill) {
            if (fill > 0 && window == "FrmCostMap") {
                // Another grid refills the map.
                auto* finer = w->findChild<QCheckBox*>("ChkFiner");
                QTest::mouseClick(finer, Qt::LeftButton, {}, finer->rect().center());
            } else if (fill > 0) {
                // Called directly, with no return to the event loop before the checks, so the old
                // objects have to be gone by the time it returns.
                w->Form_Load();
            }
            QCOMPARE(c->axes().size(), 2);
            QCOMPARE(c->series().size(), series[fill]);
            for (QAbstractSeries* s : c->series())
                QCOMPARE(s->attachedAxes().size(), 2);
            // Empty on the first pass, when there is nothing older to compare with.
            for (const QPointer<QObject>& old : before)
                QVERIFY2(!old, qPrintable(QString("fill %1 left %2 alive")
                                              .arg(fill)
                                              .arg(old ? old->metaObject()->className() : "")));
            before.clear();
            for (QAbstractAxis* a : c->axes())
                before << QPointer<QObject>(a);
            for (QAbstractSeries* s : c->series())
                before << QPointer<QObject>(s);
        }
    }

    // Alt+C and Alt+M on the net cost screen open the windows; Alt+C closes them again.
    void reachedWithTheKeyboard() {
        FrmNetCost* net = editedEstimate();
        QVERIFY(net);
        // Shortcuts reach the active window only, so the window is activated and waited for first.
        // The key goes to the focused widget, as a real one would, or to the window when nothing
        // has the focus. A failed check here leaves just the lambda, and the wait after each call
        // then fails as well.
        auto altKey = [](QWidget* window, Qt::Key key) {
            if (QApplication::activeWindow() != window)
                window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window));
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
            QTest::keyClick(target, key, Qt::AltModifier);
        };
        altKey(net, Qt::Key_C);
        QTRY_VERIFY(nav->compare() && nav->compare()->isVisible());
        // The same keys mean Compare on the net cost screen and Close on the windows opened from
        // it, so the window that is active decides.
        altKey(nav->compare(), Qt::Key_C);
        QTRY_VERIFY(!nav->compare());
        altKey(net, Qt::Key_M);
        QTRY_VERIFY(nav->costMap() && nav->costMap()->isVisible());
        altKey(nav->costMap(), Qt::Key_C);
        QTRY_VERIFY(!nav->costMap());
        QVERIFY(net->isVisible());
    }

    void netCostPrintoutLeavesTheExtraCommandsOut() {
        FrmNetCost* net = editedEstimate();
        QVERIFY(net);
        bool hidden = false;
        printer.onPrint = [&](QWidget* page) {
            hidden = !page->findChild<QWidget*>("CmdCompare")->isVisible() &&
                     !page->findChild<QWidget*>("CmdCostMap")->isVisible();
        };
        QVERIFY(clickButton(net, "CmdPrint"));
        QVERIFY(hidden);
        QVERIFY(net->findChild<QWidget*>("CmdCompare")->isVisible());
        QVERIFY(net->findChild<QWidget*>("CmdCostMap")->isVisible());
        // The commands have to come back after a failed print too, not just after a successful
        // one.
        printer.fail = true;
        QVERIFY(clickButton(net, "CmdPrint"));
        printer.fail = false;
        QVERIFY(net->findChild<QWidget*>("CmdCompare")->isVisible());
    }
};

QTEST_MAIN(TestFrmCompare)
#include "tst_frmcompare.moc"
