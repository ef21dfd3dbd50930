// The site cost calculation over the screen's texts: item and machine costs, the
// totals, readings that stay as typed, and the figures that cannot be computed.
#include "figures/numbers.h"
#include "figures/sitecostcalc.h"

#include <QRegularExpression>
#include <QTest>
#include <bit>
#include <cstdint>
#include <functional>
#include <random>

using namespace yb;
using namespace yb::figures;
using namespace yb::figures::sitecost;

using Setup = std::function<void(SiteCostTexts&)>;
// QFETCH and addColumn carry values through QVariant, so the std::function alias needs its own
// metatype before it can be a column. A raw lambda is a different type from the column, which is
// why the rows below either pass through a Setup parameter or wrap the lambda in Setup(...).
Q_DECLARE_METATYPE(Setup)

namespace {

// No machines, every crew item at 0, the helicopter row not applicable.
SiteCostTexts blank() {
    // Each data row changes only what it names, so the expected figures rest on these defaults:
    // one chain saw gives 300 x 15 = 4,500 in normal mode and 300 in helicopter mode. The 220 days
    // come into play only in helicopter mode.
    SiteCostTexts t;
    t.numUnit.fill(QStringLiteral("1"));
    t.numOf = {"0", "0", "0", "-1"};
    t.dirCost = {"300", "144", "144", "2300"};
    t.indCost = QStringLiteral("0");
    t.opDays = QStringLiteral("220");
    return t;
}

// Fills the three typed texts of a machine row and leaves machCost2 to machChange. The units and
// the monthly cost are passed as raw text so that rows can give empty or unreadable input.
void machine(SiteCostTexts& t, int row, const char* name, const char* units, const char* monthly) {
    t.machName[size_t(row)] = QString::fromLatin1(name);
    t.numUnit[size_t(row)] = QString::fromLatin1(units);
    t.machCost[size_t(row)] = QString::fromLatin1(monthly);
}

// Switches the mode and the crew count together, because blank() leaves the helicopter row at -1.
// A setup that wants another count has to set numOf[3] after this call.
void helicopter(SiteCostTexts& t) {
    t.helicopter = true;
    t.numOf[3] = QStringLiteral("8");
}

// The first run is an activation; later ones follow a box losing the focus.
SiteCostReport run(SiteCostTexts& t, int times) {
    SiteCostReport report;
    for (int k = 0; k < times; ++k) {
        if (k > 0)
            formatBack(t);
        // machChange has to come first: it writes the machine costs that calculate adds into the
        // direct cost, and it starts the report that calculate continues.
        report = machChange(t);
        calculate(t, report);
    }
    return report;
}

// A text of the calculation by its control's name, "ItemCost(1)" or "LblDirCost".
QString field(const SiteCostTexts& t, const QString& name) {
    static const QRegularExpression indexed(QStringLiteral("^(\\w+)\\((\\d)\\)$"));
    const QRegularExpressionMatch m = indexed.match(name);
    // An indexed name with an unlisted array falls through the comparisons below and ends in
    // qFatal as well.
    if (m.hasMatch()) {
        const size_t i = size_t(m.captured(2).toInt());
        const QString array = m.captured(1);
        if (array == "LblMachCost2")
            return t.machCost2[i];
        if (array == "NumOf")
            return t.numOf[i];
        if (array == "DirCost")
            return t.dirCost[i];
        if (array == "ItemCost")
            return t.itemCost[i];
    }
    if (name == "LblDirCost")
        return t.dirCostTotal;
    if (name == "TxIndCost")
        return t.indCost;
    if (name == "LblTotSiteCost")
        return t.totSiteCost;
    if (name == "LblHeliMo")
        return t.heliMo;
    qFatal("unknown field %s", qPrintable(name));
}

// Collects the texts that two runs are compared by. The machine names, monthly costs, operational
// days and the mode are not part of it, so a change in those goes unnoticed here.
QStringList allTexts(const SiteCostTexts& t) {
    QStringList out;
    for (size_t k = 0; k < size_t(RowCount); ++k)
        out << t.numUnit[k] << t.machCost2[k] << t.numOf[k] << t.dirCost[k] << t.itemCost[k];
    out << t.dirCostTotal << t.indCost << t.totSiteCost << t.heliMo;
    return out;
}

// A value as the text shows it: "none" for no value, else its bits.
QString bits(const std::optional<double>& v) {
    // QCOMPARE on two doubles accepts a small relative difference. Comparing the bit patterns as
    // text makes the check exact and lets "none" stand beside the numbers.
    return v ? QString::number(std::bit_cast<std::uint64_t>(*v), 16) : QStringLiteral("none");
}

// A figure without a value is shown as an empty text, so both sides of a comparison agree when
// nothing could be computed.
QString shownAs(const std::optional<double>& v) {
    return v ? currencyText(*v) : QString();
}

// Runs the texts `runs` times as the screen does and, at every run, the values that
// run reads through siteCost: the same figures, bit for bit, and the same problems.
void compareValueRuns(SiteCostTexts t, int runs) {
    // Takes its texts by value, so the caller's copy stays as it was. The checks here leave only
    // this function when they fail; a caller that goes on afterwards has to ask QTest whether the
    // test has failed.
    for (int k = 0; k < runs; ++k) {
        if (k > 0)
            formatBack(t);
        // The copy is taken after formatBack and before machChange, which is the state the run
        // itself reads. Taken later, it would hold rewritten texts such as 130.33 in place of
        // 130.3305, and siteCost would start from other input.
        const SiteCostTexts before = t;
        SiteCostReport report = machChange(t);
        calculate(t, report);
        const SiteCostResult r = siteCost(readValues(before));
        // The two totals are compared as numbers read back from their texts, so siteCost has to
        // return the value as displayed. The direct, item and machine costs below are compared
        // only in their displayed form.
        QCOMPARE(bits(r.totalSiteCost), bits(strictNumber(t.totSiteCost)));
        QCOMPARE(bits(r.heliMonthly), bits(strictNumber(t.heliMo)));
        QCOMPARE(shownAs(r.directCost), t.dirCostTotal);
        for (size_t i = 0; i < size_t(RowCount); ++i) {
            QCOMPARE(shownAs(r.itemCost[i]), t.itemCost[i]);
            // A row without a machine can still hold an old text in machCost2, so there the text
            // proves nothing and the value has to be absent instead.
            if (rowHasMachine(before, int(i)))
                QCOMPARE(shownAs(r.machineCost[i]), t.machCost2[i]);
            else
                QVERIFY(!r.machineCost[i]);
        }
        // The problems are put into words with the texts the run started from, since messages
        // quote the typed input, such as "not entered".
        QCOMPARE(describe(r.problems, before).lines(), report.lines());
        QCOMPARE(r.problems.ok(), report.ok());
    }
}

} // namespace

