// The machine rate calculation: the worked example digit for digit and every branch
// of the machine-type rules.
#include "figures/fieldtable.h"
#include "figures/machinerate.h"
#include "figures/shownrecalc.h"

#include <QTest>
#include <cmath>

using namespace yb;
using namespace yb::figures;

namespace {

// The worked example's inputs for a "Tire Skidder".
CostTexts exampleInputs() {
    // Fields the example does not name hold "0", which reads as a number, so none of them can
    // cause a fault. A test that wants a fault has to put it there itself.
    CostTexts f;
    f.fill(QStringLiteral("0"));
    auto set = [&](int i, const char* v) { f[size_t(i)] = QString::fromLatin1(v); };
    set(0, "250000");
    set(5, "5");
    set(3, "0.2");
    set(6, "0.1");
    set(7, "0.03");
    set(20, "0.8");
    set(18, "8");
    set(17, "180");
    set(11, "0.09");
    set(12, "3.5");
    set(10, "1.2");
    set(15, "2000");
    set(4, "1500");
    set(27, "25");
    set(13, "1");
    set(14, "0");
    set(22, "18");
    // A price of -1 shows up wherever it is used: it takes 1 / 36 off a harvester's operating cost
    // and 96 + 96.0166666666667 off a tower's, while a tire skidder's total must show neither. The
    // 77 in field 34 is a marker too: it survives only for the types whose field 34 is not
    // computed, 288 or 432 taking its place for the others.
    for (int i : {1, 2, 16, 19, 38})
        set(i, "-1");
    set(34, "77");
    return f;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data first fills the table of
// rows for the test of the same name. The tests share no state: each one starts from its own copy
// of exampleInputs(), because the calculation overwrites the texts it is given.
class TestMachineRate : public QObject {
    Q_OBJECT
private slots:
    void workedExample_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("expected");
        // The figures fit together by hand. Field 21 is 0.8 x 8 x 180 / 12 = 96 working hours, and
        // field 33 is 25 x (8 x 180 / 12) = 3000, over scheduled hours instead. Field 34 is 1500 x
        // 4 tires x 96 / 2000 = 288. Field 36 adds fields 26 and 35, 4958.33 + 5901.6 = 10859.93,
        // and field 37 divides that by the 96 hours, giving 113.12.
        const QList<QPair<int, const char*>> rows = {{21, "96"},
                                                     {8, "150000"},
                                                     {23, "3333.33333333333"},
                                                     {24, "1250"},
                                                     {25, "375"},
                                                     {26, "4958.33333333333"},
                                                     {33, "3000"},
                                                     {9, "2160"},
                                                     {28, "-96"},
                                                     {29, "-96.0166666666667"},
                                                     {30, "-0.0277777777777778"},
                                                     {31, "403.2"},
                                                     {32, "50.4"},
                                                     {34, "288"},
                                                     {35, "5901.6"},
                                                     {36, "10859.9333333333"},
                                                     {37, "113.124305555555"}};
        // The row name comes from the field table, so a failure names the field and not just its
        // number. Each row runs the whole calculation again and checks one result of it.
        for (const auto& [i, v] : rows)
            QTest::newRow(CostFields[size_t(i)].recordField) << i << QString::fromLatin1(v);
    }
    void workedExample() {
        QFETCH(int, index);
        QFETCH(QString, expected);
        CostTexts f = exampleInputs();
        // The run must be free of faults before a result is compared; a faulty one leaves results
        // empty, and the comparison would then hide the reason.
        QVERIFY(reCalc(f, "Tire Skidder").ok());
        // The comparison is between texts, not numbers, so the count of digits matters:
        // 3333.33333333333 with one digit more or less would fail.
        QCOMPARE(f[size_t(index)], expected);
        QCOMPARE(formatField(37, f[37]), QStringLiteral("$113.12"));
    }

    void twiceGivesTheSame() {
        // The second run starts from texts that already hold the first run's results. A result
        // that fed into itself, such as a total added to its old value, would drift here.
        CostTexts f = exampleInputs();
        reCalc(f, "Tire Skidder");
        CostTexts again = f;
        reCalc(again, "Tire Skidder");
        QCOMPARE(again, f);
    }

    // Field 34 and the operating cost by machine type.
    void typeRules_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("field34");
        QTest::addColumn<QString>("operating");
        // 9 + 34 + 31 + 32 + 33 with 34 as computed or kept (77).
        QTest::newRow("tire skidder") << "Tire Skidder"
                                      << "288"
                                      << "5901.6";
        // The tire count alone separates this row from the first: 1500 x 6 x 96 / 2000 = 432
        // against 288 for four tires.
        QTest::newRow("forwarder has six tires") << "Forwarder"
                                                 << "432"
                                                 << "6045.6";
        // Track machines need no tire count: 4.5 x 96 working hours also gives 432, the same
        // figure as six tires, so the operating cost is the forwarder's 6045.6.
        QTest::newRow("track skidder") << "Track Skidder"
                                       << "432"
                                       << "6045.6";
        QTest::newRow("feller buncher") << "Feller Buncher"
                                        << "432"
                                        << "6045.6";
        QTest::newRow("shovel") << "Shovel"
                                << "432"
                                << "6045.6";
        // "Shovel" has to match as a whole name. With a word added, field 34 keeps its 77 and the
        // operating cost is 5901.6 - 288 + 77 = 5690.6.
        QTest::newRow("shovel logger keeps 34") << "Shovel Logger"
                                                << "77"
                                                << "5690.6";
        QTest::newRow("letter case matters") << "tire skidder"
                                             << "77"
                                             << "5690.6";
        // Harvester: 4.5 per hour and the processing head (-1 / 36).
        QTest::newRow("harvester") << "Harvester"
                                   << "432"
                                   << "6045.57222222222";
        // The two harvester rules match differently: the processing head goes by the start of the
        // name, so 1 / 36 is still taken off, but the 4.5 per hour needs the exact name, so the 77
        // stays.
        QTest::newRow("harve prefix") << "Harvester Processor"
                                      << "77"
                                      << "5690.57222222222";
        // Tower: lines (-96) and carriage (-96.0166666666667) added, 34 kept.
        QTest::newRow("tower") << "Tower Yarder"
                               << "77"
                               << "5498.58333333333";
        // In lower case the tower rule does not apply, so the lines and the carriage are left out
        // of the sum and the total is that of a type with no rule of its own.
        QTest::newRow("tower letter case") << "tower yarder"
                                           << "77"
                                           << "5690.6";
    }
    void typeRules() {
        QFETCH(QString, type);
        QFETCH(QString, field34);
        QFETCH(QString, operating);
        CostTexts f = exampleInputs();
        // No type may report a fault here, even though the inputs include negative prices; the
        // calculation takes -1 as a number like any other.
        QVERIFY(reCalc(f, type).ok());
        QCOMPARE(f[34], field34);
        QCOMPARE(f[35], operating);
    }

