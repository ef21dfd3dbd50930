// One recalculation of the cost sheet as leaving a field runs it: FormatBack, the
// machine rate and FormatTo of every field, after fresh typed values and with nothing
// changed; and leaving a field of the real sheet (offscreen) on a fixture.
#include "costsheet/frmcosts.h"
#include "fakes.h"
#include "figures/fieldtable.h"
#include "figures/machinerate.h"
#include "figures/numbers.h"
#include "figures/shownrecalc.h"
#include "fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <vector>

namespace {

// The worked example's "Tire Skidder" in display form, as the sheet shows it between
// events.
yb::figures::CostTexts workedExample() {
    yb::figures::CostTexts f;
    f.fill(QStringLiteral("0"));
    const QList<QPair<int, const char*>> inputs = {
        {0, "250000"}, {5, "5"},    {3, "0.2"},   {6, "0.1"},  {7, "0.03"}, {20, "0.8"},
        {18, "8"},     {17, "180"}, {11, "0.09"}, {12, "3.5"}, {10, "1.2"}, {15, "2000"},
        {4, "1500"},   {27, "25"},  {13, "1"},    {14, "0"},   {22, "18"},  {1, "-1"},
        {2, "-1"},     {16, "-1"},  {19, "-1"},   {38, "-1"}};
    for (const auto& [i, v] : inputs)
        f[size_t(i)] = QString::fromLatin1(v);
    yb::figures::reCalc(f, QStringLiteral("Tire Skidder"));
    for (int i = 0; i < yb::figures::CostFieldCount; ++i)
        f[size_t(i)] = yb::figures::formatField(i, f[size_t(i)]);
    return f;
}

constexpr int Ring = 256;

// What a planner types into a field, 256 different values, made once before the timing:
// purchase prices (field 0) from 200,137 in steps of 137, or hours a day (field 18) from
// 6.00 in steps of 0.02.
std::vector<QString> typedValues(int field) {
    std::vector<QString> ring;
    for (int k = 0; k < Ring; ++k)
        ring.push_back(field == 0 ? QString::number(200137 + 137 * k)
                                  : QString::number(6.0 + 0.02 * k, 'f', 2));
    return ring;
}

int typedField(const benchmark::State& state) {
    return state.range(0) == 0 ? 0 : 18;
}

// FormatBack, ReCalc and FormatTo as the sheet runs them on leaving a field, each time
// after a fresh typed value: argument 0 a purchase price, 1 the hours a day.
void BM_ReCalcTextsFresh(benchmark::State& state) {
    yb::figures::CostTexts f = workedExample();
    yb::figures::FieldFormats formats;
    yb::figures::MachineRateMemo memo;
    const QString type = QStringLiteral("Tire Skidder");
    const int field = typedField(state);
    const std::vector<QString> typed = typedValues(field);
    size_t run = 0;
    for (auto _ : state) {
        f[size_t(field)] = typed[run++ % Ring];
        for (int i = 0; i < yb::figures::CostFieldCount; ++i)
            formats.toPlain(i, f[size_t(i)]);
        yb::figures::MachineRateReport report = yb::figures::reCalc(f, type, &memo);
        for (int i = 0; i < yb::figures::CostFieldCount; ++i)
            formats.toShown(i, f[size_t(i)]);
        benchmark::DoNotOptimize(report);
        benchmark::DoNotOptimize(f[37]);
    }
}
BENCHMARK(BM_ReCalcTextsFresh)->ArgName("hours")->Arg(0)->Arg(1);

// The same as the sheet now runs it on leaving a field: FormatBack only of the fields the
// run reads (the results it writes anyway are not read back from their display forms),
// ReCalc with the memo, FormatTo of every field.
void BM_LeaveFieldTextsFresh(benchmark::State& state) {
    yb::figures::CostTexts f = workedExample();
    yb::figures::FieldFormats formats;
    yb::figures::MachineRateMemo memo;
    const QString type = QStringLiteral("Tire Skidder");
    const int field = typedField(state);
    const std::vector<QString> typed = typedValues(field);
    size_t run = 0;
    for (auto _ : state) {
        f[size_t(field)] = typed[run++ % Ring];
        for (int i = 0; i < yb::figures::CostFieldCount; ++i)
            if (!yb::figures::writtenBeforeRead(i))
                formats.toPlain(i, f[size_t(i)]);
        yb::figures::MachineRateReport report = yb::figures::reCalc(f, type, &memo);
        for (int i = 0; i < yb::figures::CostFieldCount; ++i)
            formats.toShown(i, f[size_t(i)]);
        benchmark::DoNotOptimize(report);
        benchmark::DoNotOptimize(f[37]);
    }
}
BENCHMARK(BM_LeaveFieldTextsFresh)->ArgName("hours")->Arg(0)->Arg(1);

// As the sheet runs it now: FormatBack of the fields the run reads, the run writing the
// results it always writes straight in their display forms (`reCalcShown`), FormatTo of
// the other fields.
void BM_LeaveFieldShownFresh(benchmark::State& state) {
    yb::figures::CostTexts f = workedExample();
    yb::figures::FieldFormats formats;
    yb::figures::MachineRateMemo memo;
    const QString type = QStringLiteral("Tire Skidder");
    const int field = typedField(state);
    const std::vector<QString> typed = typedValues(field);
    size_t run = 0;
    for (auto _ : state) {
        f[size_t(field)] = typed[run++ % Ring];
        for (int i = 0; i < yb::figures::CostFieldCount; ++i)
            if (!yb::figures::writtenBeforeRead(i))
                formats.toPlain(i, f[size_t(i)]);
        yb::figures::MachineRateReport report = yb::figures::reCalcShown(f, type, &memo);
        for (int i = 0; i < yb::figures::CostFieldCount; ++i)
            if (!yb::figures::writtenBeforeRead(i))
                formats.toShown(i, f[size_t(i)]);
        benchmark::DoNotOptimize(report);
        benchmark::DoNotOptimize(f[37]);
    }
}
BENCHMARK(BM_LeaveFieldShownFresh)->ArgName("hours")->Arg(0)->Arg(1);

// As the sheet runs it now: `ShownRecalc::leave`, the steps of BM_LeaveFieldShownFresh in
// one call that neither reads back nor formats a field left as it was (here every field
// but the typed one and the undercarriage).
void BM_LeaveFieldShownRecalcFresh(benchmark::State& state) {
    yb::figures::CostTexts f = workedExample();
    yb::figures::ShownRecalc leaving;
    const QString type = QStringLiteral("Tire Skidder");
    const int field = typedField(state);
    const std::vector<QString> typed = typedValues(field);
    size_t run = 0;
    for (auto _ : state) {
        f[size_t(field)] = typed[run++ % Ring];
        yb::figures::MachineRateReport report = leaving.leave(f, type);
        benchmark::DoNotOptimize(report);
        benchmark::DoNotOptimize(f[37]);
    }
}
BENCHMARK(BM_LeaveFieldShownRecalcFresh)->ArgName("hours")->Arg(0)->Arg(1);

// The same as the sheet calls it: on a copy of the texts it keeps of its boxes, each text
// that ends different kept again. Every string is shared with the kept one, so each
// changed figure is written in a new string.
void BM_LeaveFieldShownRecalcKeptFresh(benchmark::State& state) {
    yb::figures::CostTexts kept = workedExample();
    yb::figures::ShownRecalc leaving;
    const QString type = QStringLiteral("Tire Skidder");
    const int field = typedField(state);
    const std::vector<QString> typed = typedValues(field);
    size_t run = 0;
    for (auto _ : state) {
        kept[size_t(field)] = typed[run++ % Ring];
        yb::figures::CostTexts f = kept;
        yb::figures::MachineRateReport report = leaving.leave(f, type);
        for (int i = 0; i < yb::figures::CostFieldCount; ++i)
            if (f[size_t(i)].constData() != kept[size_t(i)].constData() &&
                f[size_t(i)] != kept[size_t(i)])
                kept[size_t(i)] = f[size_t(i)];
        benchmark::DoNotOptimize(report);
        benchmark::DoNotOptimize(kept[37]);
    }
}
BENCHMARK(BM_LeaveFieldShownRecalcKeptFresh)->ArgName("hours")->Arg(0)->Arg(1);

// The same with nothing changed (tabbing through the sheet): the memo finds every input
// and result as it was, so no input is read and no result written.
void BM_ReCalcTextsMemoHit(benchmark::State& state) {
    yb::figures::CostTexts f = workedExample();
    yb::figures::FieldFormats formats;
    yb::figures::MachineRateMemo memo;
    const QString type = QStringLiteral("Tire Skidder");
    for (auto _ : state) {
        for (int i = 0; i < yb::figures::CostFieldCount; ++i)
            formats.toPlain(i, f[size_t(i)]);
        yb::figures::MachineRateReport report = yb::figures::reCalc(f, type, &memo);
        for (int i = 0; i < yb::figures::CostFieldCount; ++i)
            formats.toShown(i, f[size_t(i)]);
        benchmark::DoNotOptimize(report);
        benchmark::DoNotOptimize(f[37]);
    }
}
BENCHMARK(BM_ReCalcTextsMemoHit);

void ensureApplication() {
    static int argc = 1;
    static char name[] = "yb_bench";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv); // lives until the program ends
    }
}

