// The net cost screen driven through its controls: the load state, the two toggles,
// the cable-only direction toggle, the helicopter label, missing figures and printing.

#include "netcostkit.h"
#include "platform/printer.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QSignalSpy>

using namespace yb;
using namespace yb::platform;
using namespace yb::test;

namespace {

// Drives the net cost screen as a user would, by clicking its buttons and typing in its factor
// box, then reads the results back from labels, signals and the printed page. Most cases build a
// NetCostChain, which supplies the choices and site cost, opens the pickers, and hands their
// distance and size to the screen. Costs follow from the site total, board feet per load, loads
// per day and working days, with the unit and direction modes applied on top. The helpers take
// snapshots of captions, colours and visible buttons, so a test can compare the screen before and
// after an action.
const QStringList CaptionControls{
    "LblDimen",      "Label5",          "Label1",          "LblSlope",        "LblCostLabel",
    "LblActCost",    "LblProblem",      "LblNumLoad(0)",   "LblNumLoad(1)",   "LblNumLoad(2)",
    "LblNumLoad(3)", "LblCostsLoad(0)", "LblCostsLoad(1)", "LblCostsLoad(2)", "LblCostsLoad(3)"};
// The buttons that must be absent from a printed page. The factor box TxConvCub is deliberately
// not among them, because the page shows it. The order here is the order of the flags that
// commandsShown returns.
const QStringList Commands{"CmdReturn", "CmdCubFt", "CmdGoDown",
                           "CmdPrint",  "Command1", "Command2"};

// Every caption that the screen's figures and modes live in.
QStringList captions(QWidget* screen) {
    // Each entry reads "name=text", so when two snapshots differ the failure message names the
    // control as well as its text.
    QStringList texts;
    for (const QString& name : CaptionControls)
        texts << name + "=" + child<QLabel>(screen, name)->text();
    // The two toggles belong to the snapshot because their own text changes with the mode. The
    // list holds plain C strings, so each is converted to a QString by value.
    for (const QString name : {"CmdCubFt", "CmdGoDown"})
        texts << name + "=" + child<QPushButton>(screen, name)->text();
    return texts;
}

QString label(QWidget* screen, const QString& name) {
    return child<QLabel>(screen, name)->text();
}

// Reads the palette's window colour and not painted pixels. It therefore works for a widget that
// is hidden or not yet repainted; the printed image is checked separately by a pixel.
QColor background(QWidget* widget) {
    return widget->palette().color(QPalette::Window);
}

// One flag per entry of Commands. isVisible is true only if the parents are shown too, so the
// screen must be on show before this is called, or all flags come back false.
QList<bool> commandsShown(QWidget* screen) {
    QList<bool> shown;
    for (const QString& name : Commands)
        shown << child<QPushButton>(screen, name)->isVisible();
    return shown;
}

} // namespace

// QTest runs each private slot as a test, and a slot ending in _data supplies the rows for the
// test of the same name. Every test builds its own screen, so none depends on what an earlier one
// left behind. A new test needs its slot declared here to be run.
class TstFrmNetCost : public QObject {
    Q_OBJECT
private slots:
    void loadState();
    void readsItsViews();
    void directionToggleOnlyForCable_data();
    void directionToggleOnlyForCable();
    void unitToggleTwiceRestoresLoadState();
    void downhillKeptAcrossUnitSwitch();
    void factorChangeWaitsForToggle();
    void doorRestoresTheModesAsTheButtonsSetThem_data();
    void doorRestoresTheModesAsTheButtonsSetThem();
    void userEditsAreTold();
    void helicopter();
    void missingFigures_data();
    void missingFigures();
    void unreadableFactor_data();
    void unreadableFactor();
    void commandsEmitTheirSignals();
    void printShowsPageAndRestores_data();
    void printShowsPageAndRestores();
    void failedPrintLeavesEverything();
    void cancelledPrintLeavesEverything_data();
    void cancelledPrintLeavesEverything();
};

