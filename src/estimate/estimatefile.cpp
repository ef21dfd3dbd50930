/*
 * Stores an estimate as a small SQLite database, reads it back, and computes a checksum over the
 * master database. A save builds the whole file under a temporary name beside the target, syncs it
 * and renames it over the target, so the old file stays until the new one is complete. A read
 * works from the outside in: header, marks and version, schema, database check, then information,
 * machines, defaults and entries, where later steps rely on earlier ones. Both directions share
 * the stored names and the field list in figures::CostFields.
 */
#include "estimate/estimatefile.h"

#include "data/outputfile.h"
#include "data/recordbinding.h"
#include "data/writecheck.h"
#include "estimate/estimatecheck.h"
#include "estimate/sqlscope.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryFile>
#include <cmath>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace yb::estimate {
namespace {

// "YRWB": tells an estimate from any other SQLite file.
constexpr qint64 ApplicationId = 0x59525742;

// The screen names are stored in the file and are half of the key the reader looks for. Changing
// one would make the entries of files already saved impossible to find.
const QString SiteScreen = QStringLiteral("FrmViewSiteCost");
const QString DistanceScreen = QStringLiteral("FrmPickDist");
const QString SizeScreen = QStringLiteral("FrmPickSize");
const QString NetScreen = QStringLiteral("FrmNetCost");
// The entries' defaults at the save, by the record field they come from.
const QString DefaultsScreen = QStringLiteral("Default");
// Place i here belongs to EntryDefaults::numOf[i] at writing and at reading, so a new order would
// mix up the crew defaults of saved files.
constexpr std::array<const char*, 3> CrewFields = {"ChainSaw", "Chasers", "RigChoke"};
// The two values the "Reached" key can have; readInfo() refuses a file with another one.
const QString ReachedSite = QStringLiteral("Site Costs");
const QString ReachedNet = QStringLiteral("Net Yarrowby");

// Gives the name of one box of a row: "NumOf" and 2 make "NumOf(2)". Writer and reader both build
// their names here, so they agree.
QString indexed(const char* name, int i) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}

// The columns are the position, the name and then the cost fields in the order of CostFields.
// writeMachines() inserts by place without naming columns, so it depends on this order.
QString schemaSql() {
    QString machine = QStringLiteral(
        "CREATE TABLE Machine (Position INTEGER PRIMARY KEY, MachName TEXT NOT NULL");
    for (const figures::CostField& f : figures::CostFields)
        machine += QStringLiteral(", %1 TEXT NOT NULL").arg(QLatin1String(f.recordField));
    machine += QLatin1Char(')');
    return machine;
}

// The master's figures of each machine when the estimate was saved, by the machine's
// position; a machine the master lacked has no row.
QString defaultsSchemaSql() {
    QString table = QStringLiteral("CREATE TABLE MachineDefault (Position INTEGER PRIMARY KEY");
    for (const figures::CostField& f : figures::CostFields)
        table += QStringLiteral(", %1 TEXT NOT NULL").arg(QLatin1String(f.recordField));
    table += QLatin1Char(')');
    return table;
}

