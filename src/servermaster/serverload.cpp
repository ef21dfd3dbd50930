/*
 * Copies the tables of a SQLite master file into a PostgreSQL server, replacing what was there.
 * The entry point opens both connections and passes them to the table loop, which clears the
 * server and then streams each table across in multi-row inserts. Column names come from the file,
 * so the server's tables need columns of the same names. The first error text travels back up
 * through the `error` pointers, and a false result at any level ends the load.
 */
#include "servermaster/serverload.h"

#include "servermaster/servercopy.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

namespace yb::servermaster {
namespace {

// Tables are loaded in this order and cleared in the reverse one; a table added here also needs
// its DELETE in loadTables.
constexpr const char* LoadedTables[] = {"SysMeth", "MachineCost", "SiteCost", "Production"};
constexpr int RowsPerInsert = 500;

QStringList columnsOf(const QSqlDatabase& db, const char* table) {
    QStringList names;
    QSqlQuery q(db);
    // Field 1 of a table_info row is the column name. A table the file lacks yields no rows, so
    // the list stays empty and loadTable fails.
    if (q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(QLatin1String(table))))
        while (q.next())
            names << q.value(1).toString();
    return names;
}

// Two columns a and b with three rows give "(a,b) VALUES (?,?),(?,?),(?,?)".
QString insertText(const char* table, const QStringList& columns, int rows) {
    QStringList marks(columns.size(), QStringLiteral("?"));
    const QString one = QStringLiteral("(") + marks.join(u',') + QStringLiteral(")");
    QStringList all(rows, one);
    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
        .arg(QLatin1String(table), columns.join(u','), all.join(u','));
}

// A pending batch of rows inserted: a full one with the prepared `batch`, the last with
// an insert of its own size.
bool insertRows(QSqlDatabase server, QSqlQuery& batch, const char* table,
                const QStringList& columns, QVariantList& pending, bool full, QString* error) {
    QSqlQuery tail(server);
    QSqlQuery* use = &batch;
    if (!full) {
        // Rows are appended whole, so the division is exact: 12 values over 4 columns make 3 rows.
        tail.prepare(insertText(table, columns, int(pending.size() / columns.size())));
        use = &tail;
    }
    for (const QVariant& v : pending)
        use->addBindValue(v);
    // The values are already bound, so the caller's list can be emptied here for its next batch.
    pending.clear();
    if (use->exec())
        return true;
    *error = QStringLiteral("%1: %2").arg(QLatin1String(table), use->lastError().text());
    return false;
}

// One table's rows from the file onto the server, in batches of `RowsPerInsert`.
bool loadTable(QSqlDatabase file, QSqlDatabase server, const char* table, QString* error) {
    const QStringList columns = columnsOf(file, table);
    QSqlQuery rows(file);
    rows.setForwardOnly(true);
    if (columns.isEmpty() || !rows.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY 1")
                                            .arg(columns.join(u','), QLatin1String(table)))) {
        *error = QStringLiteral("%1: %2").arg(QLatin1String(table), rows.lastError().text());
        return false;
    }
    QSqlQuery batch(server);
    // Prepared once and reused for each full batch. With 1203 rows it runs twice, and the
    // remaining 203 go through the tail insert.
    batch.prepare(insertText(table, columns, RowsPerInsert));
    QVariantList pending;
    while (rows.next()) {
        for (int i = 0; i < columns.size(); ++i)
            pending << rows.value(i);
        if (pending.size() == RowsPerInsert * columns.size() &&
            !insertRows(server, batch, table, columns, pending, true, error))
            return false;
    }
    return pending.isEmpty() || insertRows(server, batch, table, columns, pending, false, error);
}

// The server's tables emptied and loaded from the file in one transaction.
bool loadTables(QSqlDatabase file, QSqlDatabase server, QString* error) {
    server.transaction();
    QSqlQuery clear(server);
    bool loaded = clear.exec(QStringLiteral("DELETE FROM Production; DELETE FROM SiteCost; "
                                            "DELETE FROM MachineCost; DELETE FROM SysMeth;"));
    if (!loaded)
        *error = clear.lastError().text();
    for (const char* table : LoadedTables) {
        if (!loaded)
            break;
        loaded = loadTable(file, server, table, error);
    }
    if (!loaded) {
        server.rollback();
        return false;
    }
    if (!server.commit()) {
        *error = server.lastError().text();
        return false;
    }
    return true;
}

} // namespace

bool loadServerFromFile(const QString& masterFile, const QString& conninfo, QString* error) {
    const QString fileName = QStringLiteral("yb-load-file");
    const QString serverName = QStringLiteral("yb-load-server");
    bool failed = false;
    QString why;
    {
        // The handles live in this inner block because Qt requires them gone before removeDatabase
        // is called on their names.
        QSqlDatabase file = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), fileName);
        file.setDatabaseName(masterFile);
        file.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!file.open()) {
            failed = true;
            why = file.lastError().text();
        } else if (!openServer(serverName, conninfo, QString(), &why)) {
            failed = true;
        }
        if (!failed) {
            // False keeps Qt from opening the connection again; openServer has already done so.
            QSqlDatabase server = QSqlDatabase::database(serverName, false);
            failed = !loadTables(file, server, &why);
            server.close();
        }
        file.close();
    }
    QSqlDatabase::removeDatabase(fileName);
    // Also needed when openServer failed, since it leaves the name to its caller; a name never
    // added is ignored.
    QSqlDatabase::removeDatabase(serverName);
    if (failed && error)
        *error = why;
    return !failed;
}

} // namespace yb::servermaster