void TstFrmNetCost::loadState() {
    NetCostChain chain;
    // The default chain picks 300 ft and Small, whose record gives 10 loads a day and 4,000 board
    // feet per load. The figures below rest on those two values.
    netcost::FrmNetCost& screen = chain.open();
    QCOMPARE(screen.windowTitle(),
             QStringLiteral("Net Yarrowby: Tower | Harvester Head Delimbing"));
    QCOMPARE(child<QGroupBox>(&screen, "Frame1")->title(), QStringLiteral("Yarrowby for:"));
    QCOMPARE(label(&screen, "LblSys"), QStringLiteral("Tower"));
    QCOMPARE(label(&screen, "LblProc"), QStringLiteral("Harvester Head Delimbing"));
    QCOMPARE(label(&screen, "LblYrdDist"), QStringLiteral("300 ft"));
    QCOMPARE(label(&screen, "LblSize"), QStringLiteral("Small"));
    // The button names the unit it would switch to, while LblDimen names the unit in force, so at
    // load the two differ.
    QCOMPARE(child<QPushButton>(&screen, "CmdCubFt")->text(),
             QStringLiteral("To Hundred Cubic Feet"));
    QCOMPARE(label(&screen, "LblDimen"), QStringLiteral("Board Feet"));
    QCOMPARE(label(&screen, "Label5"), QStringLiteral("Costs/Mbf"));
    QCOMPARE(label(&screen, "Label1"), QStringLiteral("Logging Cost US$/Mbf on Truck:"));
    QCOMPARE(label(&screen, "LblSlope"), QStringLiteral("Uphill Yarding"));
    QCOMPARE(child<QLineEdit>(&screen, "TxConvCub")->text(), QStringLiteral("1.38"));
    QVERIFY(!child<QLabel>(&screen, "Heli")->isVisible());
    // The four levels run from two below the loads per day to one above: 10 loads give 8, 9, 10
    // and 11. Each cost is 30,000,000 / (4,000 x level x 18.3), so level 8 gives $51.23 and level
    // 10 gives $40.98.
    const QStringList levels{"8", "9", "10", "11"};
    const QStringList costs{"$51.23", "$45.54", "$40.98", "$37.26"};
    for (int i = 0; i < netcost::FrmNetCost::Levels; ++i) {
        QCOMPARE(screen.numLoadText(i), levels[i]);
        QCOMPARE(screen.costsLoadText(i), costs[i]);
    }
    // The actual cost uses the loads per day themselves, so it equals the third level whenever the
    // loads are a whole number, as here.
    QCOMPARE(label(&screen, "LblActCost"), QStringLiteral("$40.98"));
    QCOMPARE(label(&screen, "LblCostLabel"), QStringLiteral("Actual Costs for 10 Loads/Day:"));
    QVERIFY(label(&screen, "LblProblem").isEmpty());
    QCOMPARE(child<QLabel>(&screen, "LblCostsLoad(2)")->accessibleDescription(),
             QStringLiteral("Cost at 10 loads per day"));
    // This grey is the colour at load. The print tests rely on it: a completed print leaves
    // another colour, so finding this grey afterwards shows that the screen was left alone.
    QCOMPARE(background(&screen), QColor(0xC0, 0xC0, 0xC0));
    QCOMPARE(background(child<QWidget>(&screen, "Frame1")), QColor(0xC0, 0xC0, 0xC0));
}

