// The site cost screen driven through its widgets on fixture databases: rows and
// defaults from the records, helicopter mode, edits and their recalculation, the
// message of a row machine cost, refused entries, and what cannot be counted.
#include "data/dbfiles.h"
#include "drive.h"
#include "fakes.h"
#include "fixture.h"
#include "sitecost/frmviewsitecost.h"
#include "views/costsheetview.h"

#include <QAccessible>
#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QTest>
#include <memory>

using namespace yb;
using namespace yb::data;
using namespace yb::sitecost;
using namespace yb::views;
using namespace yb::figures::sitecost;
using namespace yb::test;

namespace {

// Both names go to FakeChoice as the chosen system and process. twoMachines spells them out again
// in the window title it expects, so a change here has to be made there too.
const QString WheelSkidder = QStringLiteral("Wheel Skidder");
const QString ManualFelling = QStringLiteral("Manual Felling, Manual Delimbing");

// The three figures the screen reads from the cost sheet.
class FakeCostSheet final : public CostSheetView {
public:
    // An index with no entry in texts gives an empty string, not a failure.
    QString costText(int index) const override { return texts.value(index); }
    bool fourthMachinePastEnd() const override { return false; }
    // Entry 17 holds the operational days per year. Entries 18 and 22 multiply to the default
    // daily cost in DirCost(1) and DirCost(2): 8 x $18.00 = $144.00. A test that needs other
    // figures overwrites an entry before open(), because loading and the first activation compute
    // from them.
    QHash<int, QString> texts{{17, "220"}, {18, "8"}, {22, "$18.00"}};
};

// One site cost screen on its own working database.
struct Screen {
    // The members are destroyed in reverse order, so form, declared last, goes first, while the
    // folder, choice, sheet and dialogs it was built on still exist. Keep it last.
    TempWorkdir dir;
    FakeChoice choice;
    FakeCostSheet sheet;
    FakeDialogs dialogs;
    std::unique_ptr<FrmViewSiteCost> form;

    Screen(const QString& system, const QString& process) : choice(system, process) {
        // The database must be in the folder before open(), since Form_Load runs against it. Each
        // Screen builds its own copy, so edits in one test cannot reach another.
        buildDatabase(dir.file(WorkingFileName), {QStringLiteral("sitecost_sites.sql")});
    }
    // Loaded, shown and activated, as the navigator opens it.
    void open() {
        form = std::make_unique<FrmViewSiteCost>(choice, sheet, dialogs,
                                                 QString::fromLatin1(WorkingFileName));
        // The order matters: the records are loaded first, then the window is made active so that
        // typed keys and focus changes reach its boxes, and only then does Form_Activate compute
        // the figures.
        form->Form_Load();
        form->show();
        QApplication::setActiveWindow(form.get());
        // A failed check here or in type() returns from the helper only. The test function itself
        // carries on, though the failure is recorded.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        form->Form_Activate();
    }
    QWidget* widget(const QString& name) const { return child<QWidget>(form.get(), name); }
    // Gives null when the named control is not a line edit, so callers may only pass the names of
    // text boxes.
    QLineEdit* edit(const QString& name) const { return qobject_cast<QLineEdit*>(widget(name)); }
    QString text(const QString& name) const {
        // The name must belong to a line edit or a label: whatever is not the first is taken to be
        // the second, and the cast result is used without a check.
        QWidget* w = widget(name);
        if (auto* e = qobject_cast<QLineEdit*>(w))
            return e->text();
        return qobject_cast<QLabel*>(w)->text();
    }
    // isVisibleTo asks whether the control would show if the form did, so the answer reflects the
    // control's own hiding and not whether the window is on screen at that moment.
    bool shown(const QString& name) const { return widget(name)->isVisibleTo(form.get()); }
    // Types into a box as the user does, replacing what it holds.
    void type(const QString& name, const QString& typed) const {
        QVERIFY(typeInto(edit(name), typed));
    }
    // Types and leaves the box with the Tab key.
    void enter(const QString& name, const QString& typed) const {
        type(name, typed);
        // The Tab moves the focus out of the box, and leaving the box is what makes the screen
        // take the entry, recalculate and reformat it. Use type() alone when the change must still
        // be pending.
        QTest::keyClick(edit(name), Qt::Key_Tab);
    }
};

QString row(const char* name, int index) {
    // Builds the object name of an indexed control, for example row("TxNumUnit", 2) gives
    // "TxNumUnit(2)".
    return QStringLiteral("%1(%2)").arg(name).arg(index);
}

} // namespace

