// Both programs on a real desktop, every screen of each: close requests from the window
// system (what Alt+F4 or a taskbar's "Close" sends), where the selection screens ask as
// "&Close" does, the other screens stay, the about box closes and no typed figure is
// lost; and a dark desktop theme, under which every text still reads.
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
#include "platform/screenparts.h"
#include "platform/userguide.h"
#include "selection/frmmain.h"
#include "shell/choiceframe.h"
#include "shell/frmabout.h"
#include "shell/frmsplash.h"
#include "sitecost/frmviewsitecost.h"
#include "walk.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QWindow>
#include <cmath>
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
using namespace yb::figures::netcost;
using namespace yb::figures::sitecost;
using namespace yb::test;

namespace {

// Sends the close request through the platform window, as the window manager does;
// true when the window accepted it.
bool requestClose(QWidget* window) {
    // The platform window exists once the widget has been shown; before that the handle is null
    // and the result is false, the same as a refusal. Callers therefore check that the screen is
    // visible first.
    QWindow* handle = window->windowHandle();
    return handle && handle->close();
}

const QString CloseQuestion = QStringLiteral("Are you sure you want to close the application?");

// Relative luminance as the web accessibility guidelines define it: each 0-255 channel is made
// linear, then weighted by how bright the eye sees it. Black gives 0, white 1, and the dark grey
// 0x2B2B2B about 0.024.
double luminance(const QColor& c) {
    auto linear = [](int v) {
        const double x = v / 255.0;
        // Channel values up to 10 (10 / 255 = 0.0392) take the straight part of the curve, higher
        // ones the power part.
        return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
}

// The lighter colour goes on top, so the order of the arguments does not matter. Equal colours
// give 1, black and white (1 + 0.05) / (0 + 0.05) = 21; the 0.05 also keeps black from dividing by
// zero.
double contrast(const QColor& a, const QColor& b) {
    const double x = luminance(a), y = luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// The colour a widget's text is drawn on: its own box or face, or else the background
// of the nearest ancestor that paints one.
QColor ground(QWidget* w) {
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QListWidget*>(w))
        return w->palette().color(QPalette::Base);
    if (qobject_cast<QAbstractButton*>(w))
        return w->palette().color(QPalette::Button);
    // The search starts at the widget itself, since a label may fill its own background, and ends
    // at the window at the latest, which counts whether or not it fills.
    for (QWidget* p = w; p; p = p->parentWidget())
        if (p->autoFillBackground() || p->isWindow())
            return p->palette().color(QPalette::Window);
    return {};
}

// The cases must match those of ground(), role for role: Text goes with Base, ButtonText with
// Button and WindowText with Window. A type added to one and not the other would be measured
// against a colour it is not drawn on.
QColor ink(QWidget* w) {
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QListWidget*>(w))
        return w->palette().color(QPalette::Text);
    if (qobject_cast<QAbstractButton*>(w))
        return w->palette().color(QPalette::ButtonText);
    return w->palette().color(QPalette::WindowText);
}

// Every shown text of a screen stands out from what it is drawn on. Controls coloured
// by a style sheet set both colours themselves; the splash's and the about box's
// transparent texts lie on their pictures.
QStringList unreadable(QWidget* screen) {
    QStringList bad;
    // Finds widgets at any depth, but not the screen itself.
    const QList<QWidget*> widgets = screen->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        const bool text = qobject_cast<QLabel*>(w) || qobject_cast<QLineEdit*>(w) ||
                          qobject_cast<QAbstractButton*>(w) || qobject_cast<QGroupBox*>(w) ||
                          qobject_cast<QListWidget*>(w);
        // Hidden widgets are passed over, so a screen has to be shown before it is checked. The
        // style sheet read here is the widget's own; one set on a parent does not exempt its
        // children.
        if (!text || !w->isVisible() || w->styleSheet().contains("color"))
            continue;
        // A label without text, such as one that holds a picture, has nothing to read.
        if (auto* label = qobject_cast<QLabel*>(w); label && label->text().isEmpty())
            continue;
        if (w->testAttribute(Qt::WA_TranslucentBackground) &&
            (screen->objectName() == "FrmAbout" || screen->objectName() == "frmSplash"))
            continue;
        const double ratio = contrast(ink(w), ground(w));
        // A light theme text left on white shows what is caught: 0xEEEEEE has a luminance of about
        // 0.855, so the ratio is 1.05 / 0.905 and the entry ends in "(1.16)".
        if (ratio < 2.5)
            bad << QStringLiteral("%1 %2 (%3)")
                       .arg(screen->objectName(), w->objectName())
                       .arg(ratio, 0, 'f', 2);
    }
    return bad;
}

