// The cost sheet driven through its widgets on a fixture database: load, activation,
// leaving a field, switching machines, saving at its three moments, the type rules,
// and the refusals that keep non-numbers and failed saves out of the database.
#include "costsheet/frmcosts.h"
#include "drive.h"
#include "fakes.h"
#include "figures/fieldtable.h"
#include "fixture.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>

using namespace yb;
using namespace yb::costsheet;
using namespace yb::figures;
using namespace yb::test;

class TestFrmCosts : public QObject {
    Q_OBJECT
    std::unique_ptr<TempWorkdir> dir;
    std::unique_ptr<FakeDialogs> dialogs;
    std::unique_ptr<FakeChoice> choice;
    // Built on references to choice and dialogs, so it is declared after them and destroyed before
    // them.
    std::unique_ptr<FrmCosts> sheet;

    // The index is the one CostFields uses, so field(i), caption(i) and CostFields[i] belong to
    // the same figure.
    QLineEdit* field(int i) {
        return sheet->findChild<QLineEdit*>(QStringLiteral("Costs(%1)").arg(i));
    }
    QLabel* caption(int i) {
        return sheet->findChild<QLabel*>(QStringLiteral("LblCosts(%1)").arg(i));
    }
    QLabel* machine(int i) {
        return sheet->findChild<QLabel*>(QStringLiteral("LblMach(%1)").arg(i));
    }
    QPushButton* button(const char* name) { return sheet->findChild<QPushButton*>(name); }
    // Reads the file by a query of its own, apart from the sheet, so it shows what was really
    // saved. Number 1 is the "Skid" system. Where names repeat, the lowest RowKey is taken. The
    // result is SQLite's text for the value, so a price of 250000 comes back as "250000.0".
    QString stored(const QString& column, const QString& machine, int sysMeth = 1) {
        return queryValue("TavNvo.mdb",
                          QStringLiteral("SELECT %1 FROM MachineCost WHERE MachName = '%2' "
                                         "AND SysMethId = %3 ORDER BY RowKey LIMIT 1")
                              .arg(column, machine)
                              .arg(sysMeth));
    }
    // Red marks the selected machine's label.
    bool isRed(QLabel* l) { return l->palette().color(QPalette::WindowText) == QColor(255, 0, 0); }

    // Loads the sheet without showing it, as the selection screen's shortcut does.
    bool load(const QString& system, bool estimator = true, const QString& file = "TavNvo.mdb") {
        // The sheet takes its system and process from choice, so both are set before it is built.
        choice->system = system;
        choice->process = "P";
        sheet = std::make_unique<FrmCosts>(*choice, *dialogs, CostSheetVariant{file, estimator});
        // False means the sheet could not be opened; sheetDoesNotOpen relies on it.
        return sheet->Form_Load();
    }
    // Loads and shows the sheet as the navigator does.
    bool open(const QString& system, bool estimator = true, const QString& file = "TavNvo.mdb") {
        if (!load(system, estimator, file))
            return false;
        sheet->show();
        // The tests call the activation themselves, after the load and the show. It recalculates
        // with the machine's own type, which the load alone does not do.
        sheet->Form_Activate();
        // Leaving a field moves the focus, which happens only in the active window.
        sheet->activateWindow();
        return QTest::qWaitForWindowActive(sheet.get());
    }
    // The full name is needed because this member hides the helper of the same name.
    void typeInto(int i, const QString& text) { yb::test::typeInto(field(i), text); }
    // Moves the focus without clicking, so the field is left and recalculated but the Back
    // command, which would save, does not run.
    void leaveField() { button("CmdBack")->setFocus(Qt::TabFocusReason); }
    void clickMachine(int i) { QTest::mouseClick(machine(i), Qt::LeftButton); }

private slots:
    void init() {
        dir = std::make_unique<TempWorkdir>();
        buildDatabase("TavNvo.mdb", {"costsheet_machines.sql"});
        dialogs = std::make_unique<FakeDialogs>();
        choice = std::make_unique<FakeChoice>();
    }
    // The sheet goes before the folder that holds its database, and while the dialogs and the
    // choice it refers to still exist.
    void cleanup() {
        sheet.reset();
        dir.reset();
    }

    // Covers what the user sees first: the first machine selected, its figures computed and in
    // display form, and the database untouched.
    void loadShowsTheFirstMachineComputed() {
        QVERIFY(open("Skid"));
        QCOMPARE(sheet->windowTitle(), QStringLiteral("Yarrowby - Skid | P | Tire Skidder"));
        QCOMPARE(sheet->findChild<QLabel*>("LblType")->text(), QStringLiteral("Tire Skidder"));
        QVERIFY(isRed(machine(0)));
        QVERIFY(!isRed(machine(1)));
        QCOMPARE(field(37)->text(), QStringLiteral("$113.12"));
        // Working hours per month are availability x hours per day x days per year / 12, here 0.8
        // x 8 x 180 / 12 = 96.
        QCOMPARE(field(21)->text(), QStringLiteral("96"));
        QCOMPARE(field(0)->text(), QStringLiteral("$250,000.00"));
        QCOMPARE(field(20)->text(), QStringLiteral("80.00%"));
        QCOMPARE(caption(34)->text(), QStringLiteral("Tire"));
        QCOMPARE(sheet->findChild<QLabel*>("Label5")->text(),
                 QStringLiteral("Costs Appearing  in Green are Calculated"));
        QCOMPARE(field(0)->accessibleName(), QStringLiteral("Purchase Price"));
        QVERIFY(button("CmdViewSiteCosts"));
        QVERIFY(dialogs->shown.isEmpty());
        // Loading saves nothing.
        QCOMPARE(stored("TtlCostPrMnth", "Tire Skidder"), QStringLiteral("-1.0"));
    }

