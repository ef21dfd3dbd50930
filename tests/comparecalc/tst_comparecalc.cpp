// The comparison without a window: which records match a distance and a size, every
// system's figures for a fixture with the awkward cases, their order and CSV, and one
// system's cost map with its blanks.
#include "comparecalc/comparecalc.h"
#include "fixture.h"

#include <QTest>

using namespace yb;
using namespace yb::comparecalc;
using namespace yb::test;

namespace {

// Checks the comparison in three layers: the matching of distance and size texts, the rows
// compareSystems gives for a request, and the CSV and cost map. One CompareSource is loaded before
// the first case and shared afterwards, so no case may change its data. run() builds a plain
// request against it, and rowOf() picks one row by system and process. That row is a pointer into
// the result, so the result must stay in a variable while the row is used. Money is compared as
// displayed text, where an empty text stands for an absent figure.
const Comparison* rowOf(const CompareResult& result, const QString& system,
                        const QString& process) {
    for (const Comparison& c : result.rows)
        if (c.system == system && c.process == process)
            return &c;
    return nullptr;
}

QString amount(const std::optional<double>& v) {
    return amountText(v);
}

} // namespace

class TestCompareCalc : public QObject {
    Q_OBJECT
    std::unique_ptr<TempWorkdir> dir;
    // Reads from the database built inside dir. Declared after dir, so it is also destroyed first
    // if cleanupTestCase does not run.
    std::unique_ptr<CompareSource> source;

    // The default factor turns MBF figures into CCF ones. Passing std::nullopt asks for a
    // comparison whose factor could not be read, which is different from passing 0.
    CompareResult run(const QString& distance, const QString& size,
                      std::optional<float> factor = 1.38f) {
        CompareRequest request;
        request.distance = distance;
        request.size = size;
        request.conversion = factor;
        return compareSystems(*source, request);
    }

private slots:
    // The records are only read: one database for every case.
    void initTestCase() {
        // The folder has to exist before the database is built, and the database before the source
        // opens it by its relative name. If load() fails here, Qt Test skips the remaining cases
        // instead of reporting each one as broken.
        dir = std::make_unique<TempWorkdir>();
        buildDatabase("TavNvo.mdb", {"walk.sql", "compare_cases.sql"});
        source = std::make_unique<CompareSource>("TavNvo.mdb");
        QString error;
        QVERIFY2(source->load(&error), qPrintable(error));
    }
    void cleanupTestCase() {
        // The source goes first, so nothing still reads the database when its folder is removed.
        source.reset();
        dir.reset();
    }

