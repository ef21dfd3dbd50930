#pragma once
// The estimator's refresh of its working copy from wherever the master is: the file
// MainNvo.mdb, or the server named in the setting file.

#include <QString>
#include <functional>
#include <optional>

namespace yb::servermaster {

struct RefreshFailure {
    QString message;
    // The master is a server that could not be reached or refused the login: an
    // earlier working copy may still be used.
    bool serverUnavailable = false;
};

// A server that asks for a password nothing else supplies gets the answer of
// `askPassword` (no value: the user cancelled), used for this one login only.
using PasswordPrompt = std::function<std::optional<QString>()>;

std::optional<RefreshFailure> refreshFromMaster(const QString& settingsPath,
                                                const QString& masterPath,
                                                const QString& workingPath,
                                                const PasswordPrompt& askPassword = {});

// The prompt's text.
inline constexpr const char* ServerPasswordLabel = "The master server asks for your password:";

} // namespace yb::servermaster
