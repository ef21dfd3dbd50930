/*
 * Runs a private PostgreSQL cluster by calling the server's command-line tools as child processes.
 * start() makes the folder, the password files, the cluster, the running server, the watchdog and
 * the test database in that order, each step using what earlier ones left. run() switches to the
 * postgres account when the program is root, while psql() keeps the program's own user and logs in
 * by password over the socket. Most methods build their paths from dir_, so start() has to come
 * first; failed commands leave their output in error_.
 */
#include "pgserver.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTextStream>
#include <pwd.h>
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

namespace yb::test {
namespace {
constexpr const char* ServerBin = "/usr/lib/postgresql/15/bin";

bool asRoot() {
    return ::geteuid() == 0;
}
} // namespace

PgServer::PgServer() = default;

// The server is stopped before the members go, as dir_ then removes the folder under it. watchdog_
// is 0 if start() never launched one, and kill() with 0 would signal this program's whole process
// group.
PgServer::~PgServer() {
    stop();
    if (watchdog_ > 0)
        ::kill(pid_t(watchdog_), SIGTERM);
}

QString PgServer::bin(const char* tool) const {
    return QStringLiteral("%1/%2").arg(QLatin1String(ServerBin), QLatin1String(tool));
}

QString PgServer::socketDir() const {
    return dir_ ? dir_->path() : QString();
}

QString PgServer::passFile() const {
    return dir_->filePath(QStringLiteral("pgpass"));
}

// Holds no password: libpq finds it through PGPASSFILE, which start() sets.
QString PgServer::conninfo(const QString& user, const QString& database) const {
    return QStringLiteral("host=%1 dbname=%2 user=%3")
        .arg(socketDir(), database.isEmpty() ? QLatin1String(Database) : database, user);
}

// The first line of postmaster.pid is the process id. The result is also 0 when the file cannot be
// opened.
qint64 PgServer::serverPid() const {
    QFile pid(dir_->filePath(QStringLiteral("data/postmaster.pid")));
    return running_ && pid.open(QIODevice::ReadOnly) ? pid.readLine().trimmed().toLongLong() : 0;
}

// The first entry of the command is the program. For root, the "--" ends runuser's own options, so
// that -D and the like reach the tool. A timeout, a crash and a nonzero exit code all count as
// failure.
bool PgServer::run(const QStringList& command, QString* output, int timeoutMs) {
    QStringList full = command;
    if (asRoot())
        full = QStringList{QStringLiteral("runuser"), QStringLiteral("-u"),
                           QStringLiteral("postgres"), QStringLiteral("--")} +
               command;
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    // The postgres user can enter this folder, which need not be true of the program's current
    // one.
    p.setWorkingDirectory(socketDir());
    p.start(full.first(), full.mid(1));
    const bool finished = p.waitForFinished(timeoutMs);
    const QString text = QString::fromLocal8Bit(p.readAll());
    if (output)
        *output = text;
    if (!finished || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        error_ = full.join(u' ') + QStringLiteral(": ") + text;
        return false;
    }
    return true;
}

bool PgServer::start() {
    // The socket is made in this folder too, and Unix limits socket paths to about a hundred
    // bytes, so the path must stay short.
    dir_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/ybpg-XXXXXX"));
    if (!dir_->isValid()) {
        error_ = QStringLiteral("no temporary folder");
        return false;
    }
    const QString root = dir_->path();
    {
        // The block closes the file, so the password is written out before initdb reads it.
        QFile pw(dir_->filePath(QStringLiteral("superpw")));
        pw.open(QIODevice::WriteOnly);
        pw.write(SuperPassword);
    }
    {
        QFile pass(passFile());
        pass.open(QIODevice::WriteOnly);
        pass.write(
            QStringLiteral("*:*:*:postgres:%1\n").arg(QLatin1String(SuperPassword)).toUtf8());
        // libpq ignores a password file that group or others can read.
        pass.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    if (asRoot()) {
        const passwd* pg = ::getpwnam("postgres");
        if (!pg) {
            error_ = QStringLiteral("no postgres user to run the server as");
            return false;
        }
        // postgres must create the data folder in here and read superpw. The pass file stays with
        // this program's user, who runs psql.
        for (const QString& path : {root, dir_->filePath(QStringLiteral("superpw"))})
            if (::chown(QFile::encodeName(path).constData(), pg->pw_uid, pg->pw_gid) != 0) {
                error_ = QStringLiteral("cannot hand %1 to postgres").arg(path);
                return false;
            }
    }
    const QString data = dir_->filePath(QStringLiteral("data"));
    // Password login is required on the socket too, so the tests' roles really authenticate.
    // Skipping the sync saves time on a cluster that is thrown away.
    if (!run({bin("initdb"), QStringLiteral("-D"), data, QStringLiteral("-U"),
              QStringLiteral("postgres"), QStringLiteral("--auth=scram-sha-256"),
              QStringLiteral("--pwfile=") + dir_->filePath(QStringLiteral("superpw")),
              QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--no-locale"),
              QStringLiteral("--no-sync")}))
        return false;
    if (!restart())
        return false;
    // If this program dies without stopping the server, the watchdog does, and removes
    // the folder.
    const QString stopCommand =
        QStringLiteral("%1 %2 -D '%3' -m immediate stop")
            .arg(asRoot() ? QStringLiteral("runuser -u postgres --") : QString(), bin("pg_ctl"),
                 data);
    // A session of its own keeps the watchdog alive when the terminal interrupts the tests. kill
    // -0 sends no signal and only tells whether the process still exists, asked once a second.
    QProcess::startDetached(
        QStringLiteral("setsid"),
        {QStringLiteral("sh"), QStringLiteral("-c"),
         QStringLiteral("while kill -0 %1 2>/dev/null; do sleep 1; done; %2 >/dev/null 2>&1; "
                        "rm -rf '%3'")
             .arg(::getpid())
             .arg(stopCommand, root)},
        QString(), &watchdog_);
    qputenv("PGPASSFILE", QFile::encodeName(passFile()));
    return psql(QStringLiteral("CREATE DATABASE %1").arg(QLatin1String(Database)));
}

// Only starts the server, so a running one needs stop() first. -w waits until it accepts
// connections, which lets psql() follow at once. The log file is needed because the pipe run()
// reads is gone once pg_ctl ends.
bool PgServer::restart() {
    const QString root = dir_->path();
    if (!run({bin("pg_ctl"), QStringLiteral("-D"), dir_->filePath(QStringLiteral("data")),
              QStringLiteral("-l"), dir_->filePath(QStringLiteral("data/server.log")),
              QStringLiteral("-w"), QStringLiteral("-o"),
              QStringLiteral("-c listen_addresses='' -c unix_socket_directories='%1' -c fsync=off "
                             "-c max_connections=300")
                  .arg(root),
              QStringLiteral("start")}))
        return false;
    running_ = true;
    return true;
}

// Stopping twice is harmless, which the destructor relies on. A fast stop ends the sessions and
// shuts down in order; an immediate one quits without a checkpoint, so the next start has to
// recover from the log.
bool PgServer::stop(bool immediate) {
    if (!running_)
        return true;
    running_ = false;
    return run({bin("pg_ctl"), QStringLiteral("-D"), dir_->filePath(QStringLiteral("data")),
                QStringLiteral("-w"), QStringLiteral("-m"),
                immediate ? QStringLiteral("immediate") : QStringLiteral("fast"),
                QStringLiteral("stop")});
}

bool PgServer::psql(const QString& sql, const QString& database) {
    // psql runs as this program's user and reads the superuser's password from the pass file.
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGPASSFILE"), passFile());
    p.setProcessEnvironment(env);
    // CREATE DATABASE connects to the postgres database, whatever was named, because the test
    // database does not exist yet on the first call. It must be the only statement in the text, as
    // it cannot run inside a transaction.
    p.start(bin("psql"),
            {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"),
             QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-h"), socketDir(),
             QStringLiteral("-U"), QStringLiteral("postgres"), QStringLiteral("-d"),
             sql.startsWith(QLatin1String("CREATE DATABASE")) ? QStringLiteral("postgres")
             : database.isEmpty()                             ? QLatin1String(Database)
                                                              : database,
             QStringLiteral("-c"), sql});
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        error_ = QString::fromLocal8Bit(p.readAll());
        return false;
    }
    return true;
}

bool PgServer::addLogin(const QString& role, const QString& password, const QString& groups) {
    QFile pass(passFile());
    if (!pass.open(QIODevice::Append))
        return false;
    pass.write(QStringLiteral("*:*:*:%1:%2\n").arg(role, password).toUtf8());
    // Closed first, so that the line is on file before the role can be used.
    pass.close();
    QString sql = QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'").arg(role, password);
    if (!groups.isEmpty())
        sql += QStringLiteral(" IN ROLE ") + groups;
    return psql(sql);
}

} // namespace yb::test