    void towerUsesAccessoriesAsCapital() {
        CostTexts f = exampleInputs();
        // Field 1 replaces the purchase price as the capital of a tower. The ratio of field 8 to
        // the capital stays at 0.6: 150000 of 250000 in the worked example, 60000 of 100000 here.
        f[1] = "100000";
        reCalc(f, "Tower 47 ft");
        QCOMPARE(f[8], QStringLiteral("60000"));
        QCOMPARE(f[9], QStringLiteral("2160")); // repair reserve keeps the purchase price
    }

    // Four tires belong to the exact name alone; any other text tried here, a different letter
    // case included, gets six. The function does not check that the machine has tires at all, so
    // that choice is made elsewhere.
    void tireCountRule() {
        QCOMPARE(tireCount("Tire Skidder"), 4);
        QCOMPARE(tireCount("Forwarder"), 6);
        QCOMPARE(tireCount("TIRE SKIDDER"), 6);
    }

    // Results that cannot be computed stay empty and name their input; nothing is inf.
    void faults_data() {
        // Each row spoils one input of the worked example: the type, the field to overwrite and
        // its new text, then the results that must come out empty and a piece of the message each
        // of them must carry.
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("input");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("empty");
        QTest::addColumn<QString>("reason");
        QTest::newRow("ownership period 0")
            << "Tire Skidder" << 5 << "0" << QList<int>{8, 23, 24, 25, 26, 36, 37}
            << "Ownership Period is 0";
        // Zero hours make field 21 a plain 0, which is a valid result, and the costs per hour of
        // use become 0 as well. Only the fields that divide by the hours, 29 and 37, have no
        // answer. The next two rows reach the same zero through the other two factors, and the
        // message must name the factor that is 0.
        QTest::newRow("no working hours")
            << "Tire Skidder" << 20 << "0" << QList<int>{29, 37} << "Mechanical Availability is 0";
        QTest::newRow("no scheduled hours")
            << "Tire Skidder" << 18 << "0" << QList<int>{29, 37} << "Scheduled Hours per Day is 0";
        QTest::newRow("no operational days") << "Tire Skidder" << 17 << "0" << QList<int>{29, 37}
                                             << "Operational Days per Year is 0";
        // 1e400 is written as a number but lies beyond the largest double, about 1.8e308. The
        // ownership costs and field 33 do not depend on availability, so they must still be
        // filled.
        QTest::newRow("availability too large")
            << "Tire Skidder" << 20 << "1e400" << QList<int>{21, 9, 28, 29, 31, 32, 34, 35, 36, 37}
            << "Mechanical Availability holds \"1e400\", which is too large to compute with";
        QTest::newRow("price too large")
            << "Tire Skidder" << 0 << "1e400" << QList<int>{8, 23, 9, 24, 25, 26, 35, 36, 37}
            << "Purchase Price holds \"1e400\", which is too large to compute with";
        QTest::newRow("tire life 0")
            << "Forwarder" << 15 << "0" << QList<int>{34, 35, 36, 37} << "Tire Life is 0";
        // The shovel's field 34 does not use the tire life, so a 0 there must not count as a
        // fault: no result is empty and the report is ok.
        QTest::newRow("tire life 0 other type") << "Shovel" << 15 << "0" << QList<int>{} << "";
        QTest::newRow("price not a number")
            << "Tire Skidder" << 0 << "lots" << QList<int>{8, 23, 9, 24, 25, 26, 35, 36, 37}
            << "Purchase Price is not a number";
        // The carriage enters the operating cost of towers only. For a tire skidder the fault
        // stops at field 29 and must not empty the totals 35 to 37.
        QTest::newRow("carriage not a number")
            << "Tire Skidder" << 38 << "" << QList<int>{29} << "Carriage Price is not a number";
        // The input itself is a valid double here; it is the product with the 120 scheduled hours,
        // 1.2e310, that no longer fits. The message therefore only has to say that something is
        // too large.
        QTest::newRow("overflow") << "Tire Skidder" << 27 << "1e308" << QList<int>{33, 35, 36, 37}
                                  << "too large";
    }
    void faults() {
        QFETCH(QString, type);
        QFETCH(int, input);
        QFETCH(QString, text);
        QFETCH(QList<int>, empty);
        QFETCH(QString, reason);
        CostTexts f = exampleInputs();
        f[size_t(input)] = text;
        MachineRateReport report = reCalc(f, type);
        // A report is ok exactly when no result is missing, so a fault without an empty field
        // fails as surely as an empty field without a fault.
        QCOMPARE(report.ok(), empty.isEmpty());
        // Walking all the fields, not just those listed, is what shows that a fault spreads no
        // further than the results that depend on the input.
        for (int i = 0; i < CostFieldCount; ++i) {
            const bool shouldBeEmpty = empty.contains(i);
            if (shouldBeEmpty) {
                QVERIFY2(f[size_t(i)].isEmpty(), qPrintable(QString::number(i)));
                // The reason must reach results further down the chain too: field 37 names the
                // ownership period, although it only gets that fault by way of fields 8, 26 and
                // 36.
                QVERIFY2(report.problems[size_t(i)].contains(reason),
                         qPrintable(report.problems[size_t(i)]));
            } else if (i != input) {
                // The spoiled input is exempt, since its own text may be empty, as in the carriage
                // row.
                QVERIFY2(!f[size_t(i)].isEmpty(), qPrintable(QString::number(i)));
                QVERIFY(!f[size_t(i)].contains("inf") && !f[size_t(i)].contains("nan"));
            }
        }
        QCOMPARE(f[size_t(input)], text); // the input stays as typed
        if (!empty.isEmpty())
            QVERIFY(report.summary().contains(reason));
    }

