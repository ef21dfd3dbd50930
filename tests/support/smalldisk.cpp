/*
 * Mounts a tmpfs of limited size over a temporary folder and lets a test fill it or turn it
 * read-only. The constructor notes whether the mount worked, and the destructor unmounts only in
 * that case. The other two methods work on the folder's path without looking at that note, so call
 * them only when mounted() is true.
 */
#include "smalldisk.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace yb::test {

SmallDisk::SmallDisk(qint64 bytes) {
    if (!dir_.isValid()) {
        problem_ = QStringLiteral("no temporary folder to mount on");
        return;
    }
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0777";
    if (::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                options.constData()) != 0) {
        problem_ = QStringLiteral("cannot mount a small disk: %1")
                       .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    mounted_ = true;
}

SmallDisk::~SmallDisk() {
    if (mounted_)
        ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
}

bool SmallDisk::fill(qint64 spare) {
    const QByteArray name = QFile::encodeName(dir_.path() + QStringLiteral("/filler"));
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return false;
    static const char block[4096] = {};
    qint64 written = 0;
    for (;;) {
        const ssize_t n = ::write(fd, block, sizeof block);
        if (n <= 0)
            break;
        written += n;
    }
    // Read before ftruncate and close, which can change errno.
    const bool full = errno == ENOSPC;
    // With 8192 bytes written and 4096 spare the filler keeps 4096; a spare above the written size
    // empties it.
    const bool freed = ::ftruncate(fd, written > spare ? written - spare : 0) == 0;
    ::close(fd);
    return full && freed;
}

bool SmallDisk::makeReadOnly() {
    return ::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs",
                   MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
}

} // namespace yb::test
