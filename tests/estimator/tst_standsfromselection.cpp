// "Stands…" on the selection screen opens the stand list window beside it, with the
// working database's figures; the window costs a list and closes again, and a second
// click brings back the one window rather than another.
#include "compare/frmstands.h"
#include "drive.h"
#include "estimator/modmain.h"
#include "estimator/navigator.h"
#include "fakes.h"
#include "fixture.h"
#include "selection/frmmain.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

using namespace yb;
using namespace yb::compare;
using namespace yb::estimator;
using namespace yb::selection;
using namespace yb::test;

// Drives a whole ModMain with fake dialogs, printer and end, and works the screens by widget
// object name, so renaming CmdStands, CmdOpen, CmdClose or GrdStands breaks it.
class TestStandsFromSelection : public QObject {
    Q_OBJECT

    static FrmStands* window() {
        // A window that is closed but not yet deleted is still in this list. Null therefore means
        // the object itself is gone, which the last check of the test relies on.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<FrmStands*>(w))
                return f;
        return nullptr;
    }

private slots:
    void opensCostsAndCloses() {
        TempWorkdir dir;
        QVERIFY(copyShippedMaster());
        QFile list("sale.csv");
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write("Unit,Volume,Yarding Distance,DBH\r\nU-1,120,350 ft,14-16 in DBH\r\n");
        list.close();
        FakeDialogs dialogs;
        FakePrinter printer;
        FakeEnd end;
        auto program = std::make_unique<ModMain>(dialogs, printer, end, 10);
        QVERIFY(program->start());
        EstimatorNavigator* nav = program->navigator();
        QTRY_VERIFY(nav->main()->isVisible());

        QVERIFY(clickButton(nav->main(), "CmdStands"));
        FrmStands* frm = window();
        QVERIFY(frm);
        QTRY_VERIFY(frm->isVisible());
        QVERIFY(nav->main()->isVisible());
        dialogs.files = {"sale.csv"};
        QSignalSpy done(frm, &FrmStands::listCosted);
        QVERIFY(clickButton(frm, "CmdOpen"));
        // The spy is set before the click because costing may end inside it. wait() sees only a
        // later signal, so the count covers one that has already come.
        QVERIFY(done.wait(10000) || done.count() == 1);
        auto* table = frm->findChild<QTableView*>("GrdStands");
        // The file has two lines, but the first is the header, so one stand is expected.
        QCOMPARE(table->model()->rowCount(), 1);
        QCOMPARE(table->model()->index(0, FrmStands::Cheapest).data().toString(),
                 QString("Shovel / Manual Felling, Shovel Yarding"));

        QVERIFY(clickButton(nav->main(), "CmdStands"));
        // Comparing pointers shows that the second click kept the same object, not merely an equal
        // window.
        QCOMPARE(window(), frm);
        QVERIFY(clickButton(frm, "CmdClose"));
        QTRY_VERIFY(!window());
        program.reset();
    }
};

QTEST_MAIN(TestStandsFromSelection)
#include "tst_standsfromselection.moc"
