#include "servercopy.h"

#include "dbfiles.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTemporaryFile>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <unistd.h>
#include <vector>

namespace yb {
namespace {

std::atomic<int> copyCounter{0};

// The tables of a working copy, in an order their references allow.
constexpr const char* CopiedTables[] = {"SysMeth", "MachineCost", "SiteCost", "Production"};

ServerFailure failure(ServerFailure::Kind kind, const QString& text) {
    return {kind, text};
}

ServerFailure connectFailure(const QString& driverText) {
    const bool refused = driverText.contains(QLatin1String("password authentication failed")) ||
                         driverText.contains(QLatin1String("no password supplied")) ||
                         driverText.contains(QLatin1String("authentication failed")) ||
                         (driverText.contains(QLatin1String("role \"")) &&
                          driverText.contains(QLatin1String("does not exist"))) ||
                         driverText.contains(QLatin1String("permission denied"));
    if (refused) {
        ServerFailure f = failure(
            ServerFailure::Kind::LoginRefused,
            QStringLiteral("The master server refused the login: %1").arg(driverText.trimmed()));
        f.passwordNeeded = driverText.contains(QLatin1String("no password supplied"));
        return f;
    }
    return failure(
        ServerFailure::Kind::Unreachable,
        QStringLiteral("The master server cannot be reached: %1").arg(driverText.trimmed()));
}

QString schemaText() {
    QFile file(QStringLiteral(":/yb/database/schema.sql"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A local SQLite file being filled; removed unless it was handed on.
class LocalFile {
public:
    ~LocalFile() {
        close();
        if (!path_.isEmpty())
            QFile::remove(path_);
    }
    bool create(const QString& besides, QString* error) {
        QTemporaryFile temp(besides + QStringLiteral(".XXXXXX"));
        temp.setAutoRemove(false);
        if (!temp.open()) {
            *error = temp.errorString();
            return false;
        }
        path_ = temp.fileName();
        temp.close();
        if (sqlite3_open_v2(QFile::encodeName(path_).constData(), &db_, SQLITE_OPEN_READWRITE,
                            nullptr) != SQLITE_OK) {
            *error = QString::fromUtf8(sqlite3_errmsg(db_));
            return false;
        }
        // Nothing to protect while the file is filled: it is synced as a whole before the
        // rename, and thrown away on any failure.
        return exec("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA "
                    "locking_mode=EXCLUSIVE; PRAGMA cache_size=-131072;",
                    error) &&
               exec(tablesAndViews(), error) && exec("BEGIN", error);
    }
    // The schema without its indexes: they are made once the rows are in, which is
    // much faster than keeping them up to date row by row.
    QByteArray tablesAndViews() {
        static const QRegularExpression index(QStringLiteral("^CREATE INDEX [^;]*;"),
                                              QRegularExpression::MultilineOption);
        QString schema = schemaText();
        auto it = index.globalMatch(schema);
        while (it.hasNext())
            indexes_ += it.next().captured(0).toUtf8() + '\n';
        return schema.remove(index).toUtf8();
    }
    bool finish(QString* error) { return exec(indexes_, error) && exec("COMMIT", error); }
    bool exec(const QByteArray& sql, QString* error) {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql.constData(), nullptr, nullptr, &message) != SQLITE_OK) {
            *error = QString::fromUtf8(message ? message : "error");
            sqlite3_free(message);
            return false;
        }
        return true;
    }
    QStringList columns(const char* table) {
        QStringList names;
        sqlite3_stmt* st = nullptr;
        const QByteArray sql = QByteArray("PRAGMA table_info(") + table + ")";
        if (sqlite3_prepare_v2(db_, sql.constData(), -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW)
                names << QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        sqlite3_finalize(st);
        return names;
    }
    sqlite3* handle() const { return db_; }
    const QString& path() const { return path_; }
    void close() {
        sqlite3_close(db_);
        db_ = nullptr;
    }
    void release() { path_.clear(); }

private:
    sqlite3* db_ = nullptr;
    QString path_;
    QByteArray indexes_;
};

// Runs a statement on the server; the result, or null with the server's reason.
struct Result {
    PGresult* r = nullptr;
    ~Result() { PQclear(r); }
};
bool run(PGconn* conn, const QByteArray& sql, ExecStatusType wanted, Result* out, QString* error) {
    out->r = PQexec(conn, sql.constData());
    if (PQresultStatus(out->r) == wanted)
        return true;
    *error = QString::fromUtf8(PQerrorMessage(conn));
    return false;
}

// Copies one table's rows from a server result into the local file. Numbers come as the
// server's shortest exact text, so every figure is read back exactly.
bool copyRows(PGresult* rows, sqlite3* db, const char* table, const QStringList& columns,
              QString* error) {
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    const QByteArray sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(QLatin1String(table), columns.join(u','), marks.join(u','))
                               .toUtf8();
    sqlite3_stmt* insert = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &insert, nullptr) != SQLITE_OK) {
        *error = QString::fromUtf8(sqlite3_errmsg(db));
        return false;
    }
    enum Kind { Integer, Real, Text };
    const int n = PQnfields(rows);
    std::vector<Kind> kinds(size_t(n), Text);
    for (int i = 0; i < n; ++i) {
        switch (PQftype(rows, i)) {
        case 20: // int8
        case 21: // int2
        case 23: // int4
            kinds[size_t(i)] = Integer;
            break;
        case 700: // float4
        case 701: // float8
            kinds[size_t(i)] = Real;
            break;
        default:
            break;
        }
    }
    bool ok = true;
    const int count = PQntuples(rows);
    for (int row = 0; ok && row < count; ++row) {
        for (int i = 0; i < n; ++i) {
            if (PQgetisnull(rows, row, i)) {
                sqlite3_bind_null(insert, i + 1);
                continue;
            }
            const char* text = PQgetvalue(rows, row, i);
            switch (kinds[size_t(i)]) {
            case Integer:
                sqlite3_bind_int64(insert, i + 1, std::strtoll(text, nullptr, 10));
                break;
            case Real:
                sqlite3_bind_double(insert, i + 1, std::strtod(text, nullptr));
                break;
            case Text:
                sqlite3_bind_text(insert, i + 1, text, PQgetlength(rows, row, i), SQLITE_STATIC);
                break;
            }
        }
        if (sqlite3_step(insert) != SQLITE_DONE) {
            *error = QString::fromUtf8(sqlite3_errmsg(db));
            ok = false;
        }
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    return ok;
}

} // namespace

std::optional<ServerFailure> openServer(const QString& connectionName, const QString& conninfo,
                                        const QString& password) {
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
        return failure(
            ServerFailure::Kind::Other,
            QStringLiteral("The PostgreSQL driver of Qt (libqt6sql6-psql) is not installed."));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    // A server that does not answer is given up after ten seconds unless the setting says
    // otherwise (a later word of the connection string wins).
    db.setConnectOptions(QStringLiteral("connect_timeout=10 ") + conninfo);
    if (!password.isEmpty())
        db.setPassword(password);
    if (!db.open()) {
        const QString text = db.lastError().text();
        db.setPassword(QString());
        return connectFailure(text);
    }
    db.setPassword(QString());
    return std::nullopt;
}

std::optional<ServerFailure> copyFromServer(const QString& conninfo, const QString& workingPath,
                                            const QString& password) {
    const QString working = resolveFile(workingPath);
    const QString name = QStringLiteral("yb-server-copy-%1").arg(++copyCounter);
    std::optional<ServerFailure> result;
    {
        if (auto f = openServer(name, conninfo, password)) {
            QSqlDatabase::removeDatabase(name);
            return f;
        }
        QSqlDatabase server = QSqlDatabase::database(name, false);
        LocalFile local;
        QString error;
        auto lost = [&](const QString& text) {
            return failure(ServerFailure::Kind::Unreachable,
                           QStringLiteral("The master server stopped answering during the copy: %1")
                               .arg(text.trimmed()));
        };
        if (!local.create(working, &error)) {
            result = failure(ServerFailure::Kind::Other,
                             QStringLiteral("The working database %1 cannot be written: %2")
                                 .arg(describeFile(working), error));
        } else {
            // The driver's own connection, used directly: the rows come in one result
            // each and are parsed once, without a value object per field.
            const QVariant handle = server.driver()->handle();
            PGconn* conn = handle.isValid() && (qstrcmp(handle.typeName(), "PGconn*") == 0 ||
                                                qstrcmp(handle.typeName(), "pg_conn*") == 0)
                               ? *static_cast<PGconn* const*>(handle.constData())
                               : nullptr;
            Result begin;
            if (!conn)
                result = failure(ServerFailure::Kind::Other,
                                 QStringLiteral("The PostgreSQL driver gives no connection."));
            else if (!run(conn, "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY", PGRES_COMMAND_OK,
                          &begin, &error))
                result = lost(error);
            for (const char* table : CopiedTables) {
                if (result)
                    break;
                const QStringList columns = local.columns(table);
                Result rows;
                if (!run(conn,
                         QStringLiteral("SELECT %1 FROM %2 ORDER BY 1")
                             .arg(columns.join(u','), QLatin1String(table))
                             .toUtf8(),
                         PGRES_TUPLES_OK, &rows, &error)) {
                    result = lost(error);
                    break;
                }
                if (!copyRows(rows.r, local.handle(), table, columns, &error))
                    result = failure(ServerFailure::Kind::Other,
                                     QStringLiteral("The working database %1 cannot be written: %2")
                                         .arg(describeFile(working), error));
            }
            Result commit;
            if (!result && !run(conn, "COMMIT", PGRES_COMMAND_OK, &commit, &error))
                result = lost(error);
            if (!result && !local.finish(&error))
                result = failure(ServerFailure::Kind::Other,
                                 QStringLiteral("The working database %1 cannot be written: %2")
                                     .arg(describeFile(working), error));
        }
        server.close();
        if (!result) {
            local.close();
            QFile file(local.path());
            const bool synced = file.open(QIODevice::ReadWrite) && ::fsync(file.handle()) == 0;
            file.close();
            // A journal left by an earlier run belongs to the old file; the new one must not see
            // it.
            for (const char* suffix : {"-journal", "-wal", "-shm"})
                QFile::remove(working + QLatin1String(suffix));
            if (!synced || std::rename(QFile::encodeName(local.path()).constData(),
                                       QFile::encodeName(working).constData()) != 0)
                result = failure(ServerFailure::Kind::Other,
                                 QStringLiteral("The working database %1 cannot be replaced.")
                                     .arg(describeFile(working)));
            else
                local.release();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return result;
}

} // namespace yb