// Every test creates its own Screen, so the tests do not depend on their order. The expected
// amounts follow from the records in sitecost_sites.sql and the figures in FakeCostSheet; changing
// either shifts the totals in several tests at once.
class TestFrmViewSiteCost : public QObject {
    Q_OBJECT
private slots:
    // Two machines: rows 0 and 1 with their defaults, rows 2 and 3 hidden, every
    // figure computed by the first activation alone.
    void twoMachines() {
        Screen s(WheelSkidder, ManualFelling);
        s.open();
        QCOMPARE(s.form->windowTitle(),
                 "Site Costs: Wheel Skidder | Manual Felling, Manual Delimbing");
        QCOMPARE(s.text("LblMachLbl(0)"), "Tire Skidder");
        QCOMPARE(s.text("LblMachLbl(1)"), "Log Loader (A)");
        QCOMPARE(s.text("TxNumUnit(0)"), "2");
        QCOMPARE(s.text("TxNumUnit(1)"), "1");
        // The label holds the cost of all units in the row, not of one: 2 skidders at $22,000.00
        // make $44,000.00.
        QCOMPARE(s.text("LblMachCost2(0)"), "$44,000.00");
        QCOMPARE(s.text("LblMachCost2(1)"), "$15,000.00");
        for (int r : {2, 3})
            for (const char* name : {"TxNumUnit", "LblMachLbl", "LblMachCost2", "PerMonth"})
                QVERIFY2(!s.shown(row(name, r)), qPrintable(row(name, r)));
        QVERIFY(!s.shown("LblMachCost(0)"));
        QCOMPARE(s.text("PerMonth(0)"), "/month");
        QCOMPARE(s.text("NumOf(0)"), "2.0");
        QCOMPARE(s.text("DirCost(0)"), "$300.00");
        QCOMPARE(s.text("DirCost(1)"), "$144.00");
        QCOMPARE(s.text("DirCost(2)"), "$144.00");
        // Chain saws and chasers are counted with a factor of 15 outside helicopter mode: 2 x 300
        // x 15 = 9,000 here and 144 x 15 = 2,160 on the next row. The third row has no such
        // factor: 2 x 144 = 288.
        QCOMPARE(s.text("ItemCost(0)"), "$9,000.00");
        QCOMPARE(s.text("ItemCost(1)"), "$2,160.00");
        QCOMPARE(s.text("ItemCost(2)"), "$288.00");
        // Both machine rows and the three items: 44,000 + 15,000 + 9,000 + 2,160 + 288 = 70,448.
        // The indirect 5,000 is added only in LblTotSiteCost.
        QCOMPARE(s.text("LblDirCost"), "$70,448.00");
        QCOMPARE(s.text("TxIndCost"), "$5,000.00");
        QCOMPARE(s.text("LblTotSiteCost"), "$75,448.00");
        QCOMPARE(s.form->totalSiteCostText(), "$75,448.00");
        // These controls belong to helicopter mode or, in the case of LblProblem, to a screen that
        // could not count something; neither applies here.
        for (const char* name : {"ItemLbl(3)", "NumOf(3)", "DirCost(3)", "ItemCost(3)", "Heli",
                                 "LblHr", "LblHeliMo", "PerMo", "LblProblem"})
            QVERIFY2(!s.shown(name), name);
        QCOMPARE(s.widget("TxIndCost")->accessibleName(), "Total Indirect Costs");
        QCOMPARE(s.widget("LblTotSiteCost")->accessibleDescription(), "Total Site Costs");
        QCOMPARE(s.widget("TxNumUnit(0)")->accessibleName(), "# of Units: Tire Skidder");
        QVERIFY(s.dialogs.shown.isEmpty());
    }

