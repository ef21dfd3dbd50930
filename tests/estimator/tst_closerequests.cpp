// Close requests from the window system (what Alt+F4 or a taskbar's "Close" sends) on
// every screen of both programs: the selection screens ask as "&Close" does, the other
// screens stay, the about box closes, and no typed figure is lost.
#include "adminnavigator.h"
#include "choiceframe.h"
#include "drive.h"
#include "fakes.h"
#include "fixture.h"
#include "frmabout.h"
#include "frmcosts.h"
#include "frmgraph.h"
#include "frmmain.h"
#include "frmmainadmin.h"
#include "frmnetcost.h"
#include "frmpickdist.h"
#include "frmpicksize.h"
#include "frmsplash.h"
#include "frmviewsitecost.h"
#include "modmain.h"
#include "navigator.h"
#include "passwordsetting.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

using namespace yb;
using namespace yb::test;

namespace {

// Sends the close request through the platform window, as the window manager does;
// true when the window accepted it.
bool requestClose(QWidget* window) {
    // windowHandle() is null until the widget has a native window, so a widget that was never
    // shown also gives false. Callers check that the screen is visible first, which makes false
    // mean a refusal.
    QWindow* handle = window->windowHandle();
    return handle && handle->close();
}

const QString CloseQuestion = QStringLiteral("Are you sure you want to close the application?");

} // namespace

// Each test drives real windows by clicks and keys, then reads the fakes and the database to see
// what a close request did or left alone.
class TestCloseRequests : public QObject {
    Q_OBJECT
    std::unique_ptr<TempWorkdir> dir;
    // Gathers what was asked and supplies the answers. refused() needs the shown list to be empty,
    // so it cannot follow a question within the same test.
    FakeDialogs dialogs;
    FakePrinter printer;
    // Records that the program was told to end instead of ending it, so a test can still look at
    // the windows afterwards.
    FakeEnd end;

    // A screen without a control box stays as it is, and nothing is asked or ended.
    void refused(QWidget* screen) {
        // This check comes first because the next ones use the screen pointer. A failed check
        // leaves only this helper; the calling test goes on with the failure recorded.
        QVERIFY2(screen && screen->isVisible(), qPrintable(screen ? screen->objectName() : "none"));
        QVERIFY2(!requestClose(screen), qPrintable(screen->objectName()));
        QVERIFY2(screen->isVisible(), qPrintable(screen->objectName()));
        QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.lastText()));
        QVERIFY(!end.ended);
    }

