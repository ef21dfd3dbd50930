/*
 * Wraps a named Qt database connection that is either owned, and so opened, closed and removed
 * here, or borrowed from elsewhere and only looked up. The object holds just the name; Qt's
 * registry holds the connection, and each method fetches it from there. An owned one is registered
 * at the first open that finds its file, stays registered through close, and is removed by the
 * destructor.
 */
#include "data/connection.h"

#include "data/dbfiles.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>

namespace yb::data {
namespace {
std::atomic<int> connectionCounter{0};
}

// Each object takes its own number ("yb-connection-1" for the first), so two objects on one file
// still have separate connections.
Connection::Connection(QString path)
    : path_(std::move(path)), name_(QStringLiteral("yb-connection-%1").arg(++connectionCounter)) {}

Connection::Connection(const SharedConnection& shared)
    : path_(shared.description), name_(shared.name), shared_(true) {}

Connection::~Connection() {
    if (shared_)
        return;
    close();
    // Qt wants no copies or queries of a connection in use when it is removed, so those obtained
    // through database() must be gone before this object is.
    if (QSqlDatabase::contains(name_))
        QSqlDatabase::removeDatabase(name_);
}

bool Connection::isOpen() const {
    // The false stops the lookup from opening the connection, which Qt otherwise does by itself.
    return QSqlDatabase::contains(name_) && QSqlDatabase::database(name_, false).isOpen();
}

bool Connection::open(QString* error) {
    if (isOpen())
        return true;
    // A borrowed connection that has closed cannot be revived here, as only its name and
    // description are known.
    if (shared_) {
        if (error)
            *error = QStringLiteral("The connection to %1 was closed. Start the program again "
                                    "and log in.")
                         .arg(path_);
        return false;
    }
    // Looked up again at each opening; path_ keeps the name as it was given.
    const QString file = resolveFile(path_);
    const QFileInfo info(file);
    if (!info.isFile()) {
        // A folder or a pipe by that name is not missing; SQLite would wait on a pipe.
        if (error)
            *error = info.exists() ? QStringLiteral("%1 %2 is not a file.")
                                         .arg(databaseKind(file), describeFile(file))
                                   : QStringLiteral("%1 %2 is missing.")
                                         .arg(databaseKind(path_), describeFile(path_));
        return false;
    }
    // After a close the name is still registered and is used again; adding it a second time would
    // replace the registered connection.
    QSqlDatabase db = QSqlDatabase::contains(name_)
                          ? QSqlDatabase::database(name_, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    db.setDatabaseName(file);
    // In milliseconds: a statement that meets another connection's lock waits up to 3 seconds
    // before it fails.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=3000"));
    if (!db.open()) {
        if (error)
            *error = QStringLiteral("The database file %1 cannot be opened: %2")
                         .arg(describeFile(file), db.lastError().text());
        return false;
    }
    // SQLite opens any file lazily; reading the catalogue tells a database from other bytes.
    QSqlQuery probe(db);
    if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        if (error)
            *error = QStringLiteral("The file %1 is not a valid logging-cost database: %2")
                         .arg(describeFile(file), probe.lastError().databaseText());
        // The statement is ended before its connection is closed.
        probe.finish();
        db.close();
        return false;
    }
    return true;
}

void Connection::close() {
    if (shared_)
        return;
    if (QSqlDatabase::contains(name_)) {
        QSqlDatabase db = QSqlDatabase::database(name_, false);
        db.close();
    }
}

QSqlDatabase Connection::database() const {
    return QSqlDatabase::database(name_, false);
}

} // namespace yb::data