    // Only the first four machines of the selection are shown and counted.
    void moreThanFourMachines() {
        Screen s("Cut To Length", "Harvester Head Delimbing");
        s.open();
        // The order is that of the rows on the screen, so the test also fixes which machine lands
        // in which row.
        const QStringList names = {"Harvester", "Forwarder", "Track Skidder", "Log Loader (A)"};
        for (int r = 0; r < 4; ++r) {
            QCOMPARE(s.text(row("LblMachLbl", r)), names[r]);
            QVERIFY(s.shown(row("LblMachCost2", r)));
        }
        // 30,000 + 2 x 20,000 + 2 x 10,000 + 1,000, one chain saw, 10,000 indirect.
        QCOMPARE(s.text("LblDirCost"), "$95,500.00");
        QCOMPARE(s.text("LblTotSiteCost"), "$105,500.00");
    }

    // The default depends on the machine and, for some, on the system too: a Harvester starts at 1
    // under Cut To Length but 2 under Shovel, and a Log Loader (A) at 1 except under Helicopter,
    // where it is 2.
    void defaultUnits_data() {
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("process");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("machine");
        QTest::addColumn<QString>("units");
        const QString ctl = "Cut To Length", head = "Harvester Head Delimbing";
        const QString shovel = "Shovel", mech = "Mechanized Felling, Shovel Yarding";
        const QString heli = "Helicopter";
        QTest::newRow("Harvester, Cut To Length") << ctl << head << 0 << "Harvester"
                                                  << "1";
        QTest::newRow("Forwarder") << ctl << head << 1 << "Forwarder"
                                   << "2";
        QTest::newRow("Track Skidder") << ctl << head << 2 << "Track Skidder"
                                       << "2";
        QTest::newRow("Log Loader (A), Cut To Length") << ctl << head << 3 << "Log Loader (A)"
                                                       << "1";
        QTest::newRow("Harvester, Shovel") << shovel << mech << 0 << "Harvester"
                                           << "2";
        QTest::newRow("Log Loader (A), Shovel") << shovel << mech << 1 << "Log Loader (A)"
                                                << "1";
        QTest::newRow("other machine") << shovel << mech << 2 << "Feller Buncher"
                                       << "1";
        QTest::newRow("Log Loader (A), Helicopter")
            << heli << ManualFelling << 0 << "Log Loader (A)"
            << "2";
        QTest::newRow("Tire Skidder") << heli << ManualFelling << 1 << "Tire Skidder"
                                      << "2";
        // Row 3 is hidden for this selection, yet its box still holds "1"; the test reads the text
        // without asking whether the row is shown.
        QTest::newRow("row without a machine") << WheelSkidder << ManualFelling << 3 << ""
                                               << "1";
        // An apostrophe ends a text literal in SQL, so this row proves that such a process name
        // still finds its records.
        QTest::newRow("process with an apostrophe") << "Cable Yarder - Skyline"
                                                    << "O'Brien Corridors" << 0 << "Yarder"
                                                    << "1";
    }
    void defaultUnits() {
        QFETCH(QString, system);
        QFETCH(QString, process);
        QFETCH(int, row);
        QFETCH(QString, machine);
        QFETCH(QString, units);
        Screen s(system, process);
        s.open();
        // The fetched variable row hides the helper function of the same name, hence the leading
        // colons.
        QCOMPARE(s.text(::row("LblMachLbl", row)), machine);
        QCOMPARE(s.text(::row("TxNumUnit", row)), units);
    }

