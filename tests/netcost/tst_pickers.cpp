// The distance and size pickers on a fixture database: what they list, what they
// enable and show, what they hand on, and how they close.

#include "netcostkit.h"

#include <QLabel>
#include <QSignalSpy>
#include <QSqlDatabase>

using namespace yb;
using namespace yb::test;

// Drives the distance and size pickers by clicking list entries and buttons, and checks what they
// list, enable and signal. NetCostChain creates the pickers in the order the user meets them: a
// distance is picked first, the size picker then lists the sizes stored for it, and its figures go
// on to the net cost screen. The tests read the pickers through the same text methods that the
// next screen uses. Each test builds its own chain, so choices do not carry over from one to
// another.
class TstPickers : public QObject {
    Q_OBJECT
private slots:
    void distancePickerStartsWithNextDisabled();
    void distancesAreDistinct_data();
    void distancesAreDistinct();
    void sizePickerShowsProductionAfterPick();
    void sizesBelongToTheChosenDistance();
    void firstMatchingRecordIsShown();
    void noProductionLeavesListsEmpty();
    void backClosesAndShortcutIsRecorded_data();
    void backClosesAndShortcutIsRecorded();
    void helicopterNote_data();
    void helicopterNote();
    void overwrittenLoadsReachNetCost();
    void enterOnAnEntryGoesOn();
    void doorsRestoreTheChoices();
};

// The Next button is the guard against going on without a distance: it stays disabled until an
// entry is picked, and distanceText is empty until then.
void TstPickers::distancePickerStartsWithNextDisabled() {
    NetCostChain chain;
    netcost::FrmPickDist& picker = chain.loadDistance();
    QCOMPARE(picker.windowTitle(), QStringLiteral("Yarding Distance"));
    // Reads the title through Qt's property system, so the frame can be fetched as a plain
    // QWidget. A widget without a title property would give an empty string and fail the
    // comparison.
    QCOMPARE(child<QWidget>(&picker, "Frame1")->property("title").toString(),
             QStringLiteral("Select the Yarding Distance"));
    auto* next = child<QPushButton>(&picker, "CmdNext");
    QCOMPARE(next->text(), QStringLiteral("&Next >>"));
    QCOMPARE(child<QPushButton>(&picker, "CmdBack")->text(), QStringLiteral("<<&Back"));
    QVERIFY(!next->isEnabled());
    QVERIFY(picker.distanceText().isEmpty());

    QSignalSpy nextSpy(&picker, &netcost::FrmPickDist::nextRequested);
    QVERIFY(clickEntry(child<QListWidget>(&picker, "DBListDist"), "600 ft"));
    QVERIFY(next->isEnabled());
    QCOMPARE(picker.distanceText(), QStringLiteral("600 ft"));
    click(&picker, "CmdNext");
    QCOMPARE(nextSpy.count(), 1);
}

// The expected distances must be written in sorted order, because the test sorts what the picker
// lists before comparing.
void TstPickers::distancesAreDistinct_data() {
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("process");
    QTest::addColumn<QStringList>("distances");
    // clang-format off
    QTest::newRow("three distances, several sizes each")
        << "Tower" << "Harvester Head Delimbing" << QStringList{"300 ft", "600 ft", "900 ft"};
    // An apostrophe would end a quoted SQL string, so this row checks that system and process
    // names containing one still find their records.
    QTest::newRow("apostrophes in the keys")
        << "Cable Yarder - Skyline" << "O'Brien Corridors" << QStringList{"O'Neil's 500 ft"};
    // clang-format on
}

void TstPickers::distancesAreDistinct() {
    QFETCH(QString, system);
    QFETCH(QString, process);
    QFETCH(QStringList, distances);
    NetCostChain chain(system, process);
    netcost::FrmPickDist& picker = chain.loadDistance();
    QStringList listed = listTexts(child<QListWidget>(&picker, "DBListDist"));
    // The order in the list is not part of the check, only that each distance appears once. A
    // duplicate would make the lists differ in length.
    listed.sort();
    QCOMPARE(listed, distances);
}