// Without any picker or database: the screen's figures come from its views alone, and
// a recalculation (the unit toggled there and back) reads them again as they stand.
void TstFrmNetCost::readsItsViews() {
    // The fakes are declared before the screen, so they are destroyed after it. The screen goes on
    // reading them after construction, as the later change of loads shows, so they must outlive
    // it.
    FakeChoice choice("Wheel Skidder", "Manual Felling, Manual Delimbing");
    FakeSiteCost siteCost("$36,000.00");
    FakeDistance distance;
    distance.distance = "450 ft";
    FakeSize size;
    size.size = "Medium";
    size.loads = "6";
    size.boardFeet = "4000";
    FakePrinter printer;
    FakeDialogs dialogs;
    netcost::FrmNetCost screen(choice, siteCost, distance, size, printer, dialogs);
    // Form_Load fills in the figures and has to run before any label is read.
    screen.Form_Load();
    screen.show();
    QCOMPARE(label(&screen, "LblYrdDist"), QStringLiteral("450 ft"));
    QCOMPARE(label(&screen, "LblSize"), QStringLiteral("Medium"));
    // 36,000 x 1,000 / (4,000 board feet x loads x 15 working days) = 600 / loads.
    const QStringList levels{"4", "5", "6", "7"};
    const QStringList costs{"$150.00", "$120.00", "$100.00", "$85.71"};
    for (int i = 0; i < netcost::FrmNetCost::Levels; ++i) {
        QCOMPARE(screen.numLoadText(i), levels[i]);
        QCOMPARE(screen.costsLoadText(i), costs[i]);
    }
    QCOMPARE(label(&screen, "LblActCost"), QStringLiteral("$100.00"));
    QCOMPARE(label(&screen, "LblCostLabel"), QStringLiteral("Actual Costs for 6 Loads/Day:"));

    // Changing the view alone does not tell the screen. The two clicks make it recalculate twice
    // and end in board feet again, so the new loads are the one difference: 36,000,000 / (4,000 x
    // 12 x 15) = $50.00.
    size.loads = "12";
    click(&screen, "CmdCubFt");
    click(&screen, "CmdCubFt");
    const QStringList moreLevels{"10", "11", "12", "13"};
    const QStringList lowerCosts{"$60.00", "$54.55", "$50.00", "$46.15"};
    for (int i = 0; i < netcost::FrmNetCost::Levels; ++i) {
        QCOMPARE(screen.numLoadText(i), moreLevels[i]);
        QCOMPARE(screen.costsLoadText(i), lowerCosts[i]);
    }
    QCOMPARE(label(&screen, "LblActCost"), QStringLiteral("$50.00"));
    // All this went without a single message box.
    QVERIFY(dialogs.shown.isEmpty());
}

void TstFrmNetCost::directionToggleOnlyForCable_data() {
    QTest::addColumn<QString>("system");
    QTest::addColumn<bool>("shown");
    // The system name decides, and case matters: the skyline entry shows the button, while the
    // lower-case "cable yarder" does not.
    QTest::newRow("Cable Yarder - Skyline") << "Cable Yarder - Skyline" << true;
    QTest::newRow("cable yarder") << "cable yarder" << false;
    QTest::newRow("Tower") << "Tower" << false;
}

void TstFrmNetCost::directionToggleOnlyForCable() {
    QFETCH(QString, system);
    QFETCH(bool, shown);
    NetCostChain chain;
    // The chain is opened on its default system first, so that the distance and size are picked
    // from records that exist. Only then is the system replaced and the net cost screen loaded
    // again, which leaves the picks in place.
    chain.open();
    chain.choice.system = system;
    chain.loadNetCost();
    // Looked up after the second load, since the button must belong to the screen now held by the
    // chain.
    auto* toggle = child<QPushButton>(chain.netCost.get(), "CmdGoDown");
    QCOMPARE(toggle->isVisible(), shown);
    QCOMPARE(toggle->text(), QStringLiteral("Down Hill Yarding"));
    // Printing hides the buttons and then brings them back. A toggle that was hidden beforehand
    // must not appear through that, so its state is compared again after the print.
    click(chain.netCost.get(), "CmdPrint");
    QCOMPARE(toggle->isVisible(), shown);
}

void TstFrmNetCost::unitToggleTwiceRestoresLoadState() {
    NetCostChain chain;
    netcost::FrmNetCost& screen = chain.open();
    // The snapshot covers captions, figures and button texts together, so the comparison at the
    // end catches any one of them that fails to return.
    const QStringList atLoad = captions(&screen);
    click(&screen, "CmdCubFt");
    QCOMPARE(child<QPushButton>(&screen, "CmdCubFt")->text(), QStringLiteral("To Board Feet"));
    QCOMPARE(label(&screen, "LblDimen"), QStringLiteral("Hundred Cubic Feet"));
    QCOMPARE(label(&screen, "Label5"), QStringLiteral("Costs/Ccf"));
    QCOMPARE(label(&screen, "Label1"), QStringLiteral("Logging Cost US$/Ccf on Truck:"));
    // Cubic feet divide the cost by the conversion factor: 40.98 / 1.38 = $29.70. The division
    // uses the unrounded cost, so deriving one caption from another could drift by a cent.
    QCOMPARE(screen.costsLoadText(2), QStringLiteral("$29.70"));
    click(&screen, "CmdCubFt");
    QCOMPARE(captions(&screen), atLoad);
}

