// Production between stored distances, worked out by hand: two records, a distance
// between them, the loads per day and the costs to the cent; a stored distance gives
// the stored figures exactly; a distance outside the stored ones says so. And how the
// comparison matches a distance written as a number and a size by range or diameter.
#include "comparecalc/comparecalc.h"
#include "comparecalc/production.h"
#include "fixture.h"

#include <QTest>

using namespace yb;
using namespace yb::comparecalc;
using namespace yb::test;

namespace {

// Searches the rows in order and hands back the address of the first whose system and process both
// match, or null when there is none. The pointer leads into result.rows, so it holds only while
// that result lives unchanged.
const Comparison* rowOf(const CompareResult& result, const QString& system,
                        const QString& process) {
    for (const Comparison& c : result.rows)
        if (c.system == system && c.process == process)
            return &c;
    return nullptr;
}

// Prices a made production record through the real net cost code, with everything but production,
// slope and conversion held fixed. It passes the 15-digit loads, not the rounded text for display:
// for 8.88888888888889 loads of 4,000 board feet the answer is $46.11, where 8.9 would give 30,000
// / (18.3 x 8.9 x 4) = $46.05.
QString costOf(const Interpolated& made, double slope, float conversion) {
    figures::netcost::NetCostInputs in;
    in.system = QStringLiteral("Cable Test");
    in.totalSiteCost = QStringLiteral("$30,000.00");
    in.loadsPerDay = made.loads;
    in.boardFeet = made.boardFeet;
    in.slope = slope;
    // The cost is divided by this factor: 1.0 leaves it per MBF, and 1.38 turns 46.107 into 33.41
    // per CCF.
    in.conversion = conversion;
    return figures::netcost::netCost(in).actualCost;
}

} // namespace

// Checks interpolation at three levels. The between slots call interpolateProduction directly on
// made-up records and need no database; inTheComparison goes through compareSystems, and the two
// cost map slots through costMap, both reading the one source that initTestCase loads. An error in
// the arithmetic should therefore show in the first level too, while an error in matching
// distances or sizes shows only in the others.
class TestCompareInterpolation : public QObject {
    Q_OBJECT
    std::unique_ptr<TempWorkdir> dir;
    // Loaded once and shared by the slots that need stored records. It is declared after dir, so
    // it is also destroyed before it.
    std::unique_ptr<CompareSource> source;

    // Runs the whole comparison and picks out the cable row. The result is written to the caller's
    // object because the returned pointer leads into its rows; a result local to this method would
    // leave that pointer dangling.
    const Comparison* cableRow(const QString& distance, const QString& size, CompareResult* keep) {
        CompareRequest request;
        request.distance = distance;
        request.size = size;
        // The comparison is asked for with a CCF factor, yet the tests read costMbf and expect
        // 40.98, the plain 30,000 / (18.3 x 10 x 4): the factor must not leak into the MBF figure.
        request.conversion = 1.38f;
        *keep = compareSystems(*source, request);
        return rowOf(*keep, "Cable Test", "Skyline");
    }

private slots:
    // The steps build on each other: the directory comes first, then the database built under a
    // bare file name, then the source that opens that name.
    void initTestCase() {
        dir = std::make_unique<TempWorkdir>();
        buildDatabase("TavNvo.mdb", {"walk.sql", "compare_cases.sql"});
        source = std::make_unique<CompareSource>("TavNvo.mdb");
        QString error;
        // A failed load stops here with its own message, before any slot can compare against an
        // empty source.
        QVERIFY2(source->load(&error), qPrintable(error));
    }
    // Taken down in the reverse order of the setup, so that the source is gone before the
    // directory is.
    void cleanupTestCase() {
        source.reset();
        dir.reset();
    }

