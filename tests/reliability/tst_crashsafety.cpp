// Crash safety of the start-up refresh: the real estimator is killed (SIGKILL) again
// and again at points spread over its copy of a large master. After every kill the
// working database is byte for byte either the old working file or the new master,
// and a sound database; the next start is not hindered by what the killed one left.
#include "data/workingcopy.h"
#include "dbcheck.h"
#include "fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <dirent.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace yb;
using namespace yb::data;
using namespace yb::test;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int Rounds = 44;

// Named temporary files of a copy beside the working file ("TavNvo.mdb.XXXXXX").
QStringList copyTemporaries() {
    QStringList found;
    if (DIR* d = opendir(".")) {
        while (dirent* e = readdir(d)) {
            const QString name = QString::fromLocal8Bit(e->d_name);
            if (name.startsWith(QLatin1String("TavNvo.mdb.")) &&
                !name.contains(QLatin1String(".lock")))
                found << name;
        }
        closedir(d);
    }
    return found;
}

// Whether the process has the new copy open: the file it writes is an unnamed
// temporary file in the folder (or, where the system has none, a named one).
bool copyInProgress(qint64 pid, const QByteArray& folder) {
    const QByteArray fds = "/proc/" + QByteArray::number(pid) + "/fd";
    bool found = false;
    if (DIR* d = opendir(fds.constData())) {
        while (dirent* e = readdir(d)) {
            char target[4096];
            const QByteArray link = fds + "/" + e->d_name;
            const ssize_t n = ::readlink(link.constData(), target, sizeof target - 1);
            if (n <= 0)
                continue;
            const QByteArray t(target, int(n));
            if (t.startsWith(folder + "/") &&
                (t.endsWith(" (deleted)") || t.mid(folder.size() + 1).startsWith("TavNvo.mdb.")) &&
                !t.contains(".lock"))
                found = true;
        }
        closedir(d);
    }
    return found;
}

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

ino_t inode(const char* path) {
    struct stat st {};
    return ::stat(path, &st) == 0 ? st.st_ino : 0;
}

void installMaster(const QString& from) {
    QFile::remove("MainNvo.mdb.new");
    if (!QFile::copy(from, "MainNvo.mdb.new") || ::rename("MainNvo.mdb.new", "MainNvo.mdb") != 0)
        throw std::runtime_error("cannot install the master");
}

} // namespace

class TestCrashSafety : public QObject {
    Q_OBJECT
    std::unique_ptr<TempWorkdir> dir;
    QString masters[2];
    QByteArray masterBytes[2];

    QByteArray folder() const { return QFile::encodeName(QDir(dir->path()).canonicalPath()); }

    void startEstimator(QProcess& p) {
        p.setProgram(QStringLiteral(YB_YARROWBY));
        p.setWorkingDirectory(dir->path());
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start();
        QVERIFY(p.waitForStarted());
    }

