// The working copy: a whole-file copy of the master that is never torn, and the lock
// that keeps a second estimator off a running one's working database.
#include "data/workingcopy.h"
#include "fixture.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

using namespace yb;
using namespace yb::data;
using namespace yb::test;

namespace {
// A SHA-256 digest has 32 bytes, so the empty result for an unreadable file never equals that of a
// readable one. Two unreadable files do compare equal, so check that the copy succeeded before
// comparing.
QByteArray digest(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}
} // namespace

class TestWorkingCopy : public QObject {
    Q_OBJECT
    std::unique_ptr<TempWorkdir> dir;

private slots:
    // The folder comes first, because the database is named relative to the current directory.
    // Every test and data row starts with a newly built master and no working copy.
    void init() {
        dir = std::make_unique<TempWorkdir>();
        buildDatabase("MainNvo.mdb", {"shell_basic.sql"});
    }
    void cleanup() { dir.reset(); }

    void createsAndReplacesTheWorkingFile() {
        QVERIFY(refreshWorkingCopy("MainNvo.mdb", "TavNvo.mdb"));
        QCOMPARE(digest("TavNvo.mdb"), digest("MainNvo.mdb"));

        // The edit makes the two files differ. Without it a second refresh that did nothing would
        // pass too.
        QCOMPARE(execSql("TavNvo.mdb", "UPDATE MachineCost SET PurchPrice = 1"), QString());
        QVERIFY(digest("TavNvo.mdb") != digest("MainNvo.mdb"));
        QVERIFY(refreshWorkingCopy("MainNvo.mdb", "TavNvo.mdb"));
        QCOMPARE(digest("TavNvo.mdb"), digest("MainNvo.mdb"));
        QCOMPARE(queryValue("TavNvo.mdb", "PRAGMA integrity_check"), QStringLiteral("ok"));
    }

    // Byte for byte the master, by the kernel's copy and by reading and writing (as on
    // a file system that cannot copy), over several of the loop's 64 kB pieces and a
    // part of one.
    void copiesEveryByte_data() {
        QTest::addColumn<bool>("readWrite");
        QTest::newRow("copy_file_range") << false;
        QTest::newRow("read and write") << true;
    }
    void copiesEveryByte() {
        QFETCH(bool, readWrite);
        // The blob alone is longer than three pieces (3 * 65536 = 196608), and its random content
        // makes a lost, repeated or swapped piece show in the digest.
        QCOMPARE(execSql("MainNvo.mdb", "CREATE TABLE Padding (b BLOB); "
                                        "INSERT INTO Padding VALUES (randomblob(230000))"),
                 QString());
        QVERIFY(QFileInfo("MainNvo.mdb").size() > 3 * 65536);
        // A size that is a multiple of 65536 would end on a full piece and leave the partial last
        // one untested.
        QVERIFY(QFileInfo("MainNvo.mdb").size() % 65536 != 0);
        if (readWrite)
            qputenv("YB_REFRESH_READ_WRITE", "1");
        QString error;
        const bool copied = refreshWorkingCopy("MainNvo.mdb", "TavNvo.mdb", &error);
        // Unset before any check: a failed one returns at once, and the variable would stay set
        // for the later tests of this process.
        qunsetenv("YB_REFRESH_READ_WRITE");
        QVERIFY2(copied, qPrintable(error));
        QCOMPARE(QFileInfo("TavNvo.mdb").size(), QFileInfo("MainNvo.mdb").size());
        QCOMPARE(digest("TavNvo.mdb"), digest("MainNvo.mdb"));
        QCOMPARE(queryValue("TavNvo.mdb", "PRAGMA integrity_check"), QStringLiteral("ok"));
    }

    void staleJournalOfTheOldFileIsDropped() {
        QVERIFY(refreshWorkingCopy("MainNvo.mdb", "TavNvo.mdb"));
        // SQLite looks for a rollback journal under the database's name plus "-journal" and may
        // play it back at the next open. One left from the replaced file could put old pages into
        // the new copy.
        QFile journal("TavNvo.mdb-journal");
        QVERIFY(journal.open(QIODevice::WriteOnly));
        journal.write(QByteArray(2048, '\x01'));
        journal.close();
        QVERIFY(refreshWorkingCopy("MainNvo.mdb", "TavNvo.mdb"));
        // Checked before the query, since opening the database could itself remove a journal.
        QVERIFY(!QFile::exists("TavNvo.mdb-journal"));
        QCOMPARE(queryValue("TavNvo.mdb", "PRAGMA integrity_check"), QStringLiteral("ok"));
    }

