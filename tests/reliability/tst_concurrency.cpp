// The two programs at once: the defaults editor's save path runs in another process
// while the estimator's refresh copies the master again and again. Every copy is a
// sound database in which each machine's cost fields were all saved together, and no
// copy goes back behind an earlier one. The editor killed in the middle of a save
// leaves a master that the next refresh still copies whole.
#include "data/workingcopy.h"
#include "dbcheck.h"
#include "fixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>

using namespace yb;
using namespace yb::data;
using namespace yb::test;

namespace {

// Refreshes made while the editor saves: this many, or as many as fit in the time.
constexpr int RefreshRounds = 60;
constexpr qint64 RefreshLimitMs = 15000;

// Checks one copy: integrity, every machine's fields equal, none older than before.
// Returns what is wrong, or an empty string.
QString checkCopy(const QString& path, QMap<qlonglong, double>& latest) {
    const QString sound = integrity(path);
    if (sound != QLatin1String("ok"))
        return QStringLiteral("integrity_check: ") + sound;
    QString error;
    const auto machines = machineFields(path, &error);
    if (!error.isEmpty())
        return error;
    if (machines.size() != 4)
        return QStringLiteral("%1 machines in the copy").arg(machines.size());
    for (auto it = machines.begin(); it != machines.end(); ++it) {
        const QList<double>& f = it.value();
        for (double v : f)
            if (v != f.first())
                return QStringLiteral("machine %1 holds a mix of saves: %2 and %3")
                    .arg(it.key())
                    .arg(f.first())
                    .arg(v);
        if (f.first() < latest.value(it.key(), 0.0))
            return QStringLiteral("machine %1 went back from round %2 to %3")
                .arg(it.key())
                .arg(latest.value(it.key()))
                .arg(f.first());
        latest[it.key()] = f.first();
    }
    return {};
}

} // namespace

class TestConcurrency : public QObject {
    Q_OBJECT
    std::unique_ptr<TempWorkdir> dir;

    void startSaver(QProcess& saver, double seconds) {
        saver.setProgram(QStringLiteral(YB_SAVELOOP));
        saver.setArguments({dir->path(), QString::number(seconds)});
        saver.start();
        QVERIFY(saver.waitForStarted());
        QVERIFY2(saver.waitForReadyRead(20000), qPrintable(saver.readAllStandardError()));
        QCOMPARE(saver.readLine().trimmed(), QByteArray("ready"));
    }

private slots:
    void init() {
        dir = std::make_unique<TempWorkdir>();
        buildDatabase("MainNvo.mdb", {"reliability_machines.sql"});
        // A few megabytes, so that a copy takes long enough to meet the saves.
        addProductionRows("MainNvo.mdb", 12000, 100, 1);
    }
    void cleanup() { dir.reset(); }

    void refreshWhileTheEditorSaves() {
        QProcess saver;
        startSaver(saver, 60.0);
        int rounds = 0;
        QMap<qlonglong, double> latest;
        QSet<double> seen;
        QElapsedTimer clock;
        clock.start();
        while (rounds < RefreshRounds && clock.elapsed() < RefreshLimitMs) {
            QString failure;
            const bool copied = refreshWorkingCopy("MainNvo.mdb", "TavNvo.mdb", &failure);
            QVERIFY2(copied, qPrintable(failure));
            const QString wrong = checkCopy("TavNvo.mdb", latest);
            QVERIFY2(wrong.isEmpty(),
                     qPrintable(QStringLiteral("copy %1: %2").arg(rounds).arg(wrong)));
            for (double v : latest)
                seen.insert(v);
            ++rounds;
        }
        QFile stop("yb_saveloop.stop");
        QVERIFY(stop.open(QIODevice::WriteOnly));
        stop.close();
        QVERIFY(saver.waitForFinished(30000));
        const QByteArray out = saver.readAllStandardOutput().trimmed();
        QVERIFY2(saver.exitCode() == 0, (out + "\n" + saver.readAllStandardError()).constData());
        // The copies met the saves: they caught different rounds in between.
        QVERIFY2(seen.size() > 4,
                 qPrintable(QStringLiteral("only %1 different saves seen").arg(seen.size())));
        // The saver ends with "saved N failed F".
        const QList<QByteArray> counts = out.split(' ');
        qInfo("concurrent rounds: %d refreshes while the editor saved %s times (%s failed); %lld "
              "different saves seen in the copies",
              rounds, counts.value(1).constData(), counts.value(3).constData(),
              qlonglong(seen.size()));
    }

    void editorKilledDuringASave() {
        int kills = 0, hotJournals = 0;
        for (int k = 0; k < 12; ++k) {
            QProcess saver;
            startSaver(saver, 30.0);
            QTest::qWait(int(QRandomGenerator::global()->bounded(5, 60)));
            saver.kill();
            QVERIFY(saver.waitForFinished(10000));
            ++kills;
            hotJournals +=
                QFile::exists("MainNvo.mdb-journal") && QFile("MainNvo.mdb-journal").size() > 0;
            // The copy holds the last save that was committed, never part of the one cut off.
            QString failure;
            const bool copied = refreshWorkingCopy("MainNvo.mdb", "TavNvo.mdb", &failure);
            QVERIFY2(copied, qPrintable(failure));
            QMap<qlonglong, double> latest; // each editor run counts its rounds from 1
            const QString wrong = checkCopy("TavNvo.mdb", latest);
            QVERIFY2(wrong.isEmpty(),
                     qPrintable(QStringLiteral("after kill %1: %2").arg(k).arg(wrong)));
            QCOMPARE(integrity("MainNvo.mdb"), QStringLiteral("ok"));
        }
        qInfo("editor kills: %d during the save loop, %d left a hot journal; every copy whole",
              kills, hotJournals);
    }
};

QTEST_GUILESS_MAIN(TestConcurrency)
#include "tst_concurrency.moc"
