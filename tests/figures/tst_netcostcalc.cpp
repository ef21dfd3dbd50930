// The net cost calculation over texts: the worked figures, the load levels and the
// inputs from which no cost can be computed.

#include "figures/netcostcalc.h"
#include "figures/numbers.h"

#include <QTest>
#include <cmath>
#include <limits>
#include <random>

using namespace yb::figures::netcost;

namespace {

// Slope and conversion keep the defaults of the struct; the expected figures of the tests that
// leave them alone are those of a factor of 1 for both.
NetCostInputs towerInputs() {
    NetCostInputs in;
    in.system = QStringLiteral("Tower");
    in.totalSiteCost = QStringLiteral("$30,000.00");
    in.loadsPerDay = QStringLiteral("10");
    in.boardFeet = QStringLiteral("4000");
    return in;
}

// The search covers the problem message as well and ignores letter case, so a message with "inf"
// or "nan" inside an ordinary word would also be caught.
bool hasBadText(const NetCostFigures& out) {
    QStringList all{out.actualCost, out.costLabel, out.problem};
    for (int i = 0; i < LevelCount; ++i)
        all << out.levels[size_t(i)] << out.costs[size_t(i)];
    for (const QString& t : all)
        if (t.contains(QLatin1String("inf"), Qt::CaseInsensitive) ||
            t.contains(QLatin1String("nan"), Qt::CaseInsensitive))
            return true;
    return false;
}

// Putting all the texts in one list lets a single comparison cover a whole result, the problem
// message included. A text field added to the figures has to be added here, or a difference in it
// goes unnoticed.
QStringList allTexts(const NetCostFigures& out) {
    QStringList all{out.actualCost, out.costLabel, out.problem};
    for (size_t i = 0; i < size_t(LevelCount); ++i)
        all << out.levels[i] << out.costs[i];
    return all;
}

} // namespace

class TstNetCostCalc : public QObject {
    Q_OBJECT
private slots:
    void costs_data();
    void costs();
    void towerCaptions();
    void helicopterIsFactorTimesTower();
    void constants_data();
    void constants();
    void levels_data();
    void levels();
    void missingCosts_data();
    void missingCosts();
    void valuesAgainstTexts_data();
    void valuesAgainstTexts();
};

// The values in a row must have exactly the column's type, hence the f on each conversion: Qt Test
// stops on a double in a float column.
void TstNetCostCalc::costs_data() {
    QTest::addColumn<QString>("system");
    QTest::addColumn<double>("slope");
    QTest::addColumn<float>("conversion");
    QTest::addColumn<int>("level"); // 0..3, or -1 for the actual figure
    QTest::addColumn<QString>("expected");

    // By hand: 30000 / 18.3 days = 1639.34 a day, and 8 loads of 4000 board feet are 32 thousand,
    // so the cost is 1639.34 / 32 = 51.23.
    QTest::newRow("tower, 8 loads") << "Tower" << 1.0 << 1.0f << 0 << "$51.23";
    QTest::newRow("tower, 9 loads") << "Tower" << 1.0 << 1.0f << 1 << "$45.54";
    QTest::newRow("tower, 10 loads") << "Tower" << 1.0 << 1.0f << 2 << "$40.98";
    QTest::newRow("tower, 11 loads") << "Tower" << 1.0 << 1.0f << 3 << "$37.26";
    QTest::newRow("tower, actual") << "Tower" << 1.0 << 1.0f << -1 << "$40.98";
    // The conversion divides the cost, 40.98 / 1.38 = 29.70, and the slope in the next row
    // multiplies it, 29.70 x 1.25 = 37.12.
    QTest::newRow("ccf 1.38") << "Tower" << 1.0 << 1.38f << 2 << "$29.70";
    QTest::newRow("ccf 1.38 downhill") << "Tower" << 1.25 << 1.38f << 2 << "$37.12";
    QTest::newRow("board feet downhill") << "Tower" << 1.25 << 1.0f << 2 << "$51.23";
    // A shovel works 15 days and not 18.3: 30000 / 15 / 40 = 50.00.
    QTest::newRow("shovel") << "Shovel" << 1.0 << 1.0f << 2 << "$50.00";
    QTest::newRow("helicopter") << "Helicopter" << 1.0 << 1.0f << 2 << "$751.35";
}

void TstNetCostCalc::costs() {
    QFETCH(QString, system);
    QFETCH(double, slope);
    QFETCH(float, conversion);
    QFETCH(int, level);
    QFETCH(QString, expected);
    NetCostInputs in = towerInputs();
    in.system = system;
    in.slope = slope;
    in.conversion = conversion;
    const NetCostFigures out = netCost(in);
    // The actual figure is a separate text and not one of the four levels; at exactly 10 loads it
    // equals the third level, 40.98.
    QCOMPARE(level < 0 ? out.actualCost : out.costs[size_t(level)], expected);
    QVERIFY(out.problem.isEmpty());
}

