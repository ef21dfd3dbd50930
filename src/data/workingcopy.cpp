#include "data/workingcopy.h"

#include "data/dbfiles.h"
#include "data/writecheck.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSysInfo>
#include <QTemporaryFile>
#include <QThread>
#include <QUrl>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace yb::data {
namespace {

std::atomic<int> refreshCounter{0};

// Holds a read transaction on the master for as long as it lives, so that no writer
// can change the file while it is copied.
class ReadTransaction {
public:
    ReadTransaction() : name_(QStringLiteral("yb-refresh-%1").arg(++refreshCounter)) {}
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

    // Opens the master `path` and starts the read. False: no read holds the master, and
    // `error` says why.
    bool begin(const QString& path, QString* error) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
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
            *error = db.lastError().text();
            return false;
        }
        return hold(db, path, error);
    }

private:
    // How long the copy waits for writers of the master in all.
    static constexpr qint64 WaitLimitMs = 10000;

    static bool failed(const QSqlQuery& q, QString* error) {
        *error = q.lastError().databaseText();
        return false;
    }

    // A master in WAL mode keeps its latest saves in its -wal file. They are written
    // into the main file first, and the read starts on an empty WAL: while it lasts no
    // checkpoint may write into the main file, so the file copied is the whole
    // database. A save that slips in between is checkpointed on another round.
    bool hold(QSqlDatabase db, const QString& path, QString* error) {
        QSqlQuery q(db);
        const QString walFile = path + QStringLiteral("-wal");
        QElapsedTimer waited;
        waited.start();
        for (int round = 0;; ++round) {
            if (!q.exec(QStringLiteral("BEGIN")))
                return failed(q, error);
            if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !q.next()) {
                const bool busy = q.lastError().nativeErrorCode() == QLatin1String("5");
                if (!busy || waited.elapsed() > WaitLimitMs)
                    return failed(q, error);
                q.finish();
                q.exec(QStringLiteral("ROLLBACK"));
                continue; // a writer holds the master: wait again
            }
            q.finish();
            active_ = true;
            if (QFileInfo(walFile).size() == 0)
                return true;
            // A -wal file beside a database not in WAL mode is not part of it; where the
            // mode cannot be asked, the read already holds the master and it is copied.
            if (!q.exec(QStringLiteral("PRAGMA journal_mode")) || !q.next())
                return true;
            const bool wal =
                q.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
            q.finish();
            if (!wal)
                return true;
            q.exec(QStringLiteral("COMMIT"));
            active_ = false;
            if (round == 50) {
                *error = QStringLiteral("it keeps being changed while it is copied");
                return false;
            }
            if (round > 0)
                QThread::msleep(20);
            if (!q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")))
                return failed(q, error);
            q.finish();
        }
    }

    QString name_;
    bool active_ = false;
};

// Why writing `file` failed, in the words of the messages. QFileDevice keeps only the
// system's text, so the cause (a full disk above all) is found by trying the folder.
QString writeFailure(const QFileDevice& file) {
    QString cause;
    return folderWritable(QFileInfo(file.fileName()).absolutePath(), &cause) ? file.errorString()
                                                                             : cause;
}

// Copies the whole source into the empty target. copy_file_range lets the kernel copy
// without the data passing through here, and clone it in constant time on a file
// system that can; where it cannot be used at all, the data is read and written.
// False: `error` says what went wrong, and `reading` whether reading the master did.
// YB_REFRESH_READ_WRITE set makes it read and write always, as where the kernel
// cannot copy (for the tests of that path).
bool copyWhole(QFile& source, QFileDevice& target, QString* error, bool* reading) {
    const qint64 size = source.size();
    off_t in = 0, out = 0;
    const bool kernelCopy = !qEnvironmentVariableIsSet("YB_REFRESH_READ_WRITE");
    while (kernelCopy && in < size) {
        const ssize_t n =
            ::copy_file_range(source.handle(), &in, target.handle(), &out, size_t(size - in), 0);
        if (n > 0)
            continue;
        if (n == 0)
            break; // the master ended early: whatever is left is read below
        if (in == 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS ||
                        errno == EOPNOTSUPP || errno == EBADF || errno == EPERM))
            break;                      // not here: read and write
        *error = writeErrorText(errno); // most often a full disk
        *reading = false;
        return false;
    }
    // The rest (all of it where copy_file_range could not be used) read and written.
    if (!source.seek(in) || !target.seek(out)) {
        *error = source.errorString();
        *reading = true;
        return false;
    }
    char buffer[1 << 16];
    for (;;) {
        const qint64 n = source.read(buffer, sizeof buffer);
        if (n < 0) {
            *error = source.errorString();
            *reading = true;
            return false;
        }
        if (n == 0)
            break;
        if (target.write(buffer, n) != n) {
            *error = writeFailure(target);
            *reading = false;
            return false;
        }
    }
    if (!target.flush()) {
        *error = writeFailure(target);
        *reading = false;
        return false;
    }
    return true;
}

} // namespace