    // `message` is a part of the expected error. For the truncated master only its file name is
    // asked for, not the wording.
    void failuresLeaveTheWorkingFileAsItWas_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("message");
        QTest::newRow("master missing") << "missing"
                                        << "is missing";
        QTest::newRow("random bytes") << "random"
                                      << "is not a database file";
        QTest::newRow("truncated") << "truncated"
                                   << "MainNvo.mdb";
    }
    void failuresLeaveTheWorkingFileAsItWas() {
        QFETCH(QString, damage);
        QFETCH(QString, message);
        QVERIFY(refreshWorkingCopy("MainNvo.mdb", "TavNvo.mdb"));
        const QByteArray before = digest("TavNvo.mdb");
        if (damage == "missing") {
            QVERIFY(QFile::remove("MainNvo.mdb"));
        } else {
            QFile f("MainNvo.mdb");
            QByteArray content;
            // The formula gives the same bytes in every run: 7, 138, 18 and so on. A SQLite file
            // starts with the text "SQLite format 3", so the first byte already differs.
            if (damage == "random") {
                for (int i = 0; i < 8192; ++i)
                    content.append(char((i * 131 + 7) % 251));
            } else {
                // The first 100 bytes are the whole SQLite header, so the file still starts like a
                // database but lacks even its first page, which has at least 512 bytes.
                QVERIFY(f.open(QIODevice::ReadOnly));
                content = f.read(100);
                f.close();
            }
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(content);
            // Closing writes out what QFile still buffers, so the refresh meets the damaged file
            // in full.
            f.close();
        }
        QString error;
        const bool copied = refreshWorkingCopy("MainNvo.mdb", "TavNvo.mdb", &error);
        QVERIFY(!copied);
        QVERIFY2(error.contains(message), qPrintable(error));
        QCOMPARE(digest("TavNvo.mdb"), before);
    }

    void readOnlyFolderIsReported() {
        if (::geteuid() == 0)
            QSKIP("root writes into read-only folders");
        // Read and execute rights still let names be looked up and files be opened, but no file
        // can be created, renamed or removed in the folder.
        QVERIFY(QFile::setPermissions(dir->path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        QString error;
        const bool copied = refreshWorkingCopy("MainNvo.mdb", "TavNvo.mdb", &error);
        // Write access comes back before the checks, so that the folder can be cleared away even
        // when one of them fails.
        QFile::setPermissions(dir->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ExeOwner);
        QVERIFY(!copied);
        QVERIFY2(error.contains("TavNvo.mdb"), qPrintable(error));
    }

    void masterIsNeverWritten() {
        const QByteArray before = digest("MainNvo.mdb");
        // The first round creates the working file and the other two replace it, so both ways are
        // covered.
        for (int i = 0; i < 3; ++i)
            QVERIFY(refreshWorkingCopy("MainNvo.mdb", "TavNvo.mdb"));
        QCOMPARE(digest("MainNvo.mdb"), before);
    }

    void copyWaitsForAWriterOfTheMaster() {
        // A writer in another process holds the master's write lock for a moment; the
        // copy waits for it and then takes the committed state, never half of it.
        QProcess writer;
        // The SELECT prints its row only once the exclusive transaction has begun and the update
        // is done, so the first output is the sign that the lock is held. COMMIT follows about a
        // second later.
        writer.start(
            "bash",
            {"-c", "(echo 'BEGIN EXCLUSIVE; UPDATE MachineCost SET PurchPrice = 777; SELECT 1;'; "
                   "sleep 1; echo 'COMMIT;') | sqlite3 MainNvo.mdb"});
        QVERIFY(writer.waitForStarted());
        QVERIFY(writer.waitForReadyRead(10000)); // the writer holds its lock now
        QString error;
        const bool copied = refreshWorkingCopy("MainNvo.mdb", "TavNvo.mdb", &error);
        QVERIFY(writer.waitForFinished());
        QVERIFY2(copied, qPrintable(error));
        // A copy taken before the commit, or in the middle of it, would still have rows with
        // another price.
        QCOMPARE(
            queryValue("TavNvo.mdb", "SELECT count(*) FROM MachineCost WHERE PurchPrice <> 777"),
            QStringLiteral("0"));
    }

    void walMasterIsCopiedWithItsLatestSaves() {
        // Another program keeps the master open in WAL mode with a save that is only in
        // its -wal file; the working copy holds that save all the same.
        QProcess writer;
        writer.start("sqlite3", {"MainNvo.mdb"});
        QVERIFY(writer.waitForStarted());
        // With automatic checkpoints off, the save stays in the -wal file. The writer must also
        // stay open, as the last connection to close normally moves the log into the database and
        // deletes it.
        writer.write("PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;\n"
                     "UPDATE MachineCost SET PurchPrice = 4321; SELECT 'saved';\n");
        while (!writer.readAllStandardOutput().contains("saved"))
            QVERIFY(writer.waitForReadyRead(10000));
        QVERIFY(QFileInfo("MainNvo.mdb-wal").size() > 0);
        QString error;
        const bool copied = refreshWorkingCopy("MainNvo.mdb", "TavNvo.mdb", &error);
        QVERIFY2(copied, qPrintable(error));
        QCOMPARE(
            queryValue("TavNvo.mdb", "SELECT count(*) FROM MachineCost WHERE PurchPrice <> 4321"),
            QStringLiteral("0"));
        QCOMPARE(queryValue("TavNvo.mdb", "PRAGMA integrity_check"), QStringLiteral("ok"));

        // A save made after the copy reaches the next one.
        writer.write("UPDATE MachineCost SET PurchPrice = 5432; SELECT 'again';\n");
        while (!writer.readAllStandardOutput().contains("again"))
            QVERIFY(writer.waitForReadyRead(10000));
        QVERIFY(refreshWorkingCopy("MainNvo.mdb", "TavNvo.mdb"));
        QCOMPARE(queryValue("TavNvo.mdb", "SELECT min(PurchPrice) FROM MachineCost"),
                 QStringLiteral("5432.0"));
        // The end of its input makes sqlite3 quit; without it waitForFinished would run into its
        // timeout.
        writer.closeWriteChannel();
        QVERIFY(writer.waitForFinished());
    }

    void lockKeepsASecondEstimatorOut() {
        WorkingLock first("TavNvo.mdb");
        QString error;
        QVERIFY(first.acquire(&error));
        // Both locks belong to this one process, so a lock file holding the caller's own process
        // id must still count as taken.
        WorkingLock second("TavNvo.mdb");
        QVERIFY(!second.acquire(&error));
        QVERIFY2(error.contains("in use"), qPrintable(error));
        first.release();
        QVERIFY(second.acquire(&error));
    }

    // "1234" reads as a number but has no line end, so a process id alone must not make the lock
    // count as held.
    void unreadableLockIsTakenOver_data() {
        QTest::addColumn<QByteArray>("left");
        // An estimator killed between creating its lock file and writing it.
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("no process id") << QByteArray("\nYarrowby\nhere\n");
        QTest::newRow("cut short") << QByteArray("1234");
    }
    void unreadableLockIsTakenOver() {
        QFETCH(QByteArray, left);
        {
            // The inner block closes the file, so the bytes are on disk before acquire looks at
            // them.
            QFile f("TavNvo.mdb.lock");
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(left);
        }
        WorkingLock lock("TavNvo.mdb");
        QString error;
        QVERIFY2(lock.acquire(&error), qPrintable(error));
        QFile f("TavNvo.mdb.lock");
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The first line must now hold this process's id. Text that is no number would give 0,
        // which is not the id of a running program.
        QCOMPARE(f.readLine().trimmed().toLongLong(), QCoreApplication::applicationPid());
    }
};

QTEST_MAIN(TestWorkingCopy)
#include "tst_workingcopy.moc"
