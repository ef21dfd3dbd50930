// The defaults editor's price update: the preview of every machine and site cost
// record, and the preview with its transaction (change record included), on copies of
// the shipped master and of the large one (4,000 machines).
#include "benchkit.h"
#include "data/connection.h"
#include "upkeep/priceupdate.h"

#include <benchmark/benchmark.h>

namespace {

using namespace yb;
using namespace yb::data;
using namespace yb::upkeep;

// A copy of a master in a temporary folder, with a connection on it.
struct MasterCopy {
    test::TempWorkdir dir;
    Connection connection{QStringLiteral("MainNvo.mdb")};
    QString error;
    explicit MasterCopy(bool large) {
        bench::ensureApplication();
        const QString from = large ? bench::largeMaster(&error) : bench::shippedMaster();
        if (from.isEmpty())
            return;
        if (!QFile::copy(from, QStringLiteral("MainNvo.mdb")) ||
            !QFile::setPermissions(QStringLiteral("MainNvo.mdb"),
                                   QFile::ReadOwner | QFile::WriteOwner))
            error = QStringLiteral("the master could not be copied");
        else
            connection.open(&error);
    }
};

void BM_PriceUpdatePreview(benchmark::State& state) {
    MasterCopy m(state.range(0) != 0);
    if (!m.error.isEmpty()) {
        state.SkipWithError(qPrintable(m.error));
        return;
    }
    upkeep::PriceUpdatePlan plan;
    QString error;
    for (auto _ : state) {
        if (!upkeep::planPriceUpdate(m.connection.database(), {1.1, 1.2, 1.05, 1.1}, {}, &plan,
                                     &error)) {
            state.SkipWithError(qPrintable(error));
            break;
        }
    }
    state.counters["machines"] = double(plan.machines.size());
}
BENCHMARK(BM_PriceUpdatePreview)->Arg(0)->Arg(1)->ArgName("large")->Unit(benchmark::kMillisecond);

// Alternate factors, so that every round changes every machine.
void BM_PriceUpdateApply(benchmark::State& state) {
    MasterCopy m(state.range(0) != 0);
    if (!m.error.isEmpty()) {
        state.SkipWithError(qPrintable(m.error));
        return;
    }
    upkeep::PriceUpdatePlan plan;
    QString error;
    bool up = true;
    for (auto _ : state) {
        const double f = up ? 1.1 : 1 / 1.1;
        up = !up;
        if (!upkeep::planPriceUpdate(m.connection.database(), {f, f, f, f}, {}, &plan, &error) ||
            !upkeep::applyPriceUpdate(m.connection.database(), plan, QStringLiteral("bench"),
                                      upkeep::ChangeCommand::PriceUpdate, &error)) {
            state.SkipWithError(qPrintable(error));
            break;
        }
    }
    state.counters["figures"] = double(plan.figureCount());
}
BENCHMARK(BM_PriceUpdateApply)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("large")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
