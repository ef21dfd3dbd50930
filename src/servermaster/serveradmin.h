#pragma once
// Keldmoor on a server master: the administrator's own database role and password are
// the gate, and every machine save is one transaction through the row key that is
// refused when another administrator saved the machine since it was opened.

#include "data/connection.h"
#include "data/recordbinding.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <functional>

namespace yb::servermaster {

enum class ServerGate { Passed, Failed, Unavailable };

// Logs in to the server with the administrator's password (never kept: it goes to the
// driver only). Passed leaves the connection `connectionName` open; Failed is a
// refused login (a wrong password, counted by the gate); Unavailable is any other
// failure, with the reason in `error`.
ServerGate serverLogin(const QString& connectionName, const QString& conninfo,
                       const QString& password, QString* error);

// The row version of a machine and who saved it last, when.
struct MachineVersion {
    qint64 version = 0;
    QString changedBy;
    QDateTime changedAt;
};
// False when the machine's row cannot be read or is gone; `error` says why.
bool readMachineVersion(QSqlDatabase db, qint64 rowKey, MachineVersion* out, QString* error);

enum class ServerSave { Saved, Conflict, Failed };
// Runs inside the save's transaction after the row is written; false undoes the save.
using ServerSaveHook = std::function<bool(QSqlDatabase db, QString* error)>;

// Writes `figures` (field name, value) into the machine `rowKey` if its row version is
// still `opened`. Conflict: `error` says "This machine was changed by … at … since you
// opened it" and nothing is written. Saved: `opened` becomes the new version. Failed:
// nothing is written and `error` says why.
ServerSave saveMachine(QSqlDatabase db, qint64 rowKey, qint64* opened,
                       const QList<QPair<QString, double>>& figures, const ServerSaveHook& hook,
                       QString* error);

// Whether the server's schema keeps the change record.
bool hasChangeLog(QSqlDatabase db);

// The cost sheet's save of a machine record read from the server's QrySysMethAvgJoin:
// saveMachine with the row version the record was read with (a RowWriter).
data::RowWrite
saveMachineRow(QSqlDatabase db, QSqlRecord* row, const QList<QPair<QString, QVariant>>& values,
               const std::function<bool(QSqlDatabase db, QString* error)>& inTransaction,
               QString* error);

// Keldmoor's login to a server master: made by the password gate and used by every
// screen until the program ends. The password goes to the driver only.
class AdminServer {
public:
    explicit AdminServer(QString conninfo);
    ~AdminServer();
    AdminServer(const AdminServer&) = delete;
    AdminServer& operator=(const AdminServer&) = delete;

    // Logs in afresh with `password` (an earlier login is given up first).
    ServerGate login(const QString& password, QString* error);
    bool isOpen() const;
    // The login for the screens' record bindings.
    data::SharedConnection connection() const;
    QSqlDatabase database() const;

private:
    QString conninfo_;
    QString name_;
};

} // namespace yb::servermaster
