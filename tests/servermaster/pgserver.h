#pragma once
// A PostgreSQL 15 server of the tests' own: initdb into a temporary folder, a Unix
// socket in that folder and no TCP port. The server refuses to run as root, so when
// the tests run as root it runs as the unprivileged `postgres` user. It is stopped
// when the object goes, and by a watchdog if the test program dies first.

#include <QString>
#include <QTemporaryDir>
#include <memory>

class QSqlDatabase;

namespace yb::test {

class PgServer {
public:
    PgServer();
    ~PgServer();
    // Makes the cluster and starts it; false with the reason in `error()`.
    bool start();
    bool stop(bool immediate = false);
    bool restart();
    const QString& error() const { return error_; }

    // The folder of the socket (and the libpq `host`).
    QString socketDir() const;
    // A connection string for `user` on the test database.
    QString conninfo(const QString& user, const QString& database = {}) const;
    // Runs SQL as the superuser through psql (on the test database unless another is
    // named); false with psql's output in `error()`.
    bool psql(const QString& sql, const QString& database = {});
    // The postmaster's process id (0 when not running).
    qint64 serverPid() const;
    // A ~/.pgpass-style file holding every test role's password (set as PGPASSFILE).
    QString passFile() const;
    // Adds a login role with a password to the pass file and the server.
    bool addLogin(const QString& role, const QString& password, const QString& groups);

    static constexpr const char* Database = "yarrowby";
    static constexpr const char* SuperPassword = "yb-test-superuser";

private:
    bool run(const QStringList& command, QString* output = nullptr, int timeoutMs = 60000);
    QString bin(const char* tool) const;

    std::unique_ptr<QTemporaryDir> dir_;
    QString error_;
    bool running_ = false;
    qint64 watchdog_ = 0;
};

} // namespace yb::test