void TstFrmNetCost::downhillKeptAcrossUnitSwitch() {
    NetCostChain chain("Cable Yarder - Skyline", "O'Brien Corridors");
    netcost::FrmNetCost& screen = chain.open("O'Neil's 500 ft", "12' logs");
    // Downhill multiplies the cost by 1.25: 40.984 x 1.25 = $51.23. As with the unit button, the
    // toggle then names the direction it would switch to and LblSlope the one in force.
    click(&screen, "CmdGoDown");
    QCOMPARE(child<QPushButton>(&screen, "CmdGoDown")->text(), QStringLiteral("Uphill Yarding"));
    QCOMPARE(label(&screen, "LblSlope"), QStringLiteral("Down Hill Yarding"));
    QCOMPARE(screen.costsLoadText(2), QStringLiteral("$51.23"));
    click(&screen, "CmdCubFt");
    // Both modes apply together: 51.23 / 1.38 = $37.12. Switching the unit must recompute with the
    // direction kept; falling back to uphill would show $29.70 here.
    QCOMPARE(screen.costsLoadText(2), QStringLiteral("$37.12"));
    click(&screen, "CmdCubFt");
    QCOMPARE(screen.costsLoadText(2), QStringLiteral("$51.23"));
    click(&screen, "CmdGoDown");
    QCOMPARE(label(&screen, "LblSlope"), QStringLiteral("Uphill Yarding"));
    QCOMPARE(screen.costsLoadText(2), QStringLiteral("$40.98"));
}

void TstFrmNetCost::factorChangeWaitsForToggle() {
    NetCostChain chain("Cable Yarder - Skyline", "O'Brien Corridors");
    netcost::FrmNetCost& screen = chain.open("O'Neil's 500 ft", "12' logs");
    click(&screen, "CmdCubFt");
    QCOMPARE(screen.costsLoadText(2), QStringLiteral("$29.70"));
    typeInto(child<QLineEdit>(&screen, "TxConvCub"), "1.5");
    // Moving the focus away from the box is also tried, because finishing the edit must not
    // recalculate either. The cost still reflects 1.38.
    child<QPushButton>(&screen, "CmdPrint")->setFocus();
    QCOMPARE(screen.costsLoadText(2), QStringLiteral("$29.70"));
    // 30,000,000 / (4000 x 1.5 x 10 x 18.3) x 1.25
    click(&screen, "CmdGoDown");
    QCOMPARE(screen.costsLoadText(2), QStringLiteral("$34.15"));
    // Back in board feet the factor drops out, so the result is the same $51.23 that the old
    // factor would have left.
    click(&screen, "CmdCubFt");
    QCOMPARE(screen.costsLoadText(2), QStringLiteral("$51.23"));
}

// All four combinations of the two modes, so that neither mode can be restored correctly only by
// way of the other.
void TstFrmNetCost::doorRestoresTheModesAsTheButtonsSetThem_data() {
    QTest::addColumn<bool>("cubicFeet");
    QTest::addColumn<bool>("downhill");
    QTest::newRow("board feet, uphill") << false << false;
    QTest::newRow("cubic feet, uphill") << true << false;
    QTest::newRow("board feet, downhill") << false << true;
    QTest::newRow("cubic feet, downhill") << true << true;
}

// Restored through the door, the screen shows what the user's clicks would have shown,
// from the load state and from the opposite modes alike.
void TstFrmNetCost::doorRestoresTheModesAsTheButtonsSetThem() {
    QFETCH(bool, cubicFeet);
    QFETCH(bool, downhill);
    NetCostChain clicked("Cable Yarder - Skyline", "O'Brien Corridors");
    netcost::FrmNetCost& byHand = clicked.open("O'Neil's 500 ft", "12' logs");
    // The factor is typed before the clicks because typing alone does not recalculate. Typed
    // afterwards, it would leave cubic feet costs computed with the old factor.
    typeInto(child<QLineEdit>(&byHand, "TxConvCub"), "1.5");
    if (cubicFeet)
        click(&byHand, "CmdCubFt");
    if (downhill)
        click(&byHand, "CmdGoDown");
    const views::NetCostModes wanted{QStringLiteral("1.5"), cubicFeet, downhill};
    QCOMPARE(byHand.modes(), wanted);

    NetCostChain restored("Cable Yarder - Skyline", "O'Brien Corridors");
    netcost::FrmNetCost& screen = restored.open("O'Neil's 500 ft", "12' logs");
    // The first restore starts from the load state and sets the opposite of what is wanted; the
    // second then has to change both modes. In the first row, for example, the screen goes to
    // cubic feet and downhill and back again.
    screen.restore(views::NetCostModes{QStringLiteral("1.5"), !cubicFeet, !downhill});
    screen.restore(wanted);
    QCOMPARE(screen.modes(), wanted);
    // Comparing modes alone would miss captions or costs that were not recomputed, so the whole
    // snapshot is compared with the one clicked by hand.
    QCOMPARE(captions(&screen), captions(&byHand));
}