void TstNetCostCalc::towerCaptions() {
    const NetCostFigures out = netCost(towerInputs());
    // The levels run from two below the loads per day to one above, so the actual figure of 10
    // stands third.
    QCOMPARE(QStringList(out.levels.begin(), out.levels.end()),
             (QStringList{"8", "9", "10", "11"}));
    QCOMPARE(out.costLabel, QStringLiteral("Actual Costs for 10 Loads/Day:"));
}

void TstNetCostCalc::helicopterIsFactorTimesTower() {
    for (int loads = 2; loads <= 11; ++loads) {
        const auto tower = costAt(30000, 4000, 1.0f, loads, 18.3, 1.0f, 1.0);
        // The days and the factor come from the functions that look up the system, while the
        // tower's are written out; this also checks that a helicopter gets the tower's 18.3 days.
        const auto heli = costAt(30000, 4000, 1.0f, loads, workingDays("Helicopter"),
                                 helicopterFactor("Helicopter"), 1.0);
        // Either cost may be absent, so both are checked before they are read.
        QVERIFY(tower && heli);
        // The factor is a float and has to be widened from 18.333f. The double 18.333 differs from
        // it by about one part in a hundred million, more than QCOMPARE allows for doubles.
        QCOMPARE(*heli, double(18.333f) * *tower);
    }
}

void TstNetCostCalc::constants_data() {
    QTest::addColumn<QString>("system");
    QTest::addColumn<double>("days");
    QTest::addColumn<float>("helicopter");
    QTest::newRow("Shovel") << "Shovel" << 15.0 << 1.0f;
    QTest::newRow("Track Skidder") << "Track Skidder" << 15.0 << 1.0f;
    QTest::newRow("Wheel Skidder") << "Wheel Skidder" << 15.0 << 1.0f;
    // The names are matched with their letter case. An unmatched one is no error: it gets 18.3
    // days and a factor of 1, as "HELICOPTER" does below.
    QTest::newRow("lower-case shovel") << "shovel" << 18.3 << 1.0f;
    QTest::newRow("Helicopter") << "Helicopter" << 18.3 << 18.333f;
    QTest::newRow("HELICOPTER") << "HELICOPTER" << 18.3 << 1.0f;
    QTest::newRow("Cut To Length") << "Cut To Length" << 18.3 << 1.0f;
}

void TstNetCostCalc::constants() {
    QFETCH(QString, system);
    QFETCH(double, days);
    QFETCH(float, helicopter);
    QCOMPARE(workingDays(system), days);
    QCOMPARE(helicopterFactor(system), helicopter);
}

void TstNetCostCalc::levels_data() {
    QTest::addColumn<QString>("loads");
    QTest::addColumn<QStringList>("levels");
    QTest::addColumn<QString>("actualCost"); // 30,000,000 / (4000 x loads x 18.3); empty: none
    // The fraction is dropped for the levels but not for the actual cost: 3.7 counts as 3, and as
    // the first level never falls below 2, the levels are 2 to 5. The cost still divides by 3.7,
    // giving 110.77.
    QTest::newRow("3.7") << "3.7" << QStringList{"2", "3", "4", "5"} << "$110.77";
    QTest::newRow("4") << "4" << QStringList{"2", "3", "4", "5"} << "$102.46";
    QTest::newRow("5") << "5" << QStringList{"3", "4", "5", "6"} << "$81.97";
    QTest::newRow("10.9") << "10.9" << QStringList{"8", "9", "10", "11"} << "$37.60";
    // Loads that are empty, 0 or a word leave the levels at their lowest, 2 to 5. Those still have
    // costs; only the actual figure is missing.
    QTest::newRow("empty") << "" << QStringList{"2", "3", "4", "5"} << "";
    QTest::newRow("0") << "0" << QStringList{"2", "3", "4", "5"} << "";
    // A number at the start of the text is enough, so the words after it do no harm.
    QTest::newRow("12 loads") << "12 loads" << QStringList{"10", "11", "12", "13"} << "$34.15";
    QTest::newRow("a word") << "ten" << QStringList{"2", "3", "4", "5"} << "";
}