void TstPickers::sizePickerShowsProductionAfterPick() {
    NetCostChain chain;
    chain.loadDistance();
    QVERIFY(clickEntry(child<QListWidget>(chain.distance.get(), "DBListDist"), "300 ft"));
    netcost::FrmPickSize& picker = chain.loadSize();
    QCOMPARE(picker.windowTitle(), QStringLiteral("Harvesting Regimen and Tree Size"));
    auto* calculate = child<QPushButton>(&picker, "CmdCalculate");
    QCOMPARE(calculate->text(), QStringLiteral("&Calculate Yarrowby"));
    QCOMPARE(child<QPushButton>(&picker, "CmdBack")->text(), QStringLiteral("<< &Back"));
    // These four controls appear together once a size is picked; before that there is no record
    // whose figures they could show.
    const QStringList production{"LblLoadsDay", "TxLoadsDay", "LblBdFtDay", "TxBdFtDay"};
    QVERIFY(!calculate->isEnabled());
    for (const QString& name : production)
        QVERIFY2(!child<QWidget>(&picker, name)->isVisible(), qPrintable(name));
    // The boxes still hold their initial texts at this point. That is harmless to the user because
    // they are hidden, but code reading loadsText before a pick gets "Text1", not an empty string.
    QCOMPARE(picker.loadsText(), QStringLiteral("Text1"));
    QCOMPARE(picker.boardFeetText(), QStringLiteral("Text2"));

    QSignalSpy calculateSpy(&picker, &netcost::FrmPickSize::calculateRequested);
    QVERIFY(clickEntry(child<QListWidget>(&picker, "DBListSize"), "Medium"));
    QVERIFY(calculate->isEnabled());
    for (const QString& name : production)
        QVERIFY2(child<QWidget>(&picker, name)->isVisible(), qPrintable(name));
    QCOMPARE(child<QLabel>(&picker, "LblLoadsDay")->text(), QStringLiteral("Loads/Day"));
    QCOMPARE(child<QLabel>(&picker, "LblBdFtDay")->text(), QStringLiteral("Board Feet/Load"));
    QCOMPARE(picker.sizeText(), QStringLiteral("Medium"));
    QCOMPARE(picker.loadsText(), QStringLiteral("8.5"));
    QCOMPARE(picker.boardFeetText(), QStringLiteral("5200"));
    // The boxes stay editable because the user may replace the record's figures before
    // calculating.
    QVERIFY(!child<QLineEdit>(&picker, "TxLoadsDay")->isReadOnly());
    click(&picker, "CmdCalculate");
    QCOMPARE(calculateSpy.count(), 1);
}

void TstPickers::sizesBelongToTheChosenDistance() {
    NetCostChain chain;
    // The list belongs to the distance picker, which stays alive throughout, so this pointer
    // remains valid after the size picker is destroyed below.
    auto* distances = child<QListWidget>(&chain.loadDistance(), "DBListDist");
    QVERIFY(clickEntry(distances, "300 ft"));
    QStringList sizes = listTexts(child<QListWidget>(&chain.loadSize(), "DBListSize"));
    sizes.sort();
    QCOMPARE(sizes, (QStringList{"Medium", "Small"}));

    // Back to the distance picker, which kept its list and choice, and on with another.
    QSignalSpy backSpy(chain.size.get(), &netcost::FrmPickSize::backRequested);
    click(chain.size.get(), "CmdBack");
    QCOMPARE(backSpy.count(), 1);
    // The Back click only signals; the test itself then destroys the size picker, so that the next
    // loadSize starts from a fresh one.
    chain.size.reset();
    QCOMPARE(chain.distance->distanceText(), QStringLiteral("300 ft"));
    QVERIFY(clickEntry(distances, "900 ft"));
    QCOMPARE(listTexts(child<QListWidget>(&chain.loadSize(), "DBListSize")), QStringList{"Large"});
    // The new picker starts without a choice, so Calculate is disabled again even though a size
    // was picked under no distance before or after.
    QVERIFY(!child<QPushButton>(chain.size.get(), "CmdCalculate")->isEnabled());
}

void TstPickers::firstMatchingRecordIsShown() {
    NetCostChain chain;
    QVERIFY(clickEntry(child<QListWidget>(&chain.loadDistance(), "DBListDist"), "300 ft"));
    auto* sizes = child<QListWidget>(&chain.loadSize(), "DBListSize");
    // A size is listed once by name, so picking it has to settle on one record: 10 loads and 4,000
    // board feet for Small.
    QCOMPARE(sizes->findItems("Small", Qt::MatchExactly).size(), 1);
    QVERIFY(clickEntry(sizes, "Small"));
    QCOMPARE(chain.size->loadsText(), QStringLiteral("10"));
    QCOMPARE(chain.size->boardFeetText(), QStringLiteral("4000"));
    // A second pick follows the new record.
    QVERIFY(clickEntry(sizes, "Medium"));
    QCOMPARE(chain.size->loadsText(), QStringLiteral("8.5"));
}

