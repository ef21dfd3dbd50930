// Comparing every system for one distance and tree size, as the comparison window and
// `Yarrowby --compare` do, on the shipped and on the large master; and one system's cost
// map. "read" rows include opening the database and reading its systems and production.
#include "benchkit.h"
#include "comparecalc/cheapest.h"
#include "comparecalc/comparecalc.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace yb;
using namespace yb::comparecalc;

struct Master {
    QString path;
    bench::Estimate estimate;
};

// A copy of a master in a folder of its own, so that nothing touches the original.
Master copyOf(const QString& master, const bench::Estimate& estimate) {
    static QList<QTemporaryDir*> folders; // live until the program ends
    auto* folder = new QTemporaryDir;
    folders << folder;
    const QString path = folder->filePath(QStringLiteral("MainNvo.mdb"));
    QFile::copy(master, path);
    return {path, estimate};
}

const Master* shipped() {
    bench::ensureApplication();
    static const Master m = copyOf(bench::shippedMaster(), bench::shippedEstimate());
    return &m;
}

const Master* large(benchmark::State& state, bool distinct = false) {
    bench::ensureApplication();
    static QString error[2];
    static const QString path[2] = {bench::largeMaster(&error[0]),
                                    bench::largeMaster(&error[1], 200, true)};
    if (path[distinct].isEmpty()) {
        state.SkipWithError(error[distinct].toUtf8().constData());
        return nullptr;
    }
    static const Master m[2] = {
        path[0].isEmpty() ? Master{} : copyOf(path[0], bench::largeEstimate(path[0])),
        path[1].isEmpty() ? Master{} : copyOf(path[1], bench::largeEstimate(path[1]))};
    return &m[distinct];
}

comparecalc::CompareRequest requestFor(const Master& m) {
    comparecalc::CompareRequest r;
    r.distance = m.estimate.distance;
    r.size = m.estimate.size;
    r.conversion = 1.38f;
    return r;
}

void compareRows(benchmark::State& state, const Master* m, bool read) {
    if (!m)
        return;
    comparecalc::CompareSource source(m->path);
    QString error;
    if (!source.load(&error)) {
        state.SkipWithError(error.toUtf8().constData());
        return;
    }
    const comparecalc::CompareRequest request = requestFor(*m);
    qsizetype costed = 0;
    for (auto _ : state) {
        if (read) {
            comparecalc::CompareSource fresh(m->path);
            fresh.load(&error);
            comparecalc::CompareResult r = comparecalc::compareSystems(fresh, request);
            benchmark::DoNotOptimize(r);
            costed = r.rows.size();
        } else {
            comparecalc::CompareResult r = comparecalc::compareSystems(source, request);
            benchmark::DoNotOptimize(r);
            costed = r.rows.size();
        }
    }
    state.counters["systems"] = double(costed);
}

void BM_CompareShipped(benchmark::State& state) {
    compareRows(state, shipped(), state.range(0) != 0);
}
BENCHMARK(BM_CompareShipped)->ArgName("read")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_CompareLarge(benchmark::State& state) {
    compareRows(state, large(state), state.range(0) != 0);
}
BENCHMARK(BM_CompareLarge)->ArgName("read")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same on the large master whose 4,000 machine records and 1,000 site records all
// differ: every machine rate and site cost is computed.
void BM_CompareLargeDistinct(benchmark::State& state) {
    compareRows(state, large(state, true), state.range(0) != 0);
}
BENCHMARK(BM_CompareLargeDistinct)->ArgName("read")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_CostMapLarge(benchmark::State& state) {
    const Master* m = large(state);
    if (!m)
        return;
    comparecalc::CompareSource source(m->path);
    QString error;
    if (!source.load(&error)) {
        state.SkipWithError(error.toUtf8().constData());
        return;
    }
    qsizetype cells = 0;
    for (auto _ : state) {
        comparecalc::CostMap map =
            comparecalc::costMap(source, m->estimate.system, m->estimate.process, std::nullopt,
                                 m->estimate.distance, m->estimate.size);
        benchmark::DoNotOptimize(map);
        cells = map.costs.size();
    }
    state.counters["cells"] = double(cells);
}
BENCHMARK(BM_CostMapLarge)->Unit(benchmark::kMillisecond);

// The comparison at a distance between the stored ones (25 ft past the estimate's, which
// lies on the large master's 50 ft grid): every system's production is interpolated.
void BM_CompareLargeInterpolated(benchmark::State& state) {
    const Master* m = large(state);
    if (!m)
        return;
    comparecalc::CompareSource source(m->path);
    QString error;
    if (!source.load(&error)) {
        state.SkipWithError(error.toUtf8().constData());
        return;
    }
    comparecalc::CompareRequest request = requestFor(*m);
    request.distance = QStringLiteral("%1 ft").arg(figures::leadingNumber(request.distance) + 25.0);
    qsizetype interpolated = 0;
    for (auto _ : state) {
        comparecalc::CompareResult r = comparecalc::compareSystems(source, request);
        benchmark::DoNotOptimize(r);
        interpolated =
            std::count_if(r.rows.begin(), r.rows.end(),
                          [](const comparecalc::Comparison& c) { return c.interpolated; });
    }
    state.counters["interpolated"] = double(interpolated);
}
BENCHMARK(BM_CompareLargeInterpolated)->Unit(benchmark::kMillisecond);

// One system's cost map on the finer grid, downhill per CCF; on the shipped master (a
// cable system: 5 stored distances 150 ft apart, 13 columns) and on the large one.
void costMapFiner(benchmark::State& state, const Master* m) {
    if (!m)
        return;
    comparecalc::CompareSource source(m->path);
    QString error;
    if (!source.load(&error)) {
        state.SkipWithError(error.toUtf8().constData());
        return;
    }
    comparecalc::CostMapRequest request;
    request.finer = true;
    request.slope = figures::netcost::SlopeDownhill;
    request.conversion = 1.38f;
    qsizetype cells = 0;
    for (auto _ : state) {
        comparecalc::CostMap map =
            comparecalc::costMap(source, m->estimate.system, m->estimate.process, std::nullopt,
                                 m->estimate.distance, m->estimate.size, request);
        benchmark::DoNotOptimize(map);
        cells = map.costs.size();
    }
    state.counters["cells"] = double(cells);
}
void BM_CostMapFinerShipped(benchmark::State& state) {
    costMapFiner(state, shipped());
}
BENCHMARK(BM_CostMapFinerShipped)->Unit(benchmark::kMillisecond);
void BM_CostMapFinerLarge(benchmark::State& state) {
    costMapFiner(state, large(state));
}
BENCHMARK(BM_CostMapFinerLarge)->Unit(benchmark::kMillisecond);

// The cheapest system at every 50 ft for the estimate's size, on the large master.
void BM_CheapestLarge(benchmark::State& state) {
    const Master* m = large(state);
    if (!m)
        return;
    comparecalc::CompareSource source(m->path);
    QString error;
    if (!source.load(&error)) {
        state.SkipWithError(error.toUtf8().constData());
        return;
    }
    qsizetype points = 0;
    for (auto _ : state) {
        comparecalc::CheapestResult r = comparecalc::cheapestByDistance(source, m->estimate.size);
        benchmark::DoNotOptimize(r);
        points = r.points.size();
    }
    state.counters["points"] = double(points);
}
BENCHMARK(BM_CheapestLarge)->Unit(benchmark::kMillisecond);

} // namespace
