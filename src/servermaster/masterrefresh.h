#pragma once
// The estimator's refresh of its working copy from wherever the master is: the file
// MainNvo.mdb, or the server named in the setting file.

#include <QString>
#include <functional>
#include <optional>

namespace yb::servermaster {

// A server that asks for a password nothing else supplies gets the answer of
// `askPassword` (no value: the user cancelled), used for this one login only.
using PasswordPrompt = std::function<std::optional<QString>()>;

// Replaces the working copy `workingPath` by a fresh one of the master. False: the
// working copy is left as it was and `error` says why; `serverUnavailable` (when given)
// tells a master server that could not be reached or refused the login, so that an
// earlier working copy may still be used.
bool refreshFromMaster(const QString& settingsPath, const QString& masterPath,
                       const QString& workingPath, const PasswordPrompt& askPassword,
                       QString* error, bool* serverUnavailable = nullptr);

// The prompt's text.
inline constexpr const char* ServerPasswordLabel = "The master server asks for your password:";

} // namespace yb::servermaster