// The fixture's sheet, loaded; shown and active when `shown` (focus moves only there).
std::unique_ptr<yb::costsheet::FrmCosts> fixtureSheet(const yb::views::ChoiceView& choice,
                                                      yb::platform::Dialogs& dialogs, bool shown) {
    auto sheet = std::make_unique<yb::costsheet::FrmCosts>(
        choice, dialogs, yb::costsheet::CostSheetVariant{QStringLiteral("TavNvo.mdb"), true});
    if (!sheet->Form_Load())
        return nullptr;
    if (shown) {
        sheet->show();
        sheet->activateWindow();
        for (int k = 0; k < 200 && !sheet->isActiveWindow(); ++k)
            QTest::qWait(5);
        if (!sheet->isActiveWindow())
            return nullptr;
    }
    sheet->Form_Activate();
    QCoreApplication::processEvents();
    return sheet;
}

// Costs_LostFocus on the loaded sheet with nothing changed: the memo hit plus reading
// every text box.
void BM_ReCalcSheetMemoHit(benchmark::State& state) {
    ensureApplication();
    yb::test::TempWorkdir dir;
    yb::test::buildDatabase(QStringLiteral("TavNvo.mdb"),
                            {QStringLiteral("costsheet_machines.sql")});
    yb::test::FakeDialogs dialogs;
    yb::test::FakeChoice choice(QStringLiteral("Skid"), QStringLiteral("P"));
    std::unique_ptr<yb::costsheet::FrmCosts> sheet = fixtureSheet(choice, dialogs, false);
    if (!sheet) {
        state.SkipWithError("the fixture sheet did not load");
        return;
    }
    for (auto _ : state) {
        sheet->Costs_LostFocus(0);
        benchmark::DoNotOptimize(sheet->costText(37));
    }
    sheet->closeConnection();
}
BENCHMARK(BM_ReCalcSheetMemoHit);

