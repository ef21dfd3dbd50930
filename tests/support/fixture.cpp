/*
 * Builds and reads SQLite files through the C interface, opening and closing a connection within
 * each call so that no lock outlives it. buildDatabase passes the schema and then the fixtures to
 * execSql in list order, and throws at the first error.
 */
#include "fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>
#include <stdexcept>

namespace yb::test {

TempWorkdir::TempWorkdir() : previous_(QDir::currentPath()) {
    if (!dir_.isValid() || !QDir::setCurrent(dir_.path()))
        throw std::runtime_error("cannot make a temporary working folder");
}

TempWorkdir::~TempWorkdir() {
    // Members are destroyed after this body, so the process has left the folder before dir_
    // removes it; some systems refuse to remove a current directory.
    QDir::setCurrent(previous_);
}

QString fixturePath(const QString& name) {
    if (QFileInfo(name).isAbsolute())
        return name;
    return QStringLiteral(YB_FIXTURES_DIR "/") + name;
}

QString execSql(const QString& path, const QString& sql) {
    sqlite3* db = nullptr;
    QString error;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK) {
        error = QString::fromUtf8(sqlite3_errmsg(db));
    } else {
        // Waits up to 5 seconds for a lock held by another connection before reporting the file as
        // busy.
        sqlite3_busy_timeout(db, 5000);
        char* message = nullptr;
        if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK)
            error = QString::fromUtf8(message ? message : "error");
        sqlite3_free(message);
    }
    // A failed open usually still hands back a handle that has to be closed, and closing null does
    // nothing, so both paths end here.
    sqlite3_close(db);
    return error;
}

void buildDatabase(const QString& path, const QStringList& fixtures) {
    // An old file would keep its tables, and the schema would then run over them.
    QFile::remove(path);
    QStringList files{QStringLiteral(YB_SCHEMA_SQL)};
    for (const QString& f : fixtures)
        files << fixturePath(f);
    for (const QString& f : files) {
        QFile file(f);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read fixture " + f.toStdString());
        const QString error = execSql(path, QString::fromUtf8(file.readAll()));
        if (!error.isEmpty())
            throw std::runtime_error(f.toStdString() + ": " + error.toStdString());
    }
}

QString queryValue(const QString& path, const QString& sql) {
    sqlite3* db = nullptr;
    QString result;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            // An SQL NULL gives the same null string as a failed open, a bad query or a query
            // without rows.
            result = text ? QString::fromUtf8(reinterpret_cast<const char*>(text)) : QString();
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return result;
}

bool copyShippedMaster() {
    if (!QFile::copy(QStringLiteral(YB_MASTER_DB), QStringLiteral("MainNvo.mdb")))
        return false;
    // QFile::copy carries the permissions over, so a read-only master would give a read-only copy.
    QFile::setPermissions(QStringLiteral("MainNvo.mdb"), QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

} // namespace yb::test