// The data-driven tests follow one path: blank() gives the texts, a Setup changes them, run()
// calculates, and field() picks the figure to compare. compareValueRuns then repeats the same
// input through siteCost, so each row checks the text calculation and the value calculation
// together.
class TestSiteCostCalc : public QObject {
    Q_OBJECT
private slots:
    void figures_data() {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<int>("runs");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        // Taking the setup as a Setup parameter converts each lambda to the column's type, and the
        // two texts become QString to match their columns.
        auto row = [](const char* name, Setup s, int runs, const char* f, const char* e) {
            QTest::newRow(name) << s << runs << QString::fromLatin1(f) << QString::fromLatin1(e);
        };
        row(
            "chain saws 2 x 300 x 15", [](SiteCostTexts& t) { t.numOf[0] = "2"; }, 1, "ItemCost(0)",
            "$9,000.00");
        // The riggers' row has no factor of 15 in normal mode, unlike chain saws and chasers: 4 x
        // 120 stays 480, where the factor would give 7,200.
        row(
            "riggers 4 x 120, no factor",
            [](SiteCostTexts& t) {
                t.numOf[2] = "4";
                t.dirCost[2] = "120";
            },
            1, "ItemCost(2)", "$480.00");
        row(
            "chasers 4 x 120 x 15",
            [](SiteCostTexts& t) {
                t.numOf[1] = "4";
                t.dirCost[1] = "120";
            },
            1, "ItemCost(1)", "$7,200.00");
        row(
            "2 units x 22,000",
            [](SiteCostTexts& t) { machine(t, 0, "Tire Skidder", "2", "22000"); }, 1,
            "LblMachCost2(0)", "$44,000.00");
        // Helicopter mode turns the monthly cost into a cost per day: 44,000 x 12 / 220 = 2,400.
        row(
            "2 units x 22,000 per day at 220 days",
            [](SiteCostTexts& t) {
                machine(t, 0, "Tire Skidder", "2", "22000");
                helicopter(t);
            },
            1, "LblMachCost2(0)", "$2,400.00");
        row(
            "helicopter 8 x 2,300", [](SiteCostTexts& t) { helicopter(t); }, 1, "ItemCost(3)",
            "$18,400.00");
        // In helicopter mode the factor of 15 falls away, so 2 x 300 is 600 and not 9,000.
        row(
            "helicopter chain saws without factor",
            [](SiteCostTexts& t) {
                helicopter(t);
                t.numOf[0] = "2";
            },
            1, "ItemCost(0)", "$600.00");
        row(
            "S = 20,800 per day",
            [](SiteCostTexts& t) {
                helicopter(t);
                t.indCost = "2400";
            },
            1, "LblTotSiteCost", "$20,800.00");
        // The monthly total is 20,800 x 18.333 = 381,326.40. Multiplying by 220 / 12 would give
        // 381,333.33, so the rounded factor is part of the expected result.
        row(
            "S = 20,800 monthly total",
            [](SiteCostTexts& t) {
                helicopter(t);
                t.indCost = "2400";
            },
            1, "LblHeliMo", "$381,326.40");
        // 8.5 x 15.333 = 130.3305. The first calculation multiplies the full value, 130.3305 x 15
        // = 1,954.9575, and shows 1,954.96. It also rewrites the cost per day as $130.33, so the
        // second one computes 130.33 x 15 = 1,954.95.
        const Setup crew = [](SiteCostTexts& t) {
            t.numOf[1] = "1";
            t.dirCost[1] = generalNumber(8.5 * 15.333);
        };
        row("130.3305 at full precision first", crew, 1, "ItemCost(1)", "$1,954.96");
        row("130.3305 shown as cents", crew, 1, "DirCost(1)", "$130.33");
        row("130.33 from the second calculation", crew, 2, "ItemCost(1)", "$1,954.95");
        // Empty units count as 0 and are no problem to report: figures() requires a report without
        // problems for this row too.
        row(
            "units left empty",
            [](SiteCostTexts& t) { machine(t, 0, "Tire Skidder", "", "22000"); }, 1,
            "LblMachCost2(0)", "$0.00");
        // The leading number counts and the rest is ignored, so "3 units" at 1,000 gives 3,000.
        row(
            "units with a word after the number",
            [](SiteCostTexts& t) { machine(t, 0, "Tire Skidder", "3 units", "1000"); }, 1,
            "LblMachCost2(0)", "$3,000.00");
        row(
            "indirect 5,000 shown", [](SiteCostTexts& t) { t.indCost = "5,000"; }, 1, "TxIndCost",
            "$5,000.00");
        row(
            "indirect 5,000 counts 5000", [](SiteCostTexts& t) { t.indCost = "5,000"; }, 1,
            "LblTotSiteCost", "$5,000.00");
        // An unreadable indirect cost is neither replaced nor reported; it keeps its text and
        // counts as 0 in the total.
        row(
            "indirect word stays as typed", [](SiteCostTexts& t) { t.indCost = "plenty"; }, 1,
            "TxIndCost", "plenty");
        row(
            "indirect word counts 0", [](SiteCostTexts& t) { t.indCost = "plenty"; }, 1,
            "LblTotSiteCost", "$0.00");
        row(
            "number 0 costs nothing", [](SiteCostTexts& t) { t.numOf[0] = "0"; }, 1, "ItemCost(0)",
            "$0.00");
        // The helicopter row holds -1 x 2,300 here. Counting it would bring the direct cost down
        // from 9,000 to 6,700.
        row(
            "helicopter row in normal mode", [](SiteCostTexts& t) { t.numOf[0] = "2"; }, 1,
            "LblDirCost", "$9,000.00");
        // Both the units and an old machine cost are set, so the row would add to the total if
        // either were read without a machine being present.
        row(
            "row without a machine does not count",
            [](SiteCostTexts& t) {
                t.numUnit[2] = "5";
                t.machCost2[2] = "99999";
            },
            1, "LblDirCost", "$0.00");
        // 2 x 22,000 + 15,000 for the machines, 2 x 300 x 15 = 9,000 for the chain saws and 4 x
        // 120 = 480 for the riggers make 68,480.
        row(
            "direct cost of machines and items",
            [](SiteCostTexts& t) {
                machine(t, 0, "Tire Skidder", "2", "22000");
                machine(t, 1, "Log Loader (A)", "1", "15000");
                t.numOf[0] = "2";
                t.numOf[2] = "4";
                t.dirCost[2] = "120";
            },
            1, "LblDirCost", "$68,480.00");
        row(
            "number shown with one decimal", [](SiteCostTexts& t) { t.numOf[0] = "2"; }, 1,
            "NumOf(0)", "2.0");
        // 2.25 is exact in binary, so this is a true tie, and it is rounded up to 2.3.
        row(
            "number rounded on display", [](SiteCostTexts& t) { t.numOf[2] = "2.25"; }, 1,
            "NumOf(2)", "2.3");
        row(
            "negative indirect in parentheses", [](SiteCostTexts& t) { t.indCost = "-500"; }, 1,
            "LblTotSiteCost", "($500.00)");
        // Each item cost is counted in ten-thousandths, rounded half away from zero:
        // two items of 0.00245 count 0.0025 each, together half a cent.
        const auto halfCents = [](const char* cost) {
            // The returned Setup outlives this call, so the pointer is captured by value; it
            // points to a string literal and stays valid.
            return Setup([cost](SiteCostTexts& t) {
                // Helicopter mode keeps the factor of 15 out of the first two rows. The line after
                // it replaces the crew of 8 with 0, so only the two small items are left in the
                // sum.
                helicopter(t);
                t.numOf = {"1", "1", "0", "0"};
                t.dirCost[0] = t.dirCost[1] = QString::fromLatin1(cost);
            });
        };
        // The unrounded sum, 0.0049, would show as $0.00. Rounding each item first gives 0.0025 +
        // 0.0025 = 0.0050, which shows as $0.01.
        row("items rounded up to ten-thousandths", halfCents("0.00245"), 1, "LblDirCost", "$0.01");
        row("negative items rounded away from zero", halfCents("-0.00245"), 1, "LblDirCost",
            "($0.01)");
        // 0.00244 becomes 0.0024, and twice that is 0.0048, just under half a cent.
        row("items below half a ten-thousandth", halfCents("0.00244"), 1, "LblDirCost", "$0.00");
        // Large amounts: the fixed-point sums reach the 64-bit range and convert exactly.
        const Setup large = [](SiteCostTexts& t) {
            machine(t, 0, "Yarder", "1", "0.6542");
            t.numOf[2] = "1";
            t.dirCost[2] = "75000000691267";
        };
        row("exact direct cost above $900 billion", large, 2, "LblDirCost",
            "$75,000,000,691,267.70");
        row("exact total above $900 billion", large, 2, "LblTotSiteCost", "$75,000,000,691,267.70");
        row(
            "item of $920,000,000,000,000 fits",
            [](SiteCostTexts& t) {
                t.numOf[2] = "1";
                t.dirCost[2] = "920000000000000";
            },
            2, "ItemCost(2)", "$920,000,000,000,000.00");
        row(
            "direct cost at the 64-bit limit",
            [](SiteCostTexts& t) {
                // In ten-thousandths the sum is 9,223,372,036,854,775,807, the largest signed
                // 64-bit value, so it still fits. One ten-thousandth more is the failing case in
                // notComputable_data. With 15 significant digits the fraction .5807 rounds the
                // shown amount up to ...478.
                machine(t, 0, "Yarder", "1", "0.5807");
                t.numOf[2] = "1";
                t.dirCost[2] = "922337203685477";
            },
            1, "LblDirCost", "$922,337,203,685,478.00");
        // The direct cost of 1,000 is lost in a double of this size, so the total stays 1e307.
        // Times 18.333 it passes the largest double, about 1.8e308, so the monthly total stays
        // empty; in normal mode that is not reported.
        const Setup hugeIndirect = [](SiteCostTexts& t) {
            machine(t, 0, "Yarder", "1", "1000");
            t.indCost = "1e307";
        };
        row("indirect 1e307 keeps the direct cost", hugeIndirect, 2, "LblDirCost", "$1,000.00");
        row("indirect 1e307, hidden monthly total empty", hugeIndirect, 2, "LblHeliMo", "");
        // 1e307 is "10" followed by 306 zeros, which makes 102 groups of three. The text is built
        // at run time, so the row is added directly instead of through the helper, which takes
        // literals.
        QTest::newRow("indirect 1e307 in the total")
            << hugeIndirect << 2 << "LblTotSiteCost"
            << QStringLiteral("$10") + QStringLiteral(",000").repeated(102) + QStringLiteral(".00");
    }
    void figures() {
        QFETCH(Setup, setup);
        QFETCH(int, runs);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        SiteCostTexts t = blank();
        setup(t);
        // run() rewrites t, so the untouched input is kept for compareValueRuns.
        const SiteCostTexts input = t;
        QVERIFY(run(t, runs).ok());
        // The fetched variable hides the function of the same name; the leading :: reaches the
        // function.
        QCOMPARE(::field(t, field), expected);
        compareValueRuns(input, runs);
    }

