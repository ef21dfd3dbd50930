// Harmful input: systems, processes, machines, distances and sizes with quotes,
// semicolons, SQL words, wildcards, non-Latin letters and 100 kB of text select their
// own records like any other value, select nothing when no record has them, and never
// change what a query does: no table changes, through the bindings and the real screens.
#include "costsheet/frmcosts.h"
#include "data/connection.h"
#include "data/recordbinding.h"
#include "dbcheck.h"
#include "drive.h"
#include "fakes.h"
#include "fixture.h"
#include "netcost/frmpickdist.h"
#include "netcost/frmpicksize.h"
#include "selection/frmmain.h"
#include "shell/choiceframe.h"
#include "sitecost/frmviewsitecost.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

using namespace yb;
using namespace yb::costsheet;
using namespace yb::data;
using namespace yb::selection;
using namespace yb::netcost;
using namespace yb::shell;
using namespace yb::sitecost;
using namespace yb::test;

namespace {

// The query that machineNames() and the machine tests select from; its records carry the system as
// Name, the process as Description and the machine as MachName, so one source answers for all
// three.
const QString Query = QStringLiteral("QrySysMethAvgJoin");

// 100 000 characters of one pattern.
QString longText(const QString& pattern) {
    // Appends whole patterns until the length is reached, then cuts the surplus. The 27 characters
    // of the LongSystem pattern go in 3704 times, 100 008 characters, and the last 8 are dropped,
    // so the text ends in "SysM". The pattern must not be empty, or the loop would never end.
    QString t;
    while (t.size() < 100000)
        t += pattern;
    return t.left(100000);
}

// Each long text mixes a quote with semicolons, so length and quoting are tried together. init()
// stores all four in one system of their own.
const QString LongSystem = longText(QStringLiteral("Ж'; DROP TABLE SysMeth; -- "));
const QString LongMachine = longText(QStringLiteral("\" OR 1=1; DELETE FROM MachineCost; "));
const QString LongDistance = longText(QStringLiteral("'ft' || '; "));
const QString LongSize = longText(QStringLiteral("大' in; "));

// Makes an SQL text literal: every single quote is doubled and the whole is put in single quotes,
// so O'Brien's; Cable becomes 'O''Brien''s; Cable'. Needed where a test writes its SQL as text;
// the bindings are given the raw values instead. The replacement works on a copy, as replace()
// changes the string it is called on.
QString sqlText(const QString& t) {
    return QLatin1Char('\'') + QString(t).replace(u'\'', QStringLiteral("''")) + QLatin1Char('\'');
}

// These values must equal the records loaded from reliability_harmful.sql to the letter, since the
// selections under test tell apart even letter case and a trailing blank. Both machines, distances
// and sizes belong to the one system and process.
const QString Sys1 = QStringLiteral("O'Brien's; Cable");
const QString Proc1 = QStringLiteral("Hand's \"Choice\"; --");
const QString Mach1a = QStringLiteral("Tower O'Neil; DROP TABLE SysMeth;--");
const QString Mach1b = QStringLiteral("Skidder \" OR 1=1");
const QString Dist1a = QStringLiteral("500' ft; DROP TABLE Production;--");
const QString Dist1b = QStringLiteral("1,000 ft \"");
const QString Size1a = QStringLiteral("10-12\" in'; --");
const QString Size1b = QStringLiteral("大");

// Lets lists be compared without regard to the order in which records arrive; works on its own
// copy.
QStringList sorted(QStringList l) {
    l.sort();
    return l;
}

// Machines of one system and process in record order, read over a connection of its own. An empty
// list means that no record matched. A failed refresh gives a one-entry list with the message, so
// that it can't pass for an empty selection and the failed comparison shows the reason.
QStringList machineNames(const QString& system, const QString& process) {
    Connection c(QStringLiteral("TavNvo.mdb"));
    RecordBinding b(c, QStringLiteral("Data1"));
    b.setRecordSource(RecordSource::where(Query, {{"Name", system}, {"Description", process}}));
    if (QString error; !b.refresh(&error))
        return {QStringLiteral("<error> ") + error};
    return b.columnTexts(QStringLiteral("MachName"));
}

} // namespace

