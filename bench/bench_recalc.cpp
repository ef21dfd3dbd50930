// One recalculation of the cost sheet as leaving a field runs it: FormatBack, the
// machine rate and FormatTo of all 39 fields, on the worked example's figures. Once on
// the texts alone, once through the real sheet (hidden, offscreen) on a fixture.
#include "fakes.h"
#include "fieldtable.h"
#include "fixture.h"
#include "frmcosts.h"
#include "machinerate.h"
#include "numbers.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// The worked example's "Tire Skidder" in display form, as the sheet shows it between
// events.
yb::CostTexts workedExample() {
    yb::CostTexts f;
    f.fill(QStringLiteral("0"));
    const QList<QPair<int, const char*>> inputs = {
        {0, "250000"}, {5, "5"},    {3, "0.2"},   {6, "0.1"},  {7, "0.03"}, {20, "0.8"},
        {18, "8"},     {17, "180"}, {11, "0.09"}, {12, "3.5"}, {10, "1.2"}, {15, "2000"},
        {4, "1500"},   {27, "25"},  {13, "1"},    {14, "0"},   {22, "18"},  {1, "-1"},
        {2, "-1"},     {16, "-1"},  {19, "-1"},   {38, "-1"}};
    for (const auto& [i, v] : inputs)
        f[size_t(i)] = QString::fromLatin1(v);
    yb::reCalc(f, QStringLiteral("Tire Skidder"));
    for (int i = 0; i < yb::CostFieldCount; ++i)
        f[size_t(i)] = yb::formatField(i, f[size_t(i)]);
    return f;
}

// FormatBack, ReCalc and FormatTo as the sheet runs them on leaving a field. Argument
// 0: nothing was changed (tabbing through the sheet); 1: the purchase price changes at
// every run, so the figures computed from it and their display texts change too.
void BM_ReCalcTexts(benchmark::State& state) {
    yb::CostTexts f = workedExample();
    yb::FieldFormats formats;
    yb::MachineRateMemo memo;
    const QString type = QStringLiteral("Tire Skidder");
    const bool change = state.range(0) != 0;
    const QString prices[] = {QStringLiteral("250000"), QStringLiteral("262500")};
    int run = 0;
    for (auto _ : state) {
        if (change)
            f[0] = prices[++run & 1];
        for (int i = 0; i < yb::CostFieldCount; ++i)
            formats.toPlain(i, f[size_t(i)]);
        yb::MachineRateReport report = yb::reCalc(f, type, &memo);
        for (int i = 0; i < yb::CostFieldCount; ++i)
            formats.toShown(i, f[size_t(i)]);
        benchmark::DoNotOptimize(report);
        benchmark::DoNotOptimize(f[37]);
    }
}
BENCHMARK(BM_ReCalcTexts)->Arg(0)->Arg(1);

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

// Costs_LostFocus on the loaded sheet: the same steps plus reading and writing the 39
// text boxes.
void BM_ReCalcSheet(benchmark::State& state) {
    ensureApplication();
    yb::test::TempWorkdir dir;
    yb::test::buildDatabase(QStringLiteral("TavNvo.mdb"),
                            {QStringLiteral("costsheet_machines.sql")});
    yb::test::FakeDialogs dialogs;
    yb::test::FakeChoice choice(QStringLiteral("Skid"), QStringLiteral("P"));
    yb::FrmCosts sheet(choice, dialogs, yb::CostSheetVariant{QStringLiteral("TavNvo.mdb"), true});
    if (!sheet.Form_Load()) {
        state.SkipWithError("the fixture sheet did not load");
        return;
    }
    sheet.Form_Activate();
    for (auto _ : state) {
        sheet.Costs_LostFocus(0);
        benchmark::DoNotOptimize(sheet.costText(37));
    }
    sheet.closeConnection();
}
BENCHMARK(BM_ReCalcSheet);

} // namespace
