/*
 * Chooses the master by the setting file: with no server named there, the file master is copied
 * through data::refreshWorkingCopy, otherwise the rows come from the server through
 * copyFromServer.
 */
#include "servermaster/masterrefresh.h"

#include "data/workingcopy.h"
#include "servermaster/servercopy.h"
#include "servermaster/serversetting.h"

namespace yb::servermaster {

bool refreshFromMaster(const QString& settingsPath, const QString& masterPath,
                       const QString& workingPath, const PasswordPrompt& askPassword,
                       QString* error, bool* serverUnavailable) {
    if (serverUnavailable)
        *serverUnavailable = false;
    std::optional<ServerSetting> setting;
    if (!readServerSetting(settingsPath, &setting, error))
        return false;
    if (!setting)
        return data::refreshWorkingCopy(masterPath, workingPath, error);
    ServerFailure failure;
    // Tried without a password first, so the prompt appears only when the server asked for one and
    // nothing supplied it.
    bool copied = copyFromServer(setting->conninfo, workingPath, {}, error, &failure);
    if (!copied && failure.passwordNeeded && askPassword) {
        if (std::optional<QString> password = askPassword()) {
            copied = copyFromServer(setting->conninfo, workingPath, *password, error, &failure);
            password->fill(QChar(u'\0'));
        }
    }
    // Unreachable and LoginRefused count as unavailable; Other, such as an unwritable working
    // file, does not.
    if (!copied && serverUnavailable)
        *serverUnavailable = failure.kind != ServerFailure::Kind::Other;
    return copied;
}

} // namespace yb::servermaster