// Every table cell whose background the program sets has a text colour that reads on it.
QStringList unreadableCells(QWidget* screen) {
    QStringList bad;
    for (QTableWidget* table : screen->findChildren<QTableWidget*>()) {
        for (int r = 0; r < table->rowCount(); ++r) {
            for (int c = 0; c < table->columnCount(); ++c) {
                const QTableWidgetItem* item = table->item(r, c);
                // A cell may have no item at all, and an item without a background brush is drawn
                // on the table's own colours, which the program did not choose.
                if (!item || item->background().style() == Qt::NoBrush)
                    continue;
                // An item without its own text colour is drawn in the table's, which under a dark
                // theme is a light one. That is the case that fails on a pale cell.
                const QColor text = item->foreground().style() == Qt::NoBrush
                                        ? table->palette().color(QPalette::Text)
                                        : item->foreground().color();
                const double ratio = contrast(text, item->background().color());
                // Stricter than the 2.5 that unreadable() asks of the other texts.
                if (ratio < 4.5)
                    bad << QStringLiteral("%1 %2 (%3,%4) %5 on %6 (%7)")
                               .arg(screen->objectName(), table->objectName())
                               .arg(r)
                               .arg(c)
                               .arg(text.name(), item->background().color().name())
                               .arg(ratio, 0, 'f', 2);
            }
        }
    }
    return bad;
}

} // namespace

// Runs both programs against fake dialogs, a fake printer and a fake program end, and looks at
// their real windows. walkEstimator() and walkEditor() drive a program from its splash onwards and
// hand each stop to a visitor, so one test differs from another mainly in what its visitor checks.
// A failed QVERIFY leaves just the function or lambda it stands in, so a walk goes on after a
// visitor's failure. init() gives each test a new folder, database and stored password, and fresh
// dialogs and end; the printer keeps its jobs from test to test.
class TestDesktop : public QObject {
    Q_OBJECT
    std::unique_ptr<TempWorkdir> dir;
    FakeDialogs dialogs;
    FakePrinter printer;
    FakeEnd end;

    // A screen without a control box stays as it is, and nothing is asked or ended.
    void refused(QWidget* screen) {
        QVERIFY2(screen && screen->isVisible(), qPrintable(screen ? screen->objectName() : "none"));
        // The visibility check above comes first because requestClose() also returns false for a
        // screen that has no platform window.
        QVERIFY2(!requestClose(screen), qPrintable(screen->objectName()));
        QVERIFY2(screen->isVisible(), qPrintable(screen->objectName()));
        // Nothing may have been shown since init(), so a message raised earlier in a walk fails
        // here too.
        QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.lastText()));
        QVERIFY(!end.ended);
    }

    // Every screen of the estimator in the order of an estimate, the about box and the
    // net cost screen after printing included.
    void walkEstimator(const std::function<void(QWidget*)>& visit) {
        ModMain start(dialogs, printer, end, 300);
        QVERIFY(start.start());
        EstimatorNavigator* nav = start.navigator();
        // Visited before the event loop gets a chance to move on to the selection screen, which
        // the next line waits for.
        visit(nav->splash());
        QTRY_VERIFY(nav->main()->isVisible());
        visit(nav->main());
        QTest::mouseClick(nav->main()->findChild<QWidget*>("ImgTavenor"), Qt::LeftButton);
        QVERIFY(nav->about() && nav->about()->isVisible());
        visit(nav->about());

        walkToNetCost(nav, "Cable Test", "Skyline", "500 ft", "10-12 in", visit);
        // A failure inside walkToNetCost() returns from that helper alone; without this check the
        // walk would go on with screens that may never have been opened.
        if (QTest::currentTestFailed())
            return;
        QVERIFY(clickButton(nav->netCost(), "CmdPrint"));
        // The same screen a second time, now in its state after printing.
        visit(nav->netCost());
        QVERIFY(clickButton(nav->netCost(), "Command2"));
        visit(nav->graph());
        // The graph opens on top of the net cost screen and does not replace it;
        // darkThemeComparisonWindows() relies on this to find that screen.
        QVERIFY(nav->netCost()->isVisible());
    }

    // Keldmoor's splash, selection screen, about box and cost sheet on the master.
    void walkEditor(const std::function<void(QWidget*)>& visit) {
        PasswordSetting password("Keldmoor.conf");
        admin::AdminNavigator editor(password, dialogs, end, 300);
        editor.start();
        visit(editor.splash());
        QTRY_VERIFY(editor.main()->isVisible());
        visit(editor.main());
        QTest::mouseClick(editor.main()->findChild<QWidget*>("ImgTavenor"), Qt::LeftButton);
        QVERIFY(editor.about() && editor.about()->isVisible());
        visit(editor.about());
        // Has to be the password init() stored, or the editor's cost sheet is not what the walk
        // reaches.
        QVERIFY(typeInto(editor.main(), "PasWd", "Timber"));
        QVERIFY(chooseEntry(editor.main()->findChild<QComboBox*>("DBSystem"), "Cable Test"));
        QVERIFY(chooseEntry(editor.main()->findChild<QComboBox*>("DBProcess"), "Skyline"));
        QVERIFY(clickButton(editor.main(), "CmdNext"));
        visit(editor.costs());
    }

