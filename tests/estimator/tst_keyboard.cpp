// The estimator worked with the keyboard alone: a whole estimate from the selection
// screen to the net cost screen and back, by Tab, Alt shortcuts, arrow keys, Enter and
// Space on the focused control; the Tab order of each screen against its reading
// order; and the accessible names of every control of every screen.
#include "costsheet/frmcosts.h"
#include "drive.h"
#include "estimator/modmain.h"
#include "estimator/navigator.h"
#include "fakes.h"
#include "figures/numbers.h"
#include "fixture.h"
#include "netcost/frmgraph.h"
#include "netcost/frmnetcost.h"
#include "netcost/frmpickdist.h"
#include "netcost/frmpicksize.h"
#include "selection/frmmain.h"
#include "shell/choiceframe.h"
#include "shell/frmsplash.h"
#include "sitecost/frmviewsitecost.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <algorithm>

using namespace yb;
using namespace yb::costsheet;
using namespace yb::estimator;
using namespace yb::selection;
using namespace yb::figures;
using namespace yb::netcost;
using namespace yb::shell;
using namespace yb::sitecost;
using namespace yb::test;

namespace {

// The control a key press goes to: an open list, else the focused control.
QWidget* keyTarget() {
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    if (QWidget* focused = QApplication::focusWidget())
        return focused;
    return QApplication::activeWindow();
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(keyTarget(), key, modifiers);
}

void alt(Qt::Key key) {
    press(key, Qt::AltModifier);
}

// A control's own name: parts that Qt builds inside a control (the edit of a combo
// box, the viewport of a list) stand for the control.
QString nameOf(const QWidget* w) {
    for (; w; w = w->parentWidget()) {
        const QString name = w->objectName();
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
            return name;
    }
    return QStringLiteral("<nothing>");
}

QString focusName() {
    return nameOf(QApplication::focusWidget());
}

QString caption(const QString& text) {
    QString plain = QString(text).remove(QLatin1Char('&')).trimmed();
    if (plain.endsWith(QLatin1Char(':')))
        plain.chop(1);
    return plain;
}

// The accessibility interface of a widget, or none when the one registered for its
// address belongs to a widget that no longer exists.
QAccessibleInterface* liveInterface(QWidget* w) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    return face && face->isValid() && face->object() == w ? face : nullptr;
}

// The fields of the cost sheet in reading order: down the left column, down the
// middle column, then the three panels (working time, ownership, operational) row by
// row.
QStringList costSheetReadingOrder() {
    const QList<int> fields{0,  1,  2,  3,  4,  5,  8,  9,  15,          // left column
                            6,  7,  10, 11, 12, 13, 14, 16, 22, 27,      // middle column
                            17, 18, 19, 20, 21,                          // working time
                            23, 24, 25, 26,                              // ownership
                            28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38}; // operational
    QStringList order;
    for (int index : fields)
        order << QStringLiteral("Costs(%1)").arg(index);
    return order;
}

} // namespace

class TestKeyboard : public QObject {
    Q_OBJECT
    std::unique_ptr<TempWorkdir> dir;
    FakeDialogs dialogs;
    FakePrinter printer;
    FakeEnd end;
    std::unique_ptr<ModMain> start;
    EstimatorNavigator* nav = nullptr;
    QStringList problems; // what the keyboard cannot do
    QStringList missing;  // what a screen reader cannot name

    bool startEstimator(int splashMs) {
        dir = std::make_unique<TempWorkdir>();
        buildDatabase("MainNvo.mdb", {"walk.sql"});
        dialogs.shown.clear();
        printer.pages.clear();
        problems.clear();
        start = std::make_unique<ModMain>(dialogs, printer, end, splashMs);
        nav = start->start() ? start->navigator() : nullptr;
        return nav != nullptr;
    }