    // Each pair is judged twice, once as a distance and once as a size, because the two rules
    // differ. Distances compare by number and unit, sizes by their text once blanks, case and a
    // final full stop are set aside.
    void matching_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("distance");
        QTest::addColumn<bool>("size");
        QTest::newRow("full stop after the unit") << "350 ft"
                                                  << "350 ft." << true << true;
        // As distances both are 1500 and match. As sizes the comma makes the texts different, so
        // they do not.
        QTest::newRow("thousands separator") << "1,500 ft"
                                             << "1500 ft" << true << false;
        QTest::newRow("no blank before the unit") << "350ft"
                                                  << " 350 ft" << true << true;
        QTest::newRow("unit case") << "350 FT"
                                   << "350 ft" << true << true;
        QTest::newRow("other unit") << "350 ft"
                                    << "350 m" << false << false;
        QTest::newRow("other number") << "350 ft"
                                      << "3500 ft" << false << false;
        QTest::newRow("decimals") << "350.0 ft"
                                  << "350 ft" << true << false;
        // Reading only the leading number would give 350 on both sides and a false match, so a
        // range must not count as a single distance.
        QTest::newRow("range is not its first number") << "350-400 ft"
                                                       << "350 ft" << false << false;
        QTest::newRow("same leading number, other size") << "16-18 in DBH"
                                                         << "16-20 in DBH" << false << false;
        QTest::newRow("size blanks, case and full stop") << "16-18 in DBH"
                                                         << "16 - 18 IN dbh." << true << true;
        // With no number to compare, a distance falls back to its text, still ignoring case and
        // the full stop.
        QTest::newRow("no number") << "far"
                                   << "Far." << true << true;
    }
    void matching() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, distance);
        QFETCH(bool, size);
        QCOMPARE(sameDistance(a, b), distance);
        // The swapped call shows that the distance rule does not depend on which side is the
        // stored text.
        QCOMPARE(sameDistance(b, a), distance);
        QCOMPARE(sameSize(a, b), size);
    }

    // Every system of the fixture for one distance and size.
    void cases_data() {
        QTest::addColumn<QString>("distance");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("process");
        QTest::addColumn<QString>("mbf");
        QTest::addColumn<QString>("ccf");
        QTest::addColumn<QString>("downhillMbf");
        QTest::addColumn<QString>("downhillCcf");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<QString>("note");
        // The walk's cable estimate: $30,000.00 a month, 10 loads of 4,000 board feet.
        QTest::newRow("cable, CCF and downhill") << "500 ft"
                                                 << "10-12 in"
                                                 << "Cable Test"
                                                 << "Skyline"
                                                 << "40.98"
                                                 << "29.70"
                                                 << "51.23"
                                                 << "37.12" << true << "";
        // Per day: 1,700 x 12 / 240 + 300 + 8 x 2,300 + 100 = $18,885.00, times 18.333.
        QTest::newRow("helicopter, per-day site cost") << "1,000 ft"
                                                       << "20-22 in dbh"
                                                       << "Helicopter"
                                                       << "Compare Heli"
                                                       << "189.19"
                                                       << "137.09"
                                                       << ""
                                                       << "" << true << "";
        // A cost can exist and still be incomplete: the machines alone give 1.64, and the note
        // says what was left out. Dividing by the factor holds here too: 1.64 / 1.38 = 1.19.
        QTest::newRow("site cost record missing") << "500 ft"
                                                  << "10-12 in"
                                                  << "Compare Ground"
                                                  << "No Site"
                                                  << "1.64"
                                                  << "1.19"
                                                  << ""
                                                  << "" << false << "No site cost record";
        // One machine without a figure blanks the whole cost, since a sum without it would look
        // too cheap. The note names the machine and the reason.
        QTest::newRow("machine cannot be computed")
            << "500 ft"
            << "10-12 in"
            << "Compare Ground"
            << "Broken"
            << ""
            << ""
            << ""
            << "" << false
            << "\"Skidder (B)\": Avg Annual Investment cannot be computed: Ownership Period is 0.";
        // The process has production records, but none usable for 500 ft, so it gets the same note
        // as a system with no match at all.
        QTest::newRow("production at another distance only")
            << "500 ft"
            << "10-12 in"
            << "Compare Other"
            << "Far Only"
            << ""
            << ""
            << ""
            << "" << false << "No production figures for this distance and tree size.";
        QTest::newRow("no matching records at all")
            << "9 ft"
            << "1 in"
            << "Cable Test"
            << "Skyline"
            << ""
            << ""
            << ""
            << "" << false << "No production figures for this distance and tree size.";
    }
    // Runs the whole comparison for each data row and checks one system in it. The six rows are
    // expected for any request, because a system without figures is listed with a note and not
    // dropped.
    void cases() {
        QFETCH(QString, distance);
        QFETCH(QString, size);
        QFETCH(QString, system);
        QFETCH(QString, process);
        const CompareResult result = run(distance, size);
        QCOMPARE(result.rows.size(), 6);
        QVERIFY(result.problem.isEmpty());
        const Comparison* c = rowOf(result, system, process);
        // Stops the case before the lines below follow a null pointer.
        QVERIFY(c);
        // The four amounts hang together. For the cable row, 40.98 / 1.38 = 29.70 and 51.23 / 1.38
        // = 37.12, and downhill costs a quarter more than uphill. They come from unrounded costs,
        // so multiplying the shown texts can be a cent off.
        QTEST(amount(c->costMbf), "mbf");
        QTEST(amount(c->costCcf), "ccf");
        QTEST(amount(c->downhillMbf), "downhillMbf");
        QTEST(amount(c->downhillCcf), "downhillCcf");
        QTEST(c->complete, "complete");
        QFETCH(QString, note);
        // An expected note is only a prefix, so a longer explanation still passes. An empty
        // expectation is strict: the row must have no note.
        QVERIFY2(note.isEmpty() ? c->note.isEmpty() : c->note.startsWith(note),
                 qPrintable(c->note));
    }

    void noMatchListsEverySystem() {
        const CompareResult result = run("9 ft", "1 in");
        QCOMPARE(result.rows.size(), 6);
        for (const Comparison& c : result.rows) {
            // Without production there is no cost, and so no distance from the cheapest either.
            // The field stays unset and does not become 0.
            QVERIFY(!c.hasProduction && !c.costMbf && !c.moreThanCheapest);
            QVERIFY(!c.note.isEmpty());
        }
    }

    // Complete costs first, cheapest on top; a cost that leaves something out after them;
    // rows without a cost last, by name.
    void orderAndCheapest() {
        const CompareResult result = run("500 ft", "10-12 in");
        QStringList order;
        for (const Comparison& c : result.rows)
            order << c.process;
        // Skyline leads at 40.98 although No Site costs 1.64, because No Site is incomplete. The
        // rows without a cost sort by system before process: Far Only belongs to Compare Other and
        // so precedes Compare Heli of Helicopter.
        QCOMPARE(order, (QStringList{"Skyline", "No Site", "Broken", "Far Only", "Compare Heli",
                                     "Heli Test"}));
        QCOMPARE(*result.rows[0].moreThanCheapest, 0.0);
        // The cheapest is the cheapest complete cost, so an incomplete one can lie below it: 1.64
        // - 40.98 = -39.34.
        QCOMPARE(amount(result.rows[1].moreThanCheapest), QStringLiteral("-39.34"));
        QVERIFY(!result.rows[2].moreThanCheapest);
    }

    // A missing factor affects only the CCF columns. The MBF figures do not need it and stay,
    // while the result as a whole reports the problem.
    void conversionThatDoesNotRead() {
        const CompareResult result = run("500 ft", "10-12 in", std::nullopt);
        QVERIFY(!result.problem.isEmpty());
        const Comparison* c = rowOf(result, "Cable Test", "Skyline");
        QCOMPARE(amount(c->costMbf), QStringLiteral("40.98"));
        QVERIFY(!c->costCcf && !c->downhillCcf);
        QCOMPARE(amount(c->downhillMbf), QStringLiteral("51.23"));
    }

    // The pair being estimated takes the site cost as its screen shows it.
    void currentSystemUsesTheScreensSiteCost() {
        CompareRequest request;
        request.distance = "500 ft";
        request.size = "10-12 in";
        request.conversion = 1.38f;
        request.currentSystem = "Cable Test";
        request.currentProcess = "Skyline";
        request.currentSiteCost = "$32,400.00";
        const CompareResult result = compareSystems(*source, request);
        // The screen's total replaces the stored one for this pair: 32,400 is 1.08 times 30,000,
        // and 40.98 x 1.08 = 44.26.
        QCOMPARE(amount(rowOf(result, "Cable Test", "Skyline")->costMbf), QStringLiteral("44.26"));
        // The pair is still named, so an empty total must not fall back to the stored site cost.
        // That would show a figure the screen itself does not have.
        request.currentSiteCost.clear(); // a total the screen could not compute
        const CompareResult unreadable = compareSystems(*source, request);
        const Comparison* c = rowOf(unreadable, "Cable Test", "Skyline");
        QVERIFY(!c->costMbf);
        QCOMPARE(c->note, QStringLiteral("The total site cost is not a number."));
    }

    void csv() {
        const QStringList lines = comparisonCsv(run("500 ft", "10-12 in")).split("\r\n");
        QCOMPARE(lines.size(), 8); // header, six rows, the empty text after the last line end
        QCOMPARE(lines[0], QStringLiteral("System,Process,Loads/Day,$/MBF,$/CCF,More Than Cheapest "
                                          "$/MBF,More Than Cheapest %,Downhill $/MBF,Downhill "
                                          "$/CCF,Note"));
        QCOMPARE(lines[1],
                 QStringLiteral("Cable Test,Skyline,10,40.98,29.70,0.00,0.0,51.23,37.12,"));
        // Row three has its loads but no costs, so six empty cells follow the 10. The note itself
        // contains quotes, which are doubled inside a quoted cell.
        QVERIFY(lines[3].startsWith(
            "Compare Ground,Broken,10,,,,,,,\"\"\"Skidder (B)\"\": Avg Annual Investment"));
        QVERIFY(lines[7].isEmpty());
    }

    // A text cell starting with =, @ or - gets an apostrophe so that a spreadsheet shows it and
    // does not run it. Real numbers such as -3.25 and -20.0 stay bare, or they could no longer be
    // summed.
    void csvKeepsFormulasAsTexts() {
        Comparison c;
        c.system = QStringLiteral("=HYPERLINK(\"http://x\",\"y\")");
        c.process = QStringLiteral("@SUM(A1)");
        c.loads = QStringLiteral("10");
        c.costMbf = 12.5;
        c.moreThanCheapest = -3.25;
        c.percentMore = -20.0;
        c.note = QStringLiteral("-1+cmd");
        const QStringList lines = comparisonCsv({{c}, {}}).split("\r\n");
        QCOMPARE(lines[1], QStringLiteral("\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\",'@SUM(A1),"
                                          "10,12.50,,-3.25,-20.0,,,'-1+cmd"));
    }

    void costMapWithBlanks() {
        const CostMap map =
            costMap(*source, "Cable Test", "Skyline", std::nullopt, "500 ft.", "10-12 IN");
        // The axes carry the stored texts, not the ones passed in, which differ in case and full
        // stop and are still found as the current position.
        QCOMPARE(map.distances, (QStringList{"500 ft", "1,000 ft"}));
        QCOMPARE(map.sizes, (QStringList{"10-12 in", "14-16 in"}));
        QCOMPARE(map.distanceValues[1], std::optional<double>(1000.0));
        QCOMPARE(amount(map.at(0, 0)), QStringLiteral("40.98"));
        QCOMPARE(amount(map.at(1, 0)), QStringLiteral("30.36"));
        // The first index is the size and the second the distance, so this is 10-12 in at 1,000
        // ft, dearer than the same size at 500 ft.
        QCOMPARE(amount(map.at(0, 1)), QStringLiteral("51.23"));
        QVERIFY(!map.at(1, 1)); // no record: blank, not 0
        QCOMPARE(map.currentDistance, 0);
        QCOMPARE(map.currentSize, 0);
        // The blank cell must not take part, or the lowest cost would read as 0.
        QCOMPARE(amount(map.lowest()), QStringLiteral("30.36"));
        QVERIFY(map.problem.isEmpty());
    }

    void costMapOfABrokenSystemSaysWhy() {
        const CostMap map =
            costMap(*source, "Compare Ground", "Broken", std::nullopt, "500 ft", "10-12 in");
        // The cell exists because there is a production record; only its cost is blank. An unknown
        // system and process, checked last, gives a map with no cells at all.
        QCOMPARE(map.costs.size(), 1);
        QVERIFY(!map.at(0, 0));
        QVERIFY2(map.problem.startsWith("\"Skidder (B)\": "), qPrintable(map.problem));
        QCOMPARE(costMap(*source, "Nothing", "Here", std::nullopt, {}, {}).costs.size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestCompareCalc)
#include "tst_comparecalc.moc"
