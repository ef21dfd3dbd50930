#pragma once
// The copy of the master kept before a price update, and putting it back.

#include <QDateTime>
#include <QString>

namespace yb::upkeep {

// Copies the master to "MainNvo-<yyyy-MM-ddTHHmmss>.mdb" beside it, under the same read
// lock as the estimator's copy. Returns the copy's path, or an empty text with the
// reason.
QString backupMaster(const QString& masterPath, QString* error);

// The newest copy kept beside the master, or an empty text when there is none.
QString latestBackup(const QString& masterPath);

// Puts `backupPath` back as the master, byte for byte, through a temporary file and a
// rename, while holding the master's write lock so that no save is half-way through.
bool restoreMaster(const QString& masterPath, const QString& backupPath, QString* error);

// A price update as the change record tells it.
struct RecordedUpdate {
    QDateTime when; // UTC
    QString who;
    QString detail; // its factors and scope; empty in a record made before they were kept
    int figures = 0;
};

// The price update that putting back `backupPath` takes back: the first one the master's
// change record holds after the copy was made. False when the record has none.
bool updateAfterBackup(const QString& masterPath, const QString& backupPath,
                       RecordedUpdate* update);

// Undoes the last price update: logs every figure that goes back (command "undo"),
// restores the copy, keeps the change record made since the copy, and sets the copy
// aside so that it is not offered again.
bool undoLastUpdate(const QString& masterPath, const QString& backupPath, const QString& who,
                    QString* error);

} // namespace yb::upkeep