    // Helicopter mode: figures per day, the helicopter row and the monthly total shown.
    void helicopterMode() {
        Screen s("Helicopter", ManualFelling);
        // 8.5 instead of 8 makes the daily cost visibly depend on the sheet: 8.5 x 18 = 153,
        // checked below in DirCost(1).
        s.sheet.texts[18] = "8.5";
        s.open();
        for (int k = 0; k < 2; ++k)
            QCOMPARE(s.text(row("PerMonth", k)), "/day");
        for (int i = 0; i < 4; ++i)
            QCOMPARE(s.text(row("InPerMo", i)), "/day");
        for (const char* name : {"Heli", "LblHr", "ItemLbl(3)", "NumOf(3)", "DirCost(3)",
                                 "ItemCost(3)", "LblHeliMo", "PerMo"})
            QVERIFY2(s.shown(name), name);
        QCOMPARE(s.text("Heli"), "BV 107/Sikorsky 61");
        QCOMPARE(s.text("PerMo"), "/Mo.");
        QCOMPARE(s.text("NumOf(3)"), "8.0");
        QCOMPARE(s.text("DirCost(3)"), "$2,300.00");
        // The helicopter row, like the chain saws, is a plain product per day: 8 x 2,300 = 18,400.
        QCOMPARE(s.text("ItemCost(3)"), "$18,400.00");
        QCOMPARE(s.text("DirCost(1)"), "$153.00");
        QCOMPARE(s.text("ItemCost(0)"), "$1,800.00"); // 6 x 300, no factor 15 per day
        // (2 x 22,000 + 2 x 11,000) x 12 / 220, 21,577 of items, 3,500 indirect.
        QCOMPARE(s.text("LblMachCost2(0)"), "$2,400.00");
        // Machines 66,000 x 12 / 220 = 3,600 per day, so 3,600 + 21,577 + 3,500 = 28,677.
        QCOMPARE(s.text("LblTotSiteCost"), "$28,677.00");
        // The daily total times 18.333: 28,677 x 18.333 = 525,735.44. The unrounded quotient 220 /
        // 12 would give 525,745.00, so the rounded factor is part of the expected result.
        QCOMPARE(s.text("LblHeliMo"), "$525,735.44");
        // The window is as narrow as its rows allow, and no control is cut off.
        QVERIFY(s.form->width() >= 625);
        for (QWidget* w : s.form->findChildren<QWidget*>()) {
            // A control's geometry is relative to its parent, so only direct children of the form
            // can be compared with the form's own rectangle.
            if (!w->isVisibleTo(s.form.get()) || w->parentWidget() != s.form.get())
                continue;
            QVERIFY2(s.form->rect().contains(w->geometry()), qPrintable(w->objectName()));
            // A control narrower than its minimum size hint could cut off its text even while
            // lying wholly inside the window.
            QVERIFY2(w->width() >= w->minimumSizeHint().width(), qPrintable(w->objectName()));
        }
    }

    // -1 chain saws leave the total at once; the row goes at the next activation.
    void minusOneDropsTheRow() {
        Screen s(WheelSkidder, ManualFelling);
        s.open();
        s.enter("NumOf(0)", "-1");
        QCOMPARE(s.text("NumOf(0)"), "-1.0");
        // The item counts as zero and not as -1 x 300 x 15, so the total falls by exactly the
        // former 9,000: 75,448 - 9,000 = 66,448.
        QCOMPARE(s.text("ItemCost(0)"), "$0.00");
        QCOMPARE(s.text("LblTotSiteCost"), "$66,448.00");
        QVERIFY(s.shown("NumOf(0)"));
        s.form->Form_Activate();
        for (const char* name :
             {"NumOf(0)", "DirCost(0)", "ItemLbl(0)", "ItemCost(0)", "InPerMo(0)"})
            QVERIFY2(!s.shown(name), name);
        QCOMPARE(s.text("LblTotSiteCost"), "$66,448.00");
        QVERIFY(s.dialogs.shown.isEmpty());
    }