    // From the second calculation on, recalculating without a change shows the same.
    void stableFromSecondCalculation() {
        for (bool heli : {false, true}) {
            SiteCostTexts t = blank();
            t.helicopter = heli;
            machine(t, 0, "Tire Skidder", "2", "22000.125");
            machine(t, 1, "Log Loader (A)", "1", "15000");
            // 2.25 and 130.3305 both change when they are displayed, as 2.3 and $130.33. That
            // makes the second calculation differ from the first, which the check on first and
            // second relies on.
            t.numOf = {"2.25", "1", "3", heli ? "8" : "-1"};
            t.dirCost[1] = t.dirCost[2] = generalNumber(8.5 * 15.333);
            t.indCost = "1234.5678";
            run(t, 1);
            const QStringList first = allTexts(t);
            run(t, 1);
            const QStringList second = allTexts(t);
            QVERIFY(first != second);
            // By now the inputs already stand in their displayed form, so reading and writing them
            // again must not move any text.
            run(t, 1);
            QCOMPARE(allTexts(t), second);
        }
    }

    // The day factor is held in single precision before it multiplies.
    void dayFactorInSinglePrecision() {
        SiteCostTexts t = blank();
        helicopter(t);
        machine(t, 0, "Tire Skidder", "2", "22000");
        // Only machChange runs, because calculate would rewrite the cost as $2,400.00 and hide the
        // difference looked for here.
        machChange(t);
        // 12 / 220 as a float is slightly above the exact quotient, so 44,000 times it is about
        // 2400.000006. A factor held in double precision would give the plain 2400 that the next
        // line rules out.
        QCOMPARE(t.machCost2[0], generalNumber(44000.0 * double(12.0f / 220.0f)));
        QVERIFY(t.machCost2[0] != QStringLiteral("2400"));
        // In normal mode the factor is 1 and the days are not used, so even "0" days are no
        // obstacle.
        QCOMPARE(dayFactor(false, QStringLiteral("0")), std::optional<float>(1.0f));
    }

