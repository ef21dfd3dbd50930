#include "servercopy.h"

#include "dbfiles.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTemporaryFile>
#include <atomic>
#include <cstdio>
#include <sqlite3.h>
#include <unistd.h>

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
    if (refused)
        return failure(
            ServerFailure::Kind::LoginRefused,
            QStringLiteral("The master server refused the login: %1").arg(driverText.trimmed()));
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
        return exec("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;", error) &&
               exec(schemaText().toUtf8(), error) && exec("BEGIN", error);
    }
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
};

// Copies one table's rows from the server's open query into the local file.
bool copyRows(QSqlQuery& rows, sqlite3* db, const char* table, const QStringList& columns,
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
    bool ok = true;
    const int n = int(columns.size());
    while (ok && rows.next()) {
        for (int i = 0; i < n; ++i) {
            const QVariant v = rows.value(i);
            switch (v.typeId()) {
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::UInt:
            case QMetaType::ULongLong:
                sqlite3_bind_int64(insert, i + 1, v.toLongLong());
                break;
            case QMetaType::Double:
                sqlite3_bind_double(insert, i + 1, v.toDouble());
                break;
            default:
                if (v.isNull()) {
                    sqlite3_bind_null(insert, i + 1);
                } else {
                    const QByteArray text = v.toString().toUtf8();
                    sqlite3_bind_text(insert, i + 1, text.constData(), int(text.size()),
                                      SQLITE_TRANSIENT);
                }
            }
        }
        if (sqlite3_step(insert) != SQLITE_DONE) {
            *error = QString::fromUtf8(sqlite3_errmsg(db));
            ok = false;
        }
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    if (ok && rows.lastError().isValid()) {
        *error = rows.lastError().text();
        ok = false;
    }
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
            QSqlQuery q(server);
            q.setForwardOnly(true);
            if (!q.exec(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY")))
                result = lost(q.lastError().text());
            for (const char* table : CopiedTables) {
                if (result)
                    break;
                const QStringList columns = local.columns(table);
                QSqlQuery rows(server);
                rows.setForwardOnly(true);
                if (!rows.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY 1")
                                   .arg(columns.join(u','), QLatin1String(table)))) {
                    result = lost(rows.lastError().text());
                    break;
                }
                if (!copyRows(rows, local.handle(), table, columns, &error))
                    result = rows.lastError().isValid()
                                 ? lost(error)
                                 : failure(ServerFailure::Kind::Other,
                                           QStringLiteral(
                                               "The working database %1 cannot be written: %2")
                                               .arg(describeFile(working), error));
            }
            if (!result && !q.exec(QStringLiteral("COMMIT")))
                result = lost(q.lastError().text());
            if (!result && !local.exec("COMMIT", &error))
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