namespace {

bool fail(QString* error, const QString& message) {
    if (error)
        *error = message;
    return false;
}

// The master opened for the copy under `transaction`: a database file, read from its
// start. False: it is missing, not a file, unreadable or not a database.
bool openMaster(const QString& masterPath, ReadTransaction& transaction, QFile& source,
                QString* error) {
    const QString master = source.fileName();
    QFileInfo info(master);
    if (!info.exists())
        return fail(error, QStringLiteral("%1 %2 is missing.")
                               .arg(databaseKind(master), describeFile(masterPath)));
    if (!info.isFile())
        return fail(
            error,
            QStringLiteral("%1 %2 is not a file.").arg(databaseKind(master), describeFile(master)));
    QString readError;
    const bool held = transaction.begin(master, &readError);
    // Unbuffered, and read only under the transaction: nothing read before the lock
    // was taken may reach the copy.
    if (!source.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return fail(error,
                    QStringLiteral("%1 %2 cannot be read: %3")
                        .arg(databaseKind(master), describeFile(master), source.errorString()));
    static const QByteArray magic("SQLite format 3\0", 16);
    if (source.read(16) != magic)
        return fail(error, QStringLiteral("%1 %2 is not a database file.")
                               .arg(databaseKind(master), describeFile(master)));
    if (!held)
        return fail(error, QStringLiteral("%1 %2 cannot be read: %3")
                               .arg(databaseKind(master), describeFile(master), readError));
    source.seek(0);
    return true;
}

// Written to a temporary file beside the working file and renamed over it, so the
// working file is always either the old copy or the whole new one. It is not synced to
// the disk: every start and every reset replace it before it is read, so a copy that a
// power cut left half on the disk is never used. False: the working file is as it was.
bool replaceWorking(QFile& source, const QString& working, QString* error) {
    const QString master = source.fileName();
    QTemporaryFile target(working + QStringLiteral(".XXXXXX"));
    if (!target.open())
        return fail(error,
                    QStringLiteral("%1 %2 cannot be written: %3")
                        .arg(databaseKind(working), describeFile(working), writeFailure(target)));
    const QFileDevice::Permissions permissions =
        QFileInfo::exists(working) ? QFile::permissions(working)
                                   : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                         QFileDevice::ReadGroup | QFileDevice::ReadOther;
    target.setPermissions(permissions);
    QString why;
    bool reading = false;
    if (!copyWhole(source, target, &why, &reading))
        return fail(error, reading ? QStringLiteral("%1 %2 cannot be read: %3")
                                         .arg(databaseKind(master), describeFile(master), why)
                                   : QStringLiteral("%1 %2 cannot be written: %3")
                                         .arg(databaseKind(working), describeFile(working), why));
    // A journal left by an earlier run belongs to the old file; the new one must not see it.
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(working + QLatin1String(suffix));
    // rename(2) replaces the working file in one step (QFile::rename would not replace it).
    if (::rename(QFile::encodeName(target.fileName()).constData(),
                 QFile::encodeName(working).constData()) != 0)
        return fail(error,
                    QStringLiteral("%1 %2 cannot be replaced: %3")
                        .arg(databaseKind(working), describeFile(working), writeErrorText(errno)));
    target.setAutoRemove(false);
    return true;
}

} // namespace

bool refreshWorkingCopy(const QString& masterPath, const QString& workingPath, QString* error) {
    ReadTransaction transaction;
    QFile source(resolveFile(masterPath));
    return openMaster(masterPath, transaction, source, error) &&
           replaceWorking(source, resolveFile(workingPath), error);
}

namespace {

// Reads the lock file as QLockFile writes it (process id, program name, host name, and
// from recent Qt versions the machine's and the boot's ids, one a line), and tells
// another computer's lock as QLockFile does: by the machine id where the file has one,
// by the host name otherwise.
std::optional<LockHolder> readLockHolder(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QList<QByteArray> lines = file.read(4096).split('\n');
    if (lines.size() < 3)
        return std::nullopt;
    LockHolder holder;
    bool ok = false;
    holder.pid = lines[0].toLongLong(&ok);
    if (!ok || holder.pid <= 0)
        return std::nullopt;
    holder.app = QString::fromUtf8(lines[1]);
    holder.host = QString::fromUtf8(lines[2]);
    holder.since = QFileInfo(path).lastModified();
    bool here = holder.host.isEmpty() || holder.host == QSysInfo::machineHostName();
    if (lines.size() >= 5 && !lines[3].isEmpty()) {
        const QByteArray machine = QSysInfo::machineUniqueId();
        if (!machine.isEmpty())
            here = lines[3] == machine;
    }
    holder.otherComputer = !here;
    return holder;
}

} // namespace

namespace {

// A lock of an estimator on another computer: who holds it since when, and how to clear it.
QString otherComputerLock(const LockHolder& holder, const QString& path) {
    const QString program =
        holder.app.isEmpty() ? QString() : QStringLiteral("\"%1\", ").arg(holder.app);
    const QString since = holder.since.isValid()
                              ? QStringLiteral(", since %1")
                                    .arg(holder.since.toString(QStringLiteral("yyyy-MM-dd HH:mm")))
                              : QString();
    return QStringLiteral(
               "The working database %1 is locked by an estimator on another computer, "
               "\"%2\" (%3process %4 there)%5. Whether it still runs cannot be told from "
               "here: a lock is left behind when an estimator stops without ending (for "
               "example its computer was switched off) or when the folder was copied from "
               "there.\n\n"
               "To clear the lock, end the estimator on \"%2\" if it still runs, or "
               "remove the file %6. Yarrowby can also take the lock over.")
        .arg(describeFile(path.chopped(5)), holder.host, program, QString::number(holder.pid),
             since, describeFile(path));
}

// Why the lock file `path` could not be taken: another computer's lock, another running
// estimator, or a lock file that cannot be made.
QString lockRefusal(const QLockFile& lock, const std::optional<LockHolder>& holder,
                    const QString& path) {
    if (holder && holder->otherComputer)
        return otherComputerLock(*holder, path);
    if (lock.error() == QLockFile::LockFailedError) {
        qint64 pid = 0;
        QString host, app;
        lock.getLockInfo(&pid, &host, &app);
        return QStringLiteral("The working database %1 is in use by another running estimator "
                              "(process %2). Close it first, or start this one in another folder.")
            .arg(describeFile(path.chopped(5)), QString::number(pid));
    }
    // QLockFile tells a full disk only as an unknown error: try the folder.
    QString cause;
    if (folderWritable(QFileInfo(path).absolutePath(), &cause))
        cause = QStringLiteral("the folder is not writable");
    return QStringLiteral("The working database %1 cannot be locked: %2.")
        .arg(describeFile(path.chopped(5)), cause);
}

} // namespace

WorkingLock::WorkingLock(const QString& workingPath)
    : path_(workingPath + QStringLiteral(".lock")) {}

WorkingLock::~WorkingLock() {
    release();
}

bool WorkingLock::acquire(QString* error) {
    holder_.reset();
    lock_ = std::make_unique<QLockFile>(path_);
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0))
        return true;
    // A lock file that does not read as one (empty, most often) is being written this
    // moment, or was left by an estimator killed while it took the lock: QLockFile never
    // takes that for stale. Given a moment to be written, it is removed.
    if (lock_->error() == QLockFile::LockFailedError && !readLockHolder(path_)) {
        QElapsedTimer waited;
        waited.start();
        while (QFileInfo::exists(path_) && !readLockHolder(path_) && waited.elapsed() < 1000)
            QThread::msleep(20);
        if (QFileInfo::exists(path_) && !readLockHolder(path_))
            lock_->removeStaleLockFile();
        if (lock_->tryLock(0))
            return true;
    }
    if (lock_->error() == QLockFile::LockFailedError)
        holder_ = readLockHolder(path_);
    if (error)
        *error = lockRefusal(*lock_, holder_, path_);
    lock_.reset();
    return false;
}

bool WorkingLock::takeOver(const LockHolder& holder, QString* error) {
    release();
    // Only the lock that was shown is removed: one taken since then is acquired (or
    // refused) as at any start.
    const std::optional<LockHolder> now = readLockHolder(path_);
    if (now && *now == holder && holder.otherComputer) {
        QLockFile left(path_);
        if (!left.removeStaleLockFile() && QFileInfo::exists(path_)) {
            if (error) {
                QString cause;
                if (folderWritable(QFileInfo(path_).absolutePath(), &cause))
                    cause = QStringLiteral("the estimator that took it still holds it");
                *error = QStringLiteral("The lock file %1 cannot be removed: %2.")
                             .arg(describeFile(path_), cause);
            }
            return false;
        }
    }
    return acquire(error);
}

void WorkingLock::release() {
    if (lock_)
        lock_->unlock();
    lock_.reset();
}

} // namespace yb::data