    // A site cost of $30,000.00 a month over 18.3 days: cost = 30,000 / (18.3 x loads x
    // board feet / 1,000), with the loads as their 15-digit plain value.
    void between_data() {
        // QTest checks each value's type against its column, so the distances below must be
        // written 500.0; a plain 500 would be an int and fail in a double column.
        QTest::addColumn<double>("lowDistance");
        QTest::addColumn<QString>("lowLoads");
        QTest::addColumn<QString>("lowFeet");
        QTest::addColumn<double>("highDistance");
        QTest::addColumn<QString>("highLoads");
        QTest::addColumn<QString>("highFeet");
        QTest::addColumn<double>("distance");
        // Two texts of the same loads: this one carries 15 significant digits and goes into the
        // cost, while the next is rounded to one decimal for display.
        QTest::addColumn<QString>("loads");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("feet");
        QTest::addColumn<QString>("mbf");
        // Downhill costs a quarter more than uphill: 46.107 x 1.25 = 57.63.
        QTest::addColumn<QString>("downhill");
        QTest::addColumn<QString>("ccf");
        // 1 / ((1/10 + 1/8) / 2) = 8.888…; 30,000 / (18.3 x 8.88888888888889 x 4) = 46.107.
        QTest::newRow("half way, same board feet") << 500.0 << "10"
                                                   << "4000" << 1000.0 << "8"
                                                   << "4000" << 750.0 << "8.88888888888889"
                                                   << "8.9"
                                                   << "4000"
                                                   << "$46.11"
                                                   << "$57.63"
                                                   << "$33.41";
        // A fifth of the way: 1 / (0.1 + 0.025 x 0.2) = 9.524; 4,000 + 2,000 x 0.2 = 4,400.
        QTest::newRow("board feet differ") << 500.0 << "10"
                                           << "4000" << 1000.0 << "8"
                                           << "6000" << 600.0 << "9.52380952380952"
                                           << "9.5"
                                           << "4400"
                                           << "$39.12"
                                           << "$48.90"
                                           << "$28.35";
        // Two thirds: 1 / (0.05 + (1/15 - 0.05) x 2/3) = 16.364.
        QTest::newRow("ground distances") << 200.0 << "20"
                                          << "3000" << 350.0 << "15"
                                          << "3000" << 300.0 << "16.3636363636364"
                                          << "16.4"
                                          << "3000"
                                          << "$33.39"
                                          << "$41.74"
                                          << "$24.20";
        // Six tenths of the way: 1 / (0.3125 + (0.4 - 0.3125) x 0.6) = 1 / 0.365 = 2.7397, and
        // 30,000 / (18.3 x 2.7397 x 5) = 119.67. Averaging the loads themselves would give 2.78,
        // so the row also tells the two methods apart.
        QTest::newRow("helicopter distances, decimals") << 1000.0 << "3.2"
                                                        << "5000" << 2000.0 << "2.5"
                                                        << "5000" << 1600.0 << "2.73972602739726"
                                                        << "2.7"
                                                        << "5000"
                                                        << "$119.67"
                                                        << "$149.59"
                                                        << "$86.72";
    }
    // Makes one record from the row's two and compares both its texts and the costs that follow
    // from it, since a small slip in the loads could still round to the right display text.
    void between() {
        QFETCH(double, lowDistance);
        QFETCH(QString, lowLoads);
        QFETCH(QString, lowFeet);
        QFETCH(double, highDistance);
        QFETCH(QString, highLoads);
        QFETCH(QString, highFeet);
        QFETCH(double, distance);
        // The first two texts stay empty because the interpolation gets its distances as separate
        // numbers.
        const ProductionRecord low{"", "", lowLoads, lowFeet};
        const ProductionRecord high{"", "", highLoads, highFeet};
        const std::optional<Interpolated> made =
            interpolateProduction(low, lowDistance, high, highDistance, distance);
        // An empty optional must stop the slot here, as the lines below dereference it.
        QVERIFY(made);
        QTEST(made->loads, "loads");
        QTEST(made->shownLoads, "shown");
        QTEST(made->boardFeet, "feet");
        QTEST(costOf(*made, figures::netcost::SlopeUphill, 1.0f), "mbf");
        QTEST(costOf(*made, figures::netcost::SlopeDownhill, 1.0f), "downhill");
        // Same slope as the first cost, so only the conversion factor separates the two.
        QTEST(costOf(*made, figures::netcost::SlopeUphill, 1.38f), "ccf");
    }