void TstFrmNetCost::userEditsAreTold() {
    NetCostChain chain("Cable Yarder - Skyline", "O'Brien Corridors");
    netcost::FrmNetCost& screen = chain.open("O'Neil's 500 ft", "12' logs");
    // entriesEdited stands for edits by the user. A restore changes the same box and modes but
    // must stay silent, or restoring would be taken for an edit.
    QSignalSpy edited(&screen, &netcost::FrmNetCost::entriesEdited);
    screen.restore(views::NetCostModes{QStringLiteral("1.5"), true, true});
    QCOMPARE(edited.count(), 0);
    typeInto(child<QLineEdit>(&screen, "TxConvCub"), "2");
    // How many signals typing gives depends on how typeInto enters the text, so the test asks for
    // at least one and counts the toggles relative to it. Each toggle adds exactly one.
    const int typed = int(edited.count());
    QVERIFY(typed > 0);
    click(&screen, "CmdCubFt");
    QCOMPARE(edited.count(), typed + 1);
    click(&screen, "CmdGoDown");
    QCOMPARE(edited.count(), typed + 2);
}

void TstFrmNetCost::helicopter() {
    NetCostChain chain("Helicopter", "Manual Felling, Manual Delimbing");
    netcost::FrmNetCost& screen = chain.open("1 mile", "Large");
    auto* heli = child<QLabel>(&screen, "Heli");
    QVERIFY(heli->isVisible());
    QCOMPARE(heli->text(), QStringLiteral("BV 107/ Sikorsky 61"));
    QCOMPARE(screen.costsLoadText(2), QStringLiteral("$751.35"));
    // The direction toggle belongs to cable systems, so a helicopter shows its own label but not
    // this button.
    QVERIFY(!child<QPushButton>(&screen, "CmdGoDown")->isVisible());
}

void TstFrmNetCost::missingFigures_data() {
    QTest::addColumn<QString>("total");
    // Null and empty differ here: QString() leaves the picker's box as the record filled it, while
    // "" clears the box. Keep the two apart when adding rows.
    QTest::addColumn<QString>("loads"); // typed over the size picker's box; null: as read
    QTest::addColumn<QString>("boardFeet");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<bool>("levelCosts"); // the four costs are shown
    QTest::addColumn<QString>("firstLevel");
    // clang-format off
    QTest::newRow("site cost empty")
        << "" << QString() << QString()
        << "The total site cost is not a number" << false << "8";
    QTest::newRow("no production record")
        << "$30,000.00" << "" << ""
        << "No production figures for this distance and tree size" << false << "2";
    QTest::newRow("board feet 0")
        << "$30,000.00" << QString() << "0"
        << "The board feet per load must be a number other than 0" << false << "8";
    // Loads that cannot be read spoil only the actual cost. The levels fall back to a range
    // starting at 2, and their costs are still shown because the total and board feet are good.
    QTest::newRow("loads a word")
        << "$30,000.00" << "many" << QString()
        << "The loads per day must be a number other than 0 for the actual cost" << true << "2";
    // 1e308 still fits a double, but multiplied by 8 loads it passes the limit of about 1.8e308.
    // The problem has to be reported rather than a cost worked out from infinity.
    QTest::newRow("board feet 1e308")
        << "$30,000.00" << QString() << "1e308"
        << "The board feet per load are too large to compute with" << false << "8";
    // 1e309 is already beyond a double when read. It must give the same message as 1e308, not the
    // one for text that is no number.
    QTest::newRow("board feet 1e309")
        << "$30,000.00" << QString() << "1e309"
        << "The board feet per load are too large to compute with" << false << "8";
    // 4e38 fits a double but exceeds the largest single precision value, about 3.4e38. The first
    // level is left blank here, unlike in the rows where the loads are merely unreadable.
    QTest::newRow("loads 4e38")
        << "$30,000.00" << "4e38" << QString()
        << "The loads per day are too large to compute with" << false << "";
    QTest::newRow("loads 1e309")
        << "$30,000.00" << "1e309" << QString()
        << "The loads per day are too large to compute with" << false << "";
    // clang-format on
}

