// Every window of both programs, opened as a user opens it on the shipped master, fits
// the screen's available geometry: wholly on it, never larger, the cost sheet whole
// where there is room for it and scrolling only where there is not, the tables' key
// columns and rows in view. The test is registered once for each of the common screens
// (1280 x 1024, 1024 x 768, 1366 x 768 at 125 %) and checks against whichever screen it
// runs on.
#include "admin/adminnavigator.h"
#include "adminselection/frmmainadmin.h"
#include "compare/frmcompare.h"
#include "compare/frmcostmap.h"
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
#include "password/passwordsetting.h"
#include "platform/userguide.h"
#include "selection/frmmain.h"
#include "shell/choiceframe.h"
#include "shell/frmsplash.h"
#include "sitecost/frmviewsitecost.h"
#include "upkeepscreens/frmchanges.h"
#include "upkeepscreens/frmpriceupdate.h"
#include "walk.h"

#include <QAbstractAxis>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFile>
#include <QGraphicsSimpleTextItem>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>
#include <QWindow>
#include <functional>

using namespace yb;
using namespace yb::admin;
using namespace yb::adminselection;
using namespace yb::compare;
using namespace yb::costsheet;
using namespace yb::estimator;
using namespace yb::selection;
using namespace yb::netcost;
using namespace yb::password;
using namespace yb::platform;
using namespace yb::shell;
using namespace yb::sitecost;
using namespace yb::upkeepscreens;
using namespace yb::figures::netcost;
using namespace yb::figures::sitecost;
using namespace yb::test;

