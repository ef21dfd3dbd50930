// The estimator's copy from a server master, measured against a PostgreSQL server of
// its own (started in a temporary folder, as the tests do):
//   * one copy of the shipped and of the large master (400,000 production records);
//   * 200 estimators starting at once: 200 processes that each take a copy, timed to
//     the last working copy, with the server's processor time as its load.
//
// usage: yb_servercopy [benchmark flags]
//        yb_servercopy --one CONNINFO WORKING.mdb   (one estimator's copy; used by the above)

#include "servermaster/servercopy.h"
#include "benchkit.h"
#include "pgserver.h"
#include "servermaster/serverload.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <unistd.h>

namespace {

yb::test::PgServer* server = nullptr;
QString self;

// Processor seconds of the postmaster and every backend it has reaped.
double serverCpuSeconds() {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(server->serverPid()));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    // utime, stime, cutime, cstime are fields 14 to 17 (from 1), 12 to 15 after the name.
    double ticks = 0;
    for (int i = 11; i <= 14 && i < fields.size(); ++i)
        ticks += fields[i].toDouble();
    return ticks / double(::sysconf(_SC_CLK_TCK));
}

void BM_ServerCopy(benchmark::State& state) {
    const QString conninfo = server->conninfo(QStringLiteral("planner"),
                                              state.range(0) ? QStringLiteral("large") : QString());
    QTemporaryDir dir;
    const QString working = dir.filePath(QStringLiteral("TavNvo.mdb"));
    for (auto _ : state) {
        if (QString error; !yb::servermaster::copyFromServer(conninfo, working, {}, &error)) {
            state.SkipWithError(qPrintable(error));
            break;
        }
    }
}
BENCHMARK(BM_ServerCopy)
    ->ArgName("large")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_ServerStart200(benchmark::State& state) {
    const int estimators = int(state.range(0));
    const QString conninfo = server->conninfo(QStringLiteral("planner"));
    double cpu = 0;
    for (auto _ : state) {
        QTemporaryDir dir;
        std::vector<std::unique_ptr<QProcess>> copies;
        const double before = serverCpuSeconds();
        for (int i = 0; i < estimators; ++i) {
            auto p = std::make_unique<QProcess>();
            p->setProcessChannelMode(QProcess::ForwardedChannels);
            p->start(self, {QStringLiteral("--one"), conninfo,
                            dir.filePath(QStringLiteral("TavNvo-%1.mdb").arg(i))});
            copies.push_back(std::move(p));
        }
        int failed = 0;
        for (auto& p : copies)
            failed += !p->waitForFinished(120000) || p->exitCode() != 0;
        cpu += serverCpuSeconds() - before;
        if (failed) {
            state.SkipWithError("an estimator's copy failed");
            break;
        }
    }
    state.counters["server_cpu_s"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ServerStart200)
    ->ArgName("estimators")
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

bool prepare() {
    static yb::test::PgServer instance;
    server = &instance;
    if (!server->start()) {
        std::fprintf(stderr, "yb_servercopy: %s\n", qPrintable(server->error()));
        return false;
    }
    QFile schemaFile(QStringLiteral(YB_SCHEMA_POSTGRES_SQL));
    if (!schemaFile.open(QIODevice::ReadOnly))
        return false;
    const QString schema = QString::fromUtf8(schemaFile.readAll());
    QString error;
    const QString large = yb::bench::largeMaster(&error);
    if (large.isEmpty()) {
        std::fprintf(stderr, "yb_servercopy: %s\n", qPrintable(error));
        return false;
    }
    if (!server->psql(QStringLiteral("CREATE DATABASE large")) || !server->psql(schema) ||
        !server->psql(schema, QStringLiteral("large")) ||
        !server->addLogin(QStringLiteral("planner"), QStringLiteral("planner-pw"),
                          QStringLiteral("yarrowby_estimator"))) {
        std::fprintf(stderr, "yb_servercopy: %s\n", qPrintable(server->error()));
        return false;
    }
    for (const auto& [file, db] : {std::pair{yb::bench::shippedMaster(), QString()},
                                   std::pair{large, QStringLiteral("large")}})
        if (QString failure; !yb::servermaster::loadServerFromFile(
                file, server->conninfo(QStringLiteral("postgres"), db), &failure)) {
            std::fprintf(stderr, "yb_servercopy: %s\n", qPrintable(failure));
            return false;
        }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "--one") {
        QString error;
        if (yb::servermaster::copyFromServer(QString::fromLocal8Bit(argv[2]),
                                             QString::fromLocal8Bit(argv[3]), {}, &error))
            return 0;
        std::fprintf(stderr, "yb_servercopy: %s\n", qPrintable(error));
        return 1;
    }
    self = QCoreApplication::applicationFilePath();
    benchmark::Initialize(&argc, argv);
    if (!prepare())
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