    // The sheet has four machine labels. The rows cover fewer machines than labels, down to one,
    // and more: with six machines, the first four are named.
    void machineLabelsByCount_data() {
        QTest::addColumn<QString>("system");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("one") << "One" << QStringList{"Forwarder", "", "", ""};
        QTest::newRow("three") << "Three" << QStringList{"A1", "A2", "A3", ""};
        QTest::newRow("six") << "Six" << QStringList{"B1", "B2", "B3", "B4"};
    }
    void machineLabelsByCount() {
        QFETCH(QString, system);
        QFETCH(QStringList, names);
        QVERIFY(open(system));
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(machine(i)->text(), names[i]);
            // A label without a machine is hidden as well as empty, so it cannot be clicked.
            QCOMPARE(machine(i)->isVisible(), !names[i].isEmpty());
        }
        // True when the system has fewer than four machines.
        QCOMPARE(sheet->fourthMachinePastEnd(), names[3].isEmpty());
    }

    // A value of -1 means "does not apply" and hides the field with its caption. What is tested
    // changes with the moment: the stored record right after the load, the computed figures after
    // a switch of machine. Leaving a field changes no visibility.
    void hidingFollowsTheRecordAtLoadAndTheFiguresAfterASwitch() {
        QVERIFY(open("Skid"));
        // Stored -1 in a calculated field hides it at load although it computes positive.
        QVERIFY(!field(8)->isVisible());
        QVERIFY(!caption(8)->isVisible());
        // Purchase price 250000 over 5 years gives 250000 x (5 + 1) / (2 x 5) = 150000, computed
        // although the field is hidden.
        QCOMPARE(field(8)->text(), QStringLiteral("$150,000.00"));
        QVERIFY(!field(1)->isVisible()); // accessories -1
        QVERIFY(field(14)->isVisible()); // 0 is shown
        typeInto(4, "-1");
        leaveField();
        QVERIFY(field(4)->isVisible()); // typed -1 stays visible until the next switch
        QVERIFY(caption(4)->isVisible());

        clickMachine(1); // Shovel: figures now follow the calculation
        QVERIFY(field(8)->isVisible());
        QVERIFY(!field(28)->isVisible()); // lines factor -1 makes Lines negative
        QCOMPARE(caption(34)->text(), QStringLiteral("Tire")); // "Shovel" keeps the caption
        QCOMPARE(field(34)->text(), QStringLiteral("$432.00"));
        clickMachine(2); // Tower Yarder: lines and carriage shown, caption still "Tire"
        QVERIFY(field(28)->isVisible());
        QCOMPARE(caption(34)->text(), QStringLiteral("Tire"));
        QCOMPARE(field(8)->text(), QStringLiteral("$60,000.00")); // capital: the accessories
        // The switch away from the first machine wrote the -1 to its record, so reading that
        // record again hides the field.
        clickMachine(0); // the typed -1 was saved: selected again, the tire cost is hidden
        QVERIFY(!field(4)->isVisible());
        QVERIFY(!caption(4)->isVisible());
        QCOMPARE(stored("TireCost", "Tire Skidder"), QStringLiteral("-1.0"));
    }

    // The shortcut loads the sheet without showing it: the one calculation of the load
    // runs before the type heading is set, so it uses the type "Label4" (no tire rule),
    // and nothing is saved. Showing it runs the activation with the machine's type.
    void loadAloneComputesWithTheDesignedTypeHeading() {
        // Built by hand to look at the sheet before any load; load() below replaces it with a new
        // one.
        sheet = std::make_unique<FrmCosts>(*choice, *dialogs, CostSheetVariant{"TavNvo.mdb", true});
        QCOMPARE(sheet->findChild<QLabel*>("LblType")->text(), QStringLiteral("Label4"));
        QCOMPARE(sheet->windowTitle(), QStringLiteral("Yarrowby"));
        QVERIFY(load("Skid"));
        QCOMPARE(sheet->findChild<QLabel*>("LblType")->text(), QStringLiteral("Tire Skidder"));
        QCOMPARE(field(34)->text(), QStringLiteral("$0.00")); // the record's value, kept
        // Lower than the $113.12 of a shown sheet by the tire cost: $288.00 a month over 96 hours
        // is $3.00 an hour.
        QCOMPARE(field(37)->text(), QStringLiteral("$110.12"));
        QCOMPARE(sheet->costText(17), QStringLiteral("180"));
        // After a load the texts are in display form. Once a command has saved and left the sheet,
        // the same field reads "18", as backAndViewSiteCostsSave checks.
        QCOMPARE(sheet->costText(22), QStringLiteral("$18.00"));
        QVERIFY(sheet->fourthMachinePastEnd()); // three machines
        QCOMPARE(stored("TtlCostPrMnth", "Tire Skidder"), QStringLiteral("-1.0"));
        sheet->show();
        sheet->Form_Activate();
        // The activation recalculates with the type "Tire Skidder", which brings in the tire rule
        // and the missing $3.00 an hour.
        QCOMPARE(field(34)->text(), QStringLiteral("$288.00"));
        QCOMPARE(field(37)->text(), QStringLiteral("$113.12"));
        QVERIFY(dialogs->shown.isEmpty());
    }

    // Separates the three moments of an edit: typing changes nothing else, leaving the field
    // formats and recalculates, and the database waits for a command that saves.
    void leavingAFieldRecalculatesAndSavesNothing() {
        QVERIFY(open("Skid"));
        typeInto(0, "300000");
        QCOMPARE(field(37)->text(), QStringLiteral("$113.12")); // not per keystroke
        leaveField();
        QCOMPARE(field(0)->text(), QStringLiteral("$300,000.00"));
        // The repair reserve follows the price in proportion: 2160 x 300000 / 250000 = 2592.
        QCOMPARE(field(9)->text(), QStringLiteral("$2,592.00"));
        QCOMPARE(stored("PurchPrice", "Tire Skidder"), QStringLiteral("250000.0"));
        typeInto(6, "12"); // a percent typed without its sign is a fraction
        leaveField();
        // 12 is taken as the fraction 12.00, which is 1200 percent; 12 percent would have to be
        // typed as "12%" or "0.12".
        QCOMPARE(field(6)->text(), QStringLiteral("1200.00%"));
    }

    // With no focus change there is no recalculation before the save, so the record gets the new
    // price beside totals computed from the old one. The totals catch up when the machine is
    // selected again.
    void switchingSavesTheTypedValueAsTyped() {
        QVERIFY(open("Skid"));
        typeInto(0, "300000"); // the focus stays in the field: a label click does not take it
        clickMachine(1);
        QCOMPARE(stored("PurchPrice", "Tire Skidder"), QStringLiteral("300000.0"));
        // The totals saved are those of the last recalculation, with the 250000 price.
        QCOMPARE(stored("RprRsrv", "Tire Skidder"), QStringLiteral("2160.0"));
        QCOMPARE(stored("TtlCostPrOpHr", "Tire Skidder"), QStringLiteral("113.12"));
        QCOMPARE(stored("AvgAnnInv", "Tire Skidder"), QStringLiteral("150000.0"));
        QVERIFY(isRed(machine(1)));
        QVERIFY(!isRed(machine(0)));
        QCOMPARE(sheet->windowTitle(), QStringLiteral("Yarrowby - Skid | P | Shovel"));
        QCOMPARE(sheet->findChild<QLabel*>("LblType")->text(), QStringLiteral("Shovel"));

        clickMachine(0); // the record is read afresh
        // Loading the machine again recalculates from the saved price, so the reserve is now the
        // one for 300000.
        QCOMPARE(field(0)->text(), QStringLiteral("$300,000.00"));
        QCOMPARE(field(9)->text(), QStringLiteral("$2,592.00"));
    }

    // Both buttons save before they emit their signal, so whoever receives it finds the figures
    // already in the database.
    void backAndViewSiteCostsSave() {
        QVERIFY(open("Skid"));
        QSignalSpy back(sheet.get(), &FrmCosts::backRequested);
        QSignalSpy site(sheet.get(), &FrmCosts::viewSiteCostsRequested);
        typeInto(5, "4");
        QTest::mouseClick(button("CmdViewSiteCosts"), Qt::LeftButton);
        QCOMPARE(site.count(), 1);
        QCOMPARE(stored("OwnPrd", "Tire Skidder"), QStringLiteral("4.0"));
        // Four years instead of five: 250000 x (4 + 1) / (2 x 4) = 156250. The click took the
        // focus from the field, so this figure was renewed before the save, unlike in a switch by
        // label.
        QCOMPARE(stored("AvgAnnInv", "Tire Skidder"),
                 QStringLiteral("156250.0"));                // recalculated on leaving
        QCOMPARE(sheet->costText(22), QStringLiteral("18")); // plain values while hidden

        // Stands for the return from the site cost screen; it brings the sheet back to display
        // form for the next edit.
        sheet->Form_Activate();
        typeInto(0, "1234.5678");
        QTest::mouseClick(button("CmdBack"), Qt::LeftButton);
        QCOMPARE(back.count(), 1);
        QCOMPARE(site.count(), 1);
        // A money value typed with more decimals ends up in the record with two.
        QCOMPARE(stored("PurchPrice", "Tire Skidder"), QStringLiteral("1234.57"));
        // A connection left open could keep the file locked or stop the temporary folder from
        // being removed.
        QVERIFY(!anyConnectionOpen());
    }

    void nonNumbersAreRefusedAtSave() {
        QVERIFY(open("Skid"));
        QSignalSpy back(sheet.get(), &FrmCosts::backRequested);
        QSignalSpy site(sheet.get(), &FrmCosts::viewSiteCostsRequested);
        typeInto(0, "lots");
        leaveField();
        QCOMPARE(sheet->problemText(),
                 QStringLiteral(
                     "Avg Annual Investment cannot be computed: Purchase Price is not a number."));
        typeInto(20, "0.5"); // typed, not yet left
        clickMachine(1);
        QCOMPARE(dialogs->shown.size(), 1);
        QCOMPARE(dialogs->lastText(),
                 QStringLiteral("\"Purchase Price\" holds \"lots\", which is not a "
                                "number. Correct it before leaving this machine."));
        QCOMPARE(dialogs->shown[0].icon, platform::MessageIcon::Critical);
        QVERIFY(dialogs->shown[0].title.isEmpty()); // the program's title
        // Nothing else happened: no recalculation, no switch, everything as typed.
        QCOMPARE(field(0)->text(), QStringLiteral("lots"));
        QCOMPARE(field(20)->text(), QStringLiteral("0.5"));
        QCOMPARE(field(21)->text(), QStringLiteral("96"));
        QVERIFY(field(20)->hasFocus());
        QVERIFY(isRed(machine(0)));
        QVERIFY(!isRed(machine(1)));
        QCOMPARE(sheet->windowTitle(), QStringLiteral("Yarrowby - Skid | P | Tire Skidder"));
        QCOMPARE(sheet->findChild<QLabel*>("LblType")->text(), QStringLiteral("Tire Skidder"));
        QTest::mouseClick(button("CmdBack"), Qt::LeftButton);
        QTest::mouseClick(button("CmdViewSiteCosts"), Qt::LeftButton);
        QCOMPARE(back.count(), 0);
        QCOMPARE(site.count(), 0);
        QCOMPARE(dialogs->shown.size(), 3);
        QCOMPARE(stored("PurchPrice", "Tire Skidder"), QStringLiteral("250000.0"));
        QCOMPARE(stored("MechAvail", "Tire Skidder"), QStringLiteral("0.8"));
    }

    // The refusal names the box that holds what is not a number, typed or stored, and
    // quotes a typed text as written; a stored binary value is not quoted.
    void refusalNamesTheBoxAtFault_data() {
        // Each row gives either a typed text or a stored value, never both; the test branches on
        // which one is empty.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("typed");  // empty: the stored value of `stored`
        QTest::addColumn<QString>("stored"); // SQL for the stored value
        QTest::addColumn<QString>("message");
        const QString notNumber = QStringLiteral(
            "\"%1\" holds \"%2\", which is not a number. Correct it before leaving this machine.");
        const QString tooLarge =
            QStringLiteral("\"%1\" holds \"%2\", which is too large to compute with. Correct it "
                           "before leaving this machine.");
        // A double ends near 1.8e308, so 1e309 is a well-formed number that cannot be held. It
        // gets its own wording instead of "not a number".
        QTest::newRow("purchase price too large")
            << 0 << "1e309" << QString() << tooLarge.arg("Purchase Price", "1e309");
        QTest::newRow("operational days too large")
            << 17 << "1e309" << QString() << tooLarge.arg("Operational Days per Year", "1e309");
        QTest::newRow("scheduled hours too large")
            << 18 << "1e309" << QString() << tooLarge.arg("Scheduled Hours per Day", "1e309");
        QTest::newRow("mechanical availability too large")
            << 20 << "1e309" << QString() << tooLarge.arg("Mechanical Availability", "1e309");
        // Here the text as a whole is no number, and that must win over the size of its first
        // part.
        QTest::newRow("word after a large number")
            << 0 << "1e309 dollars" << QString()
            << notNumber.arg("Purchase Price", "1e309 dollars");
        // Text that looks like markup must arrive in the message with its tags, not be taken as
        // formatting.
        QTest::newRow("markup quoted as typed")
            << 0 << "<b>7</b>" << QString() << notNumber.arg("Purchase Price", "<b>7</b>");
        QTest::newRow("stored binary value")
            << 17 << QString() << "X'3132003334'"
            << "\"Operational Days per Year\" holds a binary value, which is not a number. "
               "Correct it before leaving this machine.";
        // A decimal comma is not read as a larger number.
        QTest::newRow("decimal comma")
            << 0 << "3,5" << QString() << notNumber.arg("Purchase Price", "3,5");
        // Dropping the comma would turn 0,85 into 85, so the text is refused instead.
        QTest::newRow("decimal comma below one")
            << 20 << "0,85" << QString() << notNumber.arg("Mechanical Availability", "0,85");
        QTest::newRow("decimal comma percent")
            << 6 << "12,5%" << QString() << notNumber.arg("Interest Rate", "12,5%");
    }
    void refusalNamesTheBoxAtFault() {
        QFETCH(int, index);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, message);
        // The record is changed before the sheet opens because the sheet reads it on loading. The
        // value goes into the statement as SQL, so a binary literal stays binary. RowKey 1 is the
        // first machine of "Skid". execSql returns an empty text on success.
        if (!stored.isEmpty())
            QCOMPARE(execSql("TavNvo.mdb",
                             QStringLiteral("UPDATE MachineCost SET %1 = %2 WHERE RowKey = 1")
                                 .arg(QString::fromLatin1(CostFields[size_t(index)].recordField),
                                      stored)),
                     QString());
        QVERIFY(open("Skid"));
        if (!typed.isEmpty()) {
            typeInto(index, typed);
            leaveField();
        }
        QSignalSpy back(sheet.get(), &FrmCosts::backRequested);
        QTest::mouseClick(button("CmdBack"), Qt::LeftButton);
        QCOMPARE(back.count(), 0);
        QCOMPARE(dialogs->lastText(), message);
        // The Back click left the field, yet a text that cannot be read is not reformatted, so the
        // user can correct what was typed.
        if (!typed.isEmpty())
            QCOMPARE(field(index)->text(), typed);
    }

    // The red line and the refusal name a figure the user can see and the box to change,
    // and describe a number too large to compute with in the same words.
    void problemsNameWhatTheUserCanChange_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("refusal");
        const QString perHour =
            QStringLiteral("Total Costs $/Opr Hour cannot be computed: %1 is 0.");
        const QString refused = QStringLiteral("\"Total Costs $/Opr Hour\" cannot be computed: %1 "
                                               "is 0. Correct the figures before leaving this "
                                               "machine.");
        // The hours per month are a product of these three inputs, so a zero in one makes them
        // zero: 0 x 8 x 180 / 12 = 0. The cost per hour then has nothing to divide by, and the
        // message must name the input that is 0, not the hours.
        for (const auto& [index, caption] :
             {std::pair{20, "Mechanical Availability"}, std::pair{18, "Scheduled Hours per Day"},
              std::pair{17, "Operational Days per Year"}})
            QTest::addRow("%s 0", caption)
                << index << "0" << perHour.arg(caption) << refused.arg(caption);
        // Too large a number is met earlier in the calculation than a zero, so the line names the
        // repair reserve instead of the hourly total.
        QTest::newRow("availability too large")
            << 20 << "1e400"
            << "Repair Reserve-Av. Over Life cannot be computed: Mechanical Availability holds "
               "\"1e400\", which is too large to compute with."
            << "\"Mechanical Availability\" holds \"1e400\", which is too large to compute with. "
               "Correct it before leaving this machine.";
    }
    // The fixture's stored -1 would hide the computed figures after the load, so they are set to 0
    // first. The carriage figure keeps its -1, which leaves a hidden figure that the messages must
    // not name.
    void problemsNameWhatTheUserCanChange() {
        QFETCH(int, index);
        QFETCH(QString, typed);
        QFETCH(QString, line);
        QFETCH(QString, refusal);
        // Computed figures stored as a finished sheet leaves them; this machine has no
        // carriage, so its carriage figures are hidden.
        QCOMPARE(execSql("TavNvo.mdb",
                         "UPDATE MachineCost SET AvgAnnInv = 0, RprRsrv = 0, ActWrkHrsPrMnth = 0, "
                         "Deprctn = 0, OwnshpIntrst = 0, OwnshpInsrnc = 0, OwnshpTtlCost = 0, "
                         "OprtnlFuel = 0, OprtnlOilLubeFilt = 0, OprtrWgsWthBene = 0, "
                         "OperatingCost = 0, TtlCostPrMnth = 0, TtlCostPrOpHr = 0, "
                         "MntncDeprCrrg = -1 WHERE RowKey = 1"),
                 QString());
        QVERIFY(open("Skid"));
        // Checks the premise: the hourly total named in the messages can be seen and the carriage
        // figure cannot.
        QVERIFY(field(37)->isVisible());
        QVERIFY(!field(29)->isVisible());
        typeInto(index, typed);
        leaveField();
        QCOMPARE(sheet->findChild<QLabel*>("LblProblem")->text(), line);
        clickMachine(1);
        QCOMPARE(dialogs->lastText(), refusal);
        // Another command has to meet the same refusal, word for word.
        QTest::mouseClick(button("CmdViewSiteCosts"), Qt::LeftButton);
        QCOMPARE(dialogs->lastText(), refusal);
        QCOMPARE(dialogs->shown.size(), 2);
    }

    // "Ownership Costs per Month" stands on the sheet's own background, the other two
    // headings on their teal bars.
    void ownershipHeadingIsTransparent() {
        QVERIFY(open("Skid"));
        // What the panel shows just inside its heading's corner.
        auto behind = [&](const char* name) {
            // Grabs the panel with its children painted and takes the pixel 2 in from the
            // heading's corner, clear of the letters. A transparent heading lets the panel's
            // colour through there.
            auto* heading = sheet->findChild<QLabel*>(name);
            QWidget* panel = heading->parentWidget();
            return panel->grab().toImage().pixelColor(heading->mapTo(panel, QPoint(2, 2)));
        };
        const QColor teal(0, 128, 128);
        QCOMPARE(behind("Label2"), teal);
        QCOMPARE(behind("Label1"), teal);
        // Compared with the panel's own palette, not a fixed colour, so the check holds under
        // another desktop theme.
        QCOMPARE(behind("Label3"),
                 sheet->findChild<QWidget*>("Shape2")->palette().color(QPalette::Window));
        QCOMPARE(sheet->findChild<QLabel*>("Label3")->text(), "Ownership Costs per Month");
    }

    // Thousands separators in their places are read as such and saved.
    void thousandsSeparatorsAreSaved_data() {
        // The counterpart of the decimal comma rows in refusalNamesTheBoxAtFault_data: a comma
        // followed by three digits groups thousands and is accepted.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::newRow("thousands") << "292,500"
                                   << "292500.0";
        QTest::newRow("thousands with cents") << "1,234.5"
                                              << "1234.5";
    }
    void thousandsSeparatorsAreSaved() {
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        QVERIFY(open("Skid"));
        QSignalSpy back(sheet.get(), &FrmCosts::backRequested);
        typeInto(0, typed);
        // The click leaves the field first, so the text has to survive both formatting and saving.
        QTest::mouseClick(button("CmdBack"), Qt::LeftButton);
        QCOMPARE(back.count(), 1);
        QVERIFY(dialogs->shown.isEmpty());
        QCOMPARE(stored("PurchPrice", "Tire Skidder"), saved);
    }

    // A save the database refuses (here a read-only table) is reported with its reason;
    // the sheet stays exactly as it was, and the next save after the cause is gone works.
    void aFailedSaveKeepsTheSheet() {
        QVERIFY(open("Skid"));
        QCOMPARE(execSql("TavNvo.mdb",
                         "CREATE TRIGGER NoWrites BEFORE UPDATE ON MachineCost BEGIN "
                         "SELECT RAISE(ABORT, 'attempt to write a readonly database'); END;"),
                 QString());
        QSignalSpy back(sheet.get(), &FrmCosts::backRequested);
        QSignalSpy site(sheet.get(), &FrmCosts::viewSiteCostsRequested);
        typeInto(0, "270000");
        clickMachine(1);
        QCOMPARE(dialogs->shown.size(), 1);
        QVERIFY2(dialogs->lastText().contains("readonly database"),
                 qPrintable(dialogs->lastText()));
        QCOMPARE(dialogs->shown[0].icon, platform::MessageIcon::Critical);
        QCOMPARE(field(0)->text(), QStringLiteral("270000"));  // as typed
        QCOMPARE(field(20)->text(), QStringLiteral("80.00%")); // still in display form
        QVERIFY(isRed(machine(0)));
        QCOMPARE(sheet->windowTitle(), QStringLiteral("Yarrowby - Skid | P | Tire Skidder"));
        QCOMPARE(sheet->findChild<QLabel*>("LblType")->text(), QStringLiteral("Tire Skidder"));
        QTest::mouseClick(button("CmdViewSiteCosts"), Qt::LeftButton);
        QTest::mouseClick(button("CmdBack"), Qt::LeftButton);
        QCOMPARE(site.count(), 0);
        QCOMPARE(back.count(), 0);
        QCOMPARE(dialogs->shown.size(), 3);
        QCOMPARE(field(0)->text(), QStringLiteral("$270,000.00"));
        QCOMPARE(stored("PurchPrice", "Tire Skidder"), QStringLiteral("250000.0"));

        QCOMPARE(execSql("TavNvo.mdb", "DROP TRIGGER NoWrites;"), QString());
        QTest::mouseClick(button("CmdBack"), Qt::LeftButton);
        QCOMPARE(back.count(), 1);
        QCOMPARE(stored("PurchPrice", "Tire Skidder"), QStringLiteral("270000.0"));
    }

    // A refused save offers a way off the sheet: the message's extra button, then a
    // question that says what is lost. "No" keeps everything; "Yes" puts the stored figures
    // back and the command goes on, storing nothing.
    void refusedSaveOffersToLeave_data() {
        QTest::addColumn<QString>("sql");     // run on the working database before loading
        QTest::addColumn<QString>("typed");   // into Purchase Price
        QTest::addColumn<QString>("command"); // back, site or switch
        QTest::addColumn<QString>("reason");  // part of the refusal
        QTest::addColumn<QString>("lost");    // part of the question
        QString noKey = "DROP VIEW QrySysMethAvgJoin; CREATE VIEW QrySysMethAvgJoin AS SELECT "
                        "s.Name, s.Description, m.MachName";
        for (const CostField& f : CostFields)
            noKey += QStringLiteral(", m.%1").arg(f.recordField);
        noKey += " FROM MachineCost m JOIN SysMeth s ON s.SysMethId = m.SysMethId;";
        QTest::newRow("records refused, back")
            << "CREATE TRIGGER NoWrites BEFORE UPDATE ON MachineCost BEGIN "
               "SELECT RAISE(ABORT, 'attempt to write a readonly database'); END;"
            << "270000"
            << "back"
            << "readonly database"
            << "Purchase Price $270,000.00 (stored: $250,000.00)";
        QTest::newRow("view cannot be updated, site costs")
            << "DROP TRIGGER QrySysMethAvgJoinUpdate;"
            << "270000"
            << "site"
            << "cannot modify QrySysMethAvgJoin because it is a view"
            << "Purchase Price $270,000.00 (stored: $250,000.00)";
        QTest::newRow("view without its row key, switch")
            << noKey << "270000"
            << "switch"
            << "cannot be saved: the stored query has no RowKey column"
            << "Purchase Price $270,000.00 (stored: $250,000.00)";
        QTest::newRow("not a number, back") << ""
                                            << "lots"
                                            << "back"
                                            << "\"Purchase Price\" holds \"lots\""
                                            << "Purchase Price \"lots\" (stored: $250,000.00)";
    }
    void refusedSaveOffersToLeave() {
        QFETCH(QString, sql);
        QFETCH(QString, typed);
        QFETCH(QString, command);
        QFETCH(QString, reason);
        QFETCH(QString, lost);
        if (!sql.isEmpty())
            QCOMPARE(execSql("TavNvo.mdb", sql), QString());
        QVERIFY(open("Skid"));
        QSignalSpy back(sheet.get(), &FrmCosts::backRequested);
        QSignalSpy site(sheet.get(), &FrmCosts::viewSiteCostsRequested);
        auto run = [&] {
            if (command == "switch")
                clickMachine(1);
            else
                QTest::mouseClick(button(command == "back" ? "CmdBack" : "CmdViewSiteCosts"),
                                  Qt::LeftButton);
        };
        const auto wentOn = [&] {
            return command == "back"   ? back.count() == 1
                   : command == "site" ? site.count() == 1
                                       : isRed(machine(1));
        };
        typeInto(0, typed);
        dialogs->offersTaken = {true};
        dialogs->answers = {false};
        run();
        QCOMPARE(dialogs->shown.size(), 2);
        const ShownMessage refusal = dialogs->shown[0], question = dialogs->shown[1];
        QCOMPARE(refusal.offer, QStringLiteral("&Leave Without Saving"));
        QCOMPARE(refusal.icon, platform::MessageIcon::Critical);
        QVERIFY2(refusal.text.contains(reason), qPrintable(refusal.text));
        QVERIFY(question.question);
        QVERIFY2(question.text.startsWith("Leave \"Tire Skidder\" without saving?"),
                 qPrintable(question.text));
        QVERIFY2(question.text.contains(lost), qPrintable(question.text));
        // "No": nothing happened.
        QVERIFY(!wentOn());
        QVERIFY2(QStringList({typed, "$270,000.00"}).contains(field(0)->text()),
                 qPrintable(field(0)->text()));
        QCOMPARE(sheet->windowTitle(), QStringLiteral("Yarrowby - Skid | P | Tire Skidder"));

        dialogs->clear();
        dialogs->offersTaken = {true};
        dialogs->answers = {true};
        run();
        QCOMPARE(dialogs->shown.size(), 2);
        QVERIFY(wentOn());
        if (command == "site")
            QCOMPARE(sheet->costText(0), QStringLiteral("250000")); // back as stored
        if (command == "switch") {
            QCOMPARE(sheet->windowTitle(), QStringLiteral("Yarrowby - Skid | P | Shovel"));
            QCOMPARE(field(0)->text(), QStringLiteral("$250,000.00"));
        }
        QCOMPARE(stored("PurchPrice", "Tire Skidder"), QStringLiteral("250000.0"));
    }

    // The annual investment divides by the ownership period, so a stored 0 leaves it and the
    // figures built on it without a value. They have to be empty with a reason given, and must not
    // reach the database.
    void zeroOwnershipPeriodIsShownNotComputed() {
        QVERIFY(open("Zero"));
        QVERIFY(field(8)->text().isEmpty());
        QVERIFY(field(37)->text().isEmpty());
        QVERIFY(field(8)->toolTip().contains("Ownership Period is 0"));
        const QString line = sheet->findChild<QLabel*>("LblProblem")->text();
        QVERIFY2(line.contains("Ownership Period is 0"), qPrintable(line));
        // A division by zero in floating point gives inf or nan rather than an error, so all 39
        // fields are searched for those words.
        for (int i = 0; i < 39; ++i)
            QVERIFY(!field(i)->text().contains("inf") && !field(i)->text().contains("nan"));
        // Nothing empty is saved.
        QSignalSpy back(sheet.get(), &FrmCosts::backRequested);
        QTest::mouseClick(button("CmdBack"), Qt::LeftButton);
        QCOMPARE(back.count(), 0);
        QCOMPARE(
            dialogs->lastText(),
            QStringLiteral("\"Avg Annual Investment\" cannot be computed: Ownership Period is 0. "
                           "Correct the figures before leaving this machine."));
        // "Zero" is system number 7 in the fixture. Its total keeps the stored -1, so the refused
        // save wrote nothing.
        QCOMPARE(stored("AvgAnnInv", "Tire Skidder", 7), QStringLiteral("-1.0"));
        // One corrected input is enough to clear the line and fill in every figure that depended
        // on it.
        typeInto(5, "5");
        leaveField();
        QVERIFY(sheet->findChild<QLabel*>("LblProblem")->text().isEmpty());
        QCOMPARE(field(37)->text(), QStringLiteral("$113.12"));
    }

    // Hovering a field (or its caption) tells its unit and what it is; a figure that
    // cannot be computed says why first. Markup-like text shows as written.
    void toolTipsGiveUnitAndMeaning_data() {
        // "first" is how the tip must begin. It equals "unit" for a sound figure and differs for a
        // failed one, whose tip begins with the reason.
        QTest::addColumn<QString>("system");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("unit");
        QTest::newRow("input") << "Skid" << 12 << "Fuel Consumption (US gallons per working hour)"
                               << "Fuel Consumption (US gallons per working hour)";
        QTest::newRow("percent")
            << "Skid" << 11
            << "Repair Reserve Factor (share of the purchase price per 1000 working hours)"
            << "Repair Reserve Factor (share of the purchase price per 1000 working hours)";
        QTest::newRow("machine rate")
            << "Skid" << 37 << "Total Costs $/Opr Hour ($ per working hour)"
            << "Total Costs $/Opr Hour ($ per working hour)";
        QTest::newRow("failed figure") << "Zero" << 8 << "Ownership Period is 0"
                                       << "Avg Annual Investment ($)";
    }
    void toolTipsGiveUnitAndMeaning() {
        QFETCH(QString, system);
        QFETCH(int, index);
        QFETCH(QString, first);
        QFETCH(QString, unit);
        QVERIFY(open(system));
        // The tip is rich text, so it is rendered to plain text to compare what the user reads,
        // with entities and tags resolved.
        QTextDocument shown;
        shown.setHtml(field(index)->toolTip());
        const QString tip = shown.toPlainText();
        QVERIFY2(tip.startsWith(first), qPrintable(tip));
        QVERIFY2(tip.contains(unit), qPrintable(tip));
        // A sound figure has two lines; a failed one has two more for the reason in front.
        QCOMPARE(tip.split(QLatin1Char('\n')).size(), first == unit ? 2 : 4);
        // The caption's tip starts with the caption's own text and its unit even when the field's
        // tip starts with a reason.
        shown.setHtml(caption(index)->toolTip());
        QVERIFY2(shown.toPlainText().startsWith(caption(index)->text() + " ("),
                 qPrintable(shown.toPlainText()));
    }

    // The tip asked for (as hovering asks for it) after recalculations that raise and clear
    // a problem and change a caption is the tip the sheet showed before them.
    void toolTipAskedForAfterRecalculationsIsUnchanged() {
        QVERIFY(open("Skid"));
        QList<QWidget*> boxes;
        for (int i = 0; i < CostFieldCount; ++i)
            if (!field(i)->isHidden())
                boxes << field(i) << caption(i);
        const auto asked = [](QWidget* w) {
            QToolTip::hideText();
            const QPoint at = w->rect().center();
            QHelpEvent help(QEvent::ToolTip, at, w->mapToGlobal(at));
            QCoreApplication::sendEvent(w, &help);
            return QToolTip::text();
        };
        QStringList before;
        for (QWidget* w : boxes)
            before << asked(w);
        const QString period = field(5)->text();
        typeInto(5, "0");
        leaveField();
        QVERIFY2(asked(field(8)).contains("Ownership Period is 0"), qPrintable(asked(field(8))));
        typeInto(0, "262500");
        leaveField();
        typeInto(5, period);
        leaveField();
        typeInto(0, "250000");
        leaveField();
        for (qsizetype k = 0; k < boxes.size(); ++k)
            QCOMPARE(asked(boxes[k]), before[k]);
        // Field 34's caption follows the machine; its tips follow the caption.
        clickMachine(1);
        QVERIFY(caption(34)->isVisible());
        QVERIFY2(asked(caption(34)).contains(">" + caption(34)->text() + " ("),
                 qPrintable(asked(caption(34))));
    }

    // Every box shown looks as it would drawn with shaping, whatever it holds: a figure
    // (drawn unshaped), letters, accents or another script typed over one, and the same
    // box given a figure again.
    void boxesLookAsShaped_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("typed");
        QTest::newRow("a price") << 0 << QStringList{"262500"};
        QTest::newRow("letters, then a price") << 0 << QStringList{"Tire Ta AVA", "262500.5"};
        QTest::newRow("accents and Arabic")
            << 18
            << QStringList{QString::fromUtf16(u"e\u0301 caf\u00e9"),
                           QString::fromUtf16(u"\u0645\u0631\u062d\u0628\u0627")};
        QTest::newRow("a figure in brackets, then letters") << 20 << QStringList{"(0.75)", "Wolf"};
    }
    void boxesLookAsShaped() {
        QFETCH(int, index);
        QFETCH(QStringList, typed);
        QVERIFY(open("Skid"));
        for (const QString& text : typed) {
            // Committed whole, as an input method commits what cannot be typed key by key.
            QVERIFY(yb::test::typeInto(field(index), QString()));
            field(index)->insert(text);
            leaveField();
            QCOMPARE(field(index)->text().isEmpty(), false);
            for (int i = 0; i < CostFieldCount; ++i) {
                QLineEdit* box = field(i);
                if (box->isHidden())
                    continue;
                const QImage drawn = box->grab().toImage();
                const QFont own = box->font();
                box->setFont(QFont()); // the inherited font, shaped
                const QImage shaped = box->grab().toImage();
                box->setFont(own);
                QVERIFY2(
                    drawn == shaped,
                    qPrintable(QStringLiteral("Costs(%1) holding \"%2\"").arg(i).arg(box->text())));
            }
        }
    }

    // The sheet shows 8.5 scheduled hours for a helicopter system whatever the record says. The
    // test pins down when: at the load, after its calculation, and at each activation, but not at
    // a switch.
    void helicopterHoursAndTheirTiming() {
        QVERIFY(load("Helicopter"));
        // The rule comes after the load's calculation: the stored 8 hours still count.
        QCOMPARE(field(18)->text(), QStringLiteral("8.5"));
        QCOMPARE(field(21)->text(), QStringLiteral("96"));
        sheet->show();
        sheet->Form_Activate();
        QCOMPARE(field(18)->text(), QStringLiteral("8.5"));
        // Shown activation computed with 8.5: 0.8 x 8.5 x 180 / 12.
        QCOMPARE(field(21)->text(), QStringLiteral("102"));
        clickMachine(1); // a switch does not apply the rule
        QCOMPARE(field(18)->text(), QStringLiteral("8"));
        // The switch saved the first machine with the hours shown on the sheet, so its stored 8
        // has become 8.5.
        QCOMPARE(stored("SchdHrsPrDy", "Log Loader (A)", 5), QStringLiteral("8.5"));
        QSignalSpy back(sheet.get(), &FrmCosts::backRequested);
        sheet->Form_Activate(); // coming back: the machine on the sheet gets 8.5
        QCOMPARE(field(18)->text(), QStringLiteral("8.5"));
        // The second machine was given 8.5 by the activation alone, and a save writes that to its
        // record too.
        QTest::mouseClick(button("CmdBack"), Qt::LeftButton);
        QCOMPARE(stored("SchdHrsPrDy", "Service Truck", 5), QStringLiteral("8.5"));
    }

    // Coming back to the sheet keeps the machine that was selected but takes the title and type
    // heading from the first one. The red label and the headings therefore name different machines
    // here, and the type heading decides the rules of the next recalculation.
    void activationTakesTheFirstMachinesNameAndRules() {
        QVERIFY(open("Skid"));
        clickMachine(2);
        QCOMPARE(caption(34)->text(), QStringLiteral("Tire"));
        QTest::mouseClick(button("CmdViewSiteCosts"), Qt::LeftButton);
        sheet->Form_Activate();
        QVERIFY(isRed(machine(2)));
        QCOMPARE(sheet->windowTitle(), QStringLiteral("Yarrowby - Skid | P | Tire Skidder"));
        QCOMPARE(sheet->findChild<QLabel*>("LblType")->text(), QStringLiteral("Tire Skidder"));
        QCOMPARE(field(8)->text(),
                 QStringLiteral("$60,000.00")); // this recalculation used the tower's rules
        // Typing is needed because leaving the field is what starts another recalculation.
        typeInto(14, "0");
        leaveField(); // now the first machine's type rules apply to the tower's figures
        QCOMPARE(field(8)->text(), QStringLiteral("$150,000.00"));
    }

    // A label finds its machine by name, so labels with the same name lead to the first record
    // that has it.
    void duplicateNamesShowTheFirst() {
        QVERIFY(open("Dup"));
        QCOMPARE(machine(1)->text(), QStringLiteral("Twin"));
        clickMachine(2);
        clickMachine(1);
        QCOMPARE(field(0)->text(), QStringLiteral("$111.00"));
        clickMachine(0);
        QCOMPARE(field(0)->text(), QStringLiteral("$111.00"));
        // Each switch saved the record on the sheet. Had a save gone by name, the twins would now
        // share one price.
        QCOMPARE(queryValue("TavNvo.mdb",
                            "SELECT group_concat(PurchPrice) FROM MachineCost WHERE SysMethId = 6"),
                 QStringLiteral("111.0,222.0,333.0"));
    }

    void sheetDoesNotOpen_data() {
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("file");
        QTest::addColumn<platform::MessageIcon>("icon");
        QTest::addColumn<QString>("text");
        QTest::newRow("no machine") << "Nothing Here"
                                    << "TavNvo.mdb" << platform::MessageIcon::Information
                                    << "No machines are stored for the logging system \"Nothing "
                                       "Here\" and the process \"P\".";
        QTest::newRow("no database")
            << "Skid"
            << "Missing.mdb" << platform::MessageIcon::Critical << "Missing.mdb";
    }
    void sheetDoesNotOpen() {
        QFETCH(QString, system);
        QFETCH(QString, file);
        QFETCH(platform::MessageIcon, icon);
        QFETCH(QString, text);
        QVERIFY(!load(system, true, file));
        QCOMPARE(dialogs->shown.size(), 1);
        QVERIFY2(dialogs->lastText().contains(text), qPrintable(dialogs->lastText()));
        QCOMPARE(dialogs->shown[0].icon, icon);
        QVERIFY(dialogs->shown[0].title.isEmpty());
        QVERIFY(!anyConnectionOpen());
    }

    // The room a maximised window has on common small desktops (screen less title bar
    // and panel, in the program's pixels at the desktop's scale).
    void everyFigureReachableOnSmallScreens_data() {
        // Sizes are in logical pixels, the screen divided by its scale: 1366 / 1.25 is 1092 and
        // 1920 / 2 is 960. The heights also lose the title bar and the desktop panel.
        QTest::addColumn<QSize>("room");
        QTest::newRow("1024x768 at 100%") << QSize(1024, 700);
        QTest::newRow("1366x768 at 125%") << QSize(1092, 560);
        QTest::newRow("1920x1080 at 200%") << QSize(960, 500);
    }
    void everyFigureReachableOnSmallScreens() {
        QFETCH(QSize, room);
        QVERIFY(open("Skid"));
        // The larger of hint and explicit minimum is the least the window can shrink to; if that
        // exceeds the room, the resize below could not succeed.
        const QSize least = sheet->minimumSizeHint().expandedTo(sheet->minimumSize());
        QVERIFY2(least.width() <= room.width() && least.height() <= room.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(least.width()).arg(least.height())));
        sheet->showNormal();
        sheet->resize(room);
        // The window system may apply the new size later, so it is waited for before positions are
        // measured.
        QTRY_COMPARE(sheet->size(), room);
        sheet->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(sheet.get()));
        auto* scroll = sheet->findChild<QScrollArea*>("SheetScroll");
        QVERIFY(scroll);
        const QRect view = scroll->viewport()->rect();
        for (int i = 0; i < 39; ++i) {
            // Fields hidden by a -1 cannot take the focus and need no room.
            if (!field(i)->isVisibleTo(sheet.get()))
                continue;
            // Focusing a field, as the Tab key does, must scroll it into view. Its place is
            // measured after that, and the whole field has to lie inside the viewport.
            field(i)->setFocus(Qt::TabFocusReason);
            const QRect at(field(i)->mapTo(scroll->viewport(), QPoint(0, 0)), field(i)->size());
            QVERIFY2(view.contains(at), qPrintable(caption(i)->text()));
        }
        // The right column keeps its panel; the commands stay in the window.
        QCOMPARE(field(37)->parentWidget()->objectName(), QStringLiteral("Shape1"));
        // The buttons are measured against the window itself, so they must be in reach wherever
        // the sheet is scrolled.
        for (const char* name : {"CmdBack", "CmdViewSiteCosts"}) {
            const QRect at(button(name)->mapTo(sheet.get(), QPoint(0, 0)), button(name)->size());
            QVERIFY2(sheet->rect().contains(at), name);
        }
    }

    // The same sheet without the estimator part edits the defaults in the master file: there is no
    // way on to the site costs, and Back saves there.
    void defaultsEditorVariant() {
        // Renamed rather than copied, so no working database is left that the sheet could fall
        // back on.
        QVERIFY(QFile::rename("TavNvo.mdb", "MainNvo.mdb"));
        QVERIFY(open("Skid", false, "MainNvo.mdb"));
        QVERIFY(!button("CmdViewSiteCosts"));
        QCOMPARE(sheet->windowTitle(), QStringLiteral("Yarrowby - Skid | P | Tire Skidder"));
        typeInto(0, "260000");
        QTest::mouseClick(button("CmdBack"), Qt::LeftButton);
        // Queried directly because stored() reads TavNvo.mdb.
        QCOMPARE(queryValue("MainNvo.mdb", "SELECT PurchPrice FROM MachineCost WHERE RowKey = 1"),
                 QStringLiteral("260000.0"));
    }
};

// Supplies main() with an application object. The class is defined in a .cpp file, so the moc
// output for its slots and signals has to be included after it.
QTEST_MAIN(TestFrmCosts)
#include "tst_frmcosts.moc"