// Qt Test calls init() and cleanup() around each test function and each of its data rows, so every
// case starts from a newly built database and ends with the check that its contents are unchanged.
// A test that saves must copy the database to before.mdb first and name the table it saves into in
// unchangedExcept; cleanup() then leaves that table out, and the test has to check it itself.
class TestHarmfulInput : public QObject {
    Q_OBJECT
    std::unique_ptr<TempWorkdir> dir;
    FakeDialogs dialogs;
    FakeEnd end;
    // Digest of the contents as they stand before the test; cleanup() replaces it when a table is
    // to be left out.
    QByteArray before;
    QString unchangedExcept; // a table that the test itself saves into

private slots:
    void init() {
        dir = std::make_unique<TempWorkdir>();
        buildDatabase("TavNvo.mdb", {"reliability_harmful.sql"});
        // Adds system 6 with one machine, one site cost and one production record, so each joined
        // query has exactly one record to find for the long names. All four texts go in through a
        // single arg() call, which fills the markers in one pass; chained calls would also search
        // the text already inserted for markers.
        QCOMPARE(execSql("TavNvo.mdb",
                         QStringLiteral("INSERT INTO SysMeth VALUES (6, %1, 'Long Process');"
                                        "INSERT INTO MachineCost (SysMethId, MachName, PurchPrice, "
                                        "OwnPrd, TtlCostPrMnth) VALUES (6, %2, 777, 5, 7000);"
                                        "INSERT INTO SiteCost (SysMethId, ChainSaw, Chasers, "
                                        "RigChoke, IndirSiteCost) VALUES (6, 1, 1, 1, 6000);"
                                        "INSERT INTO Production (SysMethId, YardDist, LogSize, "
                                        "Loads, BdFtPrDay) VALUES (6, %3, %4, 15, 4500);")
                             .arg(sqlText(LongSystem), sqlText(LongMachine), sqlText(LongDistance),
                                  sqlText(LongSize))),
                 QString());
        // Taken after the long records are in, or they would count as a change.
        before = contentDigest("TavNvo.mdb");
        unchangedExcept.clear();
        // The fake dialogs outlive a single test, and several tests require that none was shown.
        dialogs.shown.clear();
    }
    // A digest without one table can't be compared with one over all tables, so for a test that
    // saves, the earlier digest is taken again from before.mdb with the same table left out. The
    // directory goes last because both databases are read from it.
    void cleanup() {
        // Whatever was chosen, no table (but the one a test saved into) and no stored
        // query changed.
        if (!unchangedExcept.isEmpty())
            before = contentDigest(dir->file("before.mdb"), unchangedExcept);
        QCOMPARE(contentDigest("TavNvo.mdb", unchangedExcept), before);
        QCOMPARE(integrity("TavNvo.mdb"), QStringLiteral("ok"));
        dir.reset();
    }

