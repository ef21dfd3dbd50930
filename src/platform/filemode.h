#pragma once
// The permissions a new file of the user gets: read and write for all, less the user's
// umask, as an editor or a file copy gives them.

#include <QFileDevice>
#include <QString>

namespace yb::platform {

QFileDevice::Permissions permissionsFromUmask();

// The permissions `path` is to have once it is written: those of the file that stands
// there now, or those of a new file. Taken before the file is replaced, and set after,
// since a file first written under a private temporary name has owner-only permissions.
QFileDevice::Permissions permissionsToKeep(const QString& path);

} // namespace yb::platform
