/*
 * Opens a database file through sqlite and reduces it to something a test can compare: a report
 * text, a SHA-256 digest or a map of cost fields. Each function that reads through sqlite opens
 * its own connection and closes it on return, so calls share no state. The connection is declared
 * before its statements, because destruction runs in reverse and statements must be finalized
 * before the connection closes. The two wrapper classes keep open and prepare errors as text for
 * the caller to check.
 */
#include "dbcheck.h"

#include "figures/fieldtable.h"
#include "fixture.h"

#include <QCryptographicHash>
#include <QFile>
#include <sqlite3.h>
#include <stdexcept>

namespace yb::test {
namespace {

// A read-only connection: it takes no lock for long and writes no journal.
class ReadOnly {
public:
    explicit ReadOnly(const QString& path) {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READONLY,
                            nullptr) != SQLITE_OK)
            error_ = QString::fromUtf8(sqlite3_errmsg(db_));
    }
    // sqlite normally hands back a handle even when opening fails, so it is closed in that case
    // too; closing null does nothing.
    ~ReadOnly() { sqlite3_close(db_); }
    ReadOnly(const ReadOnly&) = delete;
    ReadOnly& operator=(const ReadOnly&) = delete;

    sqlite3* db() const { return db_; }
    const QString& error() const { return error_; }

private:
    sqlite3* db_ = nullptr;
    QString error_;
};

class Statement {
public:
    Statement(sqlite3* db, const QString& sql) {
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt_, nullptr) != SQLITE_OK)
            error_ = QString::fromUtf8(sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // A statement that failed to prepare is null and gives no rows. False means either the end of
    // the rows or a failed step; only the connection's error code tells which.
    bool next() { return stmt_ && sqlite3_step(stmt_) == SQLITE_ROW; }
    sqlite3_stmt* get() const { return stmt_; }
    const QString& error() const { return error_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    QString error_;
};

} // namespace

QString integrity(const QString& path) {
    if (!QFile::exists(path))
        return QStringLiteral("%1 does not exist").arg(path);
    ReadOnly c(path);
    if (!c.error().isEmpty())
        return c.error();
    Statement s(c.db(), QStringLiteral("PRAGMA integrity_check"));
    QStringList lines;
    while (s.next())
        lines << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0)));
    // A sound file yields the row "ok", so no row at all means the check did not run. A prepare
    // error is held by the statement, a step error only by the connection.
    if (lines.isEmpty())
        return s.error().isEmpty() ? QString::fromUtf8(sqlite3_errmsg(c.db())) : s.error();
    return lines.join(QLatin1Char('\n'));
}

QByteArray fileDigest(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&f);
    return hash.result();
}

QByteArray contentDigest(const QString& path, const QString& exceptTable) {
    ReadOnly c(path);
    if (!c.error().isEmpty())
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QStringList tables;
    {
        // The fixed order makes the digest independent of the order in which the objects were
        // created.
        Statement catalogue(c.db(), QStringLiteral("SELECT type, name, sql FROM sqlite_master "
                                                   "ORDER BY type, name"));
        while (catalogue.next()) {
            for (int i = 0; i < 3; ++i) {
                // sql is null for indexes that sqlite makes itself, so a marker is hashed in its
                // place.
                const unsigned char* t = sqlite3_column_text(catalogue.get(), i);
                hash.addData(QByteArray(t ? reinterpret_cast<const char*>(t) : "<null>"));
                // The separator keeps neighbours apart: without it "ab", "c" and "a", "bc" would
                // hash alike.
                hash.addData(QByteArray(1, '\x1f'));
            }
            if (QByteArray(reinterpret_cast<const char*>(
                    sqlite3_column_text(catalogue.get(), 0))) == "table")
                tables << QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(catalogue.get(), 1)));
        }
    }
    // Only the rows of this table are left out; its catalogue entry is already in the hash.
    tables.removeAll(exceptTable);
    for (const QString& table : tables) {
        Statement rows(c.db(), QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table));
        hash.addData(table.toUtf8());
        while (rows.next()) {
            const int n = sqlite3_column_count(rows.get());
            for (int i = 0; i < n; ++i) {
                // The type is read before the value, since reading may convert it. It keeps
                // integer 1 (code 1) apart from text "1" (code 3), whose bytes are the same.
                const char type = char('0' + sqlite3_column_type(rows.get(), i));
                const void* blob = sqlite3_column_blob(rows.get(), i);
                const int size = sqlite3_column_bytes(rows.get(), i);
                hash.addData(QByteArray(1, type));
                // The pointer is null for NULL and for an empty blob; the type byte already tells
                // them apart.
                if (blob)
                    hash.addData(QByteArray(static_cast<const char*>(blob), size));
                hash.addData(QByteArray(1, '\x1f'));
            }
            hash.addData(QByteArray(1, '\x1e'));
        }
    }
    return hash.result();
}

QMap<qlonglong, QList<double>> machineFields(const QString& path, QString* error) {
    QMap<qlonglong, QList<double>> out;
    ReadOnly c(path);
    if (!c.error().isEmpty()) {
        *error = c.error();
        return out;
    }
    QStringList columns;
    for (const figures::CostField& f : figures::CostFields)
        columns << QString::fromLatin1(f.recordField);
    Statement s(c.db(), QStringLiteral("SELECT RowKey, %1 FROM MachineCost ORDER BY RowKey")
                            .arg(columns.join(QStringLiteral(", "))));
    while (s.next()) {
        QList<double> fields;
        // Column 0 is the row key, so field i of the list is column i + 1, in the order of
        // CostFields.
        for (int i = 1; i <= figures::CostFieldCount; ++i)
            fields << sqlite3_column_double(s.get(), i);
        out.insert(sqlite3_column_int64(s.get(), 0), fields);
    }
    if (!s.error().isEmpty())
        *error = s.error();
    else if (sqlite3_errcode(c.db()) != SQLITE_OK && sqlite3_errcode(c.db()) != SQLITE_DONE &&
             sqlite3_errcode(c.db()) != SQLITE_ROW)
        *error = QString::fromUtf8(sqlite3_errmsg(c.db()));
    return out;
}

// With rows = 3 the recursion yields 1, 2 and 3, one record each. hex() doubles the zero bytes to
// twice bytesPerRow characters and substr() cuts them back, before the row number is appended.
void addProductionRows(const QString& path, int rows, int bytesPerRow, int seed) {
    // Every figure and text depends on the seed, so two seeds give files that differ.
    const QString sql =
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ") +
        QString::number(rows) +
        QStringLiteral(") INSERT INTO Production (SysMethId, YardDist, LogSize, Loads, BdFtPrDay) "
                       "SELECT 1, 'Distance ' || i || ' of ' || ") +
        QString::number(seed) + QStringLiteral(", substr(hex(zeroblob(") +
        QString::number(bytesPerRow) + QStringLiteral(")), 1, ") + QString::number(bytesPerRow) +
        QStringLiteral(") || i, i % 40 + ") + QString::number(seed) + QStringLiteral(", i * 7 + ") +
        QString::number(seed) + QStringLiteral(" FROM n;");
    const QString error = execSql(path, sql);
    if (!error.isEmpty())
        throw std::runtime_error("cannot add production rows: " + error.toStdString());
}

} // namespace yb::test
