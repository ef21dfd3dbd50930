// Reopening estimates through the real screens: after a master change only the defaults
// the administrator changed are offered and the planner's own figures stay; an opened
// estimate's entries survive the walk back and forth; the sale, unit and preparer are
// asked with the note and kept.
#include "costsheet/frmcosts.h"
#include "estimate/estimatefile.h"
#include "estimatorprogram.h"
#include "figures/numbers.h"
#include "netcost/frmnetcost.h"
#include "sitecost/frmviewsitecost.h"
#include "smalldisk.h"

#include <QApplication>
#include <QFile>
#include <QTest>

using namespace yb;
using namespace yb::costsheet;
using namespace yb::estimate;
using namespace yb::estimator;
using namespace yb::selection;
using namespace yb::figures;
using namespace yb::netcost;
using namespace yb::shell;
using namespace yb::sitecost;
using namespace yb::test;

class TestReopen : public QObject, EstimatorProgram {
    Q_OBJECT

private slots:
    void cleanup() { stopProgram(); }

    // A file of the earlier version keeps no defaults: the program says so and asks, as
    // that version did, about every figure that differs from today's default.
    // An estimate saved before a field existed opens, and the first message names the
    // field it has no figure for and the default it was given.
    void fieldTheFileLacksIsNamedOnOpening() {
        const QString path = outside.filePath(QStringLiteral("before-the-field.yarrowby"));
        QVERIFY(QFile::copy(YB_FIXTURES_DIR "/estimate_version1.yarrowby", path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(execSql(path, "ALTER TABLE Machine DROP COLUMN FuelCost"), QString());
        startProgram("walk.sql");
        dialogs.answers = {false, false};
        QVERIFY(open(path));
        QVERIFY(!dialogs.shown.isEmpty());
        QVERIFY(!dialogs.shown[0].question);
        const QString note = dialogs.shown[0].text;
        QVERIFY2(note.startsWith("This estimate was saved before Yarrowby had these figures") &&
                     note.contains("Fuel Cost $/gal ($0.00)"),
                 qPrintable(note));
        QVERIFY(nav->netCost() && nav->netCost()->isVisible());
    }

    void versionOneFileLetsTheUserChoose_data() {
        QTest::addColumn<bool>("takeToday");
        QTest::addColumn<QString>("price");
        QTest::newRow("keep the estimate's figures") << false << "260000.0";
        QTest::newRow("take today's defaults") << true << "275000.0";
    }
    void versionOneFileLetsTheUserChoose() {
        QFETCH(bool, takeToday);
        QFETCH(QString, price);
        const QString path = outside.filePath(QString(QTest::currentDataTag()) + ".yarrowby");
        QVERIFY(QFile::copy(YB_FIXTURES_DIR "/estimate_version1.yarrowby", path));
        const QString site = QStringLiteral("$31,489.34"); // its total when it was saved

        startProgram("walk.sql", "UPDATE MachineCost SET PurchPrice = 275000 WHERE MachName = "
                                 "'Tire Skidder'; UPDATE SiteCost SET IndirSiteCost = 1");
        dialogs.answers = {takeToday};
        QVERIFY(open(path));
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY(dialogs.shown[0].question);
        QVERIFY(dialogs.askedChoices.isEmpty());
        const QString asked = dialogs.shown[0].text;
        QVERIFY2(asked.startsWith("This estimate was saved by an earlier version of Yarrowby, "
                                  "which kept no defaults with it"),
                 qPrintable(asked));
        QVERIFY2(asked.contains("Tire Skidder, Purchase Price: $260,000.00 in the estimate, "
                                "$275,000.00 today"),
                 qPrintable(asked));
        QVERIFY(nav->netCost() && nav->netCost()->isVisible());
        QCOMPARE(queryValue("TavNvo.mdb", "SELECT PurchPrice FROM QrySysMethAvgJoin WHERE "
                                          "MachName = 'Tire Skidder'"),
                 price);
        // The site entries are the estimate's whichever figures count; the total follows
        // the machines' figures.
        QCOMPARE(textOf(nav->siteCost(), "TxIndCost"), QStringLiteral("$8,000.00"));
        QCOMPARE(textOf(nav->siteCost(), "LblTotSiteCost") != site, takeToday);
        QCOMPARE(textOf(nav->pickSize(), "TxLoadsDay"), QStringLiteral("11"));
        QCOMPARE(textOf(nav->netCost(), "LblSlope"), QStringLiteral("Down Hill Yarding"));
    }

    // The planner's own figures stay whatever the answer; only the defaults the
    // administrator changed since the save are offered, and the results follow.
    void reopenOffersOnlyTheAdministratorsChanges_data() {
        QTest::addColumn<QList<bool>>("taken"); // fuel cost, wage A
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("fuel");
        QTest::addColumn<QString>("wageA");
        QTest::newRow("none") << QList<bool>{false, false} << false << "1.2"
                              << "10.0";
        QTest::newRow("all") << QList<bool>{true, true} << false << "1.26"
                             << "12.0";
        QTest::newRow("figure by figure") << QList<bool>{true, false} << false << "1.26"
                                          << "10.0";
        QTest::newRow("opening cancelled") << QList<bool>{} << true << ""
                                           << "";
    }
    void reopenOffersOnlyTheAdministratorsChanges() {
        QFETCH(QList<bool>, taken);
        QFETCH(bool, cancel);
        QFETCH(QString, fuel);
        QFETCH(QString, wageA);
        const QString path = outside.filePath(QString(QTest::currentDataTag()) + ".yarrowby");
        startProgram("walk.sql");
        walkCableTest(path); // the planner's purchase price of the Tire Skidder: $260,000.00
        QCOMPARE(estimate::readEstimate(path).version, estimate::FileVersion);
        const QString machines = "SELECT PurchPrice || '/' || FuelCost || '/' || WageA FROM "
                                 "QrySysMethAvgJoin WHERE MachName = ";

        // The administrator raises the same purchase price, the fuel cost, a wage, a result
        // and the indirect cost.
        startProgram("walk.sql",
                     "UPDATE MachineCost SET PurchPrice = 275000, FuelCost = 1.26 WHERE MachName "
                     "= 'Tire Skidder'; UPDATE MachineCost SET WageA = 12, TtlCostPrMnth = 1300 "
                     "WHERE MachName = 'Service Truck'; UPDATE SiteCost SET IndirSiteCost = 1");
        const QByteArray working = bytesOf("TavNvo.mdb");
        dialogs.choices = taken;
        dialogs.cancelChoices = cancel;
        QVERIFY(open(path));
        dialogs.cancelChoices = false;
        QCOMPARE(dialogs.shown.size(), 0);
        QCOMPARE(dialogs.askedChoices.size(), 1);
        const auto& asked = dialogs.askedChoices[0];
        QCOMPARE(asked.checkCaption, QStringLiteral("Use today's default"));
        QCOMPARE(asked.columns,
                 (QStringList{"System", "Machine", "Caption", "In the estimate", "Today"}));
        QCOMPARE(asked.rows.size(), 2);
        QCOMPARE(asked.rows[0].cells,
                 (QStringList{"Cable Test", "Tire Skidder", "Fuel Cost $/gal", "$1.20", "$1.26"}));
        QCOMPARE(asked.rows[1].cells, (QStringList{"Cable Test", "Service Truck",
                                                   "Wage A Mach. Operator", "$10.00", "$12.00"}));
        QVERIFY(!asked.rows[0].checked && !asked.rows[1].checked);
        if (cancel) {
            QCOMPARE(bytesOf("TavNvo.mdb"), working);
            QVERIFY(nav->main()->isVisible());
            QVERIFY(!nav->costs() && !nav->siteCost());
            return;
        }
        QVERIFY(nav->netCost() && nav->netCost()->isVisible());
        QCOMPARE(queryValue("TavNvo.mdb", machines + "'Tire Skidder'"),
                 "260000.0/" + fuel + "/25.0");
        QCOMPARE(queryValue("TavNvo.mdb", machines + "'Service Truck'"), "0.0/0.0/" + wageA);
        QCOMPARE(textOf(nav->siteCost(), "TxIndCost"), QStringLiteral("$7,080.14"));
        // Each machine's results are what the cost sheet computes from its figures.
        for (int m : {1, 0}) {
            const QString name = m == 0 ? "'Tire Skidder'" : "'Service Truck'";
            const QString stored =
                queryValue("TavNvo.mdb",
                           "SELECT TtlCostPrMnth FROM QrySysMethAvgJoin WHERE MachName = " + name);
            QTest::mouseClick(
                nav->costs()->findChild<QWidget*>(QStringLiteral("LblMach(%1)").arg(m)),
                Qt::LeftButton);
            QCOMPARE(strictNumber(stored),
                     strictNumber(plainText(textOf(nav->costs(), "Costs(36)"))));
        }
    }

    // The sale, unit and preparer are asked with the note, kept in the file and offered
    // again when the reopened estimate is saved.
    void saleUnitAndPreparerAskedWithTheNote() {
        const QString path = outside.filePath("details.yarrowby");
        const QStringList details = {"Bear Creek", "Unit 3", "A. Planner", "two\nlines"};
        startProgram("walk.sql");
        dialogs.form = details;
        walkCableTest(path);
        QCOMPARE(dialogs.askedForms.size(), 1);
        QCOMPARE(dialogs.askedForms[0], QStringList(4, QString()));
        dialogs.form.reset();
        const estimate::ReadOutcome read = estimate::readEstimate(path);
        QVERIFY(read.estimate);
        const QStringList saved = {read.estimate->sale, read.estimate->unit,
                                   read.estimate->preparer, read.estimate->note};
        QCOMPARE(saved, details);

        startProgram("walk.sql");
        QVERIFY(open(path));
        QVERIFY(save(nav->netCost(), outside.filePath("details-2.yarrowby"), "changed"));
        QCOMPARE(dialogs.askedForms.size(), 1);
        QCOMPARE(dialogs.askedForms[0], details);
        const estimate::ReadOutcome again =
            estimate::readEstimate(outside.filePath("details-2.yarrowby"));
        QVERIFY(again.estimate);
        QCOMPARE(again.estimate->sale, details[0]);
        QCOMPARE(again.estimate->note, QStringLiteral("changed"));
    }

    // A save that fails keeps what was typed: the next save question starts from the sale,
    // unit, preparer and note, and the file, of the one that failed.
    void failedSaveKeepsWhatWasTyped_data() {
        QTest::addColumn<QString>("where");
        QTest::newRow("a folder that is not there") << "missing";
        QTest::newRow("a full disk") << "full";
        QTest::newRow("a read-only disk") << "read-only";
    }
    void failedSaveKeepsWhatWasTyped() {
        QFETCH(QString, where);
        std::unique_ptr<SmallDisk> disk;
        QString failing = outside.filePath("not-there/typed.yarrowby");
        if (where != "missing") {
            disk = std::make_unique<SmallDisk>(256 * 1024);
            if (!disk->mounted())
                QSKIP(qPrintable(disk->problem()));
            QVERIFY(where == "full" ? disk->fill() : disk->makeReadOnly());
            failing = disk->path() + "/typed.yarrowby";
        }
        const QStringList typed = {"Bear Creek", "Unit 3", "A. Planner", "two\nlines"};
        startProgram("walk.sql");
        walkCableTest(outside.filePath("first.yarrowby"));
        dialogs.form = typed;
        dialogs.files = {failing};
        QVERIFY(clickButton(nav->netCost(), "CmdSaveEstimate"));
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].icon, platform::MessageIcon::Critical);
        QVERIFY(!QFile::exists(failing));

        // The retry, its file question cancelled: still nothing typed is lost.
        dialogs.form.reset();
        dialogs.text = QStringLiteral("two\nlines");
        dialogs.files.clear();
        QVERIFY(clickButton(nav->netCost(), "CmdSaveEstimate"));
        QCOMPARE(dialogs.askedForms.size(), 3);
        QCOMPARE(dialogs.askedForms[2], typed);
        QCOMPARE(dialogs.suggestedFiles.last(), failing);

        const QString saved = outside.filePath("retried.yarrowby");
        dialogs.files = {saved};
        QVERIFY(clickButton(nav->netCost(), "CmdSaveEstimate"));
        QCOMPARE(dialogs.askedForms.size(), 4);
        QCOMPARE(dialogs.askedForms[3], typed);
        QCOMPARE(dialogs.suggestedFiles.last(), failing);
        QCOMPARE(dialogs.shown.size(), 1);
        const estimate::ReadOutcome read = estimate::readEstimate(saved);
        QVERIFY(read.estimate);
        QCOMPARE((QStringList{read.estimate->sale, read.estimate->unit, read.estimate->preparer,
                              read.estimate->note}),
                 typed);
        // Once saved, the question starts from the saved estimate's file again.
        dialogs.files.clear();
        QVERIFY(clickButton(nav->netCost(), "CmdSaveEstimate"));
        QCOMPARE(dialogs.askedForms.last(), typed);
        QCOMPARE(dialogs.suggestedFiles.last(), saved);
    }

