// One net cost recalculation, as a toggle of the net cost screen runs it: four levels,
// the actual figure and their display texts.
#include "netcostcalc.h"

#include <benchmark/benchmark.h>

namespace {

yb::netcost::NetCostInputs inputs(bool cubicFeet, bool downhill) {
    yb::netcost::NetCostInputs in;
    in.system = QStringLiteral("Cable Yarder - Skyline");
    in.totalSiteCost = QStringLiteral("$148,302.55");
    in.loadsPerDay = QStringLiteral("7.5");
    in.boardFeet = QStringLiteral("4350");
    in.slope = downhill ? yb::netcost::SlopeDownhill : yb::netcost::SlopeUphill;
    in.conversion = cubicFeet ? 1.38f : 1.0f;
    return in;
}

void BM_NetCostRecalculate(benchmark::State& state) {
    const yb::netcost::NetCostInputs in = inputs(state.range(0) != 0, state.range(1) != 0);
    for (auto _ : state) {
        yb::netcost::NetCostFigures out = yb::netcost::netCost(in);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_NetCostRecalculate)->ArgNames({"ccf", "downhill"})->Args({0, 0})->Args({1, 1});

// The five levels from values, with their texts: into new figures each time, or over
// the figures of the previous run (a toggle of the screen that changes nothing shown).
void BM_NetCostValues(benchmark::State& state) {
    const yb::netcost::NetCostInputs in = inputs(false, false);
    const yb::netcost::NetCostValues v = yb::netcost::readValues(in);
    yb::netcost::NetCostFigures kept;
    for (auto _ : state) {
        if (state.range(0) != 0) {
            yb::netcost::netCost(v, in.loadsPerDay, kept);
            benchmark::DoNotOptimize(kept);
        } else {
            yb::netcost::NetCostFigures out = yb::netcost::netCost(v, in.loadsPerDay);
            benchmark::DoNotOptimize(out);
        }
    }
}
BENCHMARK(BM_NetCostValues)->Arg(0)->Arg(1)->ArgName("reuse");

} // namespace
