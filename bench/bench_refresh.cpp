// The refresh of the working database at start-up and on "&Reset Default Values": the
// master copied as a whole under its read transaction, written beside the working file
// and renamed over it; for the shipped master and for the large one.
#include "benchkit.h"
#include "workingcopy.h"

#include <benchmark/benchmark.h>

namespace {

void BM_RefreshWorkingCopy(benchmark::State& state) {
    yb::bench::ensureApplication();
    QString error;
    const QString master =
        state.range(0) != 0 ? yb::bench::largeMaster(&error) : yb::bench::shippedMaster();
    if (master.isEmpty()) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    yb::test::TempWorkdir dir;
    const QString local = QStringLiteral("MainNvo.mdb");
    if (!QFile::copy(master, local)) {
        state.SkipWithError("cannot copy the master");
        return;
    }
    for (auto _ : state) {
        if (const auto failure = yb::refreshWorkingCopy(local, QStringLiteral("TavNvo.mdb"))) {
            state.SkipWithError(qPrintable(*failure));
            break;
        }
    }
    const qint64 bytes = QFileInfo(local).size();
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["file_MB"] = double(bytes) / 1e6;
}
BENCHMARK(BM_RefreshWorkingCopy)
    ->ArgName("large")
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
