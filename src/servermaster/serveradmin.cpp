#include "serveradmin.h"

#include "servercopy.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace yb {

ServerGate serverLogin(const QString& connectionName, const QString& conninfo,
                       const QString& password, QString* problem) {
    // An empty password would let ~/.pgpass or a ticket pass the gate on its own.
    if (password.isEmpty())
        return ServerGate::Failed;
    const auto failure = openServer(connectionName, conninfo, password);
    if (!failure)
        return ServerGate::Passed;
    QSqlDatabase::removeDatabase(connectionName);
    if (failure->kind == ServerFailure::Kind::LoginRefused)
        return ServerGate::Failed;
    if (problem)
        *problem = failure->message;
    return ServerGate::Unavailable;
}

bool readMachineVersion(QSqlDatabase db, qint64 rowKey, MachineVersion* out, QString* error) {
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "SELECT RowVersion, ChangedBy, ChangedAt FROM MachineCost WHERE RowKey = ?"));
    q.addBindValue(rowKey);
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

bool hasChangeLog(QSqlDatabase db) {
    QSqlQuery q(db);
    return q.exec(QStringLiteral("SELECT to_regclass('changelog') IS NOT NULL")) && q.next() &&
           q.value(0).toBool();
}

ServerSave saveMachine(QSqlDatabase db, qint64 rowKey, qint64* opened,
                       const QList<QPair<QString, double>>& figures, const ServerSaveHook& hook,
                       QString* message) {
    static const QRegularExpression fieldName(QStringLiteral("^[A-Za-z]+$"));
    QStringList assignments;
    for (const auto& figure : figures) {
        if (!fieldName.match(figure.first).hasMatch()) {
            *message = QStringLiteral("%1 is not a machine figure.").arg(figure.first);
            return ServerSave::Failed;
        }
        assignments << figure.first + QStringLiteral(" = ?");
    }
    if (!db.transaction()) {
        *message = db.lastError().text();
        return ServerSave::Failed;
    }
    QSqlQuery update(db);
    update.prepare(
        QStringLiteral(
            "UPDATE MachineCost SET %1 WHERE RowKey = ? AND RowVersion = ? RETURNING RowVersion")
            .arg(assignments.join(QStringLiteral(", "))));
    for (const auto& figure : figures)
        update.addBindValue(figure.second);
    update.addBindValue(rowKey);
    update.addBindValue(*opened);
    if (!update.exec()) {
        *message = update.lastError().text();
        db.rollback();
        return ServerSave::Failed;
    }
    if (!update.next()) {
        MachineVersion now;
        QString error;
        db.rollback();
        if (!readMachineVersion(db, rowKey, &now, &error)) {
            *message = error;
            return ServerSave::Failed;
        }
        *message =
            QStringLiteral("This machine was changed by %1 at %2 since you opened it")
                .arg(now.changedBy,
                     now.changedAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        return ServerSave::Conflict;
    }
    const qint64 version = update.value(0).toLongLong();
    update.finish();
    QString error;
    if (hook && !hook(db, &error)) {
        db.rollback();
        *message = error;
        return ServerSave::Failed;
    }
    if (!db.commit()) {
        *message = db.lastError().text();
        db.rollback();
        return ServerSave::Failed;
    }
    *opened = version;
    return ServerSave::Saved;
}

} // namespace yb
