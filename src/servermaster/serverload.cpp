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

constexpr const char* LoadedTables[] = {"SysMeth", "MachineCost", "SiteCost", "Production"};
constexpr int RowsPerInsert = 500;

QStringList columnsOf(const QSqlDatabase& db, const char* table) {
    QStringList names;
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(QLatin1String(table))))
        while (q.next())
            names << q.value(1).toString();
    return names;
}

QString insertText(const char* table, const QStringList& columns, int rows) {
    QStringList marks(columns.size(), QStringLiteral("?"));
    const QString one = QStringLiteral("(") + marks.join(u',') + QStringLiteral(")");
    QStringList all(rows, one);
    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
        .arg(QLatin1String(table), columns.join(u','), all.join(u','));
}

} // namespace

bool loadServerFromFile(const QString& masterFile, const QString& conninfo, QString* error) {
    const QString fileName = QStringLiteral("yb-load-file");
    const QString serverName = QStringLiteral("yb-load-server");
    bool failed = false;
    QString why;
    const auto fail = [&](const QString& message) {
        failed = true;
        why = message;
    };
    {
        QSqlDatabase file = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), fileName);
        file.setDatabaseName(masterFile);
        file.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!file.open())
            fail(file.lastError().text());
        if (!failed)
            if (auto f = openServer(serverName, conninfo, QString()))
                fail(f->message);
        if (!failed) {
            QSqlDatabase server = QSqlDatabase::database(serverName, false);
            server.transaction();
            QSqlQuery clear(server);
            if (!clear.exec(QStringLiteral("DELETE FROM Production; DELETE FROM SiteCost; "
                                           "DELETE FROM MachineCost; DELETE FROM SysMeth;")))
                fail(clear.lastError().text());
            for (const char* table : LoadedTables) {
                if (failed)
                    break;
                const QStringList columns = columnsOf(file, table);
                QSqlQuery rows(file);
                rows.setForwardOnly(true);
                if (columns.isEmpty() ||
                    !rows.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY 1")
                                   .arg(columns.join(u','), QLatin1String(table)))) {
                    fail(QStringLiteral("%1: %2").arg(QLatin1String(table),
                                                      rows.lastError().text()));
                    break;
                }
                QSqlQuery batch(server);
                batch.prepare(insertText(table, columns, RowsPerInsert));
                QVariantList pending;
                auto flush = [&](bool full) {
                    QSqlQuery& q = batch;
                    QSqlQuery tail(server);
                    QSqlQuery* use = &q;
                    if (!full) {
                        tail.prepare(
                            insertText(table, columns, int(pending.size() / columns.size())));
                        use = &tail;
                    }
                    for (const QVariant& v : pending)
                        use->addBindValue(v);
                    pending.clear();
                    if (!use->exec())
                        fail(QStringLiteral("%1: %2").arg(QLatin1String(table),
                                                          use->lastError().text()));
                };
                while (!failed && rows.next()) {
                    for (int i = 0; i < columns.size(); ++i)
                        pending << rows.value(i);
                    if (pending.size() == RowsPerInsert * columns.size())
                        flush(true);
                }
                if (!failed && !pending.isEmpty())
                    flush(false);
            }
            if (failed)
                server.rollback();
            else if (!server.commit())
                fail(server.lastError().text());
            server.close();
        }
        file.close();
    }
    QSqlDatabase::removeDatabase(fileName);
    QSqlDatabase::removeDatabase(serverName);
    if (failed && error)
        *error = why;
    return !failed;
}

} // namespace yb::servermaster
