/*
 * Writes a whole output file so that a failure leaves an existing regular file as it was, and
 * tells whether paths name one file or a regular one. writeWholeFile has replacedFile turn the
 * path into the real target, then either writes straight into a device or pipe or goes through a
 * temporary file that is renamed over the target. Failures travel as errno values, which later
 * calls may overwrite, so they are saved or turned into text at once. The inner helpers write to
 * `error` without a null test; writeWholeFile gives them its own string.
 */
#include "data/outputfile.h"

#include "data/writecheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace yb::data {
namespace {

// The error number of a failed step, as writeErrorText says it; ENOENT for a folder
// means the folder is not there.
QString stepError(int errnum) {
    if (errnum == ENOENT)
        return QStringLiteral("the folder does not exist");
    return writeErrorText(errnum);
}

// Writes every byte; 0, or the error number of the write that failed.
int writeAll(int fd, const QByteArray& bytes) {
    const char* at = bytes.constData();
    qint64 left = bytes.size();
    // write may take only part of the bytes, so the loop goes on from where it stopped.
    while (left > 0) {
        const ssize_t n = ::write(fd, at, size_t(left));
        // A signal came before any byte was written: the same write is tried again.
        if (n < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes sets no errno; it is reported as a full disk, and the loop cannot
        // spin on it.
        if (n <= 0)
            return n < 0 ? errno : ENOSPC;
        at += n;
        left -= n;
    }
    return 0;
}

mode_t currentUmask() {
    // umask can be read only by setting it, so the old value is put back at once.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

// Into an existing device or pipe, where it is.
bool writeInto(const QByteArray& file, const QByteArray& bytes, QString* error) {
    // Without O_CREAT nothing new is made here, and O_NOCTTY keeps a terminal from becoming the
    // process's controlling one. Opening a pipe waits until it has a reader.
    const int fd = ::open(file.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    int failure = fd < 0 ? errno : writeAll(fd, bytes);
    // close can be the first to report a failed write; an earlier error is kept, as it is the
    // cause.
    if (fd >= 0 && ::close(fd) != 0 && !failure)
        failure = errno;
    if (failure)
        *error = failure == EACCES || failure == EPERM
                     ? QStringLiteral("the file is write-protected")
                     : writeErrorText(failure);
    return !failure;
}

// Through a temporary file beside the target, renamed over it once complete.
bool writeReplacing(const QString& target, const QByteArray& bytes, QString* error) {
    const QFileInfo info(target);
    // "/a/out.pdf" gives "/a/.out.pdf.XXXXXX", and mkostemp replaces the X's in this very buffer.
    // The file must be in the target's folder because rename cannot cross file systems.
    QByteArray temp =
        QFile::encodeName(info.absoluteDir().filePath(QLatin1Char('.') + info.fileName()) +
                          QStringLiteral(".XXXXXX"));
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        *error = stepError(errno);
        return false;
    }
    const QByteArray file = QFile::encodeName(target);
    struct stat old {};
    // mkostemp creates the file for its owner alone. A replaced file passes on its permissions; a
    // new one gets the usual ones, 0644 under a umask of 022.
    const mode_t mode =
        ::stat(file.constData(), &old) == 0 ? (old.st_mode & 07777) : (0666 & ~currentUmask());
    int failure = ::fchmod(fd, mode) != 0 ? errno : writeAll(fd, bytes);
    // The bytes must be on the disk before the rename, or a crash could leave the target's name on
    // an incomplete file.
    if (!failure && ::fsync(fd) != 0)
        failure = errno;
    if (::close(fd) != 0 && !failure)
        failure = errno;
    // The one step that touches the target, reached only when all the others succeeded; readers
    // see either the old file or the new one.
    if (!failure && ::rename(temp.constData(), file.constData()) != 0)
        failure = errno;
    if (failure) {
        ::unlink(temp.constData());
        *error = stepError(failure);
    }
    return !failure;
}

// Where a path leads once its symbolic links are followed, as far as they lead.
QString followed(const QString& path) {
    QString target = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // The limit ends a loop of links, which would otherwise be followed for ever.
    for (int depth = 0; depth < 40 && QFileInfo(target).isSymLink(); ++depth)
        target = QDir::cleanPath(QFileInfo(target).symLinkTarget());
    return target;
}

} // namespace

bool sameFile(const QString& a, const QString& b) {
    // Equal paths count as the same even when no file is there yet. For existing files the device
    // and inode numbers below also match hard links and routes through linked folders.
    if (followed(a) == followed(b))
        return true;
    struct stat sa {
    }, sb{};
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0 ||
        ::stat(QFile::encodeName(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// Returns the path to write to, or an empty string with the reason in `error`, which must not be
// null.
QString replacedFile(const QString& path, SpecialFiles special, QString* error) {
    // The kernel follows the links first: /dev/stdout leads to a pipe no path names.
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            *error = QStringLiteral("it is a folder, not a file");
            return {};
        }
        if (!S_ISREG(st.st_mode)) {
            if (special == SpecialFiles::WriteInto)
                return QFileInfo(path).absoluteFilePath(); // opened where it is
            *error = QStringLiteral("it is not a regular file but a device or a pipe");
            return {};
        }
        // A link is followed to its file, so that the link itself stays.
        return QFileInfo(path).canonicalFilePath();
    }
    // This errno is still that of the stat above. ENOENT alone goes on, since it may just mean a
    // new file.
    if (errno != ENOENT) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return {};
    }
    // A new file, or one that a link names but that is not there yet.
    const QString target = followed(path);
    // Only the last name may be missing; folders are not created.
    if (!QFileInfo::exists(QFileInfo(target).absolutePath())) {
        *error = QStringLiteral("the folder does not exist");
        return {};
    }
    return target;
}

bool writeWholeFile(const QString& path, const QByteArray& bytes, SpecialFiles special,
                    QString* error) {
    QString reason;
    const QString target = replacedFile(path, special, &reason);
    bool ok = !target.isEmpty();
    if (ok) {
        struct stat st {};
        const QByteArray file = QFile::encodeName(target);
        const bool exists = ::stat(file.constData(), &st) == 0;
        // Only SpecialFiles::WriteInto lets a device or pipe get this far. Renaming would put a
        // regular file in place of the device.
        if (exists && !S_ISREG(st.st_mode)) {
            ok = writeInto(file, bytes, &reason);
        } else if (exists && ::faccessat(AT_FDCWD, file.constData(), W_OK, AT_EACCESS) != 0) {
            // Renaming would replace a file its owner protected.
            ok = false;
            // EROFS means that the whole file system is read-only, not that this file is
            // protected.
            reason = errno == EROFS ? writeErrorText(errno)
                                    : QStringLiteral("the file is write-protected");
        } else {
            ok = writeReplacing(target, bytes, &reason);
        }
    }
    if (!ok && error)
        *error = reason;
    return ok;
}

// Looks at the file's kind without opening it, so a pipe cannot make it wait; `error` may be null.
bool isRegularFile(const QString& path, QString* error) {
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    const QByteArray file = QFile::encodeName(path);
    struct stat st {};
    if (::stat(file.constData(), &st) != 0) {
        // Saved because the lstat below can change errno.
        const int failure = errno;
        struct stat link {};
        switch (failure) {
        case ENOENT:
            // lstat does not follow a link, so its success after stat found nothing means that the
            // link is there and its target is not.
            return fail(::lstat(file.constData(), &link) == 0
                            ? QStringLiteral("the link leads to no file")
                            : QStringLiteral("the file does not exist"));
        case ENOTDIR:
            return fail(QStringLiteral("a part of its path is not a folder"));
        case EACCES:
            return fail(QStringLiteral("its folder cannot be entered (%1)")
                            .arg(QString::fromLocal8Bit(std::strerror(failure))));
        case ELOOP:
            return fail(QStringLiteral("its links lead round in a loop"));
        default:
            return fail(QString::fromLocal8Bit(std::strerror(failure)));
        }
    }
    if (S_ISREG(st.st_mode))
        return true;
    if (S_ISDIR(st.st_mode))
        return fail(QStringLiteral("it is a folder, not a file"));
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return fail(QStringLiteral("it is a device, not a file"));
    if (S_ISFIFO(st.st_mode))
        return fail(QStringLiteral("it is a pipe, not a file"));
    // What is left, such as a socket.
    return fail(QStringLiteral("it is not a regular file"));
}

} // namespace yb::data