    // The entries of an opened estimate stay on the way back to the cost sheet and
    // forward again, the typed-over loads per day and the net cost screen's factor, unit
    // and direction with them, until the defaults are restored; that is said once. An estimate
    // started afresh loads the defaults each time.
    void openedEntriesSurviveTheWalkBack() {
        const QString path = outside.filePath("walk-back.yarrowby");
        startProgram("walk.sql");
        choose("Cable Test", "Skyline");
        QVERIFY(clickButton(nav->main(), "CmdNext"));
        QVERIFY(clickButton(nav->costs(), "CmdViewSiteCosts"));
        const Texts defaults = screenTexts(nav->siteCost());
        QVERIFY(typeInto(nav->siteCost(), "NumOf(0)", "3"));
        QVERIFY(typeInto(nav->siteCost(), "TxIndCost", "15500"));
        QVERIFY(typeInto(nav->siteCost(), "TxNumUnit(0)", "3"));
        const Texts typed = screenTexts(nav->siteCost());
        QVERIFY(typed != defaults);
        // Started afresh: back and again shows the defaults, as it always has.
        QVERIFY(clickButton(nav->siteCost(), "CmdBack"));
        QVERIFY(clickButton(nav->costs(), "CmdViewSiteCosts"));
        QCOMPARE(screenTexts(nav->siteCost()), defaults);
        QVERIFY(typeInto(nav->siteCost(), "NumOf(0)", "3"));
        QVERIFY(typeInto(nav->siteCost(), "TxIndCost", "15500"));
        QVERIFY(typeInto(nav->siteCost(), "TxNumUnit(0)", "3"));
        QVERIFY(clickButton(nav->siteCost(), "CmdBreakDown"));
        QVERIFY(pickListEntry(nav->pickDist(), "DBListDist", "500 ft"));
        QVERIFY(clickButton(nav->pickDist(), "CmdNext"));
        QVERIFY(pickListEntry(nav->pickSize(), "DBListSize", "10-12 in"));
        QVERIFY(typeInto(nav->pickSize(), "TxLoadsDay", "8.1"));
        QVERIFY(clickButton(nav->pickSize(), "CmdCalculate"));
        QVERIFY(typeInto(nav->netCost(), "TxConvCub", "1.45"));
        QVERIFY(clickButton(nav->netCost(), "CmdCubFt"));
        QVERIFY(clickButton(nav->netCost(), "CmdGoDown"));
        const Texts net = screenTexts(nav->netCost());
        QCOMPARE(net.value("LblSlope"), QStringLiteral("Down Hill Yarding"));
        QVERIFY(save(nav->netCost(), path, "walk back"));
        QCOMPARE(dialogs.shown.size(), 0);

        startProgram("walk.sql");
        QVERIFY(open(path));
        QCOMPARE(screenTexts(nav->siteCost()), typed);
        QVERIFY2(screenTexts(nav->netCost()) == net,
                 qPrintable(differences(screenTexts(nav->netCost()), net)));
        QVERIFY(clickButton(nav->netCost(), "Command1"));
        QVERIFY(clickButton(nav->pickSize(), "CmdBack"));
        QVERIFY(clickButton(nav->pickDist(), "CmdBack"));
        QVERIFY(clickButton(nav->siteCost(), "CmdBack"));
        QVERIFY(nav->costs()->isVisible());
        QVERIFY(clickButton(nav->costs(), "CmdViewSiteCosts"));
        QVERIFY2(screenTexts(nav->siteCost()) == typed,
                 qPrintable(differences(screenTexts(nav->siteCost()), typed)));
        QVERIFY(clickButton(nav->siteCost(), "CmdBreakDown"));
        QVERIFY(pickListEntry(nav->pickDist(), "DBListDist", "500 ft"));
        QVERIFY(clickButton(nav->pickDist(), "CmdNext"));
        QVERIFY(pickListEntry(nav->pickSize(), "DBListSize", "10-12 in"));
        QCOMPARE(textOf(nav->pickSize(), "TxLoadsDay"), QStringLiteral("8.1"));
        // Another size shows its own record; the typed figure belongs to its own size.
        QVERIFY(pickListEntry(nav->pickSize(), "DBListSize", "14-16 in"));
        QCOMPARE(textOf(nav->pickSize(), "TxLoadsDay"), QStringLiteral("12"));
        QVERIFY(pickListEntry(nav->pickSize(), "DBListSize", "10-12 in"));
        QCOMPARE(textOf(nav->pickSize(), "TxLoadsDay"), QStringLiteral("8.1"));
        QVERIFY(clickButton(nav->pickSize(), "CmdCalculate"));
        QVERIFY2(screenTexts(nav->netCost()) == net,
                 qPrintable(differences(screenTexts(nav->netCost()), net)));
        QCOMPARE(dialogs.shown.size(), 0);

        // Kept over the return to the beginning; restoring the defaults ends it, once told.
        QVERIFY(clickButton(nav->netCost(), "CmdReturn"));
        QVERIFY(nav->main()->isVisible());
        QVERIFY(clickButton(nav->main(), "CmdNext"));
        QVERIFY(clickButton(nav->costs(), "CmdViewSiteCosts"));
        QCOMPARE(screenTexts(nav->siteCost()), typed);
        QVERIFY(clickButton(nav->siteCost(), "CmdBack"));
        QVERIFY(clickButton(nav->costs(), "CmdBack"));
        dialogs.shown.clear();
        QVERIFY(clickButton(nav->main(), "CmdReset"));
        QVERIFY(clickButton(nav->main(), "CmdNext"));
        QVERIFY(clickButton(nav->costs(), "CmdViewSiteCosts"));
        QCOMPARE(screenTexts(nav->siteCost()), defaults);
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY2(dialogs.lastText().contains("site cost entries of the estimate you opened are no "
                                             "longer kept"),
                 qPrintable(dialogs.lastText()));
        QVERIFY(clickButton(nav->siteCost(), "CmdBack"));
        QVERIFY(clickButton(nav->costs(), "CmdViewSiteCosts"));
        QCOMPARE(screenTexts(nav->siteCost()), defaults);
        QCOMPARE(dialogs.shown.size(), 1);
    }