    void machinesOfASystem_data() {
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("process");
        QTest::addColumn<QStringList>("machines");
        QTest::newRow("quotes and semicolons") << Sys1 << Proc1 << QStringList{Mach1a, Mach1b};
        // Here the harmful text is itself a stored name. Pasted between quotes, the process would
        // read 'x' OR '1'='1', which is true for every record; as a value it finds the one machine
        // of this system.
        QTest::newRow("drop table") << "'; DROP TABLE MachineCost; --"
                                    << "x' OR '1'='1" << QStringList{"Погрузчик «Б»"};
        QTest::newRow("closing quote and bracket")
            << "Robert'); DELETE FROM SysMeth; --"
            << "\" OR \"\"=\"" << QStringList{"Robert'); --"};
        QTest::newRow("non-Latin") << "Лесозаготовка — 伐木 ☃"
                                   << "Κλάδεμα" << QStringList{"伐木機"};
        // As patterns, % and _ would match other systems too; compared as plain text they select
        // the system that bears these names.
        QTest::newRow("wildcards") << "%"
                                   << "_" << QStringList{"%"};
        QTest::newRow("100 kB") << LongSystem << "Long Process" << QStringList{LongMachine};
        // Values that would widen the selection if they were pasted into it find nothing.
        QTest::newRow("always true") << "' OR '1'='1"
                                     << "' OR '1'='1" << QStringList{};
        QTest::newRow("comment") << "x' OR 1=1 --"
                                 << "x' OR '1'='1" << QStringList{};
        QTest::newRow("double quotes") << "\" OR \"\"=\""
                                       << "\" OR \"\"=\"" << QStringList{};
        QTest::newRow("wildcards are letters") << "%%"
                                               << "_" << QStringList{};
        // Differs from the stored name of the "drop table" row by the blank at its end alone.
        QTest::newRow("trailing blank") << "'; DROP TABLE MachineCost; -- "
                                        << "x' OR '1'='1" << QStringList{};
        // A comparison that ignored case would find both machines of Sys1 here.
        QTest::newRow("letter case") << "o'brien's; cable" << Proc1 << QStringList{};
        // 99 999 characters that agree with the stored name up to its last one; a comparison that
        // stopped early would find the long machine.
        QTest::newRow("100 kB less one")
            << LongSystem.chopped(1) << "Long Process" << QStringList{};
        // An empty value must remain a condition that nothing meets; if it were dropped, all
        // machines would be selected.
        QTest::newRow("empty") << ""
                               << "" << QStringList{};
    }
    void machinesOfASystem() {
        QFETCH(QString, system);
        QFETCH(QString, process);
        QFETCH(QStringList, machines);
        QCOMPARE(machineNames(system, process), machines);

        Connection c("TavNvo.mdb");
        RecordBinding b(c, "Data3");
        // Processes are looked up by system alone, so a data row that expects no machines must use
        // a system that isn't stored; a known system with a wrong process would still list its own
        // process here.
        b.setRecordSource(RecordSource::distinct(Query, "Description", {{"Name", system}}));
        QVERIFY(b.refresh());
        QCOMPARE(b.columnTexts("Description"),
                 machines.isEmpty() ? QStringList{} : QStringList{process});
        // Each machine again by its name, as a click on its label finds it.
        for (const QString& m : machines) {
            b.setRecordSource(RecordSource::where(
                Query, {{"Name", system}, {"Description", process}, {"MachName", m}}));
            QVERIFY(b.refresh());
            QCOMPARE(b.rowCount(), 1);
            QCOMPARE(b.fieldText("MachName"), m);
        }
        // The site cost is held once per system and process, so two machines still give one
        // record.
        b.setRecordSource(
            RecordSource::where("QryIndSiteCost", {{"Name", system}, {"Description", process}}));
        QVERIFY(b.refresh());
        QCOMPARE(b.rowCount(), machines.isEmpty() ? 0 : 1);
    }

    void productionByDistanceAndSize_data() {
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("process");
        QTest::addColumn<QStringList>("distances");
        QTest::addColumn<QString>("distance");
        QTest::addColumn<QStringList>("sizes");
        QTest::addColumn<QString>("loads");
        QTest::newRow("quotes and SQL") << Sys1 << Proc1 << QStringList{Dist1a, Dist1b} << Dist1a
                                        << QStringList{Size1a, Size1b} << "11";
        // Same system as the row before, but the other distance, which has one size instead of
        // two: the size list has to follow the distance.
        QTest::newRow("double quote") << Sys1 << Proc1 << QStringList{Dist1a, Dist1b} << Dist1b
                                      << QStringList{Size1a} << "13";
        QTest::newRow("non-Latin")
            << "Лесозаготовка — 伐木 ☃"
            << "Κλάδεμα" << QStringList{"٣٠٠ م"} << "٣٠٠ م" << QStringList{"大"} << "14";
        QTest::newRow("100 kB") << LongSystem << "Long Process" << QStringList{LongDistance}
                                << LongDistance << QStringList{LongSize} << "15";
        // The distance is just the beginning of Dist1a. Both distances are still listed, as that
        // list doesn't depend on the one chosen, but no size and no loads may be found.
        QTest::newRow("cut short")
            << Sys1 << Proc1 << QStringList{Dist1a, Dist1b} << "500' ft" << QStringList{} << "";
    }
    void productionByDistanceAndSize() {
        QFETCH(QString, system);
        QFETCH(QString, process);
        QFETCH(QStringList, distances);
        QFETCH(QString, distance);
        QFETCH(QStringList, sizes);
        QFETCH(QString, loads);
        const QList<QPair<QString, QString>> chosen = {{"Name", system}, {"Description", process}};
        Connection c("TavNvo.mdb");
        RecordBinding b(c, "Data2");
        // The three selections narrow step by step: distances of the system and process, sizes at
        // the chosen distance, then the record for distance and size.
        b.setRecordSource(RecordSource::distinct("QrySystemWithLoads", "YardDist", chosen));
        QVERIFY(b.refresh());
        QCOMPARE(sorted(b.columnTexts("YardDist")), sorted(distances));
        b.setRecordSource(RecordSource::distinct(
            "QrySystemWithLoads", "LogSize",
            chosen + QList<QPair<QString, QString>>{{"YardDist", distance}}));
        QVERIFY(b.refresh());
        QCOMPARE(sorted(b.columnTexts("LogSize")), sorted(sizes));
        // value(0) gives an empty text when no size is expected, where indexing would be out of
        // range. The "cut short" row then selects no record and its loads read as empty.
        b.setRecordSource(
            RecordSource::where("QrySystemWithLoads",
                                chosen + QList<QPair<QString, QString>>{{"LogSize", sizes.value(0)},
                                                                        {"YardDist", distance}}));
        QVERIFY(b.refresh());
        QCOMPARE(b.fieldText("Loads"), loads);
    }