void TstFrmNetCost::missingFigures() {
    QFETCH(QString, total);
    QFETCH(QString, loads);
    QFETCH(QString, boardFeet);
    QFETCH(QString, problem);
    QFETCH(bool, levelCosts);
    QFETCH(QString, firstLevel);
    NetCostChain chain("Tower", "Harvester Head Delimbing", total);
    chain.loadDistance();
    // clickEntry reports whether the entry was found and picked; without this check a missing
    // record would surface later as a puzzling figure.
    QVERIFY(clickEntry(child<QListWidget>(chain.distance.get(), "DBListDist"), "300 ft"));
    chain.loadSize();
    QVERIFY(clickEntry(child<QListWidget>(chain.size.get(), "DBListSize"), "Small"));
    // The boxes are overwritten after the size is picked, because picking fills them from the
    // record and would undo earlier typing.
    if (!loads.isNull())
        typeInto(child<QLineEdit>(chain.size.get(), "TxLoadsDay"), loads);
    if (!boardFeet.isNull())
        typeInto(child<QLineEdit>(chain.size.get(), "TxBdFtDay"), boardFeet);
    netcost::FrmNetCost& screen = chain.loadNetCost();
    QCOMPARE(label(&screen, "LblProblem"), problem);
    QVERIFY(label(&screen, "LblActCost").isEmpty());
    for (int i = 0; i < netcost::FrmNetCost::Levels; ++i) {
        QCOMPARE(screen.costsLoadText(i).isEmpty(), !levelCosts);
        // An overflow or a division by zero would format as "inf" or "nan", which is not empty and
        // could pass for a cost, so both are ruled out in every row.
        QVERIFY(!screen.costsLoadText(i).contains("nan", Qt::CaseInsensitive));
        QVERIFY(!screen.costsLoadText(i).contains("inf", Qt::CaseInsensitive));
    }
    QCOMPARE(screen.numLoadText(0), firstLevel);
}

void TstFrmNetCost::unreadableFactor_data() {
    QTest::addColumn<QString>("factor");
    QTest::addColumn<QString>("problem");
    const QString notPositive =
        QStringLiteral("The conversion factor must be a number greater than 0");
    QTest::newRow("a word") << "abc" << notPositive;
    QTest::newRow("negative") << "-1.38" << notPositive;
    // The factor itself fits a double, but 4,000 board feet times 1e308 does not, hence a message
    // of its own.
    QTest::newRow("1e308") << "1e308"
                           << "The conversion factor is too large to compute with";
}

void TstFrmNetCost::unreadableFactor() {
    QFETCH(QString, factor);
    QFETCH(QString, problem);
    NetCostChain chain;
    netcost::FrmNetCost& screen = chain.open();
    // The screen opens in board feet, where the factor is not used, so the bad text has no effect
    // until the next click asks for cubic feet.
    typeInto(child<QLineEdit>(&screen, "TxConvCub"), factor);
    click(&screen, "CmdCubFt");
    QCOMPARE(label(&screen, "LblProblem"), problem);
    QVERIFY(screen.costsLoadText(0).isEmpty());
    QVERIFY(label(&screen, "LblActCost").isEmpty());
    // The problem is told in LblProblem on the screen, not in a message box.
    QCOMPARE(chain.dialogs.shown.size(), 0);
    // Board feet need no factor: the figures come back.
    click(&screen, "CmdCubFt");
    QVERIFY(label(&screen, "LblProblem").isEmpty());
    QCOMPARE(screen.costsLoadText(0), QStringLiteral("$51.23"));
}

