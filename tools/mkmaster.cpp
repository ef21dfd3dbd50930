// Builds the shipped master database: runs the SQL files in order into a new SQLite
// file, then fills every machine's calculated fields with the cost sheet's own
// calculation and the rounding that a save applies.
//
// usage: mkmaster OUTPUT.mdb FILE.sql...
//        mkmaster --postgres CONNINFO FILE.sql...
//
// With --postgres the same file is built in a temporary place and its tables then
// replace the rows of a server master whose schema was loaded from
// schema-postgres.sql (in one transaction).

#include "figures/fieldtable.h"
#include "figures/machinerate.h"
#include "servermaster/serverload.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

namespace {

// The scripts share one connection and run in the given order, so later ones can use what earlier
// ones created. The first failure stops the run and may leave a half-built file, which the caller
// has to discard.
bool runScripts(const QString& output, const QStringList& scripts) {
    sqlite3* db = nullptr;
    // SQLite usually hands back a handle even when opening fails, so it is closed on this path
    // too.
    if (sqlite3_open(QFile::encodeName(output).constData(), &db) != SQLITE_OK) {
        std::fprintf(stderr, "mkmaster: cannot create %s\n", qPrintable(output));
        sqlite3_close(db);
        return false;
    }
    bool ok = true;
    for (const QString& script : scripts) {
        QFile file(script);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "mkmaster: cannot read %s\n", qPrintable(script));
            ok = false;
            break;
        }
        char* message = nullptr;
        // sqlite3_exec() runs all statements of the script and stops at the first error. The bytes
        // from readAll() are a temporary that lives until the call has returned. SQLite allocates
        // the message, so sqlite3_free() must release it.
        if (sqlite3_exec(db, file.readAll().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
            std::fprintf(stderr, "mkmaster: %s: %s\n", qPrintable(script),
                         message ? message : "error");
            sqlite3_free(message);
            ok = false;
            break;
        }
    }
    sqlite3_close(db);
    return ok;
}

// Recalculates every machine as the cost sheet shows and saves it.
bool recalculate(const QString& output) {
    // The connection stays registered under this name after the return. The caller removes it once
    // the objects here are gone, as Qt requires.
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "mkmaster");
    db.setDatabaseName(output);
    if (!db.open())
        return false;
    QSqlQuery select(db);
    if (!select.exec("SELECT * FROM QrySysMethAvgJoin")) {
        std::fprintf(stderr, "mkmaster: %s\n", qPrintable(select.lastError().text()));
        return false;
    }
    // All rows are copied first, so that no read is still open on the tables while they are
    // updated.
    QList<QSqlRecord> rows;
    while (select.next())
        rows << select.record();
    select.finish();

    // The placeholders follow the order of CostFields. The values below must be bound in that same
    // order, with RowKey last.
    QStringList assignments;
    for (const yb::figures::CostField& f : yb::figures::CostFields)
        assignments << QStringLiteral("%1 = ?").arg(QLatin1String(f.recordField));
    db.transaction();
    QSqlQuery update(db);
    update.prepare(QStringLiteral("UPDATE QrySysMethAvgJoin SET %1 WHERE RowKey = ?")
                       .arg(assignments.join(", ")));
    for (const QSqlRecord& row : rows) {
        // texts is filled by f.index, not by position in the list. Stored numbers are first
        // brought to the form that a save gives them, and a NULL counts as 0.
        yb::figures::CostTexts texts;
        for (const yb::figures::CostField& f : yb::figures::CostFields)
            texts[size_t(f.index)] = yb::figures::savedText(
                f.index, yb::figures::generalNumber(row.value(f.recordField).toDouble()));
        const QString name = row.value("MachName").toString();
        // reCalc() works on texts in place, so the loop below reads the calculated figures from
        // the same array.
        yb::figures::MachineRateReport report = yb::figures::reCalc(texts, name);
        // Returning without a commit leaves none of the updated rows in the file, and the message
        // names system, process and machine.
        if (!report.ok()) {
            std::fprintf(stderr, "mkmaster: %s / %s / %s: %s\n",
                         qPrintable(row.value("Name").toString()),
                         qPrintable(row.value("Description").toString()), qPrintable(name),
                         qPrintable(report.summary()));
            return false;
        }
        // Results are rounded once more as a save would do it, then turned back into numbers; a
        // text that is no number is stored as 0.
        for (const yb::figures::CostField& f : yb::figures::CostFields)
            update.addBindValue(
                yb::figures::strictNumber(yb::figures::savedText(f.index, texts[size_t(f.index)]))
                    .value_or(0));
        update.addBindValue(row.value("RowKey"));
        if (!update.exec()) {
            std::fprintf(stderr, "mkmaster: %s\n", qPrintable(update.lastError().text()));
            return false;
        }
    }
    // VACUUM cannot run inside a transaction, so the commit comes first.
    db.commit();
    QSqlQuery(db).exec("VACUUM");
    return true;
}

} // namespace

// Exit code 2 means wrong usage, 1 a failed build or load, and 0 success.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool server = !args.isEmpty() && args.first() == QLatin1String("--postgres");
    if (server)
        args.removeFirst();
    // At least a target and one script are needed, after --postgres has been taken off.
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: mkmaster OUTPUT.mdb FILE.sql...\n"
                             "       mkmaster --postgres CONNINFO FILE.sql...\n");
        return 2;
    }
    if (server) {
        const QString conninfo = args.takeFirst();
        // The folder is deleted when this block is left, so the load has to finish before then.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("MainNvo.mdb"));
        bool ok = dir.isValid() && runScripts(file, args) && recalculate(file);
        // Closes the SQLite connection before the file is read for the server. If the scripts
        // failed, the name was not registered and this does nothing.
        QSqlDatabase::removeDatabase("mkmaster");
        if (!ok)
            return 1;
        if (QString error; !yb::servermaster::loadServerFromFile(file, conninfo, &error)) {
            std::fprintf(stderr, "mkmaster: %s\n", qPrintable(error));
            return 1;
        }
        return 0;
    }
    const QString output = args.takeFirst();
    // Building beside the target keeps an existing master in place until the new one is complete.
    const QString temporary = output + ".tmp";
    // SQLite would open a file left from an interrupted run and add to it, so it is removed first.
    QFile::remove(temporary);
    bool ok = runScripts(temporary, args) && recalculate(temporary);
    QSqlDatabase::removeDatabase("mkmaster");
    if (!ok) {
        QFile::remove(temporary);
        return 1;
    }
    // QFile::rename() does not replace an existing file, so the old master has to go first.
    QFile::remove(output);
    return QFile::rename(temporary, output) ? 0 : 1;
}