namespace {

QString rectText(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QRect available() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// The available geometry as a window may fill it: at a fractional scale the window
// system's pixels round to a pixel more.
QRect fillable() {
    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    return ratio == int(ratio) ? available() : available().adjusted(0, 0, 1, 1);
}

// The screen has the room of a 1280 x 1024 desktop, where every window shows whole.
bool roomy() {
    return available().width() >= 1200 && available().height() >= 960;
}

QMargins frameOf(QWidget* w) {
    return w->windowHandle() ? w->windowHandle()->frameMargins() : QMargins();
}

// A window's frame lies wholly inside the available geometry, also where the window
// system does not maximise a maximised window (its normal geometry).
QStringList offScreen(QWidget* w) {
    QStringList bad;
    const QRect frame = w->frameGeometry();
    if (!fillable().contains(frame))
        bad << QStringLiteral("%1 at %2 is not inside %3")
                   .arg(w->objectName(), rectText(frame), rectText(available()));
    if (w->isMaximized()) {
        const QRect normal = w->normalGeometry().marginsAdded(frameOf(w));
        if (!fillable().contains(normal))
            bad << QStringLiteral("%1 restored at %2 is not inside %3")
                       .arg(w->objectName(), rectText(normal), rectText(available()));
    }
    return bad;
}

// Every shown control lies inside its window: nothing is cut off at the edges.
QStringList cutOff(QWidget* w) {
    QStringList bad;
    for (QWidget* c : w->findChildren<QWidget*>()) {
        if (!c->isVisible() || c->window() != w || c->objectName().isEmpty() ||
            c->objectName().startsWith(QLatin1String("qt_")))
            continue;
        // Inside a scroll area's content a control may lie out of view: it scrolls there.
        bool scrolled = false;
        for (QWidget* p = c->parentWidget(); p && p != w; p = p->parentWidget())
            scrolled = scrolled || p->objectName() == QLatin1String("qt_scrollarea_viewport");
        if (scrolled)
            continue;
        const QRect at(c->mapTo(w, QPoint(0, 0)), c->size());
        if (!w->rect().contains(at))
            bad << QStringLiteral("%1 %2 at %3 outside %4x%5")
                       .arg(w->objectName(), c->objectName(), rectText(at))
                       .arg(w->width())
                       .arg(w->height());
    }
    return bad;
}

// A scroll area of the window scrolls only where the window already takes the whole
// room of the screen in that direction; on a roomy screen it does not scroll at all.
QStringList scrollsNeedlessly(QWidget* w) {
    QStringList bad;
    const QSize room = available().marginsRemoved(frameOf(w)).size();
    for (QScrollArea* area : w->findChildren<QScrollArea*>()) {
        const bool across = area->horizontalScrollBar()->isVisible();
        const bool down = area->verticalScrollBar()->isVisible();
        if ((across || down) && roomy())
            bad << QStringLiteral("%1 scrolls at %2x%3")
                       .arg(w->objectName())
                       .arg(w->width())
                       .arg(w->height());
        if (across && w->width() < room.width() - 2)
            bad << QStringLiteral("%1 scrolls across at width %2 of %3")
                       .arg(w->objectName())
                       .arg(w->width())
                       .arg(room.width());
        if (down && w->height() < room.height() - 2)
            bad << QStringLiteral("%1 scrolls down at height %2 of %3")
                       .arg(w->objectName())
                       .arg(w->height())
                       .arg(room.height());
    }
    return bad;
}

// The table's named columns lie wholly in its view, and more than seven rows fit.
QStringList keyColumnsHidden(QWidget* w, const QString& table, const QStringList& columns) {
    QStringList bad;
    auto* t = w->findChild<QTableWidget*>(table);
    if (!t)
        return {QStringLiteral("%1 has no %2").arg(w->objectName(), table)};
    QTest::qWait(10); // the columns follow the contents once they are in
    const int view = t->viewport()->width();
    for (const QString& name : columns) {
        int column = -1;
        for (int c = 0; c < t->columnCount(); ++c)
            if (t->horizontalHeaderItem(c) && t->horizontalHeaderItem(c)->text() == name)
                column = c;
        const int left = t->horizontalHeader()->sectionViewportPosition(column);
        const int right = left + t->horizontalHeader()->sectionSize(column);
        if (column < 0 || left < 0 || right > view)
            bad << QStringLiteral("%1 %2: column \"%3\" at %4..%5 of %6")
                       .arg(w->objectName(), table, name)
                       .arg(left)
                       .arg(right)
                       .arg(view);
    }
    const int rows = t->viewport()->height() / t->verticalHeader()->defaultSectionSize();
    if (rows <= 7)
        bad << QStringLiteral("%1 %2 shows %3 rows").arg(w->objectName(), table).arg(rows);
    return bad;
}

} // namespace

class TestWindowFit : public QObject {
    Q_OBJECT
    std::unique_ptr<TempWorkdir> dir;
    FakeDialogs dialogs;
    FakePrinter printer;
    FakeEnd end;
    QStringList faults;
    QStringList seen;

    // A window as it opens: on the screen, nothing cut off, no needless scrolling.
    void opened(QWidget* w) {
        QVERIFY(w);
        QVERIFY2(QTest::qWaitForWindowExposed(w), qPrintable(w->objectName()));
        QTest::qWait(10);
        seen << w->objectName();
        qInfo("%s: %s%s", qPrintable(w->objectName()), qPrintable(rectText(w->frameGeometry())),
              w->isMaximized() ? qPrintable(QStringLiteral(" (maximised; restored %1)")
                                                .arg(rectText(w->normalGeometry())))
                               : "");
        faults << offScreen(w) << cutOff(w) << scrollsNeedlessly(w);
    }

    // F1 on a window opens the help window over it.
    void help(UserGuide* guide, QWidget* over) {
        guide->show(over);
        opened(guide->window());
        guide->window()->close();
        QTest::qWait(10);
    }

private slots:
    void initTestCase() {
        qInfo("available geometry %s at %.2f device pixels a pixel",
              qPrintable(rectText(available())),
              QGuiApplication::primaryScreen()->devicePixelRatio());
    }
    void init() {
        dir = std::make_unique<TempWorkdir>();
        QVERIFY(copyShippedMaster());
        dialogs = FakeDialogs();
        end = FakeEnd();
        faults.clear();
        seen.clear();
    }
    void cleanup() {
        QTest::qWait(20);
        dir.reset();
    }

