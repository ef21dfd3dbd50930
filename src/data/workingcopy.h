#pragma once
// The working database: a whole-file copy of the master, made so that a torn or
// half-written working file is never used, and a lock held while an estimator runs.

#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>

class QLockFile;

namespace yb::data {

// Replaces `workingPath` by a copy of `masterPath`. The copy is taken under a read
// transaction on the master (so no save of the defaults editor is half in it), written
// to a temporary file beside the target and renamed over it, not synced to the disk
// (every start and every reset replace the file before it is read). On failure returns
// false with `error` set, and the working file is left as it was.
bool refreshWorkingCopy(const QString& masterPath, const QString& workingPath,
                        QString* error = nullptr);

// Who holds the working database's lock, as its lock file says.
struct LockHolder {
    qint64 pid = 0;
    QString host;
    QString app;
    QDateTime since; // when the lock was taken: the time of the lock file
    // The lock was taken on another computer (a shared or copied folder): whether that
    // estimator still runs cannot be told from here, so the lock never goes stale.
    bool otherComputer = false;

    bool operator==(const LockHolder&) const = default;
};

// The lock that tells a second estimator in the same folder that the working database
// is in use.
class WorkingLock {
public:
    explicit WorkingLock(const QString& workingPath);
    ~WorkingLock();
    // Takes the lock; false with the reason when another program holds it or the lock
    // file cannot be made. A lock left by an estimator on this computer that no longer
    // runs is taken over without a word.
    bool acquire(QString* error);
    // After a failed acquire: who holds the lock, if the lock file says.
    const std::optional<LockHolder>& holder() const { return holder_; }
    // Removes the lock file of `holder` (as the failed acquire found it) and takes the
    // lock. Refused when the lock file has changed since, or is not another computer's.
    bool takeOver(const LockHolder& holder, QString* error);
    void release();
    QString lockFilePath() const { return path_; }

private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
    std::optional<LockHolder> holder_;
};

} // namespace yb::data
