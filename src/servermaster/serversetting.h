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

// The server master named in `settingsPath`, if any. A missing file or one without the
// line means the master is the file. `error` is set (and no value returned) when the
// line is there but unusable, e.g. it holds a password.
std::optional<ServerSetting> readServerSetting(const QString& settingsPath,
                                               QString* error = nullptr);

} // namespace yb::servermaster
