// One net cost recalculation, as a toggle of the net cost screen runs it: four levels,
// the actual figure and their display texts.
#include "figures/netcostcalc.h"
#include "figures/numbers.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

yb::figures::netcost::NetCostInputs inputs(bool cubicFeet, bool downhill) {
    yb::figures::netcost::NetCostInputs in;
    in.system = QStringLiteral("Cable Yarder - Skyline");
    in.totalSiteCost = QStringLiteral("$148,302.55");
    in.loadsPerDay = QStringLiteral("7.5");
    in.boardFeet = QStringLiteral("4350");
    in.slope = downhill ? yb::figures::netcost::SlopeDownhill : yb::figures::netcost::SlopeUphill;
    in.conversion = cubicFeet ? 1.38f : 1.0f;
    return in;
}

constexpr size_t Ring = 256;

// 256 different total site costs in display form, made once.
std::vector<yb::figures::netcost::NetCostInputs> ringOf(bool cubicFeet, bool downhill) {
    std::vector<yb::figures::netcost::NetCostInputs> ring(Ring, inputs(cubicFeet, downhill));
    for (size_t k = 0; k < Ring; ++k)
        ring[k].totalSiteCost =
            yb::figures::formatText(yb::figures::generalNumber(148302.55 + 23.17 * double(k)),
                                    yb::figures::DisplayFormat::Currency);
    return ring;
}

void BM_NetCostRecalculateFresh(benchmark::State& state) {
    const std::vector<yb::figures::netcost::NetCostInputs> ring =
        ringOf(state.range(0) != 0, state.range(1) != 0);
    size_t run = 0;
    for (auto _ : state) {
        yb::figures::netcost::NetCostFigures out =
            yb::figures::netcost::netCost(ring[run++ % Ring]);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_NetCostRecalculateFresh)->ArgNames({"ccf", "downhill"})->Args({0, 0})->Args({1, 1});

// The five levels from values (read before the timing), with their texts: into new
// figures each time, or over the figures of the previous run.
void BM_NetCostValuesFresh(benchmark::State& state) {
    const std::vector<yb::figures::netcost::NetCostInputs> ring = ringOf(false, false);
    std::vector<yb::figures::netcost::NetCostValues> values;
    for (const yb::figures::netcost::NetCostInputs& in : ring)
        values.push_back(yb::figures::netcost::readValues(in));
    yb::figures::netcost::NetCostFigures kept;
    size_t run = 0;
    for (auto _ : state) {
        const size_t k = run++ % Ring;
        if (state.range(0) != 0) {
            yb::figures::netcost::netCost(values[k], ring[k].loadsPerDay, kept);
            benchmark::DoNotOptimize(kept);
        } else {
            yb::figures::netcost::NetCostFigures out =
                yb::figures::netcost::netCost(values[k], ring[k].loadsPerDay);
            benchmark::DoNotOptimize(out);
        }
    }
}
BENCHMARK(BM_NetCostValuesFresh)->Arg(0)->Arg(1)->ArgName("reuse");

} // namespace
