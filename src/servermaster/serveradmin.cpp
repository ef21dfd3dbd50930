/*
 * Opens a password-checked login to the master server and saves machine figures over it without
 * overwriting another administrator's save. AdminServer owns one named Qt connection, which
 * serverLogin opens and which other code reaches by that name. A save carries the row version the
 * machine was read with: saveMachineRow takes it from the record and passes it to saveMachine,
 * which writes only if the stored version still matches. The new version goes back to the caller,
 * so the next save from the same record compares against it.
 */
#include "servermaster/serveradmin.h"

#include "servermaster/servercopy.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <atomic>
#include <libpq-fe.h>

namespace yb::servermaster {
namespace {
std::atomic<int> adminCounter{0};
}

// On any result but Passed the connection name is not left registered. Failed leaves `error`
// untouched, so a caller has only the result to go by; Unavailable fills it when given.
ServerGate serverLogin(const QString& connectionName, const QString& conninfo,
                       const QString& password, QString* error) {
    // An empty password would let ~/.pgpass or a ticket pass the gate on its own.
    if (password.isEmpty())
        return ServerGate::Failed;
    QString openError;
    ServerFailure failure;
    if (openServer(connectionName, conninfo, password, &openError, &failure)) {
        // A server that let the role in without asking for the password (trust, peer or a
        // ticket in pg_hba.conf) has not checked it: the gate stays shut.
        const QVariant handle = QSqlDatabase::database(connectionName, false).driver()->handle();
        // The driver's handle is a variant around a PGconn pointer, known under either type name.
        // Any other handle gives null, which below counts as a password not checked.
        const bool pgHandle = handle.isValid() && (qstrcmp(handle.typeName(), "PGconn*") == 0 ||
                                                   qstrcmp(handle.typeName(), "pg_conn*") == 0);
        PGconn* conn = pgHandle ? *static_cast<PGconn* const*>(handle.constData()) : nullptr;
        if (conn && PQconnectionUsedPassword(conn))
            return ServerGate::Passed;
        // The temporary QSqlDatabase ends with this statement, so no copy is in use when the name
        // is removed.
        QSqlDatabase::database(connectionName, false).close();
        QSqlDatabase::removeDatabase(connectionName);
        if (error)
            *error = QStringLiteral("The master server let the login in without checking its "
                                    "password; its pg_hba.conf must ask for the password "
                                    "(scram-sha-256) for Keldmoor's role.");
        return ServerGate::Unavailable;
    }
    QSqlDatabase::removeDatabase(connectionName);
    if (failure.kind == ServerFailure::Kind::LoginRefused)
        return ServerGate::Failed;
    if (error)
        *error = openError;
    return ServerGate::Unavailable;
}

bool readMachineVersion(QSqlDatabase db, qint64 rowKey, MachineVersion* out, QString* error) {
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "SELECT RowVersion, ChangedBy, ChangedAt FROM MachineCost WHERE RowKey = ?"));
    q.addBindValue(rowKey);
    // No row and a failed query both end here; a valid lastError() tells them apart.
    if (!q.exec() || !q.next()) {
        if (error)
            *error = q.lastError().isValid()
                         ? q.lastError().text()
                         : QStringLiteral("The machine is no longer in the master.");
        return false;
    }
    out->version = q.value(0).toLongLong();
    out->changedBy = q.value(1).toString();
    out->changedAt = q.value(2).toDateTime();
    return true;
}

// to_regclass gives null for a table that does not exist instead of an error, so absence is an
// ordinary false. A failed query also reads as false.
bool hasChangeLog(QSqlDatabase db) {
    QSqlQuery q(db);
    return q.exec(QStringLiteral("SELECT to_regclass('changelog') IS NOT NULL")) && q.next() &&
           q.value(0).toBool();
}

