// For every system and process of the shipped database, the comparison's figures are
// the ones a walk through the real screens shows on the net cost screen: per MBF and
// per CCF, uphill and, for cable systems, downhill, at the first distance and tree size
// the pickers offer.
#include "comparecalc/comparecalc.h"
#include "costsheet/frmcosts.h"
#include "drive.h"
#include "estimator/modmain.h"
#include "estimator/navigator.h"
#include "fakes.h"
#include "figures/numbers.h"
#include "fixture.h"
#include "netcost/frmnetcost.h"
#include "netcost/frmpickdist.h"
#include "netcost/frmpicksize.h"
#include "selection/frmmain.h"
#include "shell/choiceframe.h"
#include "sitecost/frmviewsitecost.h"

#include <QComboBox>
#include <QFile>
#include <QTest>

using namespace yb;
using namespace yb::comparecalc;
using namespace yb::costsheet;
using namespace yb::estimator;
using namespace yb::selection;
using namespace yb::figures;
using namespace yb::netcost;
using namespace yb::shell;
using namespace yb::sitecost;
using namespace yb::figures::netcost;
using namespace yb::figures::sitecost;
using namespace yb::test;

// Walks the screens and asks the comparison for the same distance and size, one system and process
// at a time, so that a difference between the two ways to a figure is reported with the pair's
// name. One pass of the loop begins and ends on the selection screen.
class TestCompareShipped : public QObject {
    Q_OBJECT

private slots:
    void everySystemAsTheScreensShowIt() {
        TempWorkdir dir;
        QVERIFY(copyShippedMaster());
        // The comparison reads a copy of the master, as the command line does.
        QVERIFY(QFile::copy(YB_MASTER_DB, "compare.mdb"));
        comparecalc::CompareSource source("compare.mdb");
        QString error;
        QVERIFY2(source.load(&error), qPrintable(error));

        FakeDialogs dialogs;
        FakePrinter printer;
        FakeEnd end;
        auto start = std::make_unique<ModMain>(dialogs, printer, end, 10);
        QVERIFY(start->start());
        EstimatorNavigator* nav = start->navigator();
        QTRY_VERIFY(nav->main()->isVisible());

        auto shown = [](FrmNetCost* net) { return strictNumber(textOf(net, "LblActCost")); };
        // Both sides go through amountText: the screen's figure is read back from a displayed
        // text, so the two are compared as amounts, not as raw doubles.
        auto cents = [](const std::optional<double>& v) { return comparecalc::amountText(v); };
        int checked = 0;
        for (const comparecalc::SystemProcess& sp : source.systems()) {
            const QString where = sp.system + " / " + sp.process;
            QVERIFY2(chooseEntry(nav->main()->choices()->systemBox(), sp.system),
                     qPrintable(where));
            // A system can fix its process and disable the box, as Cut To Length does; then there
            // is nothing to pick.
            QComboBox* processes = nav->main()->choices()->processBox();
            if (processes->isEnabled())
                QVERIFY2(chooseEntry(processes, sp.process), qPrintable(where));
            // Each click opens the screen that a following line asks the navigator for, so the
            // steps must keep this order.
            QVERIFY2(clickButton(nav->main(), "CmdNext"), qPrintable(where));
            QVERIFY2(clickButton(nav->costs(), "CmdViewSiteCosts"), qPrintable(where));
            QVERIFY2(clickButton(nav->siteCost(), "CmdBreakDown"), qPrintable(where));
            QVERIFY2(pickListEntry(nav->pickDist(), "DBListDist", QString(), 0), qPrintable(where));
            QVERIFY2(clickButton(nav->pickDist(), "CmdNext"), qPrintable(where));
            QVERIFY2(pickListEntry(nav->pickSize(), "DBListSize", QString(), 0), qPrintable(where));
            comparecalc::CompareRequest request;
            // Read from the pickers, so that the comparison computes for the very entries picked
            // on the screens.
            request.distance = nav->pickDist()->distanceText();
            request.size = nav->pickSize()->sizeText();
            request.conversion = 1.38f;
            QVERIFY2(clickButton(nav->pickSize(), "CmdCalculate"), qPrintable(where));
            FrmNetCost* net = nav->netCost();

            const comparecalc::CompareResult result = comparecalc::compareSystems(source, request);
            // The result can hold other pairs too, so system and process must both match. The
            // pointer leads into result, which lives to the end of this pass.
            const comparecalc::Comparison* row = nullptr;
            for (const comparecalc::Comparison& c : result.rows)
                if (c.system == sp.system && c.process == sp.process)
                    row = &c;
            // Stops here when the pair has no row or an incomplete one, before its figures are
            // read.
            QVERIFY2(row && row->complete, qPrintable(where + ": " + (row ? row->note : "")));
            // The net cost screen opens on the uphill cost per MBF; CmdCubFt then switches it to
            // CCF.
            QCOMPARE(cents(row->costMbf), cents(shown(net)));
            QCOMPARE(row->loads, nav->pickSize()->loadsText());
            QVERIFY(clickButton(net, "CmdCubFt"));
            QCOMPARE(cents(row->costCcf), cents(shown(net)));
            const bool cable = sp.system.startsWith("Cable");
            // Downhill costs must be there for cable systems and absent for the others.
            QCOMPARE(row->downhillMbf.has_value(), cable);
            if (cable) {
                // The unit is still CCF after the switch above, so downhill is compared in CCF
                // first; the second CmdCubFt brings back MBF.
                QVERIFY(clickButton(net, "CmdGoDown"));
                QCOMPARE(cents(row->downhillCcf), cents(shown(net)));
                QVERIFY(clickButton(net, "CmdCubFt"));
                QCOMPARE(cents(row->downhillMbf), cents(shown(net)));
            }
            // Returns to the selection screen, where the next pass picks its system.
            QVERIFY2(clickButton(net, "CmdReturn"), qPrintable(where));
            ++checked;
        }
        // With an empty or short list of systems the loop would pass having compared little or
        // nothing; this sets a floor.
        QVERIFY(checked >= 14);
        QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.lastText()));
    }
};

QTEST_MAIN(TestCompareShipped)
#include "tst_compareshipped.moc"