    // A sheet's memo skips readings and writings, never changes a result: through a
    // series of edits, faults, machine switches and the display forms put in between, each
    // run with the memo leaves the texts and problems of a fresh run.
    void memoGivesAFreshRunsResults() {
        struct Step {
            const char* type;
            int field; // -1: no edit
            const char* text;
        };
        // Edits add up, because the texts carry over from step to step: the carriage price emptied
        // under the tower stays empty until the harvester step sets it to -1. Most faults are
        // followed by a good value, so the memo also has to forget a fault it has recorded.
        const Step steps[] = {{"Tire Skidder", -1, ""},        {"Tire Skidder", -1, ""},
                              {"Tire Skidder", 0, "262500"},   {"Tire Skidder", 0, "250000"},
                              {"Tire Skidder", 0, "lots"},     {"Tire Skidder", 0, "250000"},
                              {"Tire Skidder", 20, "1e400"},   {"Tire Skidder", 20, "0.8"},
                              {"Tire Skidder", 17, "0"},       {"Tire Skidder", 17, "180"},
                              {"Forwarder", 15, "0"},          {"Forwarder", 15, "2000"},
                              {"Tower 47 ft", 1, "90000"},     {"Tower 47 ft", 38, ""},
                              {"Harvester", 38, "-1"},         {"Harvester", 27, "1e308"},
                              {"Harvester", 27, "25"},         {"Tire Skidder", 3, "20%"},
                              {"Tire Skidder", 0, "$1,250.5"}, {"Tire Skidder", -1, ""}};
        CostTexts withMemo = exampleInputs();
        // One memo serves the whole series. Making it inside the loop would give each run an empty
        // one, and nothing carried over would be tested.
        MachineRateMemo memo;
        int n = 0;
        for (const Step& step : steps) {
            // Each step runs twice with the same edit. The first run leaves plain results, which
            // the second then meets; after the second, the texts are turned into display forms,
            // which the next step has to read.
            for (const bool shown : {false, true}) {
                if (step.field >= 0)
                    withMemo[size_t(step.field)] = QString::fromLatin1(step.text);
                // The copy has to be taken before either run, since both write into the texts they
                // get and must start from the same ones.
                CostTexts fresh = withMemo;
                const MachineRateReport expected = reCalc(fresh, step.type);
                const MachineRateReport got = reCalc(withMemo, step.type, &memo);
                for (int i = 0; i < CostFieldCount; ++i) {
                    const QByteArray where =
                        QByteArray::number(n) + " field " + QByteArray::number(i);
                    QVERIFY2(withMemo[size_t(i)] == fresh[size_t(i)], where.constData());
                    QVERIFY2(got.problems[size_t(i)] == expected.problems[size_t(i)],
                             where.constData());
                }
                // The sheet shows every figure in its display form and reads it back.
                if (shown)
                    for (int i = 0; i < CostFieldCount; ++i)
                        withMemo[size_t(i)] = savedText(i, withMemo[size_t(i)]);
                ++n;
            }
        }
    }