    // Coming back keeps the user's entries and recomputes the same totals.
    void secondActivationKeepsEntries() {
        Screen s(WheelSkidder, ManualFelling);
        s.open();
        s.enter("TxNumUnit(1)", "3");
        QCOMPARE(s.text("LblMachCost2(1)"), "$45,000.00");
        s.enter("DirCost(0)", "310");
        QCOMPARE(s.text("DirCost(0)"), "$310.00");
        // Two more loaders add 30,000, and 10 more per day on two saws adds 2 x 10 x 15 = 300:
        // 75,448 + 30,300 = 105,748.
        QCOMPARE(s.text("LblTotSiteCost"), "$105,748.00");
        s.form->hide();
        s.form->show();
        // Activation is called by hand, as in open(). It must not fill in the defaults again, or
        // the 3 units and the $310.00 would be lost.
        s.form->Form_Activate();
        QCOMPARE(s.text("TxNumUnit(1)"), "3");
        QCOMPARE(s.text("DirCost(0)"), "$310.00");
        QCOMPARE(s.text("LblMachCost2(1)"), "$45,000.00");
        QCOMPARE(s.text("LblTotSiteCost"), "$105,748.00");
    }

    // The entries read through the door and restored on a fresh screen give the same
    // figures after its activation; the user's typing is told, a restore is not.
    void doorRestoresTheEntries() {
        Screen typed(WheelSkidder, ManualFelling);
        typed.open();
        // The spy is attached after open(), so signals from loading and the first activation
        // cannot be counted as typing.
        QSignalSpy edited(typed.form.get(), &FrmViewSiteCost::entriesEdited);
        typed.enter("TxNumUnit(1)", "3");
        typed.enter("DirCost(0)", "310");
        typed.enter("TxIndCost", "5500");
        // Only the presence of a signal is required; how many the typing raises is left open.
        QVERIFY(edited.count() > 0);
        const SiteCostEntries entries = typed.form->entries();
        QCOMPARE(entries.numUnit[1], "3");
        // The entries carry the text as the box displays it, so the typed 310 comes back
        // formatted.
        QCOMPARE(entries.dirCost[0], "$310.00");

        Screen restored(WheelSkidder, ManualFelling);
        restored.open();
        QSignalSpy restoredEdits(restored.form.get(), &FrmViewSiteCost::entriesEdited);
        // The fresh screen already holds its defaults, which restore() replaces. The figures are
        // compared only after the activation that follows, and the spy covers both calls.
        restored.form->restore(entries);
        restored.form->Form_Activate();
        QCOMPARE(restoredEdits.count(), 0);
        QCOMPARE(restored.form->entries(), entries);
        for (const char* name :
             {"LblMachCost2(1)", "ItemCost(0)", "LblDirCost", "TxIndCost", "LblTotSiteCost"})
            QCOMPARE(restored.text(name), typed.text(name));
        // 105,748 as in the test above, plus 500 for the indirect cost raised from 5,000 to 5,500.
        QCOMPARE(restored.text("LblTotSiteCost"), "$106,248.00");
    }

    // The machine cost is a label that answers a click with a message and changes nothing, so its
    // amount and the total are checked again afterwards.
    void clickOnRowMachineCost() {
        Screen s(WheelSkidder, ManualFelling);
        s.open();
        QTest::mouseClick(s.widget("LblMachCost2(1)"), Qt::LeftButton);
        QCOMPARE(s.dialogs.shown.size(), 1);
        const ShownMessage m = s.dialogs.shown.first();
        QCOMPARE(m.text,
                 "These fields are not updatable.  Make adjustments on 'Logging System Form'");
        QCOMPARE(m.title, "Yarrowby");
        QCOMPARE(m.icon, platform::MessageIcon::Critical);
        QVERIFY(!m.question);
        QCOMPARE(s.text("LblMachCost2(1)"), "$15,000.00");
        QCOMPARE(s.text("LblTotSiteCost"), "$75,448.00");
    }

