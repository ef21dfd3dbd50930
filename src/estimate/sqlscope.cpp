/*
 * Gives each scope a Qt connection under a name of its own, numbered by an atomic counter, so that
 * scopes can overlap without sharing a connection.
 */
#include "sqlscope.h"

#include <QSqlError>
#include <atomic>

namespace yb::estimate {
namespace {
std::atomic<int> scopeCounter{0};
}

SqlScope::SqlScope(const QString& path, bool readOnly)
    : name_(QStringLiteral("yb-estimate-%1").arg(++scopeCounter)) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    db.setDatabaseName(path);
    db.setConnectOptions(readOnly
                             ? QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=3000")
                             : QStringLiteral("QSQLITE_BUSY_TIMEOUT=3000"));
    open_ = db.open();
    if (!open_)
        error_ = db.lastError().text();
}

SqlScope::~SqlScope() {
    {
        // The handle lives in an inner block because removeDatabase needs every copy of it gone
        // first; queries on the connection must have ended too.
        QSqlDatabase db = QSqlDatabase::database(name_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name_);
}

QSqlDatabase SqlScope::db() const {
    return QSqlDatabase::database(name_, false);
}

} // namespace yb::estimate