    // Leaving a field on the sheet reads back from their display forms only the fields a
    // run reads: through a series of edits and faults, the texts shown and the problems
    // are those of reading back all 39.
    void leavingReadsBackOnlyWhatTheRunReads() {
        struct Step {
            const char* type;
            int field;
            const char* text;
        };
        // The edits also hit result fields: "$12.00" in field 36 and "x" in field 21 are texts
        // that a run replaces. A field of -1 means that nothing was typed and the run follows
        // directly on the last one.
        const Step steps[] = {{"Tire Skidder", 0, "262500"},   {"Tire Skidder", 0, "lots"},
                              {"Tire Skidder", 0, "250000"},   {"Tire Skidder", 20, "1e400"},
                              {"Tire Skidder", 20, "0.8"},     {"Tire Skidder", 17, "0"},
                              {"Tire Skidder", 17, "180"},     {"Forwarder", 15, "0"},
                              {"Forwarder", 15, "2000"},       {"Tower 47 ft", 1, "90000"},
                              {"Harvester", 27, "1e308"},      {"Harvester", 27, "25"},
                              {"Tire Skidder", 36, "$12.00"},  {"Tire Skidder", 21, "x"},
                              {"Tire Skidder", 3, "20%"},      {"Tire Skidder", 0, "$1,250.5"},
                              {"Tire Skidder", -1, ""},        {"Tire Skidder", 10, "1.2345"},
                              {"Tire Skidder", 4, "1500.123"}, {"Tire Skidder", -1, ""},
                              {"Log Loader (A)", -1, ""},      {"Harvester", -1, ""},
                              {"Tire Skidder", 34, "77"},      {"Log Loader (A)", 34, "55.555"},
                              {"Log Loader (A)", -1, ""},      {"Log Loader (A)", 0, "250000"},
                              {"Log Loader (A)", 34, "x"},     {"Tire Skidder", -1, ""}};
        // Four sheets go through the same edits: one reads back every field, one only the fields a
        // run reads, one also has its results written in display form, and one leaves all of it to
        // a single call. The first is the measure for the others.
        CostTexts all = exampleInputs(), read = all, shown = all, once = all;
        // Each sheet keeps its own formats and its own memo across the steps, so what one way of
        // running remembers cannot help or spoil another.
        FieldFormats allFormats, readFormats, shownFormats;
        MachineRateMemo allMemo, readMemo, shownMemo;
        ShownRecalc leaving;
        int n = 0;
        for (const Step& step : steps) {
            if (step.field >= 0) // else nothing typed: the focus only passes through
                all[size_t(step.field)] = read[size_t(step.field)] = shown[size_t(step.field)] =
                    once[size_t(step.field)] = QString::fromLatin1(step.text);
            for (int i = 0; i < CostFieldCount; ++i) {
                allFormats.toPlain(i, all[size_t(i)]);
                // A field that the run writes before reading can keep its display form, because
                // that text is replaced unread. Skipping any other field would hand the
                // calculation a text such as "$250,000.00".
                if (!writtenBeforeRead(i)) {
                    readFormats.toPlain(i, read[size_t(i)]);
                    shownFormats.toPlain(i, shown[size_t(i)]);
                }
            }
            const MachineRateReport expected = reCalc(all, step.type, &allMemo);
            const MachineRateReport got = reCalc(read, step.type, &readMemo);
            // The results written in their display forms at once.
            const MachineRateReport gotShown = reCalcShown(shown, step.type, &shownMemo);
            // All three steps in one call, the fields left as they were not converted.
            const MachineRateReport gotOnce = leaving.leave(once, step.type);
            for (int i = 0; i < CostFieldCount; ++i) {
                allFormats.toShown(i, all[size_t(i)]);
                readFormats.toShown(i, read[size_t(i)]);
                // The run has already written these results in display form, so only the remaining
                // fields still need converting on this sheet. The fourth sheet gets no conversion
                // in this loop at all.
                if (!writtenBeforeRead(i))
                    shownFormats.toShown(i, shown[size_t(i)]);
                const QByteArray where = QByteArray::number(n) + " field " + QByteArray::number(i);
                QVERIFY2(read[size_t(i)] == all[size_t(i)], where.constData());
                QVERIFY2(shown[size_t(i)] == all[size_t(i)], where.constData());
                QVERIFY2(once[size_t(i)] == all[size_t(i)], where.constData());
                QVERIFY2(gotOnce.problems[size_t(i)] == expected.problems[size_t(i)],
                         where.constData());
                QVERIFY2(got.problems[size_t(i)] == expected.problems[size_t(i)],
                         where.constData());
                QVERIFY2(gotShown.problems[size_t(i)] == expected.problems[size_t(i)],
                         where.constData());
            }
            ++n;
        }
    }