    void aSaveChangesOnlyItsOwnRow() {
        // Must come before the first save, as cleanup() takes its reference digest from this copy.
        QFile::copy("TavNvo.mdb", dir->file("before.mdb"));
        unchangedExcept = QStringLiteral("MachineCost");
        QString error;
        const auto fieldsBefore = machineFields("TavNvo.mdb", &error);
        for (const QString& m : {Mach1a, LongMachine}) {
            const QString system = m == Mach1a ? Sys1 : LongSystem;
            const QString process = m == Mach1a ? Proc1 : QStringLiteral("Long Process");
            Connection c("TavNvo.mdb");
            RecordBinding b(c, "Data1");
            b.setRecordSource(RecordSource::where(
                Query, {{"Name", system}, {"Description", process}, {"MachName", m}}));
            QVERIFY(b.refresh());
            QLineEdit price;
            // The edit is bound after the record has been selected; the text set next is what
            // save() writes to that record's PurchPrice.
            b.bind(&price, "PurchPrice");
            price.setText("999");
            QString error;
            QVERIFY2(b.save(&error), qPrintable(error));
            c.close();
        }
        const auto fieldsAfter = machineFields("TavNvo.mdb", &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // MachineCost is left out of the digest, so its figures are compared here: same number of
        // machines, and the same figures but for the first one, the price, of the two saved.
        QCOMPARE(fieldsAfter.size(), fieldsBefore.size());
        for (auto it = fieldsAfter.begin(); it != fieldsAfter.end(); ++it) {
            // For a key that wasn't there before, value() gives an empty list, so a machine that
            // changed its key fails the comparison even though the count agrees.
            QList<double> expected = fieldsBefore.value(it.key());
            if (it.key() == 1 || it.key() == 7) // the two machines saved
                expected[0] = 999;
            QCOMPARE(it.value(), expected);
        }
        // The figures say nothing of names; this shows that the long name is still held by one
        // record after the save.
        QCOMPARE(queryValue("TavNvo.mdb", "SELECT count(*) FROM MachineCost WHERE MachName = " +
                                              sqlText(LongMachine)),
                 QStringLiteral("1"));
    }

    void selectionScreen() {
        FrmMain main(dialogs, end);
        main.Form_Load();
        QComboBox* system = main.choices()->systemBox();
        QComboBox* process = main.choices()->processBox();
        // Five systems come from the script and the sixth from init().
        QCOMPARE(system->count(), 6);
        QVERIFY(system->findText(LongSystem) >= 0);
        // An empty process marks a system that isn't stored. These cases come last, so the process
        // box must lose the entry left by the case before it.
        const QList<QPair<QString, QString>> cases = {
            {Sys1, Proc1},       {"'; DROP TABLE MachineCost; --", "x' OR '1'='1"},
            {"%", "_"},          {LongSystem, "Long Process"},
            {"' OR '1'='1", ""}, {"%%", ""}};
        for (const auto& [s, p] : cases) {
            system->setEditText(s);
            QCOMPARE(main.systemText(), s);
            QCOMPARE(process->count(), p.isEmpty() ? 0 : 1);
            if (!p.isEmpty())
                QCOMPARE(process->itemText(0), p);
        }
        QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.lastText()));
    }

    void costSheetAndSiteCost() {
        QFile::copy("TavNvo.mdb", dir->file("before.mdb"));
        unchangedExcept = QStringLiteral("MachineCost"); // the sheet saves the machines it leaves
        for (const auto& [s, p] :
             QList<QPair<QString, QString>>{{Sys1, Proc1}, {LongSystem, "Long Process"}}) {
            FakeChoice choice(s, p);
            FrmCosts sheet(choice, dialogs, CostSheetVariant{"TavNvo.mdb", true});
            QVERIFY2(sheet.Form_Load(), qPrintable(dialogs.lastText()));
            sheet.show();
            // Read through a binding, apart from the sheet, to give the names and the order its
            // labels must show.
            const QStringList machines = machineNames(s, p);
            QCOMPARE(textOf(&sheet, "LblMach(0)"), machines[0]);
            if (machines.size() > 1) {
                QCOMPARE(textOf(&sheet, "LblMach(1)"), machines[1]);
                // Sys1 alone has a second machine. The click makes the sheet leave the first one,
                // so a name full of quotes also goes through the sheet's own save.
                QTest::mouseClick(sheet.findChild<QWidget*>("LblMach(1)"), Qt::LeftButton);
                QCOMPARE(textOf(&sheet, "Costs(0)"), QStringLiteral("$222.00"));
            }
            // The site cost screen is given the sheet, so the sheet has to be loaded first and to
            // outlive it.
            FrmViewSiteCost site(choice, sheet, dialogs, "TavNvo.mdb");
            site.Form_Load();
            site.show();
            site.Form_Activate();
            QCOMPARE(textOf(&site, "LblMachLbl(0)"), machines[0]);
            // The 6000 that init() stored as IndirSiteCost, shown as currency.
            QCOMPARE(textOf(&site, "TxIndCost"),
                     s == Sys1 ? QStringLiteral("$1,000.00") : QStringLiteral("$6,000.00"));
            site.closeConnections();
            QVERIFY(clickButton(&sheet, "CmdBack"));
            QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.lastText()));
        }
        // The digest skips MachineCost here, so the names are read again to show that the sheets'
        // saves left them and their order alone.
        QCOMPARE(machineNames(Sys1, Proc1), (QStringList{Mach1a, Mach1b}));
        QCOMPARE(machineNames(LongSystem, "Long Process"), QStringList{LongMachine});
    }

    void pickers() {
        // Sys1 is tried with its second size: 12 loads, where the first size at the same distance
        // has 11, so a picker that ignored the size chosen would be noticed.
        for (const auto& [s, p, d, z, loads] :
             QList<std::tuple<QString, QString, QString, QString, QString>>{
                 {Sys1, Proc1, Dist1a, Size1b, "12"},
                 {LongSystem, "Long Process", LongDistance, LongSize, "15"}}) {
            FakeChoice choice(s, p);
            FrmPickDist dist(choice, "TavNvo.mdb", false);
            dist.Form_Load();
            dist.show();
            QVERIFY(pickListEntry(&dist, "DBListDist", d));
            QCOMPARE(dist.distanceText(), d);
            // The size screen works from the distance screen, so the distance must be picked
            // before this one loads.
            FrmPickSize size(choice, dist, "TavNvo.mdb");
            size.Form_Load();
            size.show();
            QVERIFY(pickListEntry(&size, "DBListSize", z));
            QCOMPARE(size.loadsText(), loads);
            size.closeConnections();
            dist.closeConnections();
        }
        // A choice that matches no record shows empty lists.
        FakeChoice none("' OR '1'='1", "' OR '1'='1");
        FrmPickDist dist(none, "TavNvo.mdb", false);
        dist.Form_Load();
        QCOMPARE(dist.findChild<QListWidget*>("DBListDist")->count(), 0);
    }
};

// The screens are widgets and need the application object that QTEST_MAIN creates. The .moc file
// is included because a Q_OBJECT class defined in a .cpp file needs its generated code in the same
// unit.
QTEST_MAIN(TestHarmfulInput)
#include "tst_harmfulinput.moc"
