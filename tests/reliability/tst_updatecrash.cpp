// Crash safety of the price update: the update is killed (SIGKILL) again and again at
// points spread over its transaction on a master with a few thousand machines. After
// every kill the master is a sound database holding either every old figure or every
// new one, with a change record to match.
#include "dbcheck.h"
#include "figures/fieldtable.h"
#include "fixture.h"

#include <QFile>
#include <QProcess>
#include <QTest>
#include <chrono>
#include <thread>

using namespace yb::test;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int Rounds = 30;

// Adds a copy of every machine, each cost field copied.
QString copyOfEveryMachine() {
    QStringList columns = {QStringLiteral("SysMethId"), QStringLiteral("MachName")};
    for (const yb::figures::CostField& f : yb::figures::CostFields)
        columns << QString::fromLatin1(f.recordField);
    const QString list = columns.join(QStringLiteral(", "));
    return QStringLiteral("INSERT INTO MachineCost (%1) SELECT %1 FROM MachineCost").arg(list);
}

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void install(const QByteArray& bytes) {
    QFile::remove("MainNvo.mdb-journal");
    QFile f("MainNvo.mdb");
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("cannot install the master");
}

int logRows() {
    return queryValue("MainNvo.mdb", "SELECT count(*) FROM ChangeLog").toInt();
}

} // namespace

class TestUpdateCrash : public QObject {
    Q_OBJECT
    std::unique_ptr<TempWorkdir> dir;

    // Runs the update; returns after `killAfterMs` (killing it), or at its end when
    // that is negative. `planned` gets the figure count it printed.
    double run(double killAfterMs, int* planned = nullptr) {
        QProcess p;
        p.setProgram(QStringLiteral(YB_UPDATEONCE));
        p.setArguments({dir->path(), QStringLiteral("1.1")});
        p.start();
        if (!p.waitForStarted() || !p.waitForReadyRead(20000))
            return -1;
        const QByteArray line = p.readLine();
        if (planned)
            *planned = line.mid(8).trimmed().toInt();
        const auto t0 = Clock::now();
        if (killAfterMs >= 0) {
            std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(killAfterMs));
            p.kill();
        }
        p.waitForFinished(60000);
        return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    }

private slots:
    void killedAnywhereInTheUpdate() {
        dir = std::make_unique<TempWorkdir>();
        QVERIFY(copyShippedMaster());
        // Some thousands of machines, so that the transaction takes a while.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(execSql("MainNvo.mdb", copyOfEveryMachine()), QString());
        const QByteArray pristine = contents("MainNvo.mdb");
        const QByteArray oldFigures = contentDigest("MainNvo.mdb", "ChangeLog");

        int planned = 0;
        const double span = run(-1, &planned);
        QVERIFY(span > 0);
        QVERIFY(planned > 1000);
        QCOMPARE(logRows(), planned);
        const QByteArray newFigures = contentDigest("MainNvo.mdb", "ChangeLog");
        QVERIFY(newFigures != oldFigures);
        qInfo("the update of %d figures takes about %.1f ms", planned, span);

        int wholeOld = 0, wholeNew = 0;
        for (int r = 0; r < Rounds; ++r) {
            install(pristine);
            run(span * 1.2 * r / (Rounds - 1));
            // A read-write connection rolls a hot journal back, as Keldmoor's next start would.
            QCOMPARE(execSql("MainNvo.mdb", "SELECT count(*) FROM MachineCost"), QString());
            QCOMPARE(integrity("MainNvo.mdb"), QStringLiteral("ok"));
            const QByteArray now = contentDigest("MainNvo.mdb", "ChangeLog");
            if (now == oldFigures) {
                QCOMPARE(logRows(), 0);
                ++wholeOld;
            } else {
                QVERIFY2(
                    now == newFigures,
                    qPrintable(
                        QStringLiteral("round %1: the master holds part of the update").arg(r)));
                QCOMPARE(logRows(), planned);
                ++wholeNew;
            }
        }
        qInfo("kill points: %d left the old figures, %d the new ones", wholeOld, wholeNew);
        QVERIFY(wholeOld > 0);
    }
};

QTEST_GUILESS_MAIN(TestUpdateCrash)
#include "tst_updatecrash.moc"
