// Saved estimates and their report: saving an estimate from the loaded screens, opening
// one (the file, the master check and the working copy; and with the screens restored),
// and writing the report as PDF and as CSV. The shipped master's cable estimate.
#include "benchkit.h"
#include "estimate/estimatefile.h"
#include "estimate/selection.h"
#include "estimator/estimatekeeper.h"
#include "report/report.h"
#include "report/reportpdf.h"

#include <benchmark/benchmark.h>

namespace {

using namespace yb;
using namespace yb::estimate;
using namespace yb::estimator;
using namespace yb::report;

// The shipped estimate walked to the net cost screen; empty when every step worked.
QString toNetCost(bench::EstimatorSession& session) {
    using namespace yb::test;
    const bench::Estimate e = bench::shippedEstimate();
    EstimatorNavigator* nav = session.navigator();
    // The tests run from left to right and stop at the first failure, so each screen is asked for
    // only after the click that should lead to it. The last test checks that CmdCalculate really
    // left a net cost screen. A failure gives the same text whichever step it was.
    if (!chooseEntry(nav->main()->choices()->systemBox(), e.system) ||
        !chooseEntry(nav->main()->choices()->processBox(), e.process) ||
        !clickButton(nav->main(), QStringLiteral("CmdNext")) ||
        !clickButton(nav->costs(), QStringLiteral("CmdViewSiteCosts")) ||
        !clickButton(nav->siteCost(), QStringLiteral("CmdBreakDown")) ||
        !pickListEntry(nav->pickDist(), QStringLiteral("DBListDist"), e.distance) ||
        !clickButton(nav->pickDist(), QStringLiteral("CmdNext")) ||
        !pickListEntry(nav->pickSize(), QStringLiteral("DBListSize"), e.size) ||
        !clickButton(nav->pickSize(), QStringLiteral("CmdCalculate")) || !nav->netCost())
        return QStringLiteral("the walk to the net cost screen");
    bench::settle();
    return {};
}

// A session standing on the net cost screen, with its estimate saved as "bench.yarrowby".
struct SavedSession {
    // Declared first, so the session exists before the constructor body asks it for its error, and
    // goes last when the struct is destroyed.
    bench::EstimatorSession session{bench::shippedMaster()};
    QString error;
    std::optional<estimate::Estimate> estimate;
    // Each stage runs only while error is still empty, so the first failure is the one kept.
    // Callers test error before they use the session or the estimate.
    SavedSession() {
        error = session.error();
        if (error.isEmpty())
            error = toNetCost(session);
        if (error.isEmpty())
            estimate = session.navigator()->estimates()->collect(true, &error);
        if (estimate)
            estimate::writeEstimate(path(), *estimate, &error);
    }
    // A relative name: writing and reading meet the same file only while the same folder is
    // current.
    static QString path() { return QStringLiteral("bench.yarrowby"); }
};

// Each round collects the estimate from the screens again and writes over the file of the round
// before. The session and the walk are made outside the loop and are not timed.
void BM_SaveEstimate(benchmark::State& state) {
    SavedSession s;
    if (!s.error.isEmpty()) {
        state.SkipWithError(qPrintable(s.error));
        return;
    }
    QString error;
    for (auto _ : state) {
        const auto e = s.session.navigator()->estimates()->collect(true, &error);
        if (!e || !estimate::writeEstimate(SavedSession::path(), *e)) {
            state.SkipWithError("the save failed");
            break;
        }
    }
}
// Wall-clock time is reported because waiting for the disk would not show in processor time.
BENCHMARK(BM_SaveEstimate)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_OpenEstimateFile(benchmark::State& state) {
    SavedSession s;
    if (!s.error.isEmpty()) {
        state.SkipWithError(qPrintable(s.error));
        return;
    }
    for (auto _ : state) {
        const estimate::ReadOutcome read = estimate::readEstimate(SavedSession::path());
        // When the file gave no estimate, the && stops before it is dereferenced and inMaster is
        // false.
        const bool inMaster = read.estimate && estimate::selectionInDatabase(
                                                   QStringLiteral("MainNvo.mdb"),
                                                   read.estimate->system, read.estimate->process);
        // The master's checksum is asked for again in each round, as part of the cost of an open.
        // The empty string only stands in when there is no estimate, and inMaster has then already
        // decided the outcome.
        const bool same = estimate::masterChecksum(QStringLiteral("MainNvo.mdb")) ==
                          (read.estimate ? read.estimate->masterChecksum : QString());
        // The order matters: *read.estimate is reached only when inMaster is true, which implies
        // that the read gave an estimate.
        if (!inMaster || !same ||
            !estimate::writeIntoWorkingCopy(QStringLiteral("TavNvo.mdb"), *read.estimate)) {
            state.SkipWithError("the open failed");
            break;
        }
    }
}
BENCHMARK(BM_OpenEstimateFile)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_OpenEstimateWithScreens(benchmark::State& state) {
    SavedSession s;
    if (!s.error.isEmpty()) {
        state.SkipWithError(qPrintable(s.error));
        return;
    }
    EstimatorNavigator* nav = s.session.navigator();
    // SavedSession ends on the net cost screen. Going back first gives the first round the same
    // start as the later ones, which follow the CmdReturn at the end of the loop.
    test::clickButton(nav->netCost(), QStringLiteral("CmdReturn"));
    bench::settle();
    for (auto _ : state) {
        if (!nav->estimates()->openFile(SavedSession::path()) || !nav->netCost()) {
            state.SkipWithError("the open failed");
            break;
        }
        // The way back is not part of an open, so the clock is stopped for it.
        state.PauseTiming();
        test::clickButton(nav->netCost(), QStringLiteral("CmdReturn"));
        bench::settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenEstimateWithScreens)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_ReportPdf(benchmark::State& state) {
    SavedSession s;
    if (!s.error.isEmpty()) {
        state.SkipWithError(qPrintable(s.error));
        return;
    }
    for (auto _ : state) {
        // The report is built inside the loop, so the time covers building and writing, unlike
        // BM_ReportPdfNote, which builds it once.
        if (!report::writeReportPdf(report::buildReport(*s.estimate),
                                    QStringLiteral("bench.pdf"))) {
            state.SkipWithError("the report failed");
            break;
        }
    }
    // The size of the last file written, in units of 1,000 bytes: 25,000 bytes show as 25.
    state.counters["pdf_kB"] = double(QFileInfo(QStringLiteral("bench.pdf")).size()) / 1e3;
}
BENCHMARK(BM_ReportPdf)->UseRealTime()->Unit(benchmark::kMillisecond);

// The PDF of an estimate whose note is state.range(0) characters long (words and line
// breaks): the time grows with the length of the text, not with its square.
void BM_ReportPdfNote(benchmark::State& state) {
    SavedSession s;
    if (!s.error.isEmpty()) {
        state.SkipWithError(qPrintable(s.error));
        return;
    }
    // A copy, so that the note can grow without changing the session's estimate.
    estimate::Estimate e = *s.estimate;
    const QString words = QStringLiteral("Sale 14, north unit: spring figures for the client. ");
    // From an empty note, lengths 0 to 51 add one line break each; then 76 copies of the 52
    // characters reach 4,004, whose remainder 4 starts the next run of breaks. The window is as
    // wide as the text, so no copy can jump over it.
    while (e.note.size() < state.range(0))
        e.note += e.note.size() % 4000 < words.size() ? QStringLiteral("\n") : words;
    // The last copy can overshoot the length asked for, so the note is cut to exactly that length;
    // the complexity fit relies on it.
    e.note.truncate(qsizetype(state.range(0)));
    const report::EstimateReport report = report::buildReport(e);
    for (auto _ : state)
        if (!report::writeReportPdf(report, QStringLiteral("bench.pdf"))) {
            state.SkipWithError("the report failed");
            break;
        }
    // Gives the note's length as the n against which the linear fit is made.
    state.SetComplexityN(state.range(0));
    state.counters["pdf_kB"] = double(QFileInfo(QStringLiteral("bench.pdf")).size()) / 1e3;
}
// The lengths are 4,096, 16,384, 65,536, 262,144 and 1,048,576 characters. A time that grew faster
// than the length would show as a poor fit to oN.
BENCHMARK(BM_ReportPdfNote)
    ->RangeMultiplier(4)
    ->Range(1 << 12, 1 << 20)
    ->Complexity(benchmark::oN)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_ReportCsv(benchmark::State& state) {
    SavedSession s;
    if (!s.error.isEmpty()) {
        state.SkipWithError(qPrintable(s.error));
        return;
    }
    // As in BM_ReportPdf, the report is built anew in each round and the same file is written
    // over.
    for (auto _ : state) {
        if (!report::writeReportCsv(report::buildReport(*s.estimate),
                                    QStringLiteral("bench.csv"))) {
            state.SkipWithError("the CSV failed");
            break;
        }
    }
}
BENCHMARK(BM_ReportCsv)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
