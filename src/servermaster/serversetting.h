#pragma once
// Where the master is: the MainNvo.mdb file in the working folder (the default) or a
// PostgreSQL server named in the program's setting file by a line
//     MasterServer=service=yarrowby
// or any other libpq connection string (host=… dbname=… user=… sslmode=verify-full).
// No password is ever read from or written to the setting: ~/.pgpass, a Kerberos ticket
// or the user at a prompt supplies it.

#include <QString>
#include <optional>

namespace yb::servermaster {

inline constexpr const char* EstimatorSettingsFile = "Yarrowby.conf";

struct ServerSetting {
    QString conninfo;
};

// Reads into `setting` the server master named in `settingsPath`, if any: a missing
// file or one without the line leaves no value, and the master is the file. False: the
// line is there but unusable (it holds a password, for example); `setting` has no value
// and `error` says why.
bool readServerSetting(const QString& settingsPath, std::optional<ServerSetting>* setting,
                       QString* error = nullptr);

} // namespace yb::servermaster