    // Lists every finding (a failure message is cut short) and fails when there is one.
    static void report(const QStringList& found, const char* what) {
        for (const QString& line : found)
            qInfo().noquote() << line;
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("%1 %2, listed above; the first: %3")
                                                 .arg(found.size())
                                                 .arg(QLatin1String(what), found.value(0))));
    }

    // Waits until the window is shown and has the keyboard.
    bool active(QWidget* window) {
        if (!window || !QTest::qWaitFor([window] { return window->isVisible(); }))
            return false;
        if (QApplication::activeWindow() != window)
            window->activateWindow(); // what the desktop does when a window closes
        return QTest::qWaitForWindowActive(window);
    }

    // Tab until the named control has the focus; false (and a problem noted) when a
    // whole round of the window's Tab order never reaches it.
    bool tabTo(const QString& name, const QString& why) {
        QWidget* first = QApplication::focusWidget();
        for (int i = 0; i < 80 && focusName() != name; ++i) {
            press(Qt::Key_Tab);
            if (QApplication::focusWidget() == first)
                break;
        }
        if (focusName() == name)
            return true;
        problems << QStringLiteral("%1: Tab never reaches %2 (%3).")
                        .arg(nameOf(QApplication::activeWindow()), name, why);
        return false;
    }

    // One round of Tab from the focused control, compared with the reading order (the
    // controls of `expected` that are shown and enabled).
    void checkTabOrder(QWidget* window, const QStringList& expected) {
        QStringList wanted;
        for (const QString& name : expected) {
            auto* w = window->findChild<QWidget*>(name);
            if (w && w->isVisible() && w->isEnabled())
                wanted << name;
        }
        QWidget* first = QApplication::focusWidget();
        QStringList round{focusName()};
        for (int i = 0; i < 120; ++i) {
            press(Qt::Key_Tab);
            if (QApplication::focusWidget() == first)
                break;
            round << focusName();
        }
        const qsizetype at = wanted.indexOf(round.first());
        if (at > 0)
            wanted = wanted.mid(at) + wanted.mid(0, at);
        if (round != wanted)
            problems << QStringLiteral("%1: Tab goes %2; the reading order is %3.")
                            .arg(window->objectName(), round.join(QLatin1String(" > ")),
                                 wanted.join(QLatin1String(" > ")));
    }

    // Chooses an entry of the focused list with the arrow keys (Space takes the
    // entry under the cursor when it is the first one).
    bool arrowTo(QListWidget* list, const QString& text) {
        if (focusName() != list->objectName())
            return false;
        press(Qt::Key_Home);
        for (int i = 0; i < list->count(); ++i) {
            if (list->currentItem() && list->currentItem()->text() == text)
                break;
            press(Qt::Key_Down);
        }
        if (list->selectedItems().isEmpty())
            press(Qt::Key_Space);
        const QList<QListWidgetItem*> picked = list->selectedItems();
        return picked.size() == 1 && picked.first()->text() == text;
    }

    // Replaces the text of the focused box by typing, and leaves it with Tab.
    void retype(const QString& text) {
        press(Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(keyTarget(), text);
        press(Qt::Key_Tab);
    }

    // Windows whose accessibility interface a check has made.
    struct Watched {
        QPointer<QWidget> window;
        QString name;
        QAccessible::Id id;
    };
    QList<Watched> watched;

    // A window that is gone must take its accessibility interface with it: the next
    // window made at the same address would otherwise be read through a dead one.
    void checkGoneWindowsForgotten() {
        for (const Watched& w : watched)
            if (!w.window && QAccessible::accessibleInterface(w.id))
                missing << w.name + QStringLiteral(": its accessibility interface outlives the "
                                                   "unloaded window");
        watched.erase(std::remove_if(watched.begin(), watched.end(),
                                     [](const Watched& w) { return !w.window; }),
                      watched.end());
    }

    // What a screen reader finds on every shown control of the window.
    void checkNames(QWidget* window) {
        if (QAccessibleInterface* face = liveInterface(window))
            watched << Watched{window, window->objectName(), QAccessible::uniqueId(face)};
        QHash<QWidget*, QString> captions; // text boxes and their caption labels
        for (QLabel* label : window->findChildren<QLabel*>())
            if (label->buddy())
                captions.insert(label->buddy(), caption(label->text()));
        QList<QWidget*> controls = window->findChildren<QWidget*>();
        controls.prepend(window);
        for (QWidget* w : controls) {
            const QString name = w->objectName();
            if (!w->isVisible() || name.isEmpty() || name.startsWith(QLatin1String("qt_")))
                continue;
            const QString where = window->objectName() + QLatin1Char('/') + name;
            QAccessibleInterface* face = liveInterface(w);
            if (!face) {
                missing << where + QStringLiteral(": a screen reader gets the dead interface of "
                                                  "a control that no longer exists");
                continue;
            }
            const QString spoken = face->text(QAccessible::Name);
            const QString described = face->text(QAccessible::Description);
            if (auto* button = qobject_cast<QAbstractButton*>(w)) {
                if (spoken != caption(button->text()))
                    missing << QStringLiteral("%1: button named \"%2\", its caption is \"%3\"")
                                   .arg(where, spoken, caption(button->text()));
            } else if (qobject_cast<QLineEdit*>(w)) {
                if (spoken.isEmpty())
                    missing << where + QStringLiteral(": text box without a name");
                else if (captions.contains(w) && !spoken.contains(captions.value(w)))
                    missing << QStringLiteral("%1: text box named \"%2\", its caption is \"%3\"")
                                   .arg(where, spoken, captions.value(w));
                else if (captions.contains(w) && !described.isEmpty() &&
                         !described.contains(captions.value(w)))
                    missing << QStringLiteral("%1: text box \"%2\" described as \"%3\"")
                                   .arg(where, captions.value(w), described);
            } else if (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractItemView*>(w) ||
                       qobject_cast<QGraphicsView*>(w)) {
                if (spoken.isEmpty())
                    missing << where + QStringLiteral(": list or chart without a name");
            } else if (auto* label = qobject_cast<QLabel*>(w)) {
                if (!label->pixmap().isNull() && spoken.isEmpty())
                    missing << where + QStringLiteral(": picture without a name");
                const bool figure = strictNumber(label->text()).has_value();
                if (figure && spoken != label->text())
                    missing << QStringLiteral("%1: figure %2 read as \"%3\"")
                                   .arg(where, label->text(), spoken);
                if (figure && described.isEmpty())
                    missing << QStringLiteral("%1: figure %2 without a description")
                                   .arg(where, label->text());
            } else if (w == window && spoken.isEmpty()) {
                missing << where + QStringLiteral(": window without a title");
            }
        }
    }

private slots:
    void cleanup() {
        start.reset();
        QTest::qWait(20); // let unloaded windows go
        dir.reset();
    }

    void wholeEstimateWithKeysOnly() {
        QVERIFY(startEstimator(10));
        FrmMain* main = nav->main();
        QVERIFY(active(main));
        QCOMPARE(focusName(), QStringLiteral("DBSystem"));
        checkTabOrder(main,
                      {"DBSystem", "DBProcess", "ImgTavenor", "CmdReset", "CmdNext", "CmdSiteCost",
                       "CmdClose", "CmdOpenEstimate", "CmdRecentEstimates", "CmdStands"});

        // The about box from the logo, closed with its "&OK".
        if (tabTo("ImgTavenor", "the logo that opens the about box")) {
            press(Qt::Key_Space);
            QTRY_VERIFY(nav->about() && nav->about()->isVisible());
            QVERIFY(active(nav->about()));
            alt(Qt::Key_O);
            QTRY_VERIFY(!nav->about());
            QVERIFY(active(main));
        }

        // (2) The system from its open list, the process with the arrow key.
        alt(Qt::Key_S);
        QCOMPARE(focusName(), QStringLiteral("DBSystem"));
        press(Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget());
        press(Qt::Key_Home); // the first system of the list
        press(Qt::Key_Return);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QCOMPARE(main->systemText(), QStringLiteral("Cable Test"));
        alt(Qt::Key_P);
        QCOMPARE(focusName(), QStringLiteral("DBProcess"));
        press(Qt::Key_Down);
        QCOMPARE(main->processText(), QStringLiteral("Skyline"));
        alt(Qt::Key_V);
        QTRY_VERIFY(nav->costs() && nav->costs()->isVisible());

        // (3) The cost sheet opens on the first machine, the purchase price focused.
        FrmCosts* costs = nav->costs();
        QVERIFY(active(costs));
        QCOMPARE(focusName(), QStringLiteral("Costs(0)"));
        QCOMPARE(textOf(costs, "Costs(37)"), QStringLiteral("$113.12"));
        QStringList sheetOrder{"LblMach(0)", "LblMach(1)", "LblMach(2)", "LblMach(3)"};
        sheetOrder << costSheetReadingOrder() << "CmdBack"
                   << "CmdViewSiteCosts";
        checkTabOrder(costs, sheetOrder);
        QVERIFY(tabTo("Costs(0)", "the purchase price"));
        // (4) A typed price recalculates when Tab leaves the field; typed back after.
        retype("300000");
        QCOMPARE(textOf(costs, "Costs(9)"), QStringLiteral("$2,592.00"));
        press(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(focusName(), QStringLiteral("Costs(0)"));
        retype("250000");
        QCOMPARE(textOf(costs, "Costs(9)"), QStringLiteral("$2,160.00"));
        // (5) The second machine, chosen from its name: the first is stored.
        if (tabTo("LblMach(1)", "the machine names that switch the sheet")) {
            press(Qt::Key_Space);
            QTRY_COMPARE(textOf(costs, "Costs(36)"), QStringLiteral("$1,200.00"));
            QCOMPARE(
                queryValue("TavNvo.mdb", "SELECT TtlCostPrMnth FROM MachineCost WHERE RowKey = 1"),
                QStringLiteral("10859.93"));
        }

        // (6) The site cost screen; a changed unit count, changed back.
        alt(Qt::Key_V);
        QTRY_VERIFY(nav->siteCost() && nav->siteCost()->isVisible());
        FrmViewSiteCost* site = nav->siteCost();
        QVERIFY(active(site));
        QCOMPARE(site->totalSiteCostText(), QStringLiteral("$30,000.00"));
        QCOMPARE(focusName(), QStringLiteral("TxNumUnit(0)"));
        checkTabOrder(site,
                      {"TxNumUnit(0)", "TxNumUnit(1)", "TxNumUnit(2)", "TxNumUnit(3)", "NumOf(0)",
                       "DirCost(0)", "NumOf(1)", "DirCost(1)", "NumOf(2)", "DirCost(2)", "NumOf(3)",
                       "DirCost(3)", "TxIndCost", "CmdBack", "CmdBreakDown", "CmdSaveEstimate"});
        QVERIFY(tabTo("TxNumUnit(1)", "the units of the second machine"));
        retype("3");
        QCOMPARE(site->totalSiteCostText(), QStringLiteral("$32,400.00"));
        press(Qt::Key_Tab, Qt::ShiftModifier);
        retype("1");
        QCOMPARE(site->totalSiteCostText(), QStringLiteral("$30,000.00"));

        // (7) The distance and the size, by arrow keys in the lists.
        alt(Qt::Key_N);
        QTRY_VERIFY(nav->pickDist() && nav->pickDist()->isVisible());
        FrmPickDist* dist = nav->pickDist();
        QVERIFY(active(dist));
        QCOMPARE(focusName(), QStringLiteral("DBListDist"));
        checkTabOrder(dist, {"DBListDist", "CmdBack", "CmdNext"});
        QVERIFY(tabTo("DBListDist", "the list of distances"));
        QVERIFY(arrowTo(dist->findChild<QListWidget*>("DBListDist"), "500 ft"));
        alt(Qt::Key_N);
        QTRY_VERIFY(nav->pickSize() && nav->pickSize()->isVisible());
        FrmPickSize* size = nav->pickSize();
        QVERIFY(active(size));
        QCOMPARE(focusName(), QStringLiteral("DBListSize"));
        QVERIFY(arrowTo(size->findChild<QListWidget*>("DBListSize"), "10-12 in"));
        QCOMPARE(size->loadsText(), QStringLiteral("10"));
        QCOMPARE(size->boardFeetText(), QStringLiteral("4000"));
        checkTabOrder(size, {"DBListSize", "TxLoadsDay", "TxBdFtDay", "CmdBack", "CmdCalculate"});

        // (8) The net cost screen, its two toggles by Tab and Space, the graph, printing.
        alt(Qt::Key_C);
        QTRY_VERIFY(nav->netCost() && nav->netCost()->isVisible());
        FrmNetCost* net = nav->netCost();
        QVERIFY(active(net));
        const QStringList costsAt = {"$51.23", "$45.54", "$40.98", "$37.26"};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(net->costsLoadText(i), costsAt[i]);
        QCOMPARE(textOf(net, "LblActCost"), QStringLiteral("$40.98"));
        checkTabOrder(net, {"TxConvCub", "CmdCubFt", "CmdGoDown", "Command1", "CmdReturn",
                            "Command2", "CmdPrint", "CmdSaveEstimate", "CmdReport", "CmdExportCsv",
                            "CmdCompare", "CmdCostMap"});
        QVERIFY(tabTo("CmdCubFt", "the unit toggle"));
        press(Qt::Key_Space);
        QCOMPARE(net->costsLoadText(2), QStringLiteral("$29.70"));
        press(Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("CmdGoDown"));
        press(Qt::Key_Space);
        QCOMPARE(net->costsLoadText(2), QStringLiteral("$37.12"));
        alt(Qt::Key_G);
        QTRY_VERIFY(nav->graph() && nav->graph()->isVisible());
        QVERIFY(active(nav->graph()));
        alt(Qt::Key_B);
        QTRY_VERIFY(!nav->graph());
        QVERIFY(active(net));
        alt(Qt::Key_P);
        QTRY_COMPARE(printer.pages.size(), 1);
        // Back to the size picker and on again: a fresh net cost screen in board feet.
        alt(Qt::Key_B);
        QTRY_VERIFY(!nav->netCost() && size->isVisible());
        QVERIFY(active(size));
        alt(Qt::Key_C);
        QTRY_VERIFY(nav->netCost() && nav->netCost()->isVisible());
        QCOMPARE(nav->netCost()->costsLoadText(2), QStringLiteral("$40.98"));
        QVERIFY(active(nav->netCost()));

        // (9) Back to the beginning, the choice kept.
        alt(Qt::Key_R);
        QTRY_VERIFY(!nav->netCost() && !nav->pickSize() && !nav->pickDist() && !nav->siteCost() &&
                    !nav->costs());
        QVERIFY(active(main));
        QCOMPARE(main->systemText(), QStringLiteral("Cable Test"));
        QCOMPARE(main->processText(), QStringLiteral("Skyline"));

        // Enter presses the focused button, as Space does.
        QVERIFY(tabTo("CmdNext", "View Machinery Costs"));
        press(Qt::Key_Return);
        if (!QTest::qWaitFor([this] { return nav->costs() != nullptr; }, 500)) {
            problems << QStringLiteral("FrmMain: Enter on the focused \"View Machinery Costs\" "
                                       "does nothing; only Space presses a button.");
            press(Qt::Key_Space);
        }
        QTRY_VERIFY(nav->costs() && nav->costs()->isVisible());
        QVERIFY(active(nav->costs()));
        alt(Qt::Key_B);
        QTRY_VERIFY(!nav->costs());
        QVERIFY(active(main));

        // Alt+C belongs to both "&Calculate Site Cost" and "&Close": it only moves the
        // focus between them, and Space then presses the one focused.
        alt(Qt::Key_C);
        const QString firstC = focusName();
        alt(Qt::Key_C);
        const QString secondC = focusName();
        QVERIFY2((QStringList{firstC, secondC} ==
                  QStringList{QStringLiteral("CmdSiteCost"), QStringLiteral("CmdClose")}) ||
                     (QStringList{firstC, secondC} ==
                      QStringList{QStringLiteral("CmdClose"), QStringLiteral("CmdSiteCost")}),
                 qPrintable(firstC + QLatin1Char(' ') + secondC));
        QVERIFY(dialogs.shown.isEmpty() && !end.ended);
        if (focusName() != QLatin1String("CmdSiteCost"))
            alt(Qt::Key_C);
        press(Qt::Key_Space);
        QTRY_VERIFY(nav->pickDist() && nav->pickDist()->isVisible());
        QVERIFY(nav->pickDist()->shortcut());
        QVERIFY(active(nav->pickDist()));
        alt(Qt::Key_B);
        QTRY_VERIFY(!nav->pickDist() && !nav->costs() && !nav->siteCost());
        QVERIFY(active(main));
        QVERIFY(dialogs.shown.isEmpty());

        report(problems, "keyboard problems");
    }

    void everyControlHasAnAccessibleName() {
        missing.clear();
        watched.clear();
        QVERIFY(startEstimator(300));
        QVERIFY(nav->splash()->isVisible());
        checkNames(nav->splash());
        QTRY_VERIFY(nav->main()->isVisible());
        checkNames(nav->main());
        QTest::mouseClick(nav->main()->findChild<QWidget*>("ImgTavenor"), Qt::LeftButton);
        QVERIFY(nav->about());
        checkNames(nav->about());
        nav->about()->close();

        // A cable system on the whole way, with the direction toggle, and the graph.
        QVERIFY(chooseEntry(nav->main()->choices()->systemBox(), "Cable Test"));
        QVERIFY(chooseEntry(nav->main()->choices()->processBox(), "Skyline"));
        QVERIFY(clickButton(nav->main(), "CmdNext"));
        checkNames(nav->costs());
        // After a switch the sheet shows every figure the machine computes.
        QTest::mouseClick(nav->costs()->findChild<QWidget*>("LblMach(1)"), Qt::LeftButton);
        checkNames(nav->costs());
        QTest::mouseClick(nav->costs()->findChild<QWidget*>("LblMach(0)"), Qt::LeftButton);
        checkNames(nav->costs());
        QVERIFY(clickButton(nav->costs(), "CmdViewSiteCosts"));
        checkNames(nav->siteCost());
        QVERIFY(clickButton(nav->siteCost(), "CmdBreakDown"));
        QVERIFY(pickListEntry(nav->pickDist(), "DBListDist", "500 ft"));
        checkNames(nav->pickDist());
        QVERIFY(clickButton(nav->pickDist(), "CmdNext"));
        QVERIFY(pickListEntry(nav->pickSize(), "DBListSize", "10-12 in"));
        checkNames(nav->pickSize());
        QVERIFY(clickButton(nav->pickSize(), "CmdCalculate"));
        checkNames(nav->netCost());
        QVERIFY(clickButton(nav->netCost(), "CmdCubFt"));
        QVERIFY(clickButton(nav->netCost(), "CmdGoDown"));
        checkNames(nav->netCost());
        QVERIFY(clickButton(nav->netCost(), "Command2"));
        checkNames(nav->graph());
        QPointer<QWidget> graph = nav->graph();
        QVERIFY(clickButton(nav->graph(), "CmdBack"));
        QPointer<QWidget> net = nav->netCost(), costs = nav->costs();
        QVERIFY(clickButton(nav->netCost(), "CmdReturn"));
        QTRY_VERIFY(!graph && !net && !costs);
        checkGoneWindowsForgotten();

        // Helicopter logging shows the controls of its own.
        QVERIFY(chooseEntry(nav->main()->choices()->systemBox(), "Helicopter"));
        QVERIFY(chooseEntry(nav->main()->choices()->processBox(), "Heli Test"));
        QVERIFY(clickButton(nav->main(), "CmdNext"));
        QVERIFY(clickButton(nav->costs(), "CmdViewSiteCosts"));
        checkNames(nav->siteCost());
        QVERIFY(clickButton(nav->siteCost(), "CmdBreakDown"));
        QVERIFY(pickListEntry(nav->pickDist(), "DBListDist", "1,500 ft"));
        QVERIFY(clickButton(nav->pickDist(), "CmdNext"));
        QVERIFY(pickListEntry(nav->pickSize(), "DBListSize", "20-22 in"));
        checkNames(nav->pickSize());
        QVERIFY(clickButton(nav->pickSize(), "CmdCalculate"));
        checkNames(nav->netCost());

        missing.removeDuplicates();
        report(missing, "controls without the accessible name or description they need");
    }
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