    // Figures that cannot be computed are left empty, add nothing and are reported.
    void notComputable_data() {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("problem");
        // The helicopter crew gives 18,400 and the indirect cost 100. With the machine left out
        // for want of a day factor, the total in the next three rows is 18,500.
        const Setup heli = [](SiteCostTexts& t) {
            helicopter(t);
            machine(t, 0, "Tire Skidder", "2", "22000");
            t.indCost = "100";
        };
        // The inner setup is captured by value because the stored row is run after this function
        // has returned.
        QTest::newRow("no operational days") << Setup([heli](SiteCostTexts& t) {
            heli(t);
            t.opDays = "0";
        }) << "LblMachCost2(0)"
                                             << ""
                                             << "$18,500.00"
                                             << "the cost sheet shows 0 operational days per year";
        QTest::newRow("days not a number") << Setup([heli](SiteCostTexts& t) {
            heli(t);
            t.opDays = "many";
        }) << "LblMachCost2(0)"
                                           << ""
                                           << "$18,500.00"
                                           << "(\"many\") are not a number";
        QTest::newRow("days empty")
            << Setup([heli](SiteCostTexts& t) {
                   heli(t);
                   t.opDays = "";
               })
            << "LblMachCost2(0)"
            << ""
            << "$18,500.00"
            << "operational days per year on the cost sheet are not a number";
        QTest::newRow("monthly cost not a number")
            << Setup([](SiteCostTexts& t) {
                   machine(t, 0, "Shovel Loader", "1", "not entered");
                   machine(t, 1, "Feller Buncher", "1", "18000");
               })
            << "LblMachCost2(0)"
            << ""
            << "$18,000.00"
            << "Shovel Loader is left out of the total: its monthly cost \"not entered\" is not a "
               "number.";
        QTest::newRow("monthly cost empty")
            << Setup([](SiteCostTexts& t) { machine(t, 3, "Yarder", "1", ""); })
            << "LblMachCost2(3)"
            << ""
            << "$0.00"
            << "Yarder is left out of the total: its monthly cost is empty.";
        // Only the chain saws drop out. The one chaser still counts, 1 x 144 x 15 = 2,160.
        QTest::newRow("number empty")
            << Setup([](SiteCostTexts& t) {
                   t.numOf = {"", "1", "0", "-1"};
               })
            << "ItemCost(0)"
            << ""
            << "$2,160.00"
            << "Chain Saws is left out of the total: its number is empty.";
        QTest::newRow("cost per day empty")
            << Setup([](SiteCostTexts& t) {
                   t.numOf[1] = "1";
                   t.dirCost[1] = "";
               })
            << "ItemCost(1)"
            << ""
            << "$0.00"
            << "Chaser is left out of the total: its cost per day is empty.";
        // 1E400 lies beyond the range of a double. An unreadable word counts as 0, but a number
        // too large leaves the total empty and is reported.
        QTest::newRow("total too large")
            << Setup([](SiteCostTexts& t) { t.indCost = "1E400"; }) << "LblTotSiteCost"
            << ""
            << ""
            << "The total site cost is too large to compute.";
        QTest::newRow("indirect too large keeps the direct cost")
            << Setup([](SiteCostTexts& t) {
                   machine(t, 0, "Yarder", "1", "1000");
                   t.indCost = "1e400";
               })
            << "LblDirCost"
            << "$1,000.00"
            << ""
            << "The total site cost is too large to compute.";
        // The chain saws cost 33,333,333,333,334 x 15 = 500,000,000,000,010. Adding the riggers'
        // 500,000,000,000,000 would pass the limit of about 922,337,203,685,477, although each
        // item fits alone. The later item is dropped, and the total is the first item plus the
        // machine's 1,000.
        QTest::newRow("item sum overflow leaves the item out")
            << Setup([](SiteCostTexts& t) {
                   machine(t, 0, "Yarder", "1", "1000");
                   t.numOf[0] = t.numOf[2] = "1";
                   t.dirCost[0] = "33333333333334";
                   t.dirCost[2] = "500000000000000";
               })
            << "ItemCost(2)"
            << ""
            << "$500,000,000,001,010.00"
            << "Rigger / Choker is left out of the total: its cost is too large to compute.";
        // Here the item fits, but adding the machine's 0.5808 goes one ten-thousandth past the
        // limit. No single row is dropped for it; the direct cost and the total stay empty.
        QTest::newRow("direct cost past the 64-bit limit")
            << Setup([](SiteCostTexts& t) {
                   machine(t, 0, "Yarder", "1", "0.5808");
                   t.numOf[2] = "1";
                   t.dirCost[2] = "922337203685477";
               })
            << "LblDirCost"
            << ""
            << ""
            << "The total direct cost is too large to compute";
        // The total of 1e307 is still a valid double and is shown; only its product with 18.333
        // overflows. In helicopter mode that empty monthly figure is reported, unlike in normal
        // mode.
        QTest::newRow("monthly helicopter total too large")
            << Setup([](SiteCostTexts& t) {
                   helicopter(t);
                   t.numOf[3] = "0";
                   t.indCost = "1e307";
               })
            << "LblHeliMo"
            << ""
            << QStringLiteral("$10") + QStringLiteral(",000").repeated(102) + QStringLiteral(".00")
            << "The total site cost per month is too large to compute.";
    }
    void notComputable() {
        QFETCH(Setup, setup);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        QFETCH(QString, total);
        QFETCH(QString, problem);
        SiteCostTexts t = blank();
        setup(t);
        const SiteCostTexts input = t;
        // Two runs show that the empty figure and its message survive formatBack and a second
        // calculation.
        const SiteCostReport report = run(t, 2);
        QCOMPARE(::field(t, field), expected);
        QCOMPARE(t.totSiteCost, total);
        // The expected problem is a fragment, searched for in all lines joined together, so a row
        // may raise further messages without failing.
        QVERIFY2(report.lines().join(' ').contains(problem), qPrintable(report.lines().join(' ')));
        for (const QString& text : allTexts(t))
            QVERIFY2(!text.contains("inf") && !text.contains("nan"), qPrintable(text));
        compareValueRuns(input, 2);
    }

