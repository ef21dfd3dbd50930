// One recalculation of the site cost screen: the row machine costs and the totals.
#include "figures/numbers.h"
#include "figures/sitecostcalc.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

yb::figures::sitecost::SiteCostTexts screenTexts(bool helicopter) {
    yb::figures::sitecost::SiteCostTexts t;
    const char* names[] = {"Harvester", "Forwarder", "Track Skidder", "Log Loader (A)"};
    const char* monthly[] = {"30512.47", "20118.9", "16240", "11873.25"};
    for (size_t r = 0; r < 4; ++r) {
        t.machName[r] = QString::fromLatin1(names[r]);
        t.machCost[r] = QString::fromLatin1(monthly[r]);
        t.numUnit[r] = QStringLiteral("2");
    }
    t.numOf = {"2", "1", "2", helicopter ? "8" : "-1"};
    t.dirCost = {"300", yb::figures::generalNumber(8.5 * 15.333),
                 yb::figures::generalNumber(8.5 * 15.333), "2300"};
    t.indCost = QStringLiteral("12000");
    t.helicopter = helicopter;
    t.opDays = QStringLiteral("220");
    return t;
}

constexpr size_t Ring = 256;

// 256 indirect site costs as typed (12,000 to 12,000 + 255 x 37.5), made once.
std::vector<QString> typedIndirect() {
    std::vector<QString> ring;
    for (size_t k = 0; k < Ring; ++k)
        ring.push_back(yb::figures::generalNumber(12000 + 37.5 * double(k)));
    return ring;
}

// As a box loses the focus after a fresh indirect cost is typed: the figures come back
// in display form each time.
void BM_SiteCostRecalculationFresh(benchmark::State& state) {
    yb::figures::sitecost::SiteCostTexts t = screenTexts(state.range(0) != 0);
    const std::vector<QString> typed = typedIndirect();
    size_t run = 0;
    for (auto _ : state) {
        t.indCost = typed[run++ % Ring];
        yb::figures::sitecost::formatBack(t);
        yb::figures::sitecost::SiteCostReport report = yb::figures::sitecost::machChange(t);
        yb::figures::sitecost::calculate(t, report);
        benchmark::DoNotOptimize(t.totSiteCost);
    }
}
BENCHMARK(BM_SiteCostRecalculationFresh)->Arg(0)->Arg(1)->ArgName("helicopter");

// The same activation on values, each read once from the screen's texts before the
// timing: no text at all.
void BM_SiteCostValuesFresh(benchmark::State& state) {
    const std::vector<QString> typed = typedIndirect();
    std::vector<yb::figures::sitecost::SiteCostValues> ring;
    for (const QString& indirect : typed) {
        yb::figures::sitecost::SiteCostTexts t = screenTexts(state.range(0) != 0);
        t.indCost = indirect;
        ring.push_back(yb::figures::sitecost::readValues(t));
    }
    size_t run = 0;
    for (auto _ : state) {
        yb::figures::sitecost::SiteCostResult r =
            yb::figures::sitecost::siteCost(ring[run++ % Ring]);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_SiteCostValuesFresh)->Arg(0)->Arg(1)->ArgName("helicopter");

} // namespace