// A count of 3 gives "?, ?, ?".
QString placeholders(int count) {
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

// One row of the Entry table. Screen and name together are its primary key, so a pair listed twice
// would make the save fail.
struct Entry {
    QString screen;
    QString name;
    QString value;
};

// The counterpart of readEntries(): what that function requires must be listed here under the same
// screen and name. The production and net cost entries are written only when that stage was
// reached, and the reader asks for them under the same condition.
QList<Entry> entriesOf(const Estimate& e) {
    QList<Entry> list;
    for (int i = 0; i < RowCount; ++i) {
        const size_t k = size_t(i);
        list.append({SiteScreen, indexed("TxNumUnit", i), e.site.numUnit[k]});
        list.append({SiteScreen, indexed("NumOf", i), e.site.numOf[k]});
        list.append({SiteScreen, indexed("DirCost", i), e.site.dirCost[k]});
    }
    list.append({SiteScreen, QStringLiteral("TxIndCost"), e.site.indCost});
    list.append({SiteScreen, QStringLiteral("Costs(17)"), e.site.opDays});
    list.append({SiteScreen, QStringLiteral("SiteRecord"),
                 e.site.siteRecord ? QStringLiteral("1") : QStringLiteral("0")});
    if (e.reachedNetCost) {
        list.append({DistanceScreen, QStringLiteral("DBListDist"), e.production.distance});
        list.append({SizeScreen, QStringLiteral("DBListSize"), e.production.size});
        list.append({SizeScreen, QStringLiteral("TxLoadsDay"), e.production.loads});
        list.append({SizeScreen, QStringLiteral("TxBdFtDay"), e.production.boardFeet});
        list.append({NetScreen, QStringLiteral("TxConvCub"), e.net.conversion});
        // Unit and direction are stored as words, and the reader accepts exactly these words.
        list.append({NetScreen, QStringLiteral("Unit"),
                     e.net.cubicFeet ? QStringLiteral("CCF") : QStringLiteral("MBF")});
        list.append({NetScreen, QStringLiteral("Direction"),
                     e.net.downhill ? QStringLiteral("Downhill") : QStringLiteral("Uphill")});
    }
    const EntryDefaults& d = e.entryDefaults;
    QList<QPair<QString, QString>> defaults = {{QStringLiteral("IndirSiteCost"), d.indCost},
                                               {QStringLiteral("Loads"), d.loads},
                                               {QStringLiteral("BdFtPrDay"), d.boardFeet}};
    for (size_t i = 0; i < CrewFields.size(); ++i)
        defaults.append({QLatin1String(CrewFields[i]), d.numOf[i]});
    // An empty default gets no row. The reader takes a missing row as an empty text, so the
    // estimate comes back the same.
    for (const auto& [name, value] : defaults)
        if (!value.isEmpty())
            list.append({DefaultsScreen, name, value});
    return list;
}

// The reader requires the keys from System to Note and lets the last three be absent. A new key
// would be absent from files saved earlier, so it can only be read in that second way.
QList<QPair<QString, QString>> infoOf(const Estimate& e) {
    return {{QStringLiteral("System"), e.system},
            {QStringLiteral("Process"), e.process},
            {QStringLiteral("SheetMachine"), QString::number(e.sheetMachine)},
            {QStringLiteral("Reached"), e.reachedNetCost ? ReachedNet : ReachedSite},
            {QStringLiteral("Date"), e.date},
            {QStringLiteral("ProgramVersion"), e.programVersion},
            {QStringLiteral("MasterFile"), e.masterFile},
            {QStringLiteral("MasterChecksum"), e.masterChecksum},
            {QStringLiteral("Note"), e.note},
            {QStringLiteral("Sale"), e.sale},
            {QStringLiteral("Unit"), e.unit},
            {QStringLiteral("Preparer"), e.preparer}};
}

// Texts are stored as texts, an empty one included (never as NULL).
QString text(const QString& s) {
    // Qt binds a null QString as SQL NULL, which the NOT NULL columns refuse; the literal is empty
    // but not null.
    return s.isNull() ? QStringLiteral("") : s;
}

// Sets `error` without a test, so it must not be null here, unlike in the public functions.
bool exec(QSqlQuery& q, const QString& sql, QString* error) {
    if (q.exec(sql))
        return true;
    *error = data::sqlFailureText(q.lastError());
    return false;
}

// Runs a prepared statement with its bound values; false with the reason in `error`.
bool execBound(QSqlQuery& q, QString* error) {
    if (q.exec())
        return true;
    *error = data::sqlFailureText(q.lastError());
    return false;
}

// Opens the file's one transaction (unjournalled: the file is a temporary one, removed
// whole if anything fails) and creates its tables.
bool createTables(QSqlQuery& q, QString* error) {
    const QStringList setup = {
        QStringLiteral("PRAGMA journal_mode = OFF"),
        QStringLiteral("PRAGMA synchronous = OFF"),
        QStringLiteral("PRAGMA application_id = %1").arg(ApplicationId),
        QStringLiteral("PRAGMA user_version = %1").arg(FileVersion),
        QStringLiteral("BEGIN"),
        QStringLiteral(
            "CREATE TABLE Info (Key TEXT PRIMARY KEY, Value TEXT NOT NULL) WITHOUT ROWID"),
        schemaSql(),
        defaultsSchemaSql(),
        QStringLiteral("CREATE TABLE Entry (Screen TEXT NOT NULL, Name TEXT NOT NULL, Value TEXT "
                       "NOT NULL, PRIMARY KEY (Screen, Name)) WITHOUT ROWID")};
    for (const QString& sql : setup)
        if (!exec(q, sql, error))
            return false;
    return true;
}

bool writeInfo(QSqlQuery& q, const Estimate& e, QString* error) {
    q.prepare(QStringLiteral("INSERT INTO Info (Key, Value) VALUES (?, ?)"));
    // The statement is prepared once. After each execution addBindValue() starts again at the
    // first place, so each turn binds its values in the order of the question marks.
    for (const auto& [key, value] : infoOf(e)) {
        q.addBindValue(key);
        q.addBindValue(text(value));
        if (!execBound(q, error))
            return false;
    }
    return true;
}

// Each machine's name and figures as shown.
bool writeMachines(QSqlQuery& q, const Estimate& e, QString* error) {
    // Two fixed places for position and name, then one for each cost field, to match schemaSql().
    QString insert = QStringLiteral("INSERT INTO Machine VALUES (?, ?");
    for (int i = 0; i < figures::CostFieldCount; ++i)
        insert += QStringLiteral(", ?");
    insert += QLatin1Char(')');
    q.prepare(insert);
    for (qsizetype m = 0; m < e.machines.size(); ++m) {
        // The position is the index in the list, from 0. Reading in the order of this column
        // restores the order of the machines.
        q.addBindValue(int(m));
        q.addBindValue(text(e.machines[m].name));
        for (const QString& figure : e.machines[m].figures)
            q.addBindValue(text(figure));
        if (!execBound(q, error))
            return false;
    }
    return true;
}

// The stored figures of the machines that have them.
bool writeMachineDefaults(QSqlQuery& q, const Estimate& e, QString* error) {
    // One place more than there are cost fields, for the position in front.
    q.prepare(QStringLiteral("INSERT INTO MachineDefault VALUES (%1)")
                  .arg(placeholders(figures::CostFieldCount + 1)));
    for (qsizetype m = 0; m < e.machines.size(); ++m) {
        // Skipped machines leave a gap and the positions are not closed up: if machines 0 and 2
        // have defaults, the rows are 0 and 2, and each still names its own machine.
        if (!e.machines[m].defaults)
            continue;
        q.addBindValue(int(m));
        for (const QString& figure : *e.machines[m].defaults)
            q.addBindValue(text(figure));
        if (!execBound(q, error))
            return false;
    }
    return true;
}

bool writeEntries(QSqlQuery& q, const Estimate& e, QString* error) {
    q.prepare(QStringLiteral("INSERT INTO Entry (Screen, Name, Value) VALUES (?, ?, ?)"));
    for (const Entry& entry : entriesOf(e)) {
        q.addBindValue(entry.screen);
        q.addBindValue(entry.name);
        q.addBindValue(text(entry.value));
        if (!execBound(q, error))
            return false;
    }
    return true;
}

// Writes the estimate into the new file's database; false with the reason in `error`.
bool fill(const QSqlDatabase& db, const Estimate& e, QString* error) {
    QSqlQuery q(db);
    // The steps share one query and stop at the first that fails, so COMMIT is reached only when
    // all rows are in.
    return createTables(q, error) && writeInfo(q, e, error) && writeMachines(q, e, error) &&
           writeMachineDefaults(q, e, error) && writeEntries(q, e, error) &&
           exec(q, QStringLiteral("COMMIT"), error);
}

// Forces the file's content to the disk, which SQLite did not do because synchronous is off. It
// has to come before the rename: otherwise a power failure could leave the estimate's name on a
// file whose content never arrived.
bool syncFile(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// A page count in the header that the file is too short for: the file was cut off.
bool looksTruncated(const QByteArray& header, qint64 fileSize) {
    // Reads a big-endian number, as the SQLite header stores them: the bytes 0x10 0x00 give 4096.
    // It does not test the length, so the caller makes sure of the full 100 bytes first.
    auto be = [&](int at, int bytes) {
        quint64 v = 0;
        for (int i = 0; i < bytes; ++i)
            v = (v << 8) | quint8(header[at + i]);
        return v;
    };
    quint64 pageSize = be(16, 2);
    // Two bytes cannot hold 65536, so the SQLite format writes that page size as 1.
    if (pageSize == 1)
        pageSize = 65536;
    const quint64 pages = be(28, 4);
    // With pages of 4096 bytes and a count of 3 the file needs 12288 bytes, so one of 10000 was
    // cut off. A count of 0 is taken as one page, and a longer file passes. SQLite has no page
    // size below 512.
    return pageSize < 512 || fileSize < qint64(pageSize * std::max<quint64>(pages, 1));
}

// The whole text must be a number: "12.5" passes, while an empty text, "12 ft" and "1,000" do not.
bool isPlainFigure(const QString& text) {
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok && std::isfinite(v);
}

// Where each cost field is in a reading of a machine table: the columns the file has,
// after `first` leading columns. A field the file lacks (an estimate saved before the
// field existed) is read as its `missingText`, and named in `missing`.
struct FieldColumns {
    // Each column name is preceded by a comma, so the text can follow the leading column of a
    // SELECT directly, and an empty one leaves that statement valid.
    QString select;
    // By field index, the column in the query's result, or -1 for a field the file lacks.
    std::array<int, figures::CostFieldCount> at{};
    QList<int> missing;

    // The query must stand on a row of a SELECT built with this object's `select`, or the column
    // numbers would not match.
    QString text(const QSqlQuery& q, int field) const {
        const int column = at[size_t(field)];
        return column < 0 ? QString::fromLatin1(figures::CostFields[size_t(field)].missingText)
                          : q.value(column).toString();
    }
};

// Asks the file which columns it has instead of trusting its version number. A table that does not
// exist has no columns and is no failure here; the SELECT that follows is what fails.
std::optional<FieldColumns> fieldColumns(QSqlQuery& q, const QString& table, int first) {
    q.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?)"));
    q.addBindValue(table);
    if (!q.exec())
        return std::nullopt;
    QStringList present;
    while (q.next())
        present << q.value(0).toString();
    FieldColumns columns;
    // Only present fields use up a column. With `first` 1 and the second of three fields absent,
    // the places are 1, -1 and 2.
    int next = first;
    for (const figures::CostField& f : figures::CostFields) {
        const QString name = QLatin1String(f.recordField);
        if (!present.contains(name, Qt::CaseInsensitive)) {
            columns.at[size_t(f.index)] = -1;
            columns.missing << f.index;
            continue;
        }
        columns.select += QStringLiteral(", ") + name;
        columns.at[size_t(f.index)] = next++;
    }
    return columns;
}

// The user's note on the fields the file lacks; empty when it has them all.
QString missingFieldsNotice(const QList<int>& fields) {
    if (fields.isEmpty())
        return {};
    QStringList named;
    for (int i : fields) {
        // Uses a field's index as its place in CostFields, so that array must stay ordered by
        // index.
        const figures::CostField& f = figures::CostFields[size_t(i)];
        named << QStringLiteral("%1 (%2)").arg(
            QLatin1String(f.caption), figures::formatField(i, QString::fromLatin1(f.missingText)));
    }
    return QStringLiteral("This estimate was saved before Yarrowby had these figures; each of "
                          "its machines has been given the default: %1.")
        .arg(named.join(QStringLiteral(", ")));
}

// Reads the defaults kept with the machines into `e`; false when a row is damaged (a
// position that is no machine's, or a figure that is no number).
bool readDefaults(QSqlQuery& q, Estimate& e) {
    // The machines were read in this same order, so a position's place in this list is the
    // machine's index in `e`. Stored positions 0, 2 and 5 belong to machines 0, 1 and 2. The
    // machines must therefore be read first.
    QList<qlonglong> positions;
    if (!q.exec(QStringLiteral("SELECT Position FROM Machine ORDER BY Position")))
        return false;
    while (q.next())
        positions << q.value(0).toLongLong();
    const std::optional<FieldColumns> columns =
        fieldColumns(q, QStringLiteral("MachineDefault"), 1);
    if (!columns || !q.exec(QStringLiteral("SELECT Position") + columns->select +
                            QStringLiteral(" FROM MachineDefault ORDER BY Position")))
        return false;
    while (q.next()) {
        const QVariant position = q.value(0);
        const qsizetype m = positions.indexOf(position.toLongLong());
        // The type is tested too, because toLongLong() turns a text that is no number into 0,
        // which could pass for the first machine's position.
        if (position.metaType().id() != QMetaType::LongLong || m < 0 || m >= e.machines.size())
            return false;
        std::array<QString, figures::CostFieldCount> figures;
        for (int i = 0; i < figures::CostFieldCount; ++i) {
            const int column = columns->at[size_t(i)];
            // The default of an absent column is wrapped in a QVariant so that it goes through the
            // same tests as a stored figure.
            const QVariant value = column < 0 ? QVariant(columns->text(q, i)) : q.value(column);
            figures[size_t(i)] = value.toString();
            if (value.metaType().id() != QMetaType::QString ||
                figures[size_t(i)].size() > MaxTextLength || !isPlainFigure(figures[size_t(i)]))
                return false;
        }
        // Set only when the whole row has passed. After a later bad row the earlier machines keep
        // theirs, but the caller then drops the estimate.
        e.machines[m].defaults = figures;
    }
    return true;
}

} // namespace

