#include "workingcopy.h"

#include "dbfiles.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUrl>
#include <atomic>
#include <unistd.h>

namespace yb {
namespace {

std::atomic<int> refreshCounter{0};

// Holds a read transaction on the master for as long as it lives, so that no writer
// can change the file while it is copied.
class ReadTransaction {
public:
    explicit ReadTransaction(const QString& path)
        : name_(QStringLiteral("yb-refresh-%1").arg(++refreshCounter)) {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name_);
        // Read-write but never created: a journal left by a defaults editor that stopped
        // in the middle of a save is rolled back by the first read, as the editor itself
        // would do, so the copy holds the last save that was committed. Nothing else is
        // written.
        db.setDatabaseName(
            QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded) +
            QStringLiteral("?mode=rw"));
        // Short waits, tried again and again: SQLite's own wait sleeps ever longer
        // between its tries, and an editor that saves often can then keep the read out
        // for its whole time.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=200;QSQLITE_OPEN_URI"));
        if (!db.open()) {
            error_ = db.lastError().text();
            return;
        }
        QSqlQuery q(db);
        // A master in WAL mode keeps its latest saves in its -wal file. They are written
        // into the main file first, and the read starts on an empty WAL: while it lasts no
        // checkpoint may write into the main file, so the file copied is the whole
        // database. A save that slips in between is checkpointed on another round.
        const QString walFile = path + QStringLiteral("-wal");
        QElapsedTimer waited;
        waited.start();
        for (int round = 0;; ++round) {
            if (!q.exec(QStringLiteral("BEGIN"))) {
                fail(q);
                return;
            }
            if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !q.next()) {
                const bool busy = q.lastError().nativeErrorCode() == QLatin1String("5");
                if (!busy || waited.elapsed() > WaitLimitMs) {
                    fail(q);
                    return;
                }
                q.finish();
                q.exec(QStringLiteral("ROLLBACK"));
                continue; // a writer holds the master: wait again
            }
            q.finish();
            active_ = true;
            if (QFileInfo(walFile).size() == 0)
                return;
            // A -wal file beside a database not in WAL mode is not part of it.
            if (!q.exec(QStringLiteral("PRAGMA journal_mode")) || !q.next()) {
                fail(q);
                return;
            }
            const bool wal =
                q.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
            q.finish();
            if (!wal)
                return;
            q.exec(QStringLiteral("COMMIT"));
            active_ = false;
            if (round == 50) {
                error_ = QStringLiteral("it keeps being changed while it is copied");
                return;
            }
            if (round > 0)
                QThread::msleep(20);
            if (!q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"))) {
                fail(q);
                return;
            }
            q.finish();
        }
    }
    ~ReadTransaction() {
        {
            QSqlDatabase db = QSqlDatabase::database(name_, false);
            if (active_) {
                QSqlQuery q(db);
                q.exec(QStringLiteral("COMMIT"));
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(name_);
    }
    bool active() const { return active_; }
    const QString& error() const { return error_; }

private:
    // How long the copy waits for writers of the master in all.
    static constexpr qint64 WaitLimitMs = 10000;

    void fail(const QSqlQuery& q) { error_ = q.lastError().databaseText(); }

    QString name_;
    QString error_;
    bool active_ = false;
};

} // namespace

std::optional<QString> refreshWorkingCopy(const QString& masterPath, const QString& workingPath) {
    const QString master = resolveFile(masterPath);
    const QString working = resolveFile(workingPath);
    QFileInfo info(master);
    if (!info.exists())
        return QStringLiteral("The master database %1 is missing.").arg(describeFile(masterPath));
    if (!info.isFile())
        return QStringLiteral("The master database %1 is not a file.").arg(describeFile(master));

    ReadTransaction transaction(master);
    // Unbuffered, and read only under the transaction: nothing read before the lock
    // was taken may reach the copy.
    QFile source(master);
    if (!source.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return QStringLiteral("The master database %1 cannot be read: %2")
            .arg(describeFile(master), source.errorString());
    static const QByteArray magic("SQLite format 3\0", 16);
    if (source.read(16) != magic)
        return QStringLiteral("The master database %1 is not a database file.")
            .arg(describeFile(master));
    if (!transaction.active())
        return QStringLiteral("The master database %1 cannot be read: %2")
            .arg(describeFile(master), transaction.error());
    source.seek(0);

    QSaveFile target(working);
    if (!target.open(QIODevice::WriteOnly))
        return QStringLiteral("The working database %1 cannot be written: %2")
            .arg(describeFile(working), target.errorString());
    char buffer[1 << 16];
    for (;;) {
        const qint64 n = source.read(buffer, sizeof buffer);
        if (n < 0)
            return QStringLiteral("The master database %1 cannot be read: %2")
                .arg(describeFile(master), source.errorString());
        if (n == 0)
            break;
        if (target.write(buffer, n) != n)
            return QStringLiteral("The working database %1 cannot be written: %2")
                .arg(describeFile(working), target.errorString());
    }
    if (!target.flush() || ::fsync(target.handle()) != 0)
        return QStringLiteral("The working database %1 cannot be written: %2")
            .arg(describeFile(working), target.errorString());
    // A journal left by an earlier run belongs to the old file; the new one must not see it.
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(working + QLatin1String(suffix));
    if (!target.commit())
        return QStringLiteral("The working database %1 cannot be replaced: %2")
            .arg(describeFile(working), target.errorString());
    return std::nullopt;
}

WorkingLock::WorkingLock(const QString& workingPath)
    : path_(workingPath + QStringLiteral(".lock")) {}

WorkingLock::~WorkingLock() {
    release();
}

bool WorkingLock::acquire(QString* error) {
    lock_ = std::make_unique<QLockFile>(path_);
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0))
        return true;
    if (error) {
        if (lock_->error() == QLockFile::LockFailedError) {
            qint64 pid = 0;
            QString host, app;
            lock_->getLockInfo(&pid, &host, &app);
            *error =
                QStringLiteral("The working database %1 is in use by another running estimator "
                               "(process %2). Close it first, or start this one in another folder.")
                    .arg(describeFile(path_.chopped(5)))
                    .arg(pid);
        } else {
            *error = QStringLiteral(
                         "The working database %1 cannot be locked: the folder is not writable.")
                         .arg(describeFile(path_.chopped(5)));
        }
    }
    lock_.reset();
    return false;
}

void WorkingLock::release() {
    if (lock_)
        lock_->unlock();
    lock_.reset();
}

} // namespace yb
