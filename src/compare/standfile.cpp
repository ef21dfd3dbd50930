/*
 * Saves stands with their chosen systems as one SQLite table and reads them back. Writing fills a
 * database in a temporary folder and then hands its bytes to data::writeWholeFile, so an SQL
 * failure leaves the target path untouched. Reading tests the first bytes, then the marks, the
 * schema and the database's integrity, and only then takes the rows one by one. The Columns text,
 * the values bound in writeStands and the column numbers in standOfRow share one order and must
 * change together.
 */
#include "compare/standfile.h"

#include "data/outputfile.h"
#include "estimate/estimatecheck.h"
#include "estimate/sqlscope.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

namespace yb::compare {
namespace {

constexpr qint64 ApplicationId = 0x59525354; // "YRST"
// Reading accepts this exact number only: once it is raised, files written with the old one are
// reported as no stand list.
constexpr int FileVersion = 1;
constexpr int MaxText = 1 << 16;
constexpr long long MaxSteps = 2'000'000'000LL;

// Thirteen names. In the SELECT, Line is column 0 and ChosenProcess column 12; in the INSERT,
// Position comes before them and shifts each by one.
const char* const Columns =
    "Line, Id, Volume, Ccf, Factor, Distance, Size, System, Process, Downhill, Note, "
    "ChosenSystem, ChosenProcess";

// Nine significant digits are enough to bring any float back unchanged: 0.1f is written as
// 0.100000001 and reads as the same float, where "0.1" with fewer digits could merge neighbouring
// values.
QString factorText(float f) {
    return QString::number(double(f), 'g', 9);
}

} // namespace

namespace {

// The stands written into a new SQLite file at `temporary`.
bool writeStands(const QString& temporary, const QList<SavedStand>& stands, QString* error) {
    estimate::SqlScope scope(temporary, false);
    if (!scope.open(error))
        return false;
    QSqlQuery q(scope.db());
    // The order counts: SQLite does not change the journal or synchronous mode inside a
    // transaction, so BEGIN comes last. Running without a journal gives up rollback, which costs
    // nothing here because a failed file is thrown away with its folder.
    const QStringList schema = {
        QStringLiteral("PRAGMA journal_mode = OFF"),
        QStringLiteral("PRAGMA synchronous = OFF"),
        QStringLiteral("PRAGMA application_id = %1").arg(ApplicationId),
        QStringLiteral("PRAGMA user_version = %1").arg(FileVersion),
        QStringLiteral("CREATE TABLE Stand (Position INTEGER PRIMARY KEY, Line INTEGER, Id "
                       "TEXT, Volume TEXT, Ccf INTEGER, Factor TEXT, Distance TEXT, Size "
                       "TEXT, System TEXT, Process TEXT, Downhill INTEGER, Note TEXT, "
                       "ChosenSystem TEXT, ChosenProcess TEXT)"),
        QStringLiteral("BEGIN")};
    for (const QString& sql : schema)
        if (!q.exec(sql)) {
            *error = q.lastError().text();
            return false;
        }
    if (!q.prepare(QStringLiteral("INSERT INTO Stand (Position, %1) VALUES "
                                  "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                       .arg(QLatin1String(Columns)))) {
        *error = q.lastError().text();
        return false;
    }
    for (int i = 0; i < stands.size(); ++i) {
        const SavedStand& s = stands[i];
        // The index becomes Position, which the reader sorts by, so the list keeps its order even
        // where line numbers repeat. Volume is one column for both units; the Ccf flag tells which
        // one it is in.
        const QVariantList values = {i,
                                     s.stand.line,
                                     s.stand.id,
                                     s.stand.volume,
                                     s.stand.ccf ? 1 : 0,
                                     factorText(s.stand.conversion),
                                     s.stand.distance,
                                     s.stand.size,
                                     s.stand.system,
                                     s.stand.process,
                                     s.stand.downhill ? 1 : 0,
                                     s.stand.note,
                                     s.chosenSystem,
                                     s.chosenProcess};
        for (int v = 0; v < values.size(); ++v)
            q.bindValue(v, values[v]);
        if (!q.exec()) {
            *error = q.lastError().text();
            return false;
        }
    }
    // All rows belong to the one transaction opened by the schema list. The earlier returns leave
    // it uncommitted, and the caller then stops before copying anything.
    if (!q.exec(QStringLiteral("COMMIT"))) {
        *error = q.lastError().text();
        return false;
    }
    return true;
}

// A file of ours begins as every SQLite file does.
bool sqliteFile(const QString& path, const QString& notOurs, QString* error) {
    if (!data::isRegularFile(path, error))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    // The header is 16 bytes with its closing zero byte. A shorter or empty file fails the same
    // test, before SQLite is asked to open it.
    if (!file.read(16).startsWith(QByteArrayLiteral("SQLite format 3\0"))) {
        *error = notOurs;
        return false;
    }
    return true;
}

// The file's marks, its table and an intact database.
bool standFileSound(QSqlQuery& q, const QSqlDatabase& db, const QString& notOurs,
                    const QString& damaged, QString* error) {
    // Gives the first value of the first row, or nothing when the statement fails or has no row.
    auto single = [&](const char* sql) -> std::optional<qint64> {
        if (!q.exec(QLatin1String(sql)) || !q.next())
            return std::nullopt;
        return q.value(0).toLongLong();
    };
    if (single("PRAGMA application_id") != ApplicationId ||
        single("PRAGMA user_version") != FileVersion) {
        *error = notOurs;
        return false;
    }
    if (!estimate::plainSchema(db, {QStringLiteral("Stand")}, error))
        return false;
    // An intact database answers with the single row "ok"; otherwise the rows describe the
    // problems found, so looking at the first row is enough.
    if (!q.exec(QStringLiteral("PRAGMA quick_check")) || !q.next() ||
        q.value(0).toString() != QLatin1String("ok")) {
        *error = damaged;
        return false;
    }
    return true;
}

// Each stand is checked again as a row of a list: the header of a list with every
// column, in the order of the fields below.
bool standOfRow(const QSqlQuery& q, const QString& damaged, SavedStand* out, QString* error) {
    // Column i of the made-up header is field i, which lets standOf apply the rules of a CSV row
    // to the fields filled below.
    comparecalc::StandHeader header;
    for (int i = 0; i < comparecalc::StandColumnCount; ++i)
        header.columns[size_t(i)] = i;
    const bool ccf = q.value(3).toInt() == 1;
    const QString volume = q.value(2).toString();
    QStringList fields(comparecalc::StandColumnCount);
    fields[int(comparecalc::StandColumn::Id)] = q.value(1).toString();
    // Only one of the two volume fields is filled: a Volume of "12.5" with Ccf 1 goes to the Ccf
    // field, and the Volume field stays empty.
    fields[int(ccf ? comparecalc::StandColumn::Ccf : comparecalc::StandColumn::Volume)] = volume;
    fields[int(comparecalc::StandColumn::Factor)] = q.value(4).toString();
    fields[int(comparecalc::StandColumn::Distance)] = q.value(5).toString();
    fields[int(comparecalc::StandColumn::Size)] = q.value(6).toString();
    fields[int(comparecalc::StandColumn::System)] = q.value(7).toString();
    fields[int(comparecalc::StandColumn::Process)] = q.value(8).toString();
    fields[int(comparecalc::StandColumn::Direction)] =
        q.value(9).toInt() == 1 ? QStringLiteral("downhill") : QString();
    fields[int(comparecalc::StandColumn::Note)] = q.value(10).toString();
    QString why;
    const std::optional<comparecalc::Stand> stand =
        comparecalc::standOf(header, fields, q.value(0).toLongLong(), &why);
    if (!stand) {
        *error = damaged + QStringLiteral(" (") + why + QLatin1Char(')');
        return false;
    }
    *out = SavedStand{*stand, q.value(11).toString(), q.value(12).toString()};
    return true;
}

} // namespace

bool writeStandFile(const QString& path, const QList<SavedStand>& stands, QString* error) {
    // The folder is removed when this function returns, on failure too, so nothing needs deleting
    // by hand.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        *error = folder.errorString();
        return false;
    }
    const QString temporary = folder.filePath(QStringLiteral("stands.sqlite"));
    if (!writeStands(temporary, stands, error))
        return false;
    QFile file(temporary);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    return data::writeWholeFile(path, file.readAll(), data::SpecialFiles::Refuse, error);
}

bool readStandFile(const QString& path, QList<SavedStand>* out, QString* error) {
    // Rows are appended as they pass, so after a failure the list may hold the stands read before
    // it; callers must go by the return value.
    out->clear();
    const QString notOurs = QStringLiteral("it is no Yarrowby stand list");
    const QString damaged = QStringLiteral("the file is damaged or incomplete");
    if (!sqliteFile(path, notOurs, error))
        return false;
    estimate::SqlScope scope(path, estimate::SqlScope::Access::Immutable);
    if (!scope.open(error))
        return false;
    if (!scope.bound(MaxText, MaxSteps)) {
        *error = QStringLiteral("no bounded reading");
        return false;
    }
    QSqlQuery q(scope.db());
    q.setForwardOnly(true);
    if (!standFileSound(q, scope.db(), notOurs, damaged, error))
        return false;
    // One row more than allowed is asked for, so that a list of exactly 2,000,000 stands passes
    // and a longer one is noticed at row 2,000,001 without reading the rest.
    if (!q.exec(QStringLiteral("SELECT %1 FROM Stand ORDER BY Position LIMIT %2")
                    .arg(QLatin1String(Columns))
                    .arg(MaxSavedStands + 1))) {
        *error = damaged;
        return false;
    }
    while (q.next()) {
        if (out->size() == MaxSavedStands) {
            *error = QStringLiteral("it holds more than %1 stands").arg(MaxSavedStands);
            return false;
        }
        SavedStand stand;
        if (!standOfRow(q, damaged, &stand, error))
            return false;
        out->append(stand);
    }
    // next() returns false at the end and on an error alike; without this test a list cut short
    // would pass as complete.
    if (q.lastError().isValid()) {
        *error = damaged;
        return false;
    }
    return true;
}

} // namespace yb::compare