// With no records for the system and process the list is simply empty. Next can then never be
// enabled by a pick, so Back has to remain usable as the way out.
void TstPickers::noProductionLeavesListsEmpty() {
    NetCostChain chain("Shovel", "No Production Stored");
    netcost::FrmPickDist& picker = chain.loadDistance();
    QCOMPARE(child<QListWidget>(&picker, "DBListDist")->count(), 0);
    QVERIFY(!child<QPushButton>(&picker, "CmdNext")->isEnabled());
    QVERIFY(child<QPushButton>(&picker, "CmdBack")->isEnabled());
}

void TstPickers::backClosesAndShortcutIsRecorded_data() {
    QTest::addColumn<bool>("shortcut");
    QTest::newRow("from the site cost screen") << false;
    QTest::newRow("through the shortcut") << true;
}

void TstPickers::backClosesAndShortcutIsRecorded() {
    QFETCH(bool, shortcut);
    NetCostChain chain;
    netcost::FrmPickDist& picker = chain.loadDistance(shortcut);
    QCOMPARE(picker.shortcut(), shortcut);
    QVERIFY(clickEntry(child<QListWidget>(&picker, "DBListDist"), "300 ft"));
    netcost::FrmPickSize& sizes = chain.loadSize();
    QVERIFY(clickEntry(child<QListWidget>(&sizes, "DBListSize"), "Small"));
    // Makes sure that there are connections to look at. With none, the loop at the end would have
    // nothing to check and pass.
    QVERIFY(QSqlDatabase::connectionNames().size() >= 2);

    QSignalSpy sizeBack(&sizes, &netcost::FrmPickSize::backRequested);
    click(&sizes, "CmdBack");
    QCOMPARE(sizeBack.count(), 1);
    QSignalSpy distanceBack(&picker, &netcost::FrmPickDist::backRequested);
    click(&picker, "CmdBack");
    QCOMPARE(distanceBack.count(), 1);
    // The false argument matters: by default QSqlDatabase::database opens a closed connection,
    // which would make this check fail by its own doing. A connection that was removed altogether
    // passes too, as its name is no longer listed.
    for (const QString& name : QSqlDatabase::connectionNames())
        QVERIFY2(!QSqlDatabase::database(name, false).isOpen(), qPrintable(name));
    // The flag given at load outlasts the closing, so whoever handles backRequested can still ask
    // which way the picker was reached.
    QCOMPARE(picker.shortcut(), shortcut);
}

void TstPickers::helicopterNote_data() {
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("process");
    QTest::addColumn<bool>("shown");
    // clang-format off
    QTest::newRow("Helicopter") << "Helicopter" << "Manual Felling, Manual Delimbing" << true;
    // The match on the system name is case-sensitive, so the lower-case spelling gets no note.
    QTest::newRow("helicopter") << "helicopter" << "Manual Felling, Manual Delimbing" << false;
    QTest::newRow("Tower")      << "Tower"      << "Harvester Head Delimbing"         << false;
    // clang-format on
}

void TstPickers::helicopterNote() {
    QFETCH(QString, system);
    QFETCH(QString, process);
    QFETCH(bool, shown);
    NetCostChain chain(system, process);
    chain.loadDistance();
    // Built by hand instead of through loadSize, so that the state between Form_Load and
    // Form_Activate can be seen. The distance picker must exist first because it is passed by
    // reference.
    chain.size =
        std::make_unique<netcost::FrmPickSize>(chain.choice, *chain.distance, "TavNvo.mdb");
    chain.size->Form_Load();
    chain.size->show();
    auto* note = child<QLabel>(chain.size.get(), "LblHeli");
    QCOMPARE(
        note->text(),
        QStringLiteral("For Helilogging, you must also choose an efficiency rating of 50% or 75%"));
    // The window is already shown, so a hidden note here means that the note itself is hidden. It
    // is Form_Activate that decides whether it appears.
    QVERIFY(!note->isVisible());
    chain.size->Form_Activate();
    QCOMPARE(note->isVisible(), shown);
}

