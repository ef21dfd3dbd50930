#pragma once
// The estimator's working copy taken from a server master: the master's tables read
// in one REPEATABLE READ READ ONLY transaction (one consistent state, never half of a
// save) and written into a new local SQLite file beside the working database, which
// is then renamed over it. On any error the working database is left as it was.

#include <QString>

namespace yb::servermaster {

// The kind of a failed server call, for the callers that offer something else on it
// (an earlier working copy, a password prompt); its `error` is for the user.
struct ServerFailure {
    enum class Kind { Unreachable, LoginRefused, Other };
    Kind kind = Kind::Other;
    // The server asked for a password and nothing (~/.pgpass, the service file) gave one.
    bool passwordNeeded = false;
};

// Opens a connection named `connectionName` to the server; `password` may be empty
// (then ~/.pgpass, a ticket or the service file supplies it). The password is handed
// to the driver only and never kept. False: no connection is open (the caller removes
// the name), `error` says why in a sentence or two and `failure` tells its kind.
bool openServer(const QString& connectionName, const QString& conninfo, const QString& password,
                QString* error, ServerFailure* failure = nullptr);

// Replaces `workingPath` by a fresh copy of the server master's tables. False: the
// working database is left as it was, `error` says why and `failure` tells its kind.
bool copyFromServer(const QString& conninfo, const QString& workingPath, const QString& password,
                    QString* error, ServerFailure* failure = nullptr);

} // namespace yb::servermaster