    void estimatorWindows() {
        ModMain start(dialogs, printer, end, 300);
        QVERIFY(start.start());
        EstimatorNavigator* nav = start.navigator();
        opened(nav->splash());
        QTRY_VERIFY(nav->main()->isVisible());
        opened(nav->main());
        help(nav->guide(), nav->main());
        QTest::mouseClick(nav->main()->findChild<QWidget*>("ImgTavenor"), Qt::LeftButton);
        opened(nav->about());
        nav->about()->close();

        walkToNetCost(nav, "Cable Yarder - Skyline", "Manual Felling, Processor Delimbing",
                      "600 ft", "16-20 in DBH", [this](QWidget* screen) { opened(screen); });
        if (QTest::currentTestFailed())
            return;
        QVERIFY(clickButton(nav->netCost(), "Command2"));
        opened(nav->graph());
        QVERIFY(clickButton(nav->graph(), "CmdBack"));
        QVERIFY(clickButton(nav->netCost(), "CmdCompare"));
        opened(nav->compare());
        faults << keyColumnsHidden(nav->compare(), "TblCompare",
                                   {"System", "Process", "$/MBF", "$/CCF"});
        // The chart's amounts are written as the table writes them.
        QStringList amounts;
        for (QGraphicsItem* item :
             nav->compare()->findChild<QChartView*>("ChrtCompare")->chart()->childItems())
            if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item))
                amounts << text->text();
        QVERIFY2(amounts.contains("$199.26"), qPrintable(amounts.join(", ")));
        QVERIFY(clickButton(nav->compare(), "CmdClose"));
        QVERIFY(clickButton(nav->netCost(), "CmdCostMap"));
        opened(nav->costMap());
        const QList<QAbstractAxis*> axes =
            nav->costMap()->findChild<QChartView*>("ChrtLines")->chart()->axes(Qt::Horizontal);
        QCOMPARE(axes.size(), 1);
        QVERIFY2(axes[0]->titleText().endsWith("ft"), qPrintable(axes[0]->titleText()));
        QVERIFY(clickButton(nav->costMap(), "CmdClose"));
        QCOMPARE(seen.size(), 12);
        QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.lastText()));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void editorWindows() {
        PasswordSetting password("Keldmoor.conf");
        QVERIFY(password.store("Timber"));
        admin::AdminNavigator editor(password, dialogs, end, 300);
        editor.start();
        opened(editor.splash());
        QTRY_VERIFY(editor.main()->isVisible());
        opened(editor.main());
        help(editor.guide(), editor.main());
        QTest::mouseClick(editor.main()->findChild<QWidget*>("ImgTavenor"), Qt::LeftButton);
        opened(editor.about());
        editor.about()->close();
        QVERIFY(typeInto(editor.main(), "PasWd", "Timber"));

        // The price update with a preview of every machine, then the change record
        // that it leaves.
        QVERIFY(clickButton(editor.main(), "CmdUpdatePrices"));
        opened(editor.priceUpdate());
        QVERIFY(typeInto(editor.priceUpdate(), "FactorFuel", "1.12"));
        QVERIFY(clickButton(editor.priceUpdate(), "CmdPreview"));
        faults << keyColumnsHidden(editor.priceUpdate(), "PreviewMachines",
                                   {"Machine", "Fuel Cost $/gal", "Total Costs $/Opr Hour"});
        dialogs.answers = {true};
        QVERIFY(clickButton(editor.priceUpdate(), "CmdApply"));
        QVERIFY(clickButton(editor.priceUpdate(), "CmdCloseUpdate"));
        QTRY_VERIFY(!editor.priceUpdate());
        QVERIFY(clickButton(editor.main(), "CmdChanges"));
        opened(editor.changes());
        faults << keyColumnsHidden(editor.changes(), "ChangesTable",
                                   {"Machine", "Figure", "Old", "New", "Command"});
        QVERIFY(clickButton(editor.changes(), "CmdCloseChanges"));
        QTRY_VERIFY(!editor.changes());

        QVERIFY(chooseEntry(editor.main()->findChild<QComboBox*>("DBSystem"),
                            "Cable Yarder - Skyline"));
        QVERIFY(chooseEntry(editor.main()->findChild<QComboBox*>("DBProcess"),
                            "Manual Felling, Processor Delimbing"));
        QVERIFY(clickButton(editor.main(), "CmdNext"));
        opened(editor.costs());
        QCOMPARE(seen.size(), 7);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The cost sheet as the user meets it where the window system does not maximise
    // it (or once it is restored): its whole sheet in view where the screen has room,
    // every figure reachable where it has not.
    void costSheetRestored_data() {
        QTest::addColumn<bool>("editor");
        QTest::newRow("estimator") << false;
        QTest::newRow("defaults editor") << true;
    }
    void costSheetRestored() {
        QFETCH(bool, editor);
        PasswordSetting password("Keldmoor.conf");
        QVERIFY(password.store("Timber"));
        ModMain start(dialogs, printer, end, 10);
        admin::AdminNavigator admin(password, dialogs, end, 10);
        FrmCosts* sheet = nullptr;
        if (editor) {
            admin.start();
            QTRY_VERIFY(admin.main()->isVisible());
            QVERIFY(typeInto(admin.main(), "PasWd", "Timber"));
            QVERIFY(chooseEntry(admin.main()->findChild<QComboBox*>("DBSystem"), "Helicopter"));
            QVERIFY(chooseEntry(admin.main()->findChild<QComboBox*>("DBProcess"),
                                "Manual Felling, Landing Processor"));
            QVERIFY(clickButton(admin.main(), "CmdNext"));
            sheet = admin.costs();
        } else {
            QVERIFY(start.start());
            QTRY_VERIFY(start.navigator()->main()->isVisible());
            QVERIFY(chooseEntry(start.navigator()->main()->choices()->systemBox(), "Helicopter"));
            QVERIFY(chooseEntry(start.navigator()->main()->choices()->processBox(),
                                "Manual Felling, Landing Processor"));
            QVERIFY(clickButton(start.navigator()->main(), "CmdNext"));
            sheet = start.navigator()->costs();
        }
        QVERIFY2(sheet, qPrintable(dialogs.lastText()));
        QVERIFY(sheet->isMaximized());
        const QRect normal = sheet->normalGeometry();
        sheet->showNormal();
        QTRY_COMPARE(sheet->geometry(), normal);
        QTest::qWait(10);
        faults << offScreen(sheet) << cutOff(sheet) << scrollsNeedlessly(sheet);
        auto* scroll = sheet->findChild<QScrollArea*>("SheetScroll");
        QVERIFY(scroll);
        const QRect view = scroll->viewport()->rect();
        for (auto* box : scroll->widget()->findChildren<QLineEdit*>()) {
            if (!box->isVisibleTo(sheet))
                continue;
            if (!roomy())
                box->setFocus(Qt::TabFocusReason); // scrolled into view
            const QRect at(box->mapTo(scroll->viewport(), QPoint(0, 0)), box->size());
            if (!view.contains(at))
                faults << QStringLiteral("%1 at %2 out of view %3")
                              .arg(box->objectName(), rectText(at), rectText(view));
        }
        for (int i = 0; i < 4; ++i) {
            QWidget* name = sheet->findChild<QWidget*>(QStringLiteral("LblMach(%1)").arg(i));
            if (roomy() && name && name->isVisible()) {
                const QRect at(name->mapTo(scroll->viewport(), QPoint(0, 0)), name->size());
                if (!view.contains(at))
                    faults << QStringLiteral("%1 out of view").arg(name->objectName());
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestWindowFit)
#include "tst_windowfit.moc"