    // Interpolation answers only for a distance strictly between the two stored ones. Exactly at
    // an end it gives nothing, which leaves the stored record to be used with its own texts, and
    // beyond the end it does not extrapolate.
    void noInterpolationOutsideOrAtTheEnds() {
        const ProductionRecord low{"", "", "10", "4000"}, high{"", "", "8", "4000"};
        QVERIFY(!interpolateProduction(low, 500, high, 1000, 500));
        QVERIFY(!interpolateProduction(low, 500, high, 1000, 1000));
        QVERIFY(!interpolateProduction(low, 500, high, 1000, 1200));
        // The method averages the reciprocal of the loads, and 0 loads has none, so a record like
        // this must yield no result even for a distance well inside the range.
        const ProductionRecord none{"", "", "0", "4000"};
        QVERIFY(!interpolateProduction(none, 500, high, 1000, 750));
    }

    // The walk's cable system stores 10-12 in at 500 ft (10 loads) and 1,000 ft (8 loads).
    void inTheComparison_data() {
        // In these rows an empty loads text means that no production was found, and an empty mbf
        // means that the cost is not compared.
        QTest::addColumn<QString>("distance");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("loads");
        QTest::addColumn<QString>("mbf");
        QTest::addColumn<bool>("interpolated");
        QTest::addColumn<QString>("note");
        QTest::newRow("stored distance exactly") << "500 ft"
                                                 << "10-12 in"
                                                 << "10"
                                                 << "40.98" << false << "";
        // The same case as the first row of between_data, now reached through stored records:
        // 8.88888888888889 loads appear as 8.9, but the cost is still 46.11.
        QTest::newRow("between") << "750 ft"
                                 << "10-12 in"
                                 << "8.9"
                                 << "46.11" << true
                                 << "Production interpolated between 500 ft and 1,000 ft.";
        // A number without a unit matches the stored 500 ft in a comparison. The note stays empty,
        // so this reading is not reported to the user.
        QTest::newRow("number alone") << "500"
                                      << "10-12 in"
                                      << "10"
                                      << "40.98" << false << "";
        QTest::newRow("feet") << "500 feet"
                              << "10-12 in"
                              << "10"
                              << "40.98" << false << "";
        QTest::newRow("prime") << "500'"
                               << "10-12 in"
                               << "10"
                               << "40.98" << false << "";
        QTest::newRow("number alone, between")
            << "750"
            << "10-12 in"
            << "8.9"
            << "46.11" << true << "Production interpolated between 500 ft and 1,000 ft.";
        // A size written differently from the stored one is matched by its range, and the note
        // then names the class that was used; the exact spelling in the rows above adds no such
        // note.
        QTest::newRow("size by range") << "500 ft"
                                       << "10 - 12"
                                       << "10"
                                       << "40.98" << false << "Size class 10-12 in.";
        QTest::newRow("size by range with a dash") << "500 ft"
                                                   << "10\u201312 in DBH"
                                                   << "10"
                                                   << "40.98" << false << "Size class 10-12 in.";
        // A single diameter is placed in the class that contains it: 11 lies between 10 and 12.
        QTest::newRow("diameter") << "500 ft"
                                  << "11 in"
                                  << "10"
                                  << "40.98" << false << "Size class 10-12 in.";
        // The lower end belongs to its class, so 14 finds 14-16 in. No cost is compared here, only
        // the 12 loads.
        QTest::newRow("diameter at a class's lower end") << "500 ft"
                                                         << "14"
                                                         << "12"
                                                         << "" << false << "Size class 14-16 in.";
        // Nothing is extrapolated past the last stored distance: the loads are empty and the note
        // gives the stored span instead.
        QTest::newRow("beyond") << "1,500 ft"
                                << "10-12 in"
                                << ""
                                << "" << false
                                << "No production figures for this distance and tree size. "
                                   "1500 ft is beyond this system's stored 500\u20131000 ft.";
        // Size 15 in falls in the 14-16 in class, which is stored at 500 ft alone. With no second
        // distance there is nothing to interpolate towards, so the note names one distance rather
        // than a span, followed by the class.
        QTest::newRow("one stored distance") << "700 ft"
                                             << "15 in"
                                             << ""
                                             << "" << false
                                             << "No production figures for this distance and "
                                                "tree size. 700 ft is beyond this system's "
                                                "stored 500 ft. Size class 14-16 in.";
        // 13 in falls in the gap between the 10-12 and 14-16 in classes. No class is chosen, so
        // the note names neither a class nor a span of distances.
        QTest::newRow("no class holds it")
            << "500 ft"
            << "13 in"
            << ""
            << "" << false << "No production figures for this distance and tree size.";
    }
    void inTheComparison() {
        QFETCH(QString, distance);
        QFETCH(QString, size);
        // Must outlive c, which points into it.
        CompareResult result;
        const Comparison* c = cableRow(distance, size, &result);
        // The row is expected even where no production is found; such a system stays in the
        // result, with the reason in its note.
        QVERIFY(c);
        QTEST(c->loads, "loads");
        QFETCH(QString, mbf);
        // Skips the cost for the rows that leave it empty, rather than demanding an empty cost
        // from them.
        if (!mbf.isEmpty())
            QCOMPARE(amountText(c->costMbf), mbf);
        QTEST(c->interpolated, "interpolated");
        QTEST(c->note, "note");
    }

