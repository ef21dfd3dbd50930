#include "servermaster/masterrefresh.h"

#include "data/workingcopy.h"
#include "servermaster/servercopy.h"
#include "servermaster/serversetting.h"

namespace yb::servermaster {

std::optional<RefreshFailure> refreshFromMaster(const QString& settingsPath,
                                                const QString& masterPath,
                                                const QString& workingPath,
                                                const PasswordPrompt& askPassword) {
    QString problem;
    const auto setting = readServerSetting(settingsPath, &problem);
    if (!problem.isEmpty())
        return RefreshFailure{problem, false};
    if (!setting) {
        QString error;
        if (!data::refreshWorkingCopy(masterPath, workingPath, &error))
            return RefreshFailure{error, false};
        return std::nullopt;
    }
    auto failure = copyFromServer(setting->conninfo, workingPath);
    if (failure && failure->passwordNeeded && askPassword) {
        if (std::optional<QString> password = askPassword()) {
            failure = copyFromServer(setting->conninfo, workingPath, *password);
            password->fill(QChar(u'\0'));
        }
    }
    if (failure)
        return RefreshFailure{failure->message, failure->kind != ServerFailure::Kind::Other};
    return std::nullopt;
}

} // namespace yb::servermaster
