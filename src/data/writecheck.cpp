#include "data/writecheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace yb::data {

QString writeErrorText(int errnum) {
    switch (errnum) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("the disk is full");
    case EACCES:
    case EPERM:
        return QStringLiteral("the folder is not writable");
    case EROFS:
        return QStringLiteral("the file system is read-only");
    default:
        return QString::fromLocal8Bit(std::strerror(errnum));
    }
}

namespace {
bool fail(QString* error, const QString& text) {
    if (error)
        *error = text;
    return false;
}
} // namespace

bool folderWritable(const QString& folder, QString* error) {
    QByteArray name =
        QFile::encodeName(QDir(folder).filePath(QStringLiteral(".yb-write-check-XXXXXX")));
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return fail(error, writeErrorText(errno));
    // A few pages, as a journal or a copy begins: an empty file fits on a full disk.
    static const char pages[16384] = {};
    int failed = 0;
    if (::write(fd, pages, sizeof pages) != qint64(sizeof pages))
        failed = errno ? errno : ENOSPC;
    else if (::fsync(fd) != 0)
        failed = errno;
    ::close(fd);
    ::unlink(name.constData());
    return failed ? fail(error, writeErrorText(failed)) : true;
}

bool fileWritable(const QString& path, QString* error) {
    const QByteArray file = QFile::encodeName(path);
    // Asked with the program's own rights, without opening the file (closing a second
    // descriptor would drop the database's locks on it).
    if (::faccessat(AT_FDCWD, file.constData(), W_OK, AT_EACCESS) != 0) {
        if (errno == EROFS)
            return fail(error, writeErrorText(errno));
        if (errno == EACCES || errno == EPERM)
            return fail(error, QStringLiteral("the file is write-protected"));
        return fail(error, QString::fromLocal8Bit(std::strerror(errno)));
    }
    return folderWritable(QFileInfo(path).absolutePath(), error);
}

QString sqlFailureText(const QSqlError& error) {
    // SQLite's primary result codes (the low byte of an extended one).
    constexpr int IoError = 10, Full = 13;
    bool known = false;
    const int code = error.nativeErrorCode().toInt(&known) & 0xff;
    if (known && code == Full)
        return writeErrorText(ENOSPC);
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    if (known && code == IoError)
        return QStringLiteral("the disk could not be written or read (%1)").arg(text);
    return text;
}

} // namespace yb::data