void TstNetCostCalc::levels() {
    QFETCH(QString, loads);
    QFETCH(QStringList, levels);
    QFETCH(QString, actualCost);
    NetCostInputs in = towerInputs();
    in.loadsPerDay = loads;
    const NetCostFigures out = netCost(in);
    QCOMPARE(QStringList(out.levels.begin(), out.levels.end()), levels);
    for (int i = 0; i < LevelCount; ++i)
        QVERIFY(!out.costs[size_t(i)].isEmpty());
    // The label repeats the loads as typed, not the number read from them, so "12 loads" gives
    // "Actual Costs for 12 loads Loads/Day:".
    QCOMPARE(out.costLabel, "Actual Costs for " + loads + " Loads/Day:");
    QCOMPARE(out.actualCost, actualCost);
    QCOMPARE(out.problem, actualCost.isEmpty() ? QString::fromLatin1(LoadsProblem) : QString());
}

void TstNetCostCalc::missingCosts_data() {
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("loads");
    QTest::addColumn<QString>("boardFeet");
    QTest::addColumn<float>("conversion");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("firstLevel");

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float huge = float(1e308); // a factor of 1e308 read into single precision
    // clang-format off
    QTest::newRow("empty site cost")      << ""           << "10" << "4000" << 1.0f   << SiteCostProblem << "8";
    QTest::newRow("site cost a word")     << "n/a"        << "10" << "4000" << 1.0f   << SiteCostProblem << "8";
    // With both production texts empty, one message covers the two of them instead of a complaint
    // about loads or board feet alone.
    QTest::newRow("no production record") << "$30,000.00" << ""   << ""     << 1.0f   << NoProductionProblem << "2";
    QTest::newRow("board feet 0")         << "$30,000.00" << "10" << "0"    << 1.0f   << BoardFeetProblem << "8";
    QTest::newRow("board feet a word")    << "$30,000.00" << "10" << "many" << 1.0f   << BoardFeetProblem << "8";
    QTest::newRow("factor 0")             << "$30,000.00" << "10" << "4000" << 0.0f   << ConversionProblem << "8";
    QTest::newRow("factor negative")      << "$30,000.00" << "10" << "4000" << -1.38f << ConversionProblem << "8";
    QTest::newRow("factor unreadable")    << "$30,000.00" << "10" << "4000" << nan    << ConversionProblem << "8";
    // 1E+306 is itself a valid double, but a thousand times that, as the cost per thousand board
    // feet needs, is past the limit of about 1.8e308.
    QTest::newRow("overflow")             << "1E+306"     << "10" << "4000" << 1.0f   << OverflowProblem << "8";
    QTest::newRow("factor 1e308")         << "$30,000.00" << "10" << "4000" << huge   << ConversionTooLargeProblem << "8";
    // A negative factor is reported as a bad factor whatever its size, so the sign goes before the
    // check for being too large.
    QTest::newRow("factor -1e308")        << "$30,000.00" << "10" << "4000" << -huge  << ConversionProblem << "8";
    // The number can be read, but 10 loads of it come to 1e309, beyond a double. The next row is
    // too large before anything is multiplied.
    QTest::newRow("board feet 1e308")     << "$30,000.00" << "10" << "1e308" << 1.0f  << BoardFeetTooLargeProblem << "8";
    QTest::newRow("board feet 1e309")     << "$30,000.00" << "10" << "1e309" << 1.0f  << BoardFeetTooLargeProblem << "8";
    // 4e38 fits a double but not a float, whose limit is about 3.4e38. Without usable loads there
    // are no levels either, hence the empty first level.
    QTest::newRow("loads 4e38")           << "$30,000.00" << "4e38" << "4000" << 1.0f << LoadsTooLargeProblem << "";
    QTest::newRow("loads 1e309")          << "$30,000.00" << "1e309" << "4000" << 1.0f << LoadsTooLargeProblem << "";
    // At 1e20 neighbouring doubles are 16384 apart, so adding or taking away 1 or 2 changes
    // nothing and the four levels would be the same number.
    QTest::newRow("levels cannot differ") << "$30,000.00" << "1e20" << "4000" << 1.0f << LoadsTooLargeProblem << "";
    // clang-format on
}

void TstNetCostCalc::missingCosts() {
    QFETCH(QString, total);
    QFETCH(QString, loads);
    QFETCH(QString, boardFeet);
    QFETCH(float, conversion);
    QFETCH(QString, problem);
    QFETCH(QString, firstLevel);
    NetCostInputs in = towerInputs();
    in.totalSiteCost = total;
    in.loadsPerDay = loads;
    in.boardFeet = boardFeet;
    in.conversion = conversion;
    const NetCostFigures out = netCost(in);
    QCOMPARE(out.problem, problem);
    // Unlike a fault in the loads alone, these problems leave no cost at any level.
    for (int i = 0; i < LevelCount; ++i)
        QVERIFY2(out.costs[size_t(i)].isEmpty(), qPrintable(out.costs[size_t(i)]));
    QVERIFY(out.actualCost.isEmpty());
    QVERIFY(!hasBadText(out));
    QCOMPARE(out.levels[0], firstLevel);
    // Levels are four distinct figures, or none at all.
    for (int i = 1; i < LevelCount; ++i)
        QCOMPARE(out.levels[size_t(i)].isEmpty(), firstLevel.isEmpty());
}

