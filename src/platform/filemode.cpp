/*
 * Works out the permissions for a file about to be written: those of a regular file already at the
 * path, otherwise the default for a new one.
 */
#include "platform/filemode.h"

#include <QFileInfo>
#include <sys/stat.h>

namespace yb::platform {

QFileDevice::Permissions permissionsFromUmask() {
    // The umask can only be read by setting it; it is put back at once.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    // With a umask of 027 this gives 0640. Execute bits cannot appear, since 0666 has none.
    const mode_t mode = 0666 & ~mask;
    QFileDevice::Permissions p;
    const std::pair<mode_t, QFileDevice::Permissions> bits[] = {
        {S_IRUSR, QFileDevice::ReadOwner | QFileDevice::ReadUser},
        {S_IWUSR, QFileDevice::WriteOwner | QFileDevice::WriteUser},
        {S_IRGRP, QFileDevice::ReadGroup},
        {S_IWGRP, QFileDevice::WriteGroup},
        {S_IROTH, QFileDevice::ReadOther},
        {S_IWOTH, QFileDevice::WriteOther}};
    for (const auto& [bit, permission] : bits)
        if (mode & bit)
            p |= permission;
    return p;
}

QFileDevice::Permissions permissionsToKeep(const QString& path) {
    const QFileInfo standing(path);
    // A missing path or a directory is not a file and gets the new-file permissions.
    return standing.isFile() ? standing.permissions() : permissionsFromUmask();
}

} // namespace yb::platform