    // Another selection drops them as well.
    void anotherSelectionDropsTheOpenedEntries() {
        const QString path = outside.filePath("another.yarrowby");
        startProgram("walk.sql");
        choose("Cable Test", "Skyline");
        QVERIFY(clickButton(nav->main(), "CmdNext"));
        QVERIFY(clickButton(nav->costs(), "CmdViewSiteCosts"));
        const Texts defaults = screenTexts(nav->siteCost());
        QVERIFY(typeInto(nav->siteCost(), "TxIndCost", "15500"));
        QVERIFY(save(nav->siteCost(), path, "another"));

        startProgram("walk.sql");
        QVERIFY(open(path));
        QVERIFY(clickButton(nav->siteCost(), "CmdBack"));
        QVERIFY(clickButton(nav->costs(), "CmdBack"));
        choose("Helicopter", "Heli Test");
        QVERIFY(clickButton(nav->main(), "CmdNext"));
        QVERIFY(clickButton(nav->costs(), "CmdViewSiteCosts"));
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY(clickButton(nav->siteCost(), "CmdBack"));
        QVERIFY(clickButton(nav->costs(), "CmdBack"));
        choose("Cable Test", "Skyline");
        QVERIFY(clickButton(nav->main(), "CmdNext"));
        QVERIFY(clickButton(nav->costs(), "CmdViewSiteCosts"));
        QCOMPARE(screenTexts(nav->siteCost()), defaults);
        QCOMPARE(dialogs.shown.size(), 1);
    }
};

QTEST_MAIN(TestReopen)
#include "tst_reopen.moc"