    // Runs the estimator once to the end of its copy, watching when the temporary file
    // appears and when the working file is replaced (milliseconds from the start).
    void timeOneCopy(double& begin, double& end) {
        const ino_t before = inode("TavNvo.mdb");
        QProcess p;
        const auto t0 = Clock::now();
        startEstimator(p);
        begin = end = -1;
        while (std::chrono::duration<double>(Clock::now() - t0).count() < 30) {
            const double now = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            if (begin < 0 && copyInProgress(p.processId(), folder()))
                begin = now;
            if (inode("TavNvo.mdb") != before) {
                end = now;
                break;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        p.kill();
        p.waitForFinished();
        QVERIFY2(end > 0, "the estimator did not replace its working database");
        if (begin < 0)
            begin = end; // the copy was quicker than one look
    }

private slots:
    void initTestCase() {
        dir = std::make_unique<TempWorkdir>();
        // Two masters of some tens of megabytes that differ in every production row.
        for (int i = 0; i < 2; ++i) {
            masters[i] = dir->file(QStringLiteral("master%1.source").arg(i));
            buildDatabase(masters[i], {"reliability_machines.sql"});
            addProductionRows(masters[i], 110000 - 10000 * i, 100, i + 1);
            masterBytes[i] = contents(masters[i]);
            QCOMPARE(integrity(masters[i]), QStringLiteral("ok"));
        }
        QVERIFY(QFileInfo(masters[0]).size() > 20 * 1024 * 1024);
        QVERIFY(masterBytes[0] != masterBytes[1]);
        installMaster(masters[0]);
        QVERIFY(refreshWorkingCopy("MainNvo.mdb", "TavNvo.mdb"));
    }
    void cleanupTestCase() { dir.reset(); }

    void killedAnywhereInTheCopy() {
        // Where the copy runs, measured on this machine: two copies, the quicker one counts.
        double begin = 0, end = 0, b2 = 0, e2 = 0;
        installMaster(masters[1]);
        timeOneCopy(begin, end);
        installMaster(masters[0]);
        timeOneCopy(b2, e2);
        double span = std::max(std::min(end - begin, e2 - b2), 1.0);
        begin = std::min(begin, b2);
        qInfo("the copy starts about %.1f ms after the start and takes about %.1f ms", begin, span);

        QByteArray working = contents("TavNvo.mdb");
        int during = 0, before = 0, after = 0, leftovers = 0;
        for (int r = 0; r < Rounds; ++r) {
            const int next = (r + 1) % 2;
            installMaster(masters[next]);
            // Kill points from before the copy begins, through it, to just after it:
            // a fraction of the copy's time after its temporary file appeared, or for
            // the first rounds a time before the copy could have begun.
            const double fraction = -0.15 + 1.3 * r / (Rounds - 1);
            const ino_t replacedFrom = inode("TavNvo.mdb");
            QProcess p;
            const auto t0 = Clock::now();
            startEstimator(p);
            if (fraction < 0) {
                std::this_thread::sleep_until(
                    t0 + std::chrono::duration<double, std::milli>(begin * (1 + 3 * fraction)));
            } else {
                const auto give = t0 + std::chrono::seconds(20);
                while (!copyInProgress(p.processId(), folder()) &&
                       inode("TavNvo.mdb") == replacedFrom && Clock::now() < give)
                    std::this_thread::sleep_for(std::chrono::microseconds(20));
                std::this_thread::sleep_for(
                    std::chrono::duration<double, std::milli>(fraction * span));
            }
            const bool copying = copyInProgress(p.processId(), folder());
            p.kill();
            QVERIFY(p.waitForFinished(10000));

            const QStringList temporaries = copyTemporaries();
            const QByteArray now = contents("TavNvo.mdb");
            QVERIFY2(now == working || now == masterBytes[next],
                     qPrintable(QStringLiteral("round %1: the working file is neither the old one "
                                               "nor the new master")
                                    .arg(r)));
            QCOMPARE(integrity("TavNvo.mdb"), QStringLiteral("ok"));
            if (inode("TavNvo.mdb") != replacedFrom) {
                ++after;
                // The copy was quicker than thought (a busy machine varies): aim earlier.
                if (fraction > 0 && fraction <= 1)
                    span *= 0.85;
            } else if (copying) {
                ++during;
            } else {
                ++before;
            }
            // A named temporary file of a killed copy never takes the working file's place.
            for (const QString& t : temporaries) {
                ++leftovers;
                QVERIFY(QFile::remove(t));
            }
            working = now;
        }
        qInfo("kill points: %d rounds survived, %d during the copy, %d before it, %d after it",
              Rounds, during, before, after);
        qInfo("temporary copies left behind by the kills: %d", leftovers);
        QVERIFY2(during >= Rounds / 3, "too few kill points landed during the copy");

        // A start after all this (the lock file of a killed estimator is there) copies the master.
        QVERIFY(QFile::exists("TavNvo.mdb.lock"));
        const int last = Rounds % 2;
        double b = 0, e = 0;
        installMaster(masters[1 - last]);
        timeOneCopy(b, e);
        QCOMPARE(contents("TavNvo.mdb"), masterBytes[1 - last]);
    }
};

QTEST_GUILESS_MAIN(TestCrashSafety)
#include "tst_crashsafety.moc"
