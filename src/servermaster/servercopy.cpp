#include "servermaster/servercopy.h"

#include "data/dbfiles.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTemporaryFile>
#include <atomic>
#include <bit>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <libpq-fe.h>
#include <memory>
#include <mutex>
#include <sqlite3.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace yb::servermaster {
namespace {

std::atomic<int> copyCounter{0};

// The tables of a working copy, in an order their references allow.
constexpr const char* CopiedTables[] = {"SysMeth", "MachineCost", "SiteCost", "Production"};

// Says why a step failed and of what kind; false, for the step to return.
bool fail(QString* error, ServerFailure* failure, ServerFailure::Kind kind, const QString& text,
          bool passwordNeeded = false) {
    if (error)
        *error = text;
    if (failure)
        *failure = {kind, passwordNeeded};
    return false;
}

bool connectFailed(const QString& driverText, QString* error, ServerFailure* failure) {
    const bool refused = driverText.contains(QLatin1String("password authentication failed")) ||
                         driverText.contains(QLatin1String("no password supplied")) ||
                         driverText.contains(QLatin1String("authentication failed")) ||
                         (driverText.contains(QLatin1String("role \"")) &&
                          driverText.contains(QLatin1String("does not exist"))) ||
                         driverText.contains(QLatin1String("permission denied"));
    if (refused)
        return fail(
            error, failure, ServerFailure::Kind::LoginRefused,
            QStringLiteral("The master server refused the login: %1").arg(driverText.trimmed()),
            driverText.contains(QLatin1String("no password supplied")));
    return fail(
        error, failure, ServerFailure::Kind::Unreachable,
        QStringLiteral("The master server cannot be reached: %1").arg(driverText.trimmed()));
}

QString schemaText() {
    QFile file(QStringLiteral(":/yb/database/schema.sql"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A local SQLite file being filled; removed unless it was handed on.
class LocalFile {
public:
    ~LocalFile() {
        close();
        if (!path_.isEmpty())
            QFile::remove(path_);
    }
    bool create(const QString& besides, QString* error) {
        QTemporaryFile temp(besides + QStringLiteral(".XXXXXX"));
        temp.setAutoRemove(false);
        if (!temp.open()) {
            *error = temp.errorString();
            return false;
        }
        path_ = temp.fileName();
        temp.close();
        // Used by this thread only: no locking inside SQLite.
        if (sqlite3_open_v2(QFile::encodeName(path_).constData(), &db_,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
            *error = QString::fromUtf8(sqlite3_errmsg(db_));
            return false;
        }
        // Nothing to protect while the file is filled: it is synced as a whole before the
        // rename, and thrown away on any failure.
        return exec("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA "
                    "locking_mode=EXCLUSIVE; PRAGMA cache_size=-131072;",
                    error) &&
               exec(tablesAndViews(), error) &&
               // The server keeps the references; checking each row again here is wasted.
               exec("PRAGMA foreign_keys=OFF", error) && exec("BEGIN", error);
    }
    // The schema without its indexes: they are made once the rows are in, which is
    // much faster than keeping them up to date row by row.
    QByteArray tablesAndViews() {
        static const QRegularExpression index(QStringLiteral("^CREATE INDEX [^;]*;"),
                                              QRegularExpression::MultilineOption);
        QString schema = schemaText();
        auto it = index.globalMatch(schema);
        while (it.hasNext())
            indexes_ += it.next().captured(0).toUtf8() + '\n';
        return schema.remove(index).toUtf8();
    }
    bool finish(QString* error) { return exec(indexes_, error) && exec("COMMIT", error); }
    bool exec(const QByteArray& sql, QString* error) {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql.constData(), nullptr, nullptr, &message) != SQLITE_OK) {
            *error = QString::fromUtf8(message ? message : "error");
            sqlite3_free(message);
            return false;
        }
        return true;
    }
    QStringList columns(const char* table) {
        QStringList names;
        sqlite3_stmt* st = nullptr;
        const QByteArray sql = QByteArray("PRAGMA table_info(") + table + ")";
        if (sqlite3_prepare_v2(db_, sql.constData(), -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW)
                names << QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        sqlite3_finalize(st);
        return names;
    }
    sqlite3* handle() const { return db_; }
    const QString& path() const { return path_; }
    void close() {
        sqlite3_close(db_);
        db_ = nullptr;
    }
    void release() { path_.clear(); }

private:
    sqlite3* db_ = nullptr;
    QString path_;
    QByteArray indexes_;
};

// Runs a statement on the server; the result, or null with the server's reason.
struct Result {
    PGresult* r = nullptr;
    Result() = default;
    explicit Result(PGresult* result) : r(result) {}
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
    ~Result() { PQclear(r); }
};
bool run(PGconn* conn, const QByteArray& sql, ExecStatusType wanted, Result* out, QString* error) {
    out->r = PQexec(conn, sql.constData());
    if (PQresultStatus(out->r) == wanted)
        return true;
    *error = QString::fromUtf8(PQerrorMessage(conn));
    return false;
}

// The rows come as the server's binary COPY: numbers as their exact bytes in network
// order, so nothing is formatted on the server or parsed as text here, and every figure
// is exact.
template <typename T> T fromNetwork(const char* bytes) {
    T value;
    std::memcpy(&value, bytes, sizeof value);
    if constexpr (std::endian::native == std::endian::little) {
        if constexpr (sizeof(T) == 2)
            value = T(__builtin_bswap16(value));
        else if constexpr (sizeof(T) == 4)
            value = T(__builtin_bswap32(value));
        else
            value = T(__builtin_bswap64(value));
    }
    return value;
}

enum class Kind { Int16, Int32, Int64, Float32, Float64, Text };

// The kinds of a result's columns; false (naming the column) for a type not copied.
bool columnKinds(PGresult* result, const char* table, std::vector<Kind>* kinds, QString* error) {
    kinds->assign(size_t(PQnfields(result)), Kind::Text);
    for (int i = 0; i < PQnfields(result); ++i) {
        Kind& kind = (*kinds)[size_t(i)];
        switch (PQftype(result, i)) {
        case 21: // int2
            kind = Kind::Int16;
            break;
        case 23: // int4
            kind = Kind::Int32;
            break;
        case 20: // int8
            kind = Kind::Int64;
            break;
        case 700: // float4
            kind = Kind::Float32;
            break;
        case 701: // float8
            kind = Kind::Float64;
            break;
        case 25:   // text
        case 1043: // varchar
            break;
        default:
            *error = QStringLiteral("the column %1 of %2 on the server has a type the copy "
                                    "does not know (%3)")
                         .arg(QString::fromUtf8(PQfname(result, i)), QLatin1String(table))
                         .arg(PQftype(result, i));
            return false;
        }
    }
    return true;
}

// One table of the local file being filled, through one prepared insert, from the
// server's binary COPY data.
class TableWriter {
public:
    TableWriter(sqlite3* db, const char* table, const QStringList& columns, std::vector<Kind> kinds)
        : db_(db), kinds_(std::move(kinds)) {
        QStringList marks;
        for (qsizetype i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        const QByteArray sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(QLatin1String(table), columns.join(u','), marks.join(u','))
                                   .toUtf8();
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &insert_, nullptr) != SQLITE_OK)
            error_ = QString::fromUtf8(sqlite3_errmsg(db));
    }
    ~TableWriter() { sqlite3_finalize(insert_); }
    TableWriter(const TableWriter&) = delete;
    TableWriter& operator=(const TableWriter&) = delete;

    // Inserts the rows of a piece of the COPY data (whole rows; the first piece starts
    // with the header). False: the data is damaged or a row cannot be inserted.
    bool write(const QByteArray& data, QString* error) {
        if (!error_.isEmpty()) {
            *error = error_;
            return false;
        }
        const char* p = data.constData();
        const char* const end = p + data.size();
        const auto damaged = [error] {
            *error = QStringLiteral("the server's copy data is damaged");
            return false;
        };
        if (!headerSeen_) {
            if (!skipHeader(&p, end))
                return damaged();
            headerSeen_ = true;
        }
        while (p < end) {
            if (end - p < 2)
                return damaged();
            const qint16 fields = fromNetwork<qint16>(p);
            p += 2;
            if (fields == -1) // the trailer
                return true;
            if (fields != int(kinds_.size()) || !bindRow(&p, end))
                return damaged();
            const int step = sqlite3_step(insert_);
            sqlite3_reset(insert_);
            if (step != SQLITE_DONE) {
                *error = QString::fromUtf8(sqlite3_errmsg(db_));
                return false;
            }
        }
        return true;
    }

private:
    // Steps past the COPY header (signature, flags, extension) at `*at`. False: it is
    // damaged.
    static bool skipHeader(const char** at, const char* end) {
        const char* p = *at;
        static const char signature[] = "PGCOPY\n\377\r\n";
        if (end - p < 19 || std::memcmp(p, signature, 11) != 0)
            return false;
        const qint32 extension = fromNetwork<qint32>(p + 15);
        if (extension < 0 || end - p < 19 + extension)
            return false;
        *at = p + 19 + extension;
        return true;
    }

    // Binds the fields of the row at `*at` to the insert and steps past them. False: the
    // row is damaged.
    bool bindRow(const char** at, const char* end) {
        const char* p = *at;
        for (int i = 0; i < int(kinds_.size()); ++i) {
            if (end - p < 4)
                return false;
            const qint32 length = fromNetwork<qint32>(p);
            p += 4;
            if (length < 0) {
                sqlite3_bind_null(insert_, i + 1);
                continue;
            }
            if (end - p < length)
                return false;
            bindField(i, p, length);
            p += length;
        }
        *at = p;
        return true;
    }

    void bindField(int i, const char* p, qint32 length) {
        const int at = i + 1;
        switch (kinds_[size_t(i)]) {
        case Kind::Int16:
            sqlite3_bind_int64(insert_, at, fromNetwork<qint16>(p));
            break;
        case Kind::Int32:
            sqlite3_bind_int64(insert_, at, fromNetwork<qint32>(p));
            break;
        case Kind::Int64:
            sqlite3_bind_int64(insert_, at, fromNetwork<qint64>(p));
            break;
        case Kind::Float32:
            sqlite3_bind_double(insert_, at, std::bit_cast<float>(fromNetwork<quint32>(p)));
            break;
        case Kind::Float64:
            sqlite3_bind_double(insert_, at, std::bit_cast<double>(fromNetwork<quint64>(p)));
            break;
        case Kind::Text:
            sqlite3_bind_text(insert_, at, p, length, SQLITE_STATIC);
            break;
        }
    }

    sqlite3* db_;
    std::vector<Kind> kinds_;
    sqlite3_stmt* insert_ = nullptr;
    QString error_;
    bool headerSeen_ = false;
};

// Pieces of COPY data on their way from the server reader to the local writer.
class PieceQueue {
public:
    struct Piece {
        int table = 0;
        QByteArray data;
    };
    void push(Piece piece) {
        std::unique_lock lock(mutex_);
        space_.wait(lock, [this] { return pieces_.size() < Depth || stopped_; });
        if (stopped_)
            return;
        pieces_.push_back(std::move(piece));
        ready_.notify_one();
    }
    bool pop(Piece* piece) {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [this] { return !pieces_.empty() || finished_; });
        if (pieces_.empty())
            return false;
        *piece = std::move(pieces_.front());
        pieces_.pop_front();
        space_.notify_one();
        return true;
    }
    // The reader is done: the rest is taken, then pop() returns false.
    void finish(const QString& error) {
        std::lock_guard lock(mutex_);
        finished_ = true;
        error_ = error;
        ready_.notify_all();
    }
    // The writer gives up: the reader stops at its next piece.
    void stop() {
        std::lock_guard lock(mutex_);
        stopped_ = true;
        space_.notify_all();
    }
    bool stopped() {
        std::lock_guard lock(mutex_);
        return stopped_;
    }
    QString error() {
        std::lock_guard lock(mutex_);
        return error_;
    }

private:
    static constexpr size_t Depth = 8;
    std::mutex mutex_;
    std::condition_variable ready_, space_;
    std::deque<Piece> pieces_;
    bool finished_ = false;
    bool stopped_ = false;
    QString error_;
};

// Bytes handed on at a time: large enough that the hand-over does not count, small
// enough that the writer starts at once.
constexpr qsizetype PieceBytes = 256 * 1024;

// Reads every table with a binary COPY in the open transaction, piece by piece.
void readTables(PGconn* conn, const std::vector<QByteArray>& selects, PieceQueue* queue) {
    QString error;
    for (size_t t = 0; t < selects.size() && error.isEmpty(); ++t) {
        Result copy;
        if (!run(conn, "COPY (" + selects[t] + ") TO STDOUT (FORMAT binary)", PGRES_COPY_OUT, &copy,
                 &error))
            break;
        QByteArray piece;
        bool stopped = false;
        for (;;) {
            char* row = nullptr;
            const int length = PQgetCopyData(conn, &row, 0);
            if (length < 0)
                break;
            // A writer that gave up leaves the rest to be read to the end, unused: a
            // COPY cannot be left in the middle.
            if (!stopped)
                piece.append(row, length);
            PQfreemem(row);
            if (piece.size() >= PieceBytes) {
                stopped = queue->stopped();
                if (!stopped)
                    queue->push({int(t), piece});
                piece.clear();
            }
        }
        // The end of the COPY, or the server's reason it failed.
        Result end(PQgetResult(conn));
        if (PQresultStatus(end.r) != PGRES_COMMAND_OK)
            error = QString::fromUtf8(PQerrorMessage(conn));
        else if (stopped)
            error = QStringLiteral("the copy was given up");
        while (PGresult* more = PQgetResult(conn))
            PQclear(more);
        if (error.isEmpty() && !piece.isEmpty())
            queue->push({int(t), std::move(piece)});
    }
    queue->finish(error);
}

} // namespace

bool openServer(const QString& connectionName, const QString& conninfo, const QString& password,
                QString* error, ServerFailure* failure) {
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
        return fail(
            error, failure, ServerFailure::Kind::Other,
            QStringLiteral("The PostgreSQL driver of Qt (libqt6sql6-psql) is not installed."));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    // A server that does not answer is given up after ten seconds unless the setting says
    // otherwise (a later word of the connection string wins).
    db.setConnectOptions(QStringLiteral("connect_timeout=10 ") + conninfo);
    if (!password.isEmpty())
        db.setPassword(password);
    if (!db.open()) {
        const QString text = db.lastError().text();
        db.setPassword(QString());
        return connectFailed(text, error, failure);
    }
    db.setPassword(QString());
    return true;
}

namespace {

bool lostDuringCopy(const QString& text, QString* error, ServerFailure* failure) {
    return fail(error, failure, ServerFailure::Kind::Unreachable,
                QStringLiteral("The master server stopped answering during the copy: %1")
                    .arg(text.trimmed()));
}

bool unwritable(const QString& working, const QString& why, QString* error,
                ServerFailure* failure) {
    return fail(error, failure, ServerFailure::Kind::Other,
                QStringLiteral("The working database %1 cannot be written: %2")
                    .arg(data::describeFile(working), why));
}

// The driver's own connection, used directly: the rows come in one result each and are
// parsed once, without a value object per field.
PGconn* driverConnection(const QSqlDatabase& server) {
    const QVariant handle = server.driver()->handle();
    return handle.isValid() && (qstrcmp(handle.typeName(), "PGconn*") == 0 ||
                                qstrcmp(handle.typeName(), "pg_conn*") == 0)
               ? *static_cast<PGconn* const*>(handle.constData())
               : nullptr;
}

// Each copied table's select, and a writer for its rows in the local file.
bool prepareTables(PGconn* conn, LocalFile& local, std::vector<QByteArray>* selects,
                   std::vector<std::unique_ptr<TableWriter>>* writers, QString* error,
                   ServerFailure* failure) {
    QString why;
    for (const char* table : CopiedTables) {
        const QStringList columns = local.columns(table);
        const QByteArray select = QStringLiteral("SELECT %1 FROM %2 ORDER BY 1")
                                      .arg(columns.join(u','), QLatin1String(table))
                                      .toUtf8();
        Result none;
        std::vector<Kind> kinds;
        if (!run(conn, select + " LIMIT 0", PGRES_TUPLES_OK, &none, &why))
            return lostDuringCopy(why, error, failure);
        if (!columnKinds(none.r, table, &kinds, &why))
            return fail(error, failure, ServerFailure::Kind::Other,
                        QStringLiteral("The master server cannot be copied: %1.").arg(why));
        selects->push_back(select);
        writers->push_back(
            std::make_unique<TableWriter>(local.handle(), table, columns, std::move(kinds)));
    }
    return true;
}

// The server is read in one thread and the local file written in this one, piece by
// piece, so that the two take the time of the slower, not the sum.
bool streamTables(PGconn* conn, const std::vector<QByteArray>& selects,
                  const std::vector<std::unique_ptr<TableWriter>>& writers, const QString& working,
                  QString* error, ServerFailure* failure) {
    PieceQueue queue;
    std::thread reader(readTables, conn, std::cref(selects), &queue);
    QString writeError;
    PieceQueue::Piece piece;
    while (queue.pop(&piece)) {
        if (writeError.isEmpty() && !writers[size_t(piece.table)]->write(piece.data, &writeError))
            queue.stop();
        piece = {};
    }
    reader.join();
    if (!writeError.isEmpty())
        return unwritable(working, writeError, error, failure);
    if (!queue.error().isEmpty())
        return lostDuringCopy(queue.error(), error, failure);
    return true;
}

// Every copied table, read in one read-only transaction and written into the local file.
bool copyTables(const QSqlDatabase& server, LocalFile& local, const QString& working,
                QString* error, ServerFailure* failure) {
    PGconn* conn = driverConnection(server);
    if (!conn)
        return fail(error, failure, ServerFailure::Kind::Other,
                    QStringLiteral("The PostgreSQL driver gives no connection."));
    QString why;
    Result begin;
    if (!run(conn, "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY", PGRES_COMMAND_OK, &begin,
             &why))
        return lostDuringCopy(why, error, failure);
    std::vector<QByteArray> selects;
    std::vector<std::unique_ptr<TableWriter>> writers;
    if (!prepareTables(conn, local, &selects, &writers, error, failure) ||
        !streamTables(conn, selects, writers, working, error, failure))
        return false;
    Result commit;
    if (!run(conn, "COMMIT", PGRES_COMMAND_OK, &commit, &why))
        return lostDuringCopy(why, error, failure);
    if (!local.finish(&why))
        return unwritable(working, why, error, failure);
    return true;
}

// The finished local file, synced, takes the working database's place.
bool replaceWorking(LocalFile& local, const QString& working, QString* error,
                    ServerFailure* failure) {
    local.close();
    QFile file(local.path());
    const bool synced = file.open(QIODevice::ReadWrite) && ::fsync(file.handle()) == 0;
    file.close();
    // A journal left by an earlier run belongs to the old file; the new one must not see it.
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(working + QLatin1String(suffix));
    if (!synced || std::rename(QFile::encodeName(local.path()).constData(),
                               QFile::encodeName(working).constData()) != 0)
        return fail(error, failure, ServerFailure::Kind::Other,
                    QStringLiteral("The working database %1 cannot be replaced.")
                        .arg(data::describeFile(working)));
    local.release();
    return true;
}

} // namespace

bool copyFromServer(const QString& conninfo, const QString& workingPath, const QString& password,
                    QString* error, ServerFailure* failure) {
    const QString working = data::resolveFile(workingPath);
    const QString name = QStringLiteral("yb-server-copy-%1").arg(++copyCounter);
    bool copied = false;
    {
        if (!openServer(name, conninfo, password, error, failure)) {
            QSqlDatabase::removeDatabase(name);
            return false;
        }
        QSqlDatabase server = QSqlDatabase::database(name, false);
        LocalFile local;
        QString why;
        if (!local.create(working, &why))
            copied = unwritable(working, why, error, failure);
        else
            copied = copyTables(server, local, working, error, failure);
        server.close();
        if (copied)
            copied = replaceWorking(local, working, error, failure);
    }
    QSqlDatabase::removeDatabase(name);
    return copied;
}

} // namespace yb::servermaster