void TstFrmNetCost::commandsEmitTheirSignals() {
    NetCostChain chain;
    netcost::FrmNetCost& screen = chain.open();
    // The spies are attached before the clicks, since a QSignalSpy records only what is emitted
    // after it is made. The screen just asks to move on; the test has no other screen opening in
    // response.
    QSignalSpy back(&screen, &netcost::FrmNetCost::backRequested);
    QSignalSpy toStart(&screen, &netcost::FrmNetCost::returnRequested);
    QSignalSpy graph(&screen, &netcost::FrmNetCost::graphRequested);
    QCOMPARE(child<QPushButton>(&screen, "Command1")->text(), QStringLiteral("<< &Back"));
    QCOMPARE(child<QPushButton>(&screen, "CmdReturn")->text(),
             QStringLiteral("&Return To Beginning"));
    QCOMPARE(child<QPushButton>(&screen, "Command2")->text(), QStringLiteral("&Graph it!"));
    QCOMPARE(child<QPushButton>(&screen, "CmdPrint")->text(), QStringLiteral("&Print"));
    click(&screen, "Command1");
    click(&screen, "CmdReturn");
    click(&screen, "Command2");
    QCOMPARE(back.count(), 1);
    QCOMPARE(toStart.count(), 1);
    QCOMPARE(graph.count(), 1);
}

void TstFrmNetCost::printShowsPageAndRestores_data() {
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("process");
    QTest::addColumn<QString>("distance");
    QTest::addColumn<QString>("size");
    // clang-format off
    QTest::newRow("Tower") << "Tower" << "Harvester Head Delimbing" << "300 ft" << "Small";
    QTest::newRow("cable") << "Cable Yarder - Skyline" << "O'Brien Corridors"
                           << "O'Neil's 500 ft" << "12' logs";
    // clang-format on
}

void TstFrmNetCost::printShowsPageAndRestores() {
    QFETCH(QString, system);
    QFETCH(QString, process);
    QFETCH(QString, distance);
    QFETCH(QString, size);
    NetCostChain chain(system, process);
    netcost::FrmNetCost& screen = chain.open(distance, size);
    QWidget* frame = child<QWidget>(&screen, "Frame1");
    const QList<bool> before = commandsShown(&screen);
    QList<QRect> places;
    // Kept in the order of CaptionControls, so the loop at the end can match each place to its
    // control by index.
    for (const QString& name : CaptionControls)
        places << child<QWidget>(&screen, name)->geometry();
    // Proves that the callback ran. Without it, a print that never reached the printer would skip
    // every check inside and still pass.
    bool checked = false;
    screen.activateWindow();
    // hasFocus is false in an inactive window whatever the screen does. Waiting for activation
    // gives the focus check in the callback its meaning.
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    auto* factor = child<QLineEdit>(&screen, "TxConvCub");
    // Runs while the page is being printed, the one moment when the white background and hidden
    // buttons can be seen. A failing check returns from the lambda only, but QTest still records
    // the failure for the test.
    chain.printer.onPrint = [&](QWidget* window) {
        checked = true;
        QCOMPARE(window, &screen);
        // The page shows the conversion factor box as it reads, not selected.
        QVERIFY(!factor->hasFocus());
        QVERIFY(!factor->hasSelectedText());
        QCOMPARE(background(window), QColor(Qt::white));
        QCOMPARE(background(frame), QColor(Qt::white));
        QCOMPARE(commandsShown(&screen), QList<bool>(Commands.size(), false));
        QVERIFY(child<QWidget>(&screen, "TxConvCub")->isVisible());
    };
    click(&screen, "CmdPrint");
    QVERIFY(checked);
    QCOMPARE(chain.printer.pages.size(), 1);
    // A PDF is offered under the system, the process and the date.
    QCOMPARE(chain.printer.pdfNames.value(0),
             QStringLiteral("Net Yarrowby - %1 - %2 - %3")
                 .arg(system, process, QDate::currentDate().toString(Qt::ISODate)));
    // Slashes and backslashes separate directories in a path, so in a file name they become
    // hyphens: "Cable/Skyline" turns into "Cable-Skyline". The parts are joined by " - " with the
    // ISO date last.
    QCOMPARE(pdfFileName({"Net Yarrowby", "Cable/Skyline", "A\\B"}, QDate(2026, 12, 21)),
             QStringLiteral("Net Yarrowby - Cable-Skyline - A-B - 2026-12-21"));
    // A pixel near the corner of the captured page confirms that the white was really painted, not
    // just set in the palette.
    QCOMPARE(chain.printer.pages.first().pixelColor(2, 2), QColor(Qt::white));
    // After a completed print the background is the application's button colour, not the grey of
    // the load state. The tests for failed and cancelled prints depend on that difference.
    const QColor face = QApplication::palette().color(QPalette::Button);
    QCOMPARE(background(&screen), face);
    QCOMPARE(background(frame), face);
    QCOMPARE(commandsShown(&screen), before);
    for (qsizetype i = 0; i < CaptionControls.size(); ++i)
        QCOMPARE(child<QWidget>(&screen, CaptionControls[i])->geometry(), places[i]);
    QCOMPARE(chain.dialogs.shown.size(), 0);
}

