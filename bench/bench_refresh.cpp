// The refresh of the working database at start-up and on "&Reset Default Values": the
// master copied as a whole under its read transaction, written beside the working file
// and renamed over it; for the shipped master (systems:0) and for large ones of 200
// systems (33 MB) and, when YB_BENCH_HUGE is set, 2,000 (336 MB) and 6,000 (1 GB). The
// master is read from the page cache after the first round, as at a start soon after
// another; the copy goes to the folder the benchmark runs in (TMPDIR).
#include "benchkit.h"
#include "data/workingcopy.h"

#include <benchmark/benchmark.h>

namespace {

void BM_RefreshWorkingCopy(benchmark::State& state) {
    yb::bench::ensureApplication();
    QString error;
    const int systems = int(state.range(0));
    const QString master =
        systems != 0 ? yb::bench::largeMaster(&error, systems) : yb::bench::shippedMaster();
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
        if (QString failure;
            !yb::data::refreshWorkingCopy(local, QStringLiteral("TavNvo.mdb"), &failure)) {
            state.SkipWithError(qPrintable(failure));
            break;
        }
    }
    const qint64 bytes = QFileInfo(local).size();
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["file_MB"] = double(bytes) / 1e6;
}
void refreshSizes(benchmark::internal::Benchmark* b) {
    b->ArgName("systems")->Arg(0)->Arg(200);
    if (qEnvironmentVariableIsSet("YB_BENCH_HUGE"))
        b->Arg(2000)->Arg(6000);
}
BENCHMARK(BM_RefreshWorkingCopy)->Apply(refreshSizes)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