private slots:
    void init() {
        // The folder comes first, as the database and the password file are then made for this
        // test alone.
        dir = std::make_unique<TempWorkdir>();
        buildDatabase("MainNvo.mdb", {"walk.sql"});
        PasswordSetting("Keldmoor.conf").store("Timber");
        dialogs = FakeDialogs();
        end = FakeEnd();
    }
    void cleanup() {
        QTest::qWait(20); // let unloaded windows go
        dir.reset();
    }

    void closeRequestsOnEveryScreen_data() {
        QTest::addColumn<bool>("editor");
        QTest::newRow("estimator") << false;
        QTest::newRow("defaults editor") << true;
    }
    void closeRequestsOnEveryScreen() {
        QFETCH(bool, editor);
        QStringList visited;
        auto visit = [&](QWidget* screen) {
            QVERIFY(screen);
            // Noted before any early return, so the count at the end takes in the selection screen
            // and the about box as well.
            visited << screen->objectName();
            if (screen->objectName() == "FrmMain")
                return; // asks first: below
            if (auto* about = qobject_cast<FrmAbout*>(screen)) {
                // The pointer turns null when the box is destroyed, so the wait below proves that
                // the box is gone and not merely hidden.
                QPointer<FrmAbout> box = about;
                QVERIFY(requestClose(about)); // the about box has a close button
                QTRY_VERIFY(!box);
                return;
            }
            refused(screen);
        };
        if (editor)
            walkEditor(visit);
        else
            walkEstimator(visit);
        // The editor's four are splash, selection screen, about box and cost sheet. The
        // estimator's ten are the five visits made in walkEstimator() itself and five from
        // walkToNetCost(). A screen skipped by a walk would otherwise go unnoticed.
        QCOMPARE(visited.size(), editor ? 4 : 10);
    }

    void darkDesktopTheme_data() { closeRequestsOnEveryScreen_data(); }
    void darkDesktopTheme() {
        QFETCH(bool, editor);
        const QPalette desktop = QApplication::palette();
        // Set before the walk, so that the program's windows are created under the dark palette.
        QApplication::setPalette(darkDesktopPalette());
        QStringList bad;
        auto visit = [&](QWidget* screen) {
            QVERIFY(screen);
            QVERIFY(QTest::qWaitForWindowExposed(screen));
            bad << unreadable(screen);
        };
        if (editor)
            walkEditor(visit);
        else
            walkEstimator(visit);
        // The palette belongs to the whole application and would carry over into later tests. It
        // is put back before the verdict, because a failing QVERIFY2 returns at once; a failure
        // within the walk returns from the walk and still gets here.
        QApplication::setPalette(desktop);
        QVERIFY2(bad.isEmpty(), qPrintable(bad.join(", ")));
    }

    // The comparison and the cost map under a dark theme: the cells the program colours
    // and the printed pages (white) read, as the window's own texts do.
    void darkThemeComparisonWindows() {
        const QPalette desktop = QApplication::palette();
        QApplication::setPalette(darkDesktopPalette());
        QStringList bad;
        int windows = 0;
        // Earlier tests have left jobs in the printer, so only the increase is compared.
        const qsizetype jobs = printer.jobs.size();
        // Checks each window as it is handed to the printer, which is when its print colours
        // apply.
        printer.onPrint = [&](QWidget* window) { bad << unreadable(window); };
        // Both open from the net cost screen, behind the graph at the walk's end.
        auto check = [&](FrmNetCost* net, const char* command) {
            QVERIFY(clickButton(net, command));
            for (QWidget* w : QApplication::topLevelWidgets()) {
                // Top-level widgets include the screens of the walk and hidden windows; only an
                // open comparison or cost map is wanted.
                if (!w->isVisible() ||
                    (!qobject_cast<FrmCompare*>(w) && !qobject_cast<FrmCostMap*>(w)))
                    continue;
                ++windows;
                QVERIFY(QTest::qWaitForWindowExposed(w));
                bad << unreadable(w) << unreadableCells(w);
                QVERIFY(clickButton(w, "CmdPrint"));
                // Closed before the next command runs. A comparison left open would be found again
                // with the cost map, making the count 3 instead of 2.
                QVERIFY(clickButton(w, "CmdClose"));
            }
        };
        walkEstimator([&](QWidget* screen) {
            // The graph is the last stop, and by then the net cost screen has been printed once
            // and is still open behind it.
            if (!qobject_cast<FrmGraph*>(screen))
                return;
            // The navigator is local to walkEstimator(), so the net cost screen is looked up among
            // the application's windows.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* net = qobject_cast<FrmNetCost*>(w); net && net->isVisible()) {
                    check(net, "CmdCompare");
                    check(net, "CmdCostMap");
                }
        });
        // The callback holds a reference to the local list, while the printer outlives this test.
        printer.onPrint = nullptr;
        QApplication::setPalette(desktop);
        QCOMPARE(windows, 2);
        // The net cost screen's, the comparison's and the map's.
        QCOMPARE(printer.jobs.size() - jobs, 3);
        QVERIFY2(bad.isEmpty(), qPrintable(bad.join(", ")));
    }

    // A background the program sets brings a text colour that reads on it; a colour
    // chosen for that ground stays.
    void backgroundsBringTheirText_data() {
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("ground");
        QTest::addColumn<QColor>("expected");
        // The two luminances are about 0.855 and 0.885, a contrast of only 1.03, so black has to
        // take over.
        QTest::newRow("dark theme's text on pale yellow")
            << QColor(0xEE, 0xEE, 0xEE) << QColor(0xff, 0xf3, 0xb0) << QColor(Qt::black);
        QTest::newRow("dark theme's text on white")
            << QColor(0xEE, 0xEE, 0xEE) << QColor(Qt::white) << QColor(Qt::black);
        // The opposite direction: black on this grey has a contrast of about 1.5, white about 14.
        QTest::newRow("black on dark grey")
            << QColor(Qt::black) << QColor(0x2B, 0x2B, 0x2B) << QColor(Qt::white);
        // At a contrast of about 6 the dark red reads well and must not be replaced by black.
        QTest::newRow("red problem line on light grey")
            << QColor(0x80, 0, 0) << QColor(0xC0, 0xC0, 0xC0) << QColor(0x80, 0, 0);
        QTest::newRow("black on white")
            << QColor(Qt::black) << QColor(Qt::white) << QColor(Qt::black);
    }
    void backgroundsBringTheirText() {
        QFETCH(QColor, text);
        QFETCH(QColor, ground);
        QFETCH(QColor, expected);
        QLabel label(QStringLiteral("Figure"));
        QPalette p = label.palette();
        p.setColor(QPalette::WindowText, text);
        label.setPalette(p);
        // Called after the text colour is set, since the colour already there decides whether it
        // is kept.
        setBackground(&label, ground);
        QCOMPARE(label.palette().color(QPalette::Window), ground);
        QCOMPARE(label.palette().color(QPalette::WindowText), expected);
        // Without this a child label would not paint its Window colour, and the new text colour
        // would stand on the parent's background.
        QVERIFY(label.autoFillBackground());
    }

    // Every input and figure of the three figure screens explains itself on hover.
    void everyFigureHasATip() {
        QStringList bare;
        walkEstimator([&](QWidget* screen) {
            QVERIFY(screen);
            const QString name = screen->objectName();
            if (name != "FrmCosts" && name != "FrmViewSiteCost" && name != "FrmNetCost")
                return;
            for (QWidget* w : screen->findChildren<QWidget*>()) {
                // Line edits are the inputs and some of the figures; the computed labels are known
                // by name, by prefix where several names share a beginning.
                const bool figure =
                    qobject_cast<QLineEdit*>(w) || w->objectName().startsWith("LblMachCost2") ||
                    w->objectName().startsWith("ItemCost") ||
                    w->objectName().startsWith("LblCostsLoad") ||
                    w->objectName().startsWith("LblNumLoad") || w->objectName() == "LblDirCost" ||
                    w->objectName() == "LblTotSiteCost" || w->objectName() == "LblActCost";
                if (!figure || !w->isVisible() || w->objectName().isEmpty())
                    continue;
                QTextDocument tip;
                tip.setHtml(w->toolTip());
                const QString first = tip.toPlainText().section(QLatin1Char('\n'), 0, 0);
                // The first line has to be a name with its unit, such as "Avg Annual Investment
                // ($)". An empty tip fails, and so does one that opens with a reason why the
                // figure cannot be computed.
                if (!first.contains(" (") || !first.endsWith(")"))
                    bare << name + " " + w->objectName();
            }
        });
        QVERIFY2(bare.isEmpty(), qPrintable(bare.join(", ")));
    }

    // F1 on any screen opens the user guide inside the program, with its pictures.
    void f1OpensTheGuide() {
        ModMain start(dialogs, printer, end, 10);
        QVERIFY(start.start());
        EstimatorNavigator* nav = start.navigator();
        QTRY_VERIFY(nav->main()->isVisible());
        QVERIFY(!nav->guide()->guideFile().isEmpty());
        nav->main()->activateWindow();
        // Until the window is active the application may have no focus widget, and the key press
        // below needs one.
        QVERIFY(QTest::qWaitForWindowActive(nav->main()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QTextBrowser* guide = nav->guide()->window();
        QVERIFY(guide && guide->isVisible());
        QVERIFY(guide->toPlainText().contains("A typical estimate, step by step"));
        QVERIFY(!guide->toPlainText().contains("![")); // rendered, not the Markdown text
        // The picture is asked for by the name the guide uses; a null result means that it was not
        // found.
        QVERIFY(!guide->loadResource(QTextDocument::ImageResource, QUrl("costsheet.png")).isNull());

        QVERIFY(chooseEntry(nav->main()->choices()->systemBox(), "Cable Test"));
        QVERIFY(chooseEntry(nav->main()->choices()->processBox(), "Skyline"));
        QVERIFY(clickButton(nav->main(), "CmdNext"));
        auto* price = nav->costs()->findChild<QLineEdit*>("Costs(0)");
        nav->costs()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(nav->costs()));
        price->setFocus();
        // Hidden first, so that its being visible afterwards is the work of the second F1, pressed
        // while an input has the focus.
        guide->hide();
        QTest::keyClick(price, Qt::Key_F1);
        QCOMPARE(nav->guide()->window(), guide); // the same window again
        QVERIFY(guide->isVisible());
        QVERIFY(dialogs.shown.isEmpty());

        // A guide whose one search folder does not exist must say so in a single message and open
        // no window.
        UserGuide missing(dialogs, {dir->file("nowhere")});
        missing.show(nav->costs());
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY(dialogs.lastText().startsWith("The user guide is not installed."));
        QVERIFY(!missing.window());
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
        // Both programs are constructed, but just the one chosen by the row is started.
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
        // The answer has to be ready beforehand, because the question is asked and answered within
        // the close request.
        dialogs.answers = {yes};
        // The window refuses the request whatever the answer. A "yes" shows in end.ended instead.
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
        // The focus stays in this field through the close request, so its figure has not been
        // committed by leaving the field.
        tires->setFocus(Qt::MouseFocusReason);
        tires->selectAll();
        QTest::keyClicks(tires, "4321");
        refused(sheet);
        QCOMPARE(tires->text(), QStringLiteral("4321"));
        // Going back must save both figures, the one already left and the one still being edited;
        // the two queries read them from the database.
        QVERIFY(clickButton(sheet, "CmdBack"));
        QCOMPARE(queryValue("MainNvo.mdb", "SELECT PurchPrice FROM MachineCost WHERE RowKey = 1"),
                 QStringLiteral("275000.0"));
        QCOMPARE(queryValue("MainNvo.mdb", "SELECT TireCost FROM MachineCost WHERE RowKey = 1"),
                 QStringLiteral("4321.0"));
    }
};

// Supplies main() with a QApplication, which widgets need. The include after it brings in the
// meta-object code for a Q_OBJECT class declared in a source file.
QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
