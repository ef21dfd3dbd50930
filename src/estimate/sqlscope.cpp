/*
 * Gives each piece of SQLite work its own named entry in Qt's connection registry: the constructor
 * registers and configures it, open connects, and the destructor closes and removes it. The object
 * keeps the name, not the connection, and looks it up when needed. bound needs the raw SQLite
 * handle, so it has to come after open.
 */
#include "estimate/sqlscope.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QUrl>
#include <QVariant>
#include <atomic>
#include <cstring>
#include <sqlite3.h>

namespace yb::estimate {
namespace {
// Atomic, so scopes made on different threads still get different names.
std::atomic<int> scopeCounter{0};

// The progress callback runs once per this many virtual machine steps.
constexpr int StepsPerCall = 1000;

QString optionsFor(SqlScope::Access access) {
    switch (access) {
    case SqlScope::Access::ReadWrite:
        return QStringLiteral("QSQLITE_BUSY_TIMEOUT=3000");
    case SqlScope::Access::ReadOnly:
        return QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=3000");
    // The URI option is needed for the query part that immutableUri adds.
    case SqlScope::Access::Immutable:
        return QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI");
    }
    return {};
}

// The file as an SQLite URI that opens it read-only and immutable; the path is
// percent-encoded, so a "?" or "#" in a file name stays part of the name.
QString immutableUri(const QString& path) {
    QUrl url = QUrl::fromLocalFile(path);
    url.setQuery(QStringLiteral("mode=ro&immutable=1"));
    return url.toString(QUrl::FullyEncoded);
}

} // namespace

SqlScope::SqlScope(const QString& path, bool readOnly)
    : SqlScope(path, readOnly ? Access::ReadOnly : Access::ReadWrite) {}

SqlScope::SqlScope(const QString& path, Access access)
    : name_(QStringLiteral("yb-estimate-%1").arg(++scopeCounter)) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    db.setDatabaseName(access == Access::Immutable ? immutableUri(path) : path);
    db.setConnectOptions(optionsFor(access));
}

bool SqlScope::open(QString* error) {
    QSqlDatabase db = QSqlDatabase::database(name_, false);
    if (db.open())
        return true;
    if (error)
        *error = db.lastError().text();
    return false;
}

// Queries and handles from db() must be gone by now, so declare them after the scope. The inner
// block drops the local handle before the connection is removed.
SqlScope::~SqlScope() {
    {
        QSqlDatabase db = QSqlDatabase::database(name_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name_);
}

QSqlDatabase SqlScope::db() const {
    return QSqlDatabase::database(name_, false);
}

int SqlScope::progress(void* scope) {
    auto* self = static_cast<SqlScope*>(scope);
    // The budget is shared by all statements after bound and is not refilled. With 2500 steps the
    // calls leave 1500, 500 and -500, so the third one interrupts.
    self->stepsLeft_ -= StepsPerCall;
    return self->stepsLeft_ < 0 ? 1 : 0;
}

bool SqlScope::bound(int maxBytes, long long maxSteps) {
    const QVariant handle = db().driver()->handle();
    // The cast below is valid only for this exact type.
    if (!handle.isValid() || std::strcmp(handle.typeName(), "sqlite3*") != 0)
        return false;
    sqlite3* connection = *static_cast<sqlite3* const*>(handle.constData());
    if (!connection)
        return false;
    sqlite3_limit(connection, SQLITE_LIMIT_LENGTH, maxBytes);
    stepsLeft_ = maxSteps;
    // SQLite keeps this object's address, which is one reason a scope cannot be copied.
    sqlite3_progress_handler(connection, StepsPerCall, &SqlScope::progress, this);
    return true;
}

} // namespace yb::estimate
