#pragma once
// The estimator's working copy taken from a server master: the master's tables read
// in one REPEATABLE READ READ ONLY transaction (one consistent state, never half of a
// save) and written into a new local SQLite file beside the working database, which
// is then renamed over it. On any error the working database is left as it was.

#include <QString>
#include <optional>

namespace yb::servermaster {

struct ServerFailure {
    enum class Kind { Unreachable, LoginRefused, Other };
    Kind kind = Kind::Other;
    QString message; // one sentence or two, for the user
    // The server asked for a password and nothing (~/.pgpass, the service file) gave one.
    bool passwordNeeded = false;
};

// Opens a connection named `connectionName` to the server; `password` may be empty
// (then ~/.pgpass, a ticket or the service file supplies it). The password is handed
// to the driver only and never kept.
std::optional<ServerFailure> openServer(const QString& connectionName, const QString& conninfo,
                                        const QString& password);

// Replaces `workingPath` by a fresh copy of the server master's tables.
std::optional<ServerFailure> copyFromServer(const QString& conninfo, const QString& workingPath,
                                            const QString& password = {});

} // namespace yb::servermaster