void TstPickers::overwrittenLoadsReachNetCost() {
    NetCostChain chain;
    QVERIFY(clickEntry(child<QListWidget>(&chain.loadDistance(), "DBListDist"), "300 ft"));
    QVERIFY(clickEntry(child<QListWidget>(&chain.loadSize(), "DBListSize"), "Small"));
    // Typed after the pick, because picking a size writes the record's 10 loads into the box.
    typeInto(child<QLineEdit>(chain.size.get(), "TxLoadsDay"), "12");
    netcost::FrmNetCost& netCost = chain.loadNetCost();
    // The levels follow the typed 12, from two below to one above: 10 up to 13. Had the record's
    // 10 been used, they would run from 8 to 11.
    QCOMPARE(netCost.numLoadText(0), QStringLiteral("10"));
    QCOMPARE(netCost.numLoadText(3), QStringLiteral("13"));
    QCOMPARE(child<QLabel>(&netCost, "LblCostLabel")->text(),
             QStringLiteral("Actual Costs for 12 Loads/Day:"));
    // 30,000,000 / (4000 x 12 x 18.3)
    QCOMPARE(child<QLabel>(&netCost, "LblActCost")->text(), QStringLiteral("$34.15"));
}

// Enter on a picked entry goes on, as the default button does.
void TstPickers::enterOnAnEntryGoesOn() {
    NetCostChain chain;
    netcost::FrmPickDist& picker = chain.loadDistance();
    auto* list = child<QListWidget>(&picker, "DBListDist");
    QSignalSpy nextSpy(&picker, &netcost::FrmPickDist::nextRequested);
    QVERIFY(clickEntry(list, "600 ft"));
    list->setFocus();
    // The key goes to the list, which has the focus, and not to the button. The count of exactly
    // one also rules out the list and the default button both answering the same key press.
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(nextSpy.count(), 1);
}

// Restored through their doors, the pickers stand as after the user's picks, the size
// picker with the choice's figures over the production record's; a choice that is not
// listed changes nothing.
void TstPickers::doorsRestoreTheChoices() {
    NetCostChain chain;
    netcost::FrmPickDist& distance = chain.loadDistance();
    // restore returns false for a distance that is not listed and leaves the picker without a
    // choice, so Next stays disabled.
    QVERIFY(!distance.restore(QStringLiteral("1 mile")));
    QVERIFY(!child<QPushButton>(&distance, "CmdNext")->isEnabled());
    QVERIFY(distance.restore(QStringLiteral("300 ft")));
    QCOMPARE(distance.distanceText(), QStringLiteral("300 ft"));
    QVERIFY(child<QPushButton>(&distance, "CmdNext")->isEnabled());

    netcost::FrmPickSize& size = chain.loadSize();
    QStringList figuresWhenPicked;
    // Records the figures at the moment sizePicked is emitted, which shows the order of steps
    // inside restore: the record's figures are filled in first, and the choice's own are written
    // over them afterwards.
    connect(&size, &netcost::FrmPickSize::sizePicked, &size,
            [&] { figuresWhenPicked << size.loadsText() + " " + size.boardFeetText(); });
    const views::SizeChoice choice{QStringLiteral("Medium"), QStringLiteral("12"),
                                   QStringLiteral("4000")};
    QVERIFY(size.restore(choice));
    QCOMPARE(size.choice(), choice);
    // The signal saw the record's 8.5 and 5200, although the picker ends with 12 and 4000. A
    // listener that needs the restored figures must therefore read them after restore returns.
    QCOMPARE(figuresWhenPicked, QStringList{QStringLiteral("8.5 5200")});
    QVERIFY(child<QPushButton>(&size, "CmdCalculate")->isEnabled());
    QVERIFY(child<QWidget>(&size, "TxLoadsDay")->isVisible());

    const views::SizeChoice retyped{QStringLiteral("Medium"), QStringLiteral("9"),
                                    QStringLiteral("4100")};
    QVERIFY(size.restore(retyped));
    QCOMPARE(size.choice(), retyped);
    // Medium was already picked, so restoring it with other figures changes the boxes without
    // another sizePicked.
    QCOMPARE(figuresWhenPicked.size(), 1);
    // An unlisted size is refused as a whole: its figures 1 and 2 must not reach the boxes, and
    // the earlier choice stands.
    QVERIFY(!size.restore({QStringLiteral("Huge"), QStringLiteral("1"), QStringLiteral("2")}));
    QCOMPARE(size.choice(), retyped);
}

QTEST_MAIN(TstPickers)
#include "tst_pickers.moc"