// `reason` must be a sentence with its own full stop, since another sentence follows. Both texts
// go into one arg() call, so a "%2" within the path is not taken for a place to fill.
QString cannotOpenMessage(const QString& path, const QString& reason) {
    return QStringLiteral("The estimate %1 cannot be opened: %2 Nothing has been changed.")
        .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), reason);
}

// The message of a save that did not happen; false.
static bool notSaved(const QFileInfo& target, const QString& reason, QString* error) {
    if (error)
        *error = QStringLiteral("The estimate %1 was not saved: %2")
                     .arg(QDir::toNativeSeparators(target.absoluteFilePath()), reason);
    return false;
}

// Returns true only after the rename, and the target is not touched before it. Once the temporary
// file is ready for writing, failures are collected in `ok` and `reason` and meet at one place,
// which removes that file and reports.
bool writeEstimate(const QString& path, const Estimate& estimate, QString* error) {
    // Through a link to the file it leads to; never over a folder, a device or a pipe.
    QString refused;
    const QFileInfo target(data::replacedFile(path, data::SpecialFiles::Refuse, &refused));
    // The refusal names the path as the user gave it, not the one it was resolved to.
    if (!refused.isEmpty())
        return notSaved(QFileInfo(path), refused + QLatin1Char('.'), error);
    if (QString tooLong; !textsFit(estimate, &tooLong))
        return notSaved(target, tooLong + QStringLiteral("; shorten it and save again."), error);
    // The temporary file lies in the target's own folder because a rename replaces a file in one
    // step only within one file system. Qt puts unique characters in place of the X's.
    QTemporaryFile temp(
        target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
    if (!temp.open()) {
        QString cause;
        // Asked only to word the message: if the folder is writable after all, the temporary
        // file's own error is the better reason.
        const bool writable = data::folderWritable(target.absolutePath(), &cause);
        if (error)
            *error = QStringLiteral("The folder %1 cannot be written: %2")
                         .arg(QDir::toNativeSeparators(target.absolutePath()),
                              writable ? temp.errorString() : cause);
        return false;
    }
    // Asked for while the file is open, since Qt may create a temporary file without a name on
    // Linux and gives it one at this call.
    const QString tempPath = temp.fileName();
    // From here this function decides what becomes of the file: it is renamed on success and
    // removed on failure.
    temp.setAutoRemove(false);
    temp.close();

    QString reason;
    bool ok = false;
    {
        // The inner block ends the scope before the file is synced and renamed, so that no
        // statement of this save is still to come by then.
        SqlScope scope(tempPath, false);
        if (scope.open(&reason))
            ok = fill(scope.db(), estimate, &reason);
    }
    if (ok && !syncFile(tempPath)) {
        ok = false;
        reason = QStringLiteral("The estimate could not be written to the disk.");
    }
    if (ok) {
        std::error_code code;
        // Replaces an existing target in one step, so another program finds either the old
        // estimate or the complete new one. This overload reports failure through `code` and does
        // not throw.
        std::filesystem::rename(QFile::encodeName(tempPath).toStdString(),
                                QFile::encodeName(target.absoluteFilePath()).toStdString(), code);
        if (code) {
            ok = false;
            reason = data::writeErrorText(code.value());
        }
    }
    if (!ok) {
        QFile::remove(tempPath);
        return notSaved(target, reason, error);
    }
    return ok;
}

namespace {

bool refuse(QString* error, const QString& reason) {
    *error = reason;
    return false;
}

// The file is a whole SQLite file.
bool estimateFileHeader(const QString& path, const QString& notOurs, const QString& damaged,
                        QString* error) {
    QFile file(path);
    // Asked before opening, because opening a named pipe can wait for a writer without end.
    if (QString why; !data::isRegularFile(path, &why))
        return refuse(error, why + QLatin1Char('.'));
    if (!file.open(QIODevice::ReadOnly))
        return refuse(error,
                      QStringLiteral("the file cannot be read (%1).").arg(file.errorString()));
    const QByteArray header = file.read(100);
    const qint64 size = file.size();
    file.close();
    // The literal's closing zero byte belongs to the mark, which is 16 bytes long. A wrong mark
    // means some other file; a right mark on a file that is too short means a damaged one.
    if (header.size() < 100 || !header.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return refuse(error, notOurs);
    if (looksTruncated(header, size))
        return refuse(error, damaged);

    return true;
}

// The file's marks, a version this program reads, its tables and an intact database.
bool estimateFileSound(QSqlQuery& q, const QSqlDatabase& db, const QString& notOurs,
                       const QString& damaged, int* fileVersion, QString* error) {
    std::optional<QVariant> version;
    // Gives the first value of the first row. A failed statement and one without rows both give
    // nullopt, which keeps them apart from a stored 0.
    auto single = [&](const QString& sql) -> std::optional<QVariant> {
        if (!q.exec(sql) || !q.next())
            return std::nullopt;
        return q.value(0);
    };
    const auto id = single(QStringLiteral("PRAGMA application_id"));
    if (!id)
        return refuse(error, damaged);
    // SQLite answers 0 for a database that never set this number, so an ordinary one ends here as
    // not ours.
    if (id->toLongLong() != ApplicationId)
        return refuse(error, notOurs);
    version = single(QStringLiteral("PRAGMA user_version"));
    // An unset user_version is 0 as well, so file versions count from 1.
    if (!version || version->toInt() < 1)
        return refuse(error, notOurs);
    // Tested before the schema and the contents, so that the user hears of the newer version and
    // not of damage.
    if (version->toInt() > FileVersion)
        return refuse(error,
                      QStringLiteral("it was saved by a newer version of Yarrowby (estimate file "
                                     "version %1; this program reads version %2).")
                          .arg(version->toInt())
                          .arg(FileVersion));
    // The names say which tables must be plain if they are there; an absent one passes. That
    // matters for MachineDefault, which is read only from version 2 on.
    if (QString fault; !plainSchema(db,
                                    {QStringLiteral("Info"), QStringLiteral("Machine"),
                                     QStringLiteral("MachineDefault"), QStringLiteral("Entry")},
                                    &fault))
        return refuse(error, fault);
    // An intact database answers with the single row "ok"; otherwise the rows describe problems,
    // so the first one is enough to tell.
    const auto check = single(QStringLiteral("PRAGMA quick_check"));
    if (!check || check->toString() != QLatin1String("ok"))
        return refuse(error, damaged);
    *fileVersion = version->toInt();
    return true;
}

// The estimate's selection, its place and its notes.
bool readInfo(QSqlQuery& q, const QString& damaged, Estimate& e, QString* error) {
    QHash<QString, QString> info;
    if (!q.exec(QStringLiteral("SELECT Key, Value FROM Info")))
        return refuse(error, damaged);
    while (q.next())
        info.insert(q.value(0).toString(), q.value(1).toString());
    // Tested before any value is used, because a missing key would otherwise read as an empty
    // text.
    for (const char* key : {"System", "Process", "SheetMachine", "Reached", "Date",
                            "ProgramVersion", "MasterFile", "MasterChecksum", "Note"})
        if (!info.contains(QLatin1String(key)))
            return refuse(error, damaged);

    e.system = info.value(QStringLiteral("System"));
    e.process = info.value(QStringLiteral("Process"));
    bool ok = false;
    e.sheetMachine = info.value(QStringLiteral("SheetMachine")).toInt(&ok);
    // Only the outer range can be tested here. Whether the index names a machine is settled in
    // readEstimateMachines(), once their number is known.
    if (!ok || e.sheetMachine < 0 || e.sheetMachine >= RowCount)
        return refuse(error, damaged);
    const QString reached = info.value(QStringLiteral("Reached"));
    if (reached != ReachedSite && reached != ReachedNet)
        return refuse(error, damaged);
    // Decides which entries readEntries() requires, so this function has to run before it.
    e.reachedNetCost = reached == ReachedNet;
    e.date = info.value(QStringLiteral("Date"));
    e.programVersion = info.value(QStringLiteral("ProgramVersion"));
    e.masterFile = info.value(QStringLiteral("MasterFile"));
    e.masterChecksum = info.value(QStringLiteral("MasterChecksum"));
    e.note = info.value(QStringLiteral("Note"));
    // Files saved before these were asked for have none: the estimate names no sale.
    e.sale = info.value(QStringLiteral("Sale"));
    e.unit = info.value(QStringLiteral("Unit"));
    e.preparer = info.value(QStringLiteral("Preparer"));
    return true;
}

// The machines' figures; a field the file has no column for is read as its default, and
// `notice` says so.
bool readEstimateMachines(QSqlQuery& q, const QString& damaged, Estimate& e, QString* notice,
                          QString* error) {
    // The cost fields start at column 1, behind MachName at 0.
    const std::optional<FieldColumns> columns = fieldColumns(q, QStringLiteral("Machine"), 1);
    if (!columns || !q.exec(QStringLiteral("SELECT MachName") + columns->select +
                            QStringLiteral(" FROM Machine ORDER BY Position")))
        return refuse(error, damaged);
    *notice = missingFieldsNotice(columns->missing);
    while (q.next()) {
        MachineRecord m;
        m.name = q.value(0).toString();
        for (int i = 0; i < figures::CostFieldCount; ++i) {
            m.figures[size_t(i)] = columns->text(q, i);
            // Tests the program's own text for an absent field as well as the stored ones, so
            // every figure in the list is a finite number.
            if (!isPlainFigure(m.figures[size_t(i)]))
                return refuse(error, damaged);
        }
        e.machines.append(m);
    }
    // An estimate needs at least one machine, and the index that readInfo() took from the file
    // must name one of those read.
    if (e.machines.isEmpty() || e.sheetMachine >= e.machines.size())
        return refuse(error, damaged);
    return true;
}

// What the screens held, and the defaults the entries were made from.
bool readEntries(QSqlQuery& q, const QString& damaged, Estimate& e, QString* error) {
    QHash<QString, QString> entries;
    if (!q.exec(QStringLiteral("SELECT Screen, Name, Value FROM Entry")))
        return refuse(error, damaged);
    // The key joins both parts, as in "FrmNetCost/Unit", because a name is unique only within its
    // screen.
    while (q.next())
        entries.insert(q.value(0).toString() + QLatin1Char('/') + q.value(1).toString(),
                       q.value(2).toString());
    bool complete = true;
    // Notes a missing entry in `complete` and goes on with an empty text, so the many calls below
    // need just one test at their end.
    auto entry = [&](const QString& screen, const QString& name) {
        const QString key = screen + QLatin1Char('/') + name;
        complete = complete && entries.contains(key);
        return entries.value(key);
    };
    for (int i = 0; i < RowCount; ++i) {
        const size_t k = size_t(i);
        e.site.numUnit[k] = entry(SiteScreen, indexed("TxNumUnit", i));
        e.site.numOf[k] = entry(SiteScreen, indexed("NumOf", i));
        e.site.dirCost[k] = entry(SiteScreen, indexed("DirCost", i));
    }
    e.site.indCost = entry(SiteScreen, QStringLiteral("TxIndCost"));
    e.site.opDays = entry(SiteScreen, QStringLiteral("Costs(17)"));
    // Any text but "0" counts as set. A missing entry would too, but `complete` is false then and
    // the estimate is refused.
    e.site.siteRecord = entry(SiteScreen, QStringLiteral("SiteRecord")) != QLatin1String("0");
    if (e.reachedNetCost) {
        e.production.distance = entry(DistanceScreen, QStringLiteral("DBListDist"));
        e.production.size = entry(SizeScreen, QStringLiteral("DBListSize"));
        e.production.loads = entry(SizeScreen, QStringLiteral("TxLoadsDay"));
        e.production.boardFeet = entry(SizeScreen, QStringLiteral("TxBdFtDay"));
        e.net.conversion = entry(NetScreen, QStringLiteral("TxConvCub"));
        const QString unit = entry(NetScreen, QStringLiteral("Unit"));
        const QString direction = entry(NetScreen, QStringLiteral("Direction"));
        // Without this test an unknown word would quietly become MBF or Uphill, as the two flags
        // compare with one word each.
        complete = complete && (unit == QLatin1String("CCF") || unit == QLatin1String("MBF")) &&
                   (direction == QLatin1String("Downhill") || direction == QLatin1String("Uphill"));
        e.net.cubicFeet = unit == QLatin1String("CCF");
        e.net.downhill = direction == QLatin1String("Downhill");
    }
    if (!complete)
        return refuse(error, damaged);
    // Kept since the report names them; an estimate saved before has none.
    const auto kept = [&](const QString& name) {
        return entries.value(DefaultsScreen + QLatin1Char('/') + name);
    };
    for (size_t i = 0; i < CrewFields.size(); ++i)
        e.entryDefaults.numOf[i] = kept(QLatin1String(CrewFields[i]));
    e.entryDefaults.indCost = kept(QStringLiteral("IndirSiteCost"));
    e.entryDefaults.loads = kept(QStringLiteral("Loads"));
    e.entryDefaults.boardFeet = kept(QStringLiteral("BdFtPrDay"));
    return true;
}

} // namespace

// Gives either an estimate or an error text. The estimate is built in a local object and moved
// into the outcome only after the last check, so a half-read one never gets out.
ReadOutcome readEstimate(const QString& path) {
    ReadOutcome out;
    auto fail = [&](const QString& reason) {
        out.estimate.reset();
        out.error = reason;
        return out;
    };
    const QString notOurs = QStringLiteral("it is not a Yarrowby estimate.");
    const QString damaged = QStringLiteral("the file is damaged or incomplete.");
    QString reason;
    if (!estimateFileHeader(path, notOurs, damaged, &reason))
        return fail(reason);
    // Read-only and immutable, so that reading leaves nothing beside the file, and
    // bounded, so that a crafted file cannot make the reading endless or huge.
    SqlScope scope(path, SqlScope::Access::Immutable);
    if (QString why; !scope.open(&why))
        return fail(QStringLiteral("the file cannot be read (%1).").arg(why));
    // Set before the first statement, so that the limits hold for the database check as well as
    // for the rows.
    if (!scope.bound(MaxStoredBytes, MaxReadSteps))
        return fail(QStringLiteral("the file cannot be read (no bounded reading)."));
    // Declared after the scope and therefore destroyed before it, so the query does not outlive
    // the connection it uses.
    QSqlQuery q(scope.db());
    int version = 0;
    if (!estimateFileSound(q, scope.db(), notOurs, damaged, &version, &reason))
        return fail(reason);
    Estimate e;
    if (!readInfo(q, damaged, e, &reason) ||
        !readEstimateMachines(q, damaged, e, &out.notice, &reason))
        return fail(reason);
    out.version = version;
    // For a version 1 file the defaults are not looked for, and its machines are left without
    // them.
    if (out.version >= 2 && !readDefaults(q, e))
        return fail(damaged);
    if (!readEntries(q, damaged, e, &reason))
        return fail(reason);
    // Comes last because it needs the filled estimate: it computes each machine from its inputs.
    // Its reason is a full sentence already and is passed on unchanged.
    if (QString fault; !soundContents(e, &fault))
        return fail(fault);
    out.estimate = std::move(e);
    return out;
}

// Hashes the values of two tables and not the bytes of the file, so a master that was only
// rearranged on the disk keeps its checksum. The fixed row order is needed for that. On failure
// the result is empty and `error`, if given, says why.
QString masterChecksum(const QString& masterPath, QString* error) {
    if (!QFileInfo(masterPath).isFile()) {
        if (error)
            *error = QStringLiteral("The master database %1 is missing.")
                         .arg(QDir::toNativeSeparators(masterPath));
        return {};
    }
    SqlScope scope(masterPath, true);
    QString openError;
    const bool opened = scope.open(&openError);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QSqlQuery q(scope.db());
    for (const char* sql : {"SELECT * FROM MachineCost ORDER BY RowKey",
                            "SELECT * FROM SiteCost ORDER BY SiteCostId"}) {
        // The failed opening is tested here too, so that both failures share one message; the
        // query is not run in that case.
        if (!opened || !q.exec(QLatin1String(sql))) {
            if (error)
                *error = QStringLiteral("The master database %1 cannot be read: %2")
                             .arg(QDir::toNativeSeparators(masterPath),
                                  opened ? q.lastError().text() : openError);
            return {};
        }
        // Marks where each table begins, so rows cannot pass from one to the other unnoticed. A
        // changed wording of the statement would change the checksum of an unchanged master.
        hash.addData(QByteArray(sql));
        while (q.next()) {
            const QSqlRecord r = q.record();
            for (int c = 0; c < r.count(); ++c) {
                hash.addData(data::valueText(r.value(c)).toUtf8());
                // Ends each value with a separator: without it the values "1", "23" and "12", "3"
                // would give the same bytes. Another one ends each row.
                hash.addData(QByteArrayView("\x1f", 1));
            }
            hash.addData(QByteArrayView("\x1e", 1));
        }
    }
    // SHA-256 gives 32 bytes, hence 64 hexadecimal characters, well within MaxTextLength.
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace yb::estimate