    // Every 50 ft from 500 to 1,000 ft; the stored points keep their texts and figures.
    void costMapFinerGrid() {
        CostMapRequest request;
        request.finer = true;
        const CostMap map =
            costMap(*source, "Cable Test", "Skyline", std::nullopt, "750 ft", "10-12 in", request);
        // (1,000 - 500) / 50 + 1 = 11, with both ends counted.
        QCOMPARE(map.distances.size(), 11);
        QCOMPARE(map.distances.first(), QStringLiteral("500 ft"));
        // Index 5 is 500 + 5 x 50 = 750 ft, the requested distance, which currentDistance must
        // point to below.
        QCOMPARE(map.distances[5], QStringLiteral("750 ft"));
        QCOMPARE(map.distances.last(), QStringLiteral("1,000 ft"));
        // Only the two ends come from stored records; the nine between them are made.
        QCOMPARE(map.storedDistance, (QList<bool>{true, false, false, false, false, false, false,
                                                  false, false, false, true}));
        QCOMPARE(map.currentDistance, 5);
        QCOMPARE(amountText(map.at(0, 0)), QStringLiteral("40.98"));
        QCOMPARE(amountText(map.at(0, 5)), QStringLiteral("46.11"));
        // The far end uses its stored 8 loads: 30,000 / (18.3 x 8 x 4) = 51.23.
        QCOMPARE(amountText(map.at(0, 10)), QStringLiteral("51.23"));
        QVERIFY(!map.interpolated[0] && map.interpolated[5] && !map.interpolated[10]);
        // Size row 1 at 550 ft has to be empty: one stored distance gives no second point to
        // interpolate with, so the finer grid leaves a hole there.
        QVERIFY(!map.at(1, 1)); // 14-16 in is stored at 500 ft only
    }

    // Without the finer grid the map keeps to the two stored distances. Slope and conversion work
    // together on the cost: 40.98 x 1.25 / 1.38 = 37.12.
    void costMapDownhillPerCcf() {
        CostMapRequest request;
        request.slope = figures::netcost::SlopeDownhill;
        request.conversion = 1.38f;
        const CostMap map =
            costMap(*source, "Cable Test", "Skyline", std::nullopt, "500 ft", "10-12 in", request);
        QCOMPARE(map.distances.size(), 2);
        QCOMPARE(amountText(map.at(0, 0)), QStringLiteral("37.12"));
    }
};

// Supplies a main with a QCoreApplication and no GUI, so the test runs without a display. The moc
// file after it is needed because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestCompareInterpolation)
#include "tst_compareinterpolation.moc"