    // The values against the texts on generated screens: plain figures, display forms,
    // words, blanks, overflows and the fixed-point limits, in both modes.
    void valuesAgainstTexts_data() {
        QTest::addColumn<unsigned>("seed");
        // Each seed is a row of its own, so a failing one can be run alone by its name.
        for (unsigned seed = 1; seed <= 8; ++seed)
            QTest::newRow(qPrintable(QStringLiteral("generated %1").arg(seed))) << seed;
    }
    void valuesAgainstTexts() {
        QFETCH(unsigned, seed);
        std::mt19937_64 rng(seed);
        auto pick = [&](std::initializer_list<const char*> texts) {
            return QString::fromLatin1(texts.begin()[rng() % texts.size()]);
        };
        // A figure of any size, in a form the screens write or a user types.
        auto amount = [&]() {
            // Up to 1e8, divided by a power of two for binary fractions, a quarter of them
            // negative and a sixth scaled by as much as 1e299. The product stays below 1e307 and
            // is finite; overflow comes from the sums and products of the calculation and from the
            // literal 1E400.
            const double v = double(rng() % 100000000) / double(1u << (rng() % 20)) *
                             (rng() % 4 == 0 ? -1.0 : 1.0) *
                             (rng() % 6 == 0 ? std::pow(10.0, double(rng() % 300)) : 1.0);
            switch (rng() % 4) {
            case 0:
                return currencyText(v);
            case 1:
                return pick({"", "n/a", "1E400", "1e307", "0.00245", "-0.00245", "922337203685477",
                             "0.5808", "12abc", " 7 ", "5,000", "3,5", "(1.5)"});
            default:
                return generalNumber(v);
            }
        };
        for (int c = 0; c < 400; ++c) {
            SiteCostTexts t;
            t.helicopter = rng() % 3 == 0;
            // 1e-320 is a number above zero, but 12 divided by it overflows, so it reaches a
            // failure that neither "0" nor a word does.
            t.opDays = pick({"220", "0", "", "many", "1e-320", "365", "2.5E+2"});
            for (size_t k = 0; k < size_t(RowCount); ++k) {
                // The empty name is listed twice so that half of the rows have no machine.
                t.machName[k] = pick({"", "", "Yarder", "Harvester"});
                t.machCost[k] = rng() % 4 == 0 ? QString() : amount();
                t.numUnit[k] = pick({"1", "2", "3 units", "", "0.5", "-1", "1e3", "x"});
                // Half of the rows start with a machine cost already in place, which the run has
                // to replace, or ignore when there is no machine.
                t.machCost2[k] = rng() % 2 ? amount() : QString();
                t.numOf[k] = rng() % 3 == 0 ? amount()
                                            : pick({"0", "1", "2.25", "-1", "", "x", "8", "1e10"});
                t.dirCost[k] = amount();
            }
            t.indCost = amount();
            compareValueRuns(t, 1 + int(rng() % 3));
            // A failed check returns only from compareValueRuns. Stopping here keeps the report to
            // the first bad screen and names the case and seed that rebuild it.
            if (QTest::currentTestFailed()) {
                qWarning("case %d of seed %u", c, seed);
                return;
            }
        }
    }