// The run on values, with the total site cost as the site cost's value entry gives it
// (the value its currency text reads back as), against the run on the texts the screens
// show; also written over the figures of the previous run.
void TstNetCostCalc::valuesAgainstTexts_data() {
    QTest::addColumn<unsigned>("seed");
    for (unsigned seed = 1; seed <= 4; ++seed)
        QTest::newRow(qPrintable(QStringLiteral("generated %1").arg(seed))) << seed;
}

void TstNetCostCalc::valuesAgainstTexts() {
    QFETCH(unsigned, seed);
    // The seed is fixed by the row, so a failing row can be run again by its name.
    std::mt19937_64 rng(seed);
    auto pick = [&](std::initializer_list<const char*> texts) {
        return QString::fromLatin1(texts.begin()[rng() % texts.size()]);
    };
    const float huge = float(1e308);
    // It is declared outside the loop so that it still holds the last case's texts. If a case
    // without costs left the old ones standing, the comparison would show it.
    NetCostFigures reused;
    for (int c = 0; c < 2000; ++c) {
        // A total of any size, near a half cent now and then, or one that is not a number.
        double total = double(rng() % 100000000000ull) / 1000.0 *
                       (rng() % 8 == 0 ? std::pow(10.0, double(rng() % 310)) : 1.0) *
                       (rng() % 5 == 0 ? -1.0 : 1.0);
        // Takes the total to within one step of half a cent, on either side: 12.347 becomes 12.34
        // + 0.005 and then the nearest double above or below 12.345. There the currency text
        // rounds up or down on the last bit.
        if (rng() % 4 == 0)
            total = std::nextafter(std::trunc(total * 100.0) / 100.0 + 0.005,
                                   rng() % 2 ? INFINITY : -INFINITY);
        NetCostInputs in;
        NetCostValues v;
        if (rng() % 10 == 0) {
            in.totalSiteCost = pick({"", "n/a", "1E+306", "$30,000.00"});
            v.totalSiteCost = yb::figures::strictNumber(in.totalSiteCost);
        } else {
            // The text is rounded to cents, so the value has to be the one that text reads back
            // as. Passing the raw total would compare two different amounts.
            writeFormattedNumber(total, yb::figures::DisplayFormat::Currency, in.totalSiteCost);
            v.totalSiteCost = yb::figures::currencyValue(total);
        }
        in.system = pick({"Tower", "Shovel", "Helicopter", "Wheel Skidder", "Cut To Length"});
        in.loadsPerDay = pick({"10", "11.5", "", "0", "3.7", "12 loads", "ten", "4e38", "1e20",
                               "7.25", "1e309", "0.001"});
        in.boardFeet = pick({"4000", "3900", "", "0", "many", "1e308", "1e309", "4350.5"});
        in.slope = rng() % 2 ? SlopeUphill : SlopeDownhill;
        in.conversion = rng() % 6 == 0 ? (rng() % 2 ? 0.0f : huge) : (rng() % 2 ? 1.0f : 1.38f);
        // The values are read from the same texts and must stay in step with them: a number at the
        // start is enough for loads and board feet, whereas the site cost above is read strictly.
        v.loadsPerDay = yb::figures::leadingNumber(in.loadsPerDay);
        v.boardFeet = yb::figures::leadingNumber(in.boardFeet);
        // Numbers alone cannot tell an empty text from a word, so the case of no production at all
        // is passed on separately.
        v.noProduction = in.loadsPerDay.isEmpty() && in.boardFeet.isEmpty();
        v.days = workingDays(in.system);
        v.helicopter = helicopterFactor(in.system);
        v.slope = in.slope;
        v.conversion = in.conversion;

        const QStringList expected = allTexts(netCost(in));
        // The text of the loads goes along with the values because the label quotes it as typed.
        QCOMPARE(allTexts(netCost(v, in.loadsPerDay)), expected);
        netCost(v, in.loadsPerDay, reused);
        QCOMPARE(allTexts(reused), expected);
    }
}

// This main creates a QCoreApplication but no GUI, so the tests can run without a display.
QTEST_GUILESS_MAIN(TstNetCostCalc)
#include "tst_netcostcalc.moc"