private slots:
    // Runs before each test and each data row, so a question or an ending from one row is not seen
    // by the next.
    void init() {
        dir = std::make_unique<TempWorkdir>();
        buildDatabase("MainNvo.mdb", {"walk.sql"});
        PasswordSetting("Keldmoor.conf").store("Timber");
        dialogs = FakeDialogs();
        end = FakeEnd();
    }
    void cleanup() {
        // The wait runs the event loop, and it has to come before the directory is removed so that
        // closing windows are gone by then.
        QTest::qWait(20); // let unloaded windows go
        dir.reset();
    }

    void estimatorScreensStay() {
        ModMain start(dialogs, printer, end, 300);
        QVERIFY(start.start());
        EstimatorNavigator* nav = start.navigator();
        refused(nav->splash());
        QTRY_VERIFY(nav->main()->isVisible());

        QTest::mouseClick(nav->main()->findChild<QWidget*>("ImgTavenor"), Qt::LeftButton);
        // QPointer turns null when the object is deleted, so the check below proves that the box
        // was destroyed and not merely hidden.
        QPointer<FrmAbout> about = nav->about();
        QVERIFY(about && about->isVisible());
        QVERIFY(requestClose(about)); // the about box has a close button
        QTRY_VERIFY(!about);

        QVERIFY(chooseEntry(nav->main()->choices()->systemBox(), "Cable Test"));
        QVERIFY(chooseEntry(nav->main()->choices()->processBox(), "Skyline"));
        QVERIFY(clickButton(nav->main(), "CmdNext"));
        refused(nav->costs());
        QVERIFY(clickButton(nav->costs(), "CmdViewSiteCosts"));
        refused(nav->siteCost());
        QVERIFY(clickButton(nav->siteCost(), "CmdBreakDown"));
        refused(nav->pickDist());
        QVERIFY(pickListEntry(nav->pickDist(), "DBListDist", "500 ft"));
        QVERIFY(clickButton(nav->pickDist(), "CmdNext"));
        refused(nav->pickSize());
        QVERIFY(pickListEntry(nav->pickSize(), "DBListSize", "10-12 in"));
        QVERIFY(clickButton(nav->pickSize(), "CmdCalculate"));
        refused(nav->netCost());
        QVERIFY(clickButton(nav->netCost(), "Command2"));
        refused(nav->graph());
        // Opening the graph leaves the net cost screen up behind it.
        QVERIFY(nav->netCost()->isVisible());
    }

    void selectionScreenAsksAsCloseDoes_data() {
        QTest::addColumn<bool>("editor");
        QTest::addColumn<bool>("yes");
        QTest::newRow("estimator, no") << false << false;
        QTest::newRow("estimator, yes") << false << true;
        QTest::newRow("defaults editor, no") << true << false;
        QTest::newRow("defaults editor, yes") << true << true;
    }
    void selectionScreenAsksAsCloseDoes() {
        QFETCH(bool, editor);
        QFETCH(bool, yes);
        // Both programs are built for every row, but only the one the row names is started.
        ModMain start(dialogs, printer, end, 10);
        PasswordSetting password("Keldmoor.conf");
        admin::AdminNavigator admin(password, dialogs, end, 10);
        QWidget* main = nullptr;
        if (editor) {
            admin.start();
            main = admin.main();
        } else {
            QVERIFY(start.start());
            main = start.navigator()->main();
        }
        QTRY_VERIFY(main->isVisible());
        // With the row "estimator, yes" the one question is answered true, so end.ended becomes
        // true; with "estimator, no" it stays false. The request itself is refused either way.
        dialogs.answers = {yes};
        QVERIFY(!requestClose(main));
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].text, CloseQuestion);
        QCOMPARE(dialogs.shown[0].title, QStringLiteral("Closing Yarrowby Application"));
        QVERIFY(dialogs.shown[0].question);
        QCOMPARE(end.ended, yes);
        QVERIFY(main->isVisible()); // only the program's end takes it away
    }

    void editorKeepsEveryTypedFigure() {
        PasswordSetting password("Keldmoor.conf");
        admin::AdminNavigator editor(password, dialogs, end, 300);
        editor.start();
        refused(editor.splash());
        QTRY_VERIFY(editor.main()->isVisible());
        QVERIFY(typeInto(editor.main(), "PasWd", "Timber"));
        QVERIFY(chooseEntry(editor.main()->findChild<QComboBox*>("DBSystem"), "Cable Test"));
        QVERIFY(chooseEntry(editor.main()->findChild<QComboBox*>("DBProcess"), "Skyline"));
        QVERIFY(clickButton(editor.main(), "CmdNext"));
        FrmCosts* sheet = editor.costs();
        refused(sheet);
        // One figure left, one still being typed when the request comes.
        QVERIFY(typeInto(sheet, "Costs(0)", "275000"));
        auto* tires = sheet->findChild<QLineEdit*>("Costs(4)");
        // The focus stays in this box after the keys, so its figure has not been left when the
        // close request arrives. Selecting all first makes the keys replace the old figure.
        tires->setFocus(Qt::MouseFocusReason);
        tires->selectAll();
        QTest::keyClicks(tires, "4321");
        refused(sheet);
        QCOMPARE(tires->text(), QStringLiteral("4321"));
        // Going back is what the stored figures are checked after: both the finished 275000 and
        // the interrupted 4321 must have reached the row with key 1.
        QVERIFY(clickButton(sheet, "CmdBack"));
        QCOMPARE(queryValue("MainNvo.mdb", "SELECT PurchPrice FROM MachineCost WHERE RowKey = 1"),
                 QStringLiteral("275000.0"));
        QCOMPARE(queryValue("MainNvo.mdb", "SELECT TireCost FROM MachineCost WHERE RowKey = 1"),
                 QStringLiteral("4321.0"));
    }
};

// Supplies main() with a QApplication, which widgets need. The moc include after it is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestCloseRequests)
#include "tst_closerequests.moc"