ServerSave saveMachine(QSqlDatabase db, qint64 rowKey, qint64* opened,
                       const QList<QPair<QString, double>>& figures, const ServerSaveHook& hook,
                       QString* error) {
    // Column names cannot be bound as values; they become part of the statement's text, so each is
    // matched against this pattern first.
    static const QRegularExpression fieldName(QStringLiteral("^[A-Za-z]+$"));
    QStringList assignments;
    for (const auto& figure : figures) {
        if (!fieldName.match(figure.first).hasMatch()) {
            *error = QStringLiteral("%1 is not a machine figure.").arg(figure.first);
            return ServerSave::Failed;
        }
        assignments << figure.first + QStringLiteral(" = ?");
    }
    if (!db.transaction()) {
        *error = db.lastError().text();
        return ServerSave::Failed;
    }
    QSqlQuery update(db);
    // The version test and the write are one statement, so no other save can slip in between. With
    // figures A and B it reads SET A = ?, B = ?, and the values must be bound in that order:
    // figures, row key, opened version. If the record was opened at version 7 and the row now
    // holds 8, nothing matches and no row is returned.
    update.prepare(
        QStringLiteral(
            "UPDATE MachineCost SET %1 WHERE RowKey = ? AND RowVersion = ? RETURNING RowVersion")
            .arg(assignments.join(QStringLiteral(", "))));
    for (const auto& figure : figures)
        update.addBindValue(figure.second);
    update.addBindValue(rowKey);
    update.addBindValue(*opened);
    if (!update.exec()) {
        *error = update.lastError().text();
        db.rollback();
        return ServerSave::Failed;
    }
    if (!update.next()) {
        // No match means a newer version or a deleted row; reading the row again tells which. A
        // deleted one ends as Failed, not Conflict.
        MachineVersion now;
        db.rollback();
        if (!readMachineVersion(db, rowKey, &now, error))
            return ServerSave::Failed;
        *error =
            QStringLiteral("This machine was changed by %1 at %2 since you opened it")
                .arg(now.changedBy,
                     now.changedAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        return ServerSave::Conflict;
    }
    const qint64 version = update.value(0).toLongLong();
    // Releases the result before the hook runs its own statements on this connection; the version
    // had to be read first.
    update.finish();
    QString hookError;
    if (hook && !hook(db, &hookError)) {
        db.rollback();
        *error = hookError;
        return ServerSave::Failed;
    }
    // `opened` changes only after the commit succeeds, so after a failed save the caller still
    // holds the version it read.
    if (!db.commit()) {
        *error = db.lastError().text();
        db.rollback();
        return ServerSave::Failed;
    }
    *opened = version;
    return ServerSave::Saved;
}

data::RowWrite
saveMachineRow(QSqlDatabase db, QSqlRecord* row, const QList<QPair<QString, QVariant>>& values,
               const std::function<bool(QSqlDatabase db, QString* error)>& inTransaction,
               QString* error) {
    const QString versionField = QStringLiteral("RowVersion");
    // Without the column, value() would yield 0 as the version, and the save would be compared
    // against a number never read.
    if (row->indexOf(versionField) < 0) {
        *error = QStringLiteral("the server's machine records have no %1 column; load "
                                "database/schema-postgres.sql of this version")
                     .arg(versionField);
        return data::RowWrite::Failed;
    }
    QList<QPair<QString, double>> figures;
    for (const auto& [field, value] : values) {
        // Every value is converted before saveMachine starts its transaction, so one that is not a
        // number stops the save with nothing written.
        bool number = false;
        const double figure = value.toDouble(&number);
        if (!number) {
            *error = QStringLiteral("%1 is not a machine figure.").arg(field);
            return data::RowWrite::Failed;
        }
        figures.append({field, figure});
    }
    qint64 version = row->value(versionField).toLongLong();
    switch (saveMachine(db, row->value(QStringLiteral("RowKey")).toLongLong(), &version, figures,
                        inTransaction, error)) {
    case ServerSave::Saved:
        // Only the version is refreshed in the record; the saved figures are not put into it here.
        row->setValue(versionField, version);
        return data::RowWrite::Stored;
    case ServerSave::Conflict:
        return data::RowWrite::Conflict;
    case ServerSave::Failed:
        break;
    }
    return data::RowWrite::Failed;
}

// The counter gives each object its own connection name, the first being yb-admin-server-1.
// Nothing is opened until login().
AdminServer::AdminServer(QString conninfo)
    : conninfo_(std::move(conninfo)),
      name_(QStringLiteral("yb-admin-server-%1").arg(++adminCounter)) {}

AdminServer::~AdminServer() {
    if (QSqlDatabase::contains(name_)) {
        QSqlDatabase::database(name_, false).close();
        QSqlDatabase::removeDatabase(name_);
    }
}

ServerGate AdminServer::login(const QString& password, QString* error) {
    // The name is reused for the new login, so the old connection has to go first. If the new
    // login fails, none is left.
    if (QSqlDatabase::contains(name_)) {
        QSqlDatabase::database(name_, false).close();
        QSqlDatabase::removeDatabase(name_);
    }
    return serverLogin(name_, conninfo_, password, error);
}

bool AdminServer::isOpen() const {
    // Passing false keeps the lookup from opening a closed connection, so asking has no side
    // effect.
    return QSqlDatabase::contains(name_) && QSqlDatabase::database(name_, false).isOpen();
}

// Hands out the name, which stays the same across logins.
data::SharedConnection AdminServer::connection() const {
    return {name_, QStringLiteral("the master server")};
}

QSqlDatabase AdminServer::database() const {
    return QSqlDatabase::database(name_, false);
}

} // namespace yb::servermaster
