// One recalculation of the site cost screen: the row machine costs and the totals.
#include "numbers.h"
#include "sitecostcalc.h"

#include <benchmark/benchmark.h>

namespace {

yb::sitecost::SiteCostTexts screenTexts(bool helicopter) {
    yb::sitecost::SiteCostTexts t;
    const char* names[] = {"Harvester", "Forwarder", "Track Skidder", "Log Loader (A)"};
    const char* monthly[] = {"30512.47", "20118.9", "16240", "11873.25"};
    for (size_t r = 0; r < 4; ++r) {
        t.machName[r] = QString::fromLatin1(names[r]);
        t.machCost[r] = QString::fromLatin1(monthly[r]);
        t.numUnit[r] = QStringLiteral("2");
    }
    t.numOf = {"2", "1", "2", helicopter ? "8" : "-1"};
    t.dirCost = {"300", yb::generalNumber(8.5 * 15.333), yb::generalNumber(8.5 * 15.333), "2300"};
    t.indCost = QStringLiteral("12000");
    t.helicopter = helicopter;
    t.opDays = QStringLiteral("220");
    return t;
}

// As a box loses the focus: the figures come back in display form each time.
void BM_SiteCostRecalculation(benchmark::State& state) {
    yb::sitecost::SiteCostTexts t = screenTexts(state.range(0) != 0);
    for (auto _ : state) {
        yb::sitecost::formatBack(t);
        yb::sitecost::SiteCostReport report = yb::sitecost::machChange(t);
        yb::sitecost::calculate(t, report);
        benchmark::DoNotOptimize(t.totSiteCost);
    }
}
BENCHMARK(BM_SiteCostRecalculation)->Arg(0)->Arg(1)->ArgName("helicopter");

// The same activation on values, read once from the screen's texts: no text at all.
void BM_SiteCostValues(benchmark::State& state) {
    const yb::sitecost::SiteCostValues v =
        yb::sitecost::readValues(screenTexts(state.range(0) != 0));
    for (auto _ : state) {
        yb::sitecost::SiteCostResult r = yb::sitecost::siteCost(v);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_SiteCostValues)->Arg(0)->Arg(1)->ArgName("helicopter");

} // namespace