// Leaving a field on the real sheet, shown offscreen and active: the focus goes into the
// field, a fresh value is typed (its text set as typing leaves it), and the focus moves
// on to another field (the tire price or the availability), whose focus-out runs Costs_LostFocus
// with every box and tool tip it sets. Painting is not counted (it waits for the event loop).
// Argument 0: the purchase price, 1: the hours a day.
void BM_LeaveField(benchmark::State& state) {
    ensureApplication();
    yb::test::TempWorkdir dir;
    yb::test::buildDatabase(QStringLiteral("TavNvo.mdb"),
                            {QStringLiteral("costsheet_machines.sql")});
    yb::test::FakeDialogs dialogs;
    yb::test::FakeChoice choice(QStringLiteral("Skid"), QStringLiteral("P"));
    std::unique_ptr<yb::costsheet::FrmCosts> sheet = fixtureSheet(choice, dialogs, true);
    if (!sheet) {
        state.SkipWithError("the fixture sheet did not load and take the focus");
        return;
    }
    const int field = typedField(state);
    auto* box = sheet->findChild<QLineEdit*>(QStringLiteral("Costs(%1)").arg(field));
    auto* next = sheet->findChild<QLineEdit*>(QStringLiteral("Costs(%1)").arg(field == 0 ? 4 : 20));
    const std::vector<QString> typed = typedValues(field);
    size_t run = 0;
    const bool leavingOnly = state.range(1) != 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        box->setFocus(Qt::TabFocusReason);
        box->setText(typed[run++ % Ring]);
        const auto typed = std::chrono::steady_clock::now();
        next->setFocus(Qt::TabFocusReason);
        const auto left = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(sheet->costText(37));
        state.SetIterationTime(
            std::chrono::duration<double>(left - (leavingOnly ? typed : start)).count());
    }
    if (sheet->costText(field) !=
        yb::figures::formatField(field, yb::figures::plainText(typed[(run - 1) % Ring])))
        state.SkipWithError("leaving the field did not format it");
    sheet->closeConnection();
}
BENCHMARK(BM_LeaveField)
    ->ArgNames({"hours", "leaving"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->UseManualTime();

// The floor under BM_LeaveField: the focus moving from one plain line edit to another in
// a shown window, with a fresh text typed into the first, and no handler.
void BM_LeaveFieldQtFloor(benchmark::State& state) {
    ensureApplication();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* box = new QLineEdit(&window);
    auto* next = new QLineEdit(QStringLiteral("$1,500.00"), &window);
    layout->addWidget(box);
    layout->addWidget(next);
    window.show();
    window.activateWindow();
    for (int k = 0; k < 200 && !window.isActiveWindow(); ++k)
        QTest::qWait(5);
    const std::vector<QString> typed = typedValues(0);
    size_t run = 0;
    for (auto _ : state) {
        box->setFocus(Qt::TabFocusReason);
        box->setText(typed[run++ % Ring]);
        const auto start = std::chrono::steady_clock::now();
        next->setFocus(Qt::TabFocusReason);
        const auto left = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(left - start).count());
    }
    if (!next->hasFocus())
        state.SkipWithError("the window did not take the focus");
}
BENCHMARK(BM_LeaveFieldQtFloor)->UseManualTime();

} // namespace
