// The stand list against the shipped master. One iteration of "StandsCsv" costs a whole
// generated list as `Yarrowby --stands LIST --csv OUT` does: the master's figures read
// once, every row read from the CSV, costed on `threads` workers and written as CSV to a
// file. One iteration of "StandsWindow" opens a list in the stand list window and waits
// until every stand is in the table and the table has been painted.
#include "benchkit.h"
#include "compare/frmstands.h"
#include "comparecalc/standrun.h"
#include "fakes.h"

#include <QFile>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>

namespace {

using namespace yb;
using namespace yb::compare;
using namespace yb::comparecalc;

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

// A list of `count` stands over the shipped master's distances (stored ones and ones
// between them, every 10 ft from 200 to 1,990 ft) and sizes, a seventh downhill, a
// tenth in CCF; the same list for the same count.
// With `fine`, distances to a tenth of a foot: hardly two stands share their costs.
QString standList(int count, bool fine = false) {
    const QString path =
        folder().filePath(QStringLiteral("stands-%1%2.csv").arg(count).arg(fine ? "-fine" : ""));
    if (QFile::exists(path))
        return path;
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    const char* const sizes[] = {"10-12 in DBH", "12-14 in DBH", "14-16 in DBH",
                                 "16-18 in DBH", "18-20 in DBH", "20-24 in DBH"};
    std::mt19937 random(17);
    QByteArray out = "Stand,Volume,CCF,Yarding Distance,DBH,Direction\n";
    for (int i = 0; i < count; ++i) {
        const QByteArray volume = QByteArray::number(int(random() % 500) + 1);
        out += "S" + QByteArray::number(i) + (i % 10 == 0 ? ",," + volume : "," + volume + ",") +
               "," +
               (fine ? QByteArray::number(200.0 + double(random() % 17900) / 10.0, 'f', 1)
                     : QByteArray::number(200 + int(random() % 180) * 10)) +
               " ft," + sizes[random() % 6] + (i % 7 == 0 ? ",downhill\n" : ",\n");
        if (out.size() > (1 << 20)) {
            f.write(out);
            out.clear();
        }
    }
    f.write(out);
    return path;
}

void StandsCsv(benchmark::State& state) {
    bench::ensureApplication();
    const int count = int(state.range(0));
    const QString list = standList(count, state.range(2) != 0);
    const QString out = folder().filePath(QStringLiteral("out.csv"));
    for (auto _ : state) {
        comparecalc::StandCoster coster;
        {
            comparecalc::CompareSource source(bench::shippedMaster());
            QString error;
            if (!source.load(&error) || !coster.prepare(source, &error)) {
                state.SkipWithError(error.toUtf8().constData());
                return;
            }
        }
        QFile in(list), file(out);
        in.open(QIODevice::ReadOnly);
        file.open(QIODevice::WriteOnly);
        file.write(comparecalc::standsCsvHeader(coster.systems()).toUtf8());
        comparecalc::StandRunOptions options;
        options.threads = int(state.range(1));
        options.csv = true;
        comparecalc::StandTotals totals;
        QString error;
        comparecalc::costStandList(
            in, coster, options,
            [&](std::vector<comparecalc::StandItem>& items) {
                QString text;
                for (const comparecalc::StandItem& item : items) {
                    totals.add(item.result);
                    text += item.csv;
                }
                file.write(text.toUtf8());
                return true;
            },
            &error);
        file.write(comparecalc::standTotalsCsv(totals).toUtf8());
        file.close();
        benchmark::DoNotOptimize(totals.chosenCents);
    }
    state.counters["stands/s"] =
        benchmark::Counter(double(count), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(StandsCsv)
    ->ArgNames({"stands", "threads", "fine"})
    ->Args({1000000, 15, 0})
    ->Args({1000000, 1, 0})
    ->Args({1000000, 15, 1})
    ->Args({1000000, 1, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

void StandsWindow(benchmark::State& state) {
    bench::ensureApplication();
    const QString list = standList(int(state.range(0)));
    const QString master = folder().filePath(QStringLiteral("TavNvo.mdb"));
    if (!QFile::exists(master))
        QFile::copy(bench::shippedMaster(), master);
    test::FakeDialogs dialogs;
    for (auto _ : state) {
        FrmStands frm(master, dialogs);
        frm.Form_Load();
        frm.show();
        QSignalSpy done(&frm, &FrmStands::listCosted);
        frm.openList(list);
        while (done.isEmpty())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        frm.findChild<QTableView*>()->viewport()->repaint();
        benchmark::DoNotOptimize(frm.totals().stands);
        state.PauseTiming();
        frm.hide();
        bench::settle();
        state.ResumeTiming();
    }
}
BENCHMARK(StandsWindow)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
