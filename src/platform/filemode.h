#pragma once
// The permissions a new file of the user gets: read and write for all, less the user's
// umask, as an editor or a file copy gives them.

#include <QFileDevice>
#include <QString>

namespace yb {

QFileDevice::Permissions permissionsFromUmask();

// Gives `path` those permissions (a file first written under a private temporary name
// keeps that name's owner-only permissions otherwise). False when they cannot be set.
bool applyUmask(const QString& path);

} // namespace yb
