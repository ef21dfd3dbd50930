#pragma once
// The working database: a whole-file copy of the master, made so that a torn or
// half-written working file is never used, and a lock held while an estimator runs.

#include <QString>
#include <memory>
#include <optional>

class QLockFile;

namespace yb {

// Replaces `workingPath` by a copy of `masterPath`. The copy is taken under a read
// transaction on the master (so no save of the defaults editor is half in it), written
// to a temporary file beside the target and renamed over it, not synced to the disk
// (every start and every reset replace the file before it is read). Returns the error,
// if any; on error the working file is left as it was.
std::optional<QString> refreshWorkingCopy(const QString& masterPath, const QString& workingPath);

// The lock that tells a second estimator in the same folder that the working database
// is in use.
class WorkingLock {
public:
    explicit WorkingLock(const QString& workingPath);
    ~WorkingLock();
    // Takes the lock; false with the reason when another program holds it.
    bool acquire(QString* error);
    void release();

private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
};

} // namespace yb