void TstFrmNetCost::failedPrintLeavesEverything() {
    NetCostChain chain("Cable Yarder - Skyline", "O'Brien Corridors");
    netcost::FrmNetCost& screen = chain.open("O'Neil's 500 ft", "12' logs");
    QWidget* frame = child<QWidget>(&screen, "Frame1");
    const QList<bool> before = commandsShown(&screen);
    const QStringList texts = captions(&screen);
    chain.printer.fail = true;
    // Checked while the message is up, not just afterwards: the buttons and the grey must be back
    // before the message is shown.
    chain.dialogs.onShow = [&](const ShownMessage&) {
        // The message comes over the screen as it was.
        QCOMPARE(commandsShown(&screen), before);
        QCOMPARE(background(&screen), QColor(0xC0, 0xC0, 0xC0));
    };
    click(&screen, "CmdPrint");
    QCOMPARE(chain.dialogs.shown.size(), 1);
    QCOMPARE(chain.dialogs.lastText(), QStringLiteral("The printer is out of paper."));
    QCOMPARE(chain.dialogs.shown.first().icon, MessageIcon::Critical);
    // The load grey, not the button colour, shows that the steps following a completed print were
    // skipped.
    QCOMPARE(background(&screen), QColor(0xC0, 0xC0, 0xC0));
    QCOMPARE(background(frame), QColor(0xC0, 0xC0, 0xC0));
    QCOMPARE(commandsShown(&screen), before);
    QCOMPARE(captions(&screen), texts);
}

// No printer installed: declining the PDF, or choosing no file, leaves the screen as
// it was, not in its after-print colours.
void TstFrmNetCost::cancelledPrintLeavesEverything_data() {
    QTest::addColumn<bool>("wantPdf");
    QTest::newRow("no PDF wanted") << false;
    QTest::newRow("no file chosen") << true;
}

void TstFrmNetCost::cancelledPrintLeavesEverything() {
    QFETCH(bool, wantPdf);
    NetCostChain chain("Cable Yarder - Skyline", "O'Brien Corridors");
    // Opened for its pickers, which now hold a distance and size. The screen under test is a
    // second one, built below on the same views but with a real SystemPrinter.
    chain.open("O'Neil's 500 ft", "12' logs");
    // A queue name that matches no installed printer leads to the PDF question on any machine,
    // whatever printers it has. It is declared before the screen so that it outlives it.
    SystemPrinter noPrinter(chain.dialogs, QStringLiteral("No Such Printer Queue"));
    netcost::FrmNetCost screen(chain.choice, chain.siteCost, *chain.distance, *chain.size,
                               noPrinter, chain.dialogs);
    screen.Form_Load();
    screen.show();
    QWidget* frame = child<QWidget>(&screen, "Frame1");
    const QList<bool> before = commandsShown(&screen);
    const QStringList texts = captions(&screen);
    // The answer given to the PDF question. With true, the empty pdfFile below then stands for a
    // file dialog closed without a choice.
    chain.dialogs.answers = {wantPdf};
    chain.dialogs.pdfFile.clear();
    click(&screen, "CmdPrint");
    // One question and nothing more: backing out is not an error, so no message may follow it.
    QCOMPARE(chain.dialogs.shown.size(), 1);
    QVERIFY(chain.dialogs.shown.first().question);
    QCOMPARE(background(&screen), QColor(0xC0, 0xC0, 0xC0));
    QCOMPARE(background(frame), QColor(0xC0, 0xC0, 0xC0));
    QCOMPARE(commandsShown(&screen), before);
    QCOMPARE(captions(&screen), texts);
}

// The class with Q_OBJECT is declared in this source file, so its moc output has to be included
// below; without it the meta-object is undefined and the program does not link.
QTEST_MAIN(TstFrmNetCost)
#include "tst_frmnetcost.moc"