    void defaultUnits_data() {
        QTest::addColumn<QString>("machine");
        QTest::addColumn<QString>("system");
        QTest::addColumn<int>("units");
        QTest::newRow("Forwarder") << "Forwarder"
                                   << "Shovel" << 2;
        QTest::newRow("Track Skidder") << "Track Skidder"
                                       << "Cut To Length" << 2;
        QTest::newRow("Tire Skidder") << "Tire Skidder"
                                      << "Helicopter" << 2;
        // The Harvester depends on the system: 1 unit for Cut To Length, otherwise 2. The match is
        // exact, so the lower-case system two rows down counts as another system.
        QTest::newRow("Harvester, Cut To Length") << "Harvester"
                                                  << "Cut To Length" << 1;
        QTest::newRow("Harvester, other") << "Harvester"
                                          << "Shovel" << 2;
        QTest::newRow("Harvester, case differs") << "Harvester"
                                                 << "cut to length" << 2;
        // The opposite pattern to the Harvester: the named system raises the units from 1 to 2.
        QTest::newRow("Log Loader (A), Helicopter") << "Log Loader (A)"
                                                    << "Helicopter" << 2;
        QTest::newRow("Log Loader (A), other") << "Log Loader (A)"
                                               << "Shovel" << 1;
        QTest::newRow("other machine") << "Feller Buncher"
                                       << "Helicopter" << 1;
        QTest::newRow("name case differs") << "forwarder"
                                           << "Shovel" << 1;
        QTest::newRow("no machine") << ""
                                    << "Shovel" << 1;
    }
    void defaultUnits() {
        QFETCH(QString, machine);
        QFETCH(QString, system);
        QFETCH(int, units);
        // The test slot has the same name as the function it checks, so the call has to be
        // qualified to reach the function.
        QCOMPARE(figures::sitecost::defaultUnits(machine, system), units);
    }
};

// The calculation works on texts and values alone, so a core application without a display is
// enough.
QTEST_GUILESS_MAIN(TestSiteCostCalc)
#include "tst_sitecostcalc.moc"