    // The display forms written at once are formatField of the plain results, over
    // prices and hours of every size.
    void resultsShownAtOnce() {
        CostTexts base = exampleInputs();
        MachineRateMemo memo;
        int n = 0;
        for (const char* type : {"Tire Skidder", "Tower 47 ft", "Harvester"}) {
            // The price runs from about 1e-12 to 7.8e296, through very small and very large
            // amounts, while staying inside the range of a double.
            for (int e = -12; e <= 300; e += 7) {
                for (const double m : {1.0, 2.5, 3.14159265358979, 7.77777777777777}) {
                    CostTexts plain = base;
                    plain[Field::PurchasePrice] = generalNumber(m * std::pow(10.0, e));
                    // The hours change with the run number, by a factor of 1 to 5, so consecutive
                    // runs differ in more than the price.
                    plain[Field::SchedHoursPerDay] = generalNumber(m * (n % 5 + 1));
                    CostTexts shown = plain;
                    const MachineRateReport expected = reCalc(plain, type);
                    // Odd runs use the memo and even ones do without, so both paths meet prices of
                    // every size. The memo is kept when the machine type changes.
                    const MachineRateReport got = reCalcShown(shown, type, n % 2 ? &memo : nullptr);
                    for (int i = 0; i < CostFieldCount; ++i) {
                        // Only the fields written by the run come out formatted; the others must
                        // be left exactly as they were given.
                        const QString want = writtenBeforeRead(i) ? formatField(i, plain[size_t(i)])
                                                                  : plain[size_t(i)];
                        const QByteArray where = QByteArray(type) + " " + QByteArray::number(e) +
                                                 " field " + QByteArray::number(i);
                        QVERIFY2(shown[size_t(i)] == want, where.constData());
                        QVERIFY2(got.problems[size_t(i)] == expected.problems[size_t(i)],
                                 where.constData());
                    }
                    ++n;
                }
            }
        }
    }

    // The caption does not follow from whether field 34 is computed. "Shovel" has a computed value
    // but no caption, and "Shovel Logger" has a caption although its value is kept as typed.
    // Letter case counts here too: "harvester" gets none.
    void field34Captions() {
        QCOMPARE(field34Caption("Tire Skidder"), QStringLiteral("Tire"));
        QCOMPARE(field34Caption("Forwarder"), QStringLiteral("Tire"));
        QCOMPARE(field34Caption("Harvester"), QStringLiteral("Track"));
        QCOMPARE(field34Caption("Feller Buncher"), QStringLiteral("Track"));
        QCOMPARE(field34Caption("Shovel Logger"), QStringLiteral("Undercarriage"));
        QCOMPARE(field34Caption("Stroke Delimber (B)"), QStringLiteral("Undercarriage"));
        QCOMPARE(field34Caption("Shovel"), QString());
        QCOMPARE(field34Caption("harvester"), QString());
        QCOMPARE(field34Caption("Tower Yarder"), QString());
    }
};

// The macro's main creates no application object, so a test added here cannot rely on an event
// loop or on widgets.
QTEST_APPLESS_MAIN(TestMachineRate)
#include "tst_machinerate.moc"
