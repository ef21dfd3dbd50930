#pragma once
// The estimator's refresh of its working copy from wherever the master is: the file
// MainNvo.mdb, or the server named in the setting file.

#include <QString>
#include <optional>

namespace yb {

struct RefreshFailure {
    QString message;
    // The master is a server that could not be reached or refused the login: an
    // earlier working copy may still be used.
    bool serverUnavailable = false;
};

std::optional<RefreshFailure> refreshFromMaster(const QString& settingsPath,
                                                const QString& masterPath,
                                                const QString& workingPath);

} // namespace yb