    // A change still in its box is recalculated before "&Next >>" acts, however the
    // button is pressed: Alt+N, the mouse, or its accessibility action (a screen reader).
    void nextCarriesTheRecomputedTotal_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("total");
        // The totals all start from 75,448: indirect +1,000; a third saw +300 x 15 = 4,500; one
        // skidder fewer -22,000; a chaser +6 x 15 = 90. That last change leaves the third item
        // alone, although it starts at the same $144.00.
        for (const char* how : {"Alt+N", "mouse", "accessibility"}) {
            const QString h = QString::fromLatin1(how);
            QTest::addRow("indirect cost, %s", how) << h << "TxIndCost"
                                                    << "6000"
                                                    << "$76,448.00";
            QTest::addRow("chain saws, %s", how) << h << "NumOf(0)"
                                                 << "3"
                                                 << "$79,948.00";
            QTest::addRow("units, %s", how) << h << "TxNumUnit(0)"
                                            << "1"
                                            << "$53,448.00";
            QTest::addRow("chaser cost, %s", how) << h << "DirCost(1)"
                                                  << "150"
                                                  << "$75,538.00";
        }
    }
    void nextCarriesTheRecomputedTotal() {
        QFETCH(QString, how);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, total);
        Screen s(WheelSkidder, ManualFelling);
        s.open();
        QStringList carried;
        // The total is read inside the handler, at the moment the signal arrives. Reading it after
        // the click would also pass if the recalculation came too late.
        connect(s.form.get(), &FrmViewSiteCost::nextRequested, this,
                [&] { carried << s.form->totalSiteCostText(); });
        // type() and not enter(): the focus stays in the box, so the change is still pending when
        // the button is pressed.
        s.type(box, typed);
        QWidget* next = s.widget("CmdBreakDown");
        if (how == "Alt+N") {
            QTest::keyClick(s.form.get(), Qt::Key_N, Qt::AltModifier);
        } else if (how == "mouse") {
            QTest::mouseClick(next, Qt::LeftButton);
        } else {
            QAccessibleInterface* button = QAccessible::queryAccessibleInterface(next);
            QVERIFY(button && button->actionInterface());
            button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }
        // A mnemonic or an action presses the button and clicks it when the press
        // animation ends.
        QTRY_COMPARE(carried, QStringList{total});
        QVERIFY(next->hasFocus());
        QVERIFY(s.dialogs.shown.isEmpty());
        // Leaving the screen afterwards recalculates nothing more.
        s.form->hide();
        QCOMPARE(s.text("LblTotSiteCost"), total);
    }

    // An emptied or mistyped number or cost per day is refused and its value restored.
    void mistypedEntryRefused_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("restored");
        QTest::newRow("word as chain saws") << "NumOf(0)"
                                            << "abc"
                                            << "The number of Chain Saws must be a number; \"abc\" "
                                               "is not one. The box shows 2.0 again."
                                            << "2.0";
        // An emptied box gets its own wording, since there is no typed text to quote.
        QTest::newRow("emptied chaser cost") << "DirCost(1)"
                                             << ""
                                             << "The cost per day of a Chaser must be a number; "
                                                "the box was left empty. The box shows "
                                                "$144.00 again."
                                             << "$144.00";
        // The typed text is a 3 followed by two capital letters O, which look like zeros but make
        // the entry no number.
        QTest::newRow("letters for digits") << "DirCost(0)"
                                            << "3OO"
                                            << "The cost per day of a Chain Saw must be a number; "
                                               "\"3OO\" is not one. The box shows "
                                               "$300.00 again."
                                            << "$300.00";
    }
    void mistypedEntryRefused() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, restored);
        Screen s(WheelSkidder, ManualFelling);
        s.open();
        s.enter(box, typed);
        QCOMPARE(s.dialogs.shown.size(), 1);
        QCOMPARE(s.dialogs.shown.first().text, message);
        QCOMPARE(s.dialogs.shown.first().title, QString());
        QCOMPARE(s.dialogs.shown.first().icon, platform::MessageIcon::Critical);
        QCOMPARE(s.text(box), restored);
        QCOMPARE(s.text("LblTotSiteCost"), "$75,448.00");
        // Leaving the restored box again says nothing more.
        s.edit(box)->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(s.edit(box), Qt::Key_Tab);
        QCOMPARE(s.dialogs.shown.size(), 1);
    }

    // Without a site cost record the screen says so and counts the machines only.
    void missingSiteRecord() {
        Screen s("Track Skidder", "No Site Record");
        s.open();
        QVERIFY(s.shown("LblProblem"));
        QCOMPARE(s.text("LblProblem"),
                 "No site cost record is stored for this logging system and "
                 "process; the crew items and the indirect cost are not counted.");
        for (int i = 0; i < 3; ++i) {
            // The boxes are empty and not zero, and hidden as well, so a missing record cannot be
            // taken for a count of none.
            QCOMPARE(s.text(row("NumOf", i)), QString());
            QVERIFY(!s.shown(row("NumOf", i)));
        }
        QCOMPARE(s.text("TxIndCost"), QString());
        QCOMPARE(s.text("LblTotSiteCost"), "$32,000.00");
        // Elsewhere an emptied cost box is refused with a message. This one was empty from the
        // start, so tabbing through it must neither complain nor change the total.
        s.edit("TxIndCost")->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(s.edit("TxIndCost"), Qt::Key_Tab);
        QCOMPARE(s.text("LblTotSiteCost"), "$32,000.00");
        QVERIFY(s.dialogs.shown.isEmpty());
    }

    // No operational days on the cost sheet: the machine costs per day stay empty.
    void noOperationalDaysInHelicopterMode() {
        Screen s("Helicopter", ManualFelling);
        // The daily machine cost is the monthly cost x 12 / days, which has no value for 0 days.
        // The rows stay visible with their cost empty.
        s.sheet.texts[17] = "0";
        s.sheet.texts[18] = "8.5";
        s.open();
        for (int r = 0; r < 2; ++r) {
            QVERIFY(s.shown(row("LblMachLbl", r)));
            QCOMPARE(s.text(row("LblMachCost2", r)), QString());
        }
        QVERIFY(s.shown("LblProblem"));
        QVERIFY(s.text("LblProblem").contains("the cost sheet shows 0 operational days per year"));
        // Only the items and the indirect cost remain: 21,577 + 3,500 = 25,077. The monthly figure
        // still appears, as its factor 18.333 does not come from the sheet: 25,077 x 18.333 =
        // 459,736.64.
        QCOMPARE(s.text("LblTotSiteCost"), "$25,077.00");
        QCOMPARE(s.text("LblHeliMo"), "$459,736.64");
    }

    // One unreadable cost leaves only its own row out. The second machine's 18,000 is still
    // counted, with 5,500 from the rest of the screen, and the message names the machine and
    // quotes the stored text.
    void unreadableMonthlyCost() {
        Screen s("Shovel", "Unreadable Cost");
        s.open();
        QVERIFY(s.shown("LblMachLbl(0)"));
        QCOMPARE(s.text("LblMachCost2(0)"), QString());
        QCOMPARE(s.text("LblMachCost2(1)"), "$18,000.00");
        QCOMPARE(s.text("LblProblem"), "Shovel Loader is left out of the total: its monthly cost "
                                       "\"not entered\" is not a number.");
        QCOMPARE(s.text("LblTotSiteCost"), "$23,500.00");
    }

    void backClosesConnections() {
        Screen s(WheelSkidder, ManualFelling);
        s.open();
        // Without an open connection at this point, the check in the handler would pass without
        // proving anything.
        QVERIFY(anyConnectionOpen());
        int back = 0;
        connect(s.form.get(), &FrmViewSiteCost::backRequested, this, [&] {
            ++back;
            // The check runs while the signal is being delivered, so the connections must be
            // closed before backRequested is emitted, not merely some time after. The counter then
            // confirms that the handler ran, and only once.
            QVERIFY(!anyConnectionOpen());
        });
        QTest::mouseClick(s.widget("CmdBack"), Qt::LeftButton);
        QCOMPARE(back, 1);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestFrmViewSiteCost)
#include "tst_frmviewsitecost.moc"
