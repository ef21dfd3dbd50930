// Builds a large master database for the scale benchmarks: 200 logging systems with 5
// processes each, 4 machines and one site cost record per system and process, and
// 20 yarding distances x 20 tree sizes of production records each (400,000 records).
// The tables come from the schema; the machines are the shipped master's machines of
// its four-machine systems, with prices varied per system and every calculated figure
// recomputed by the cost sheet's own calculation. With --distinct every machine record and
// every site cost record differs from every other (the purchase prices and the indirect
// site cost raised by the record's own number of dollars), so nothing computed for one
// record serves another.
//
// usage: yb_genlarge [--distinct] SHIPPED.mdb OUTPUT.mdb [SYSTEMS PROCESSES]

#include "figures/fieldtable.h"
#include "figures/machinerate.h"
#include "figures/numbers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

// One machine row of the shipped master. figures follows the order of yb::figures::CostFields, and
// the SELECT, varied and the INSERT rely on that same index.
struct Machine {
    QString name;
    std::array<double, yb::figures::CostFieldCount> figures{};
};

// A system and process to copy from, filled by readTemplates. generate reuses the templates in
// turn and doesn't change them.
struct Template {
    QString system;
    QString process;
    std::vector<Machine> machines;
    std::array<double, 4> site{}; // ChainSaw, Chasers, RigChoke, IndirSiteCost
};

// The result is always false, so a caller can report and give up in one expression. The message
// comes from the connection's latest error, so call this before another call on db replaces it.
bool fail(sqlite3* db, const char* what) {
    std::fprintf(stderr, "yb_genlarge: %s: %s\n", what, db ? sqlite3_errmsg(db) : "no database");
    return false;
}

// Runs one or more statements separated by semicolons and stops at the first that fails. SQLite
// allocates the message, so it has to go back through sqlite3_free.
bool exec(sqlite3* db, const QByteArray& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::fprintf(stderr, "yb_genlarge: %s\n", message ? message : "error");
        sqlite3_free(message);
        return false;
    }
    return true;
}

// A NULL column becomes a null QString. The text is copied because SQLite's pointer lasts only
// until the statement is stepped, reset or finalized.
QString columnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? QString::fromUtf8(text) : QString();
}

// Every shipped system and process with four machines, in stored order.
bool readTemplates(const QString& path, std::vector<Template>& templates) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK)
        return fail(db, "cannot open the shipped master");
    QStringList fields;
    for (const yb::figures::CostField& f : yb::figures::CostFields)
        fields << QString::fromLatin1(f.recordField);
    // Column names can't be bound as parameters, so they are written into the SQL from the field
    // table. The name is column 0 and the figures start at column 1.
    const QByteArray machinesSql =
        QStringLiteral("SELECT m.MachName, %1 FROM MachineCost m WHERE m.SysMethId = ? "
                       "ORDER BY m.RowKey")
            .arg(fields.join(QStringLiteral(", ")))
            .toUtf8();
    // The inner join leaves out a system that has no SiteCost row. Result columns are the id at 0,
    // the two names at 1 and 2, and the four site figures from 3 to 6.
    const char* systemsSql =
        "SELECT s.SysMethId, s.Name, s.Description, c.ChainSaw, c.Chasers, c.RigChoke, "
        "c.IndirSiteCost FROM SysMeth s JOIN SiteCost c ON c.SysMethId = s.SysMethId "
        "WHERE (SELECT count(*) FROM MachineCost m WHERE m.SysMethId = s.SysMethId) = 4 "
        "ORDER BY s.SysMethId";
    sqlite3_stmt* systems = nullptr;
    sqlite3_stmt* machines = nullptr;
    // If the first prepare fails the second is skipped and machines stays null, which
    // sqlite3_finalize accepts below.
    bool ok = sqlite3_prepare_v2(db, systemsSql, -1, &systems, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(db, machinesSql.constData(), -1, &machines, nullptr) == SQLITE_OK;
    if (!ok)
        fail(db, "cannot read the shipped master");
    while (ok && sqlite3_step(systems) == SQLITE_ROW) {
        Template t;
        t.system = columnText(systems, 1);
        t.process = columnText(systems, 2);
        for (int k = 0; k < 4; ++k)
            t.site[size_t(k)] = sqlite3_column_double(systems, 3 + k);
        // The machine query is prepared once and run again for each system, with that system's id
        // as its only parameter.
        sqlite3_bind_int64(machines, 1, sqlite3_column_int64(systems, 0));
        while (sqlite3_step(machines) == SQLITE_ROW) {
            Machine m;
            m.name = columnText(machines, 0);
            // A NULL figure reads as 0.0.
            for (int i = 0; i < yb::figures::CostFieldCount; ++i)
                m.figures[size_t(i)] = sqlite3_column_double(machines, 1 + i);
            t.machines.push_back(m);
        }
        // A statement that has been stepped must be reset before it takes a new binding; otherwise
        // the next system's id would be refused.
        sqlite3_reset(machines);
        templates.push_back(t);
    }
    // Both statements are finalized before the close, because sqlite3_close refuses a connection
    // that still has statements.
    sqlite3_finalize(machines);
    sqlite3_finalize(systems);
    sqlite3_close(db);
    // generate takes an index modulo the number of templates, so an empty list has to be a failure
    // here.
    if (ok && templates.empty()) {
        std::fprintf(stderr, "yb_genlarge: the shipped master has no system with four machines\n");
        ok = false;
    }
    return ok;
}

// The machine with its purchase price varied, recalculated and rounded as a save of the
// cost sheet stores it, `raise` dollars added to each price. False when the calculation
// leaves a figure empty.
bool varied(const Machine& base, double priceFactor, double raise,
            std::array<double, yb::figures::CostFieldCount>& out) {
    // The calculation works on the sheet's texts, not on doubles, so the figures go in as text and
    // are parsed back afterwards.
    yb::figures::CostTexts texts;
    for (int i = 0; i < yb::figures::CostFieldCount; ++i) {
        double value = base.figures[size_t(i)];
        // Only the first three fields are varied, and a zero price stays zero without the raise.
        // The price is rounded to whole hundreds before the raise is added, so the raise isn't
        // rounded away: 85,250 at factor 0.85 is 72,462.5, which rounds to 72,500, and a raise of
        // 8 gives 72,508.
        if ((i == 0 || i == 1 || i == 2) && value > 0)
            value = std::round(value * priceFactor / 100.0) * 100.0 + raise;
        texts[size_t(i)] = yb::figures::savedText(i, yb::figures::generalNumber(value));
    }
    // reCalc gets the varied texts together with the machine's name, and the loop below reads the
    // results from the same array.
    if (!yb::figures::reCalc(texts, base.name).ok())
        return false;
    // The texts are put into saved form once more after the calculation, so out holds the stored
    // precision. A text that isn't a number ends the loop with out partly filled, so the caller
    // must not use out after false.
    for (int i = 0; i < yb::figures::CostFieldCount; ++i) {
        const std::optional<double> v =
            yb::figures::strictNumber(yb::figures::savedText(i, texts[size_t(i)]));
        if (!v)
            return false;
        out[size_t(i)] = *v;
    }
    return true;
}

// Owns one prepared statement and finalizes it on destruction. It can't be copied, since two
// owners would finalize the same handle. Check valid() before binding; parameter numbers start at
// 1.
class Statement {
public:
    Statement(sqlite3* db, const QByteArray& sql) {
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt_, nullptr) != SQLITE_OK)
            stmt_ = nullptr;
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool valid() const { return stmt_ != nullptr; }
    void text(int i, const QString& value) {
        const QByteArray utf8 = value.toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy, which is needed because utf8 is gone
        // when this method returns.
        sqlite3_bind_text(stmt_, i, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    void number(int i, double value) { sqlite3_bind_double(stmt_, i, value); }
    void integer(int i, sqlite3_int64 value) { sqlite3_bind_int64(stmt_, i, value); }
    // Meant for statements that return no rows, where SQLITE_DONE is success. The reset readies
    // the statement for the next record but keeps its bindings, so a parameter that isn't bound
    // again repeats its last value.
    bool run() {
        const bool ok = sqlite3_step(stmt_) == SQLITE_DONE;
        sqlite3_reset(stmt_);
        return ok;
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// Fills the four tables inside the transaction that main has opened. The statements are local, so
// they are finalized on return, before main commits and closes. After false the caller has to
// discard the database.
bool generate(sqlite3* db, const std::vector<Template>& templates, int systems, int processes,
              bool distinct) {
    QStringList fields, marks;
    // One placeholder is made per field, so the column list and the value list of the machine
    // insert keep the same length.
    for (const yb::figures::CostField& f : yb::figures::CostFields) {
        fields << QString::fromLatin1(f.recordField);
        marks << QStringLiteral("?");
    }
    Statement sysMeth(db, "INSERT INTO SysMeth (SysMethId, Name, Description) VALUES (?, ?, ?)");
    Statement machine(db,
                      QStringLiteral("INSERT INTO MachineCost (SysMethId, MachName, %1) "
                                     "VALUES (?, ?, %2)")
                          .arg(fields.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")))
                          .toUtf8());
    Statement site(db, "INSERT INTO SiteCost (SysMethId, ChainSaw, Chasers, RigChoke, "
                       "IndirSiteCost) VALUES (?, ?, ?, ?, ?)");
    Statement production(db, "INSERT INTO Production (SysMethId, YardDist, LogSize, Loads, "
                             "BdFtPrDay) VALUES (?, ?, ?, ?, ?)");
    if (!sysMeth.valid() || !machine.valid() || !site.valid() || !production.valid())
        return fail(db, "cannot prepare the inserts");

    // 20 distances by 20 sizes give 400 production rows per process. The labels run from 1000 ft
    // to 1950 ft and from 10-11 to 29-30 in DBH, and are built once because they repeat for each
    // process.
    constexpr int Distances = 20;
    constexpr int Sizes = 20;
    QStringList distances, sizes;
    for (int d = 0; d < Distances; ++d)
        distances << QStringLiteral("%1 ft").arg(1000 + 50 * d);
    for (int s = 0; s < Sizes; ++s)
        sizes << QStringLiteral("%1-%2 in DBH").arg(10 + s).arg(11 + s);

    // Ids run on from 1 without gaps: process j of system i gets i * processes + j + 1, so 200
    // systems of 5 end at 1000.
    sqlite3_int64 id = 0;
    for (int i = 0; i < systems; ++i) {
        // With more systems than templates the templates repeat. The three-digit district number,
        // such as District 007, keeps the repeated names apart.
        const Template& t = templates[size_t(i) % templates.size()];
        const QString system =
            QStringLiteral("%1 - District %2").arg(t.system).arg(i + 1, 3, 10, QLatin1Char('0'));
        for (int j = 0; j < processes; ++j) {
            ++id;
            sysMeth.integer(1, id);
            sysMeth.text(2, system);
            sysMeth.text(3, QStringLiteral("%1 - Crew %2").arg(t.process).arg(j + 1));
            if (!sysMeth.run())
                return fail(db, "cannot store a system");
            // The remainder runs from 0 to 10, so the factor lies between 0.85 and 1.15. For i = 2
            // and j = 1 it is 17 % 11 = 6, which gives 1.03.
            const double priceFactor = 0.85 + 0.03 * double((i * 7 + j * 3) % 11);
            for (size_t k = 0; k < t.machines.size(); ++k) {
                const Machine& m = t.machines[k];
                // A template has four machines, so k stays below 8 and no two records get the same
                // raise: id 1 gives 8 to 11, id 2 gives 16 to 19.
                const double raise = distinct ? double(id * 8 + sqlite3_int64(k)) : 0.0;
                std::array<double, yb::figures::CostFieldCount> figures{};
                if (!varied(m, priceFactor, raise, figures)) {
                    std::fprintf(stderr, "yb_genlarge: %s cannot be computed\n",
                                 qPrintable(m.name));
                    return false;
                }
                machine.integer(1, id);
                machine.text(2, m.name);
                for (int f = 0; f < yb::figures::CostFieldCount; ++f)
                    machine.number(3 + f, figures[size_t(f)]);
                if (!machine.run())
                    return fail(db, "cannot store a machine");
            }
            site.integer(1, id);
            // Only the fourth figure, IndirSiteCost, takes the id as its raise; the other three
            // are stored as in the template.
            for (int k = 0; k < 4; ++k)
                site.number(2 + k, t.site[size_t(k)] + (distinct && k == 3 ? double(id) : 0.0));
            if (!site.run())
                return fail(db, "cannot store a site cost record");
            const double base = 10.0 + double((i + j) % 9);
            for (int d = 0; d < Distances; ++d) {
                for (int s = 0; s < Sizes; ++s) {
                    // Loads fall by 1.4 points per distance step and rise by 1.3 points per size
                    // step. With base 10 the first row is 10 * 1.0 * 0.86 = 8.6, and the longest
                    // distance with the smallest size gives 10 * 0.734 * 0.86 = 6.31, stored as
                    // 6.3.
                    const double loads = base * (1.0 - 0.014 * d) * (0.86 + 0.013 * s);
                    production.integer(1, id);
                    production.text(2, distances[d]);
                    production.text(3, sizes[s]);
                    production.number(4, std::round(loads * 10.0) / 10.0);
                    production.number(5, 3000.0 + 100.0 * s);
                    if (!production.run())
                        return fail(db, "cannot store a production record");
                }
            }
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // The flag counts only as the first argument. It is then shifted out, so the positions below
    // are the same with or without it.
    const bool distinct = argc > 1 && std::string(argv[1]) == "--distinct";
    if (distinct) {
        --argc;
        ++argv;
    }
    if (argc != 3 && argc != 5) {
        std::fprintf(
            stderr, "usage: yb_genlarge [--distinct] SHIPPED.mdb OUTPUT.mdb [SYSTEMS PROCESSES]\n");
        return 2;
    }
    const QString shipped = QString::fromLocal8Bit(argv[1]);
    const QString output = QString::fromLocal8Bit(argv[2]);
    // The two counts are given together or not at all. atoi turns text that isn't a number into 0,
    // which the check below rejects.
    const int systems = argc == 5 ? std::atoi(argv[3]) : 200;
    const int processes = argc == 5 ? std::atoi(argv[4]) : 5;
    if (systems < 1 || processes < 1) {
        std::fprintf(stderr, "yb_genlarge: the counts must be positive\n");
        return 2;
    }
    // The shipped master is read before the output is touched, so a bad input leaves an existing
    // output as it was.
    std::vector<Template> templates;
    if (!readTemplates(shipped, templates))
        return 1;

    QFile schemaFile(QStringLiteral(YB_SCHEMA_SQL));
    if (!schemaFile.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "yb_genlarge: cannot read %s\n", YB_SCHEMA_SQL);
        return 1;
    }
    QDir().mkpath(QFileInfo(output).absolutePath());
    // The database is built under a temporary name, so a failed run doesn't leave a half-filled
    // file as the output. A leftover from an earlier run is removed first, since the schema
    // expects to start from a new file.
    const QString temporary = output + QStringLiteral(".tmp");
    QFile::remove(temporary);
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(QFile::encodeName(temporary).constData(), &db) == SQLITE_OK ||
              fail(db, "cannot create the output");
    ok = ok && exec(db, schemaFile.readAll()) && exec(db, "PRAGMA synchronous = OFF; BEGIN") &&
         generate(db, templates, systems, processes, distinct) && exec(db, "COMMIT");
    // Closed after failure too, since sqlite3_open can return a handle even when it fails. Closing
    // also rolls back an open transaction and must come before the file is removed or renamed.
    sqlite3_close(db);
    if (!ok) {
        QFile::remove(temporary);
        return 1;
    }
    // QFile::rename doesn't replace an existing file, so the old output has to go first.
    QFile::remove(output);
    if (!QFile::rename(temporary, output)) {
        std::fprintf(stderr, "yb_genlarge: cannot write %s\n", qPrintable(output));
        return 1;
    }
    std::printf("%s: %d systems x %d processes\n", qPrintable(output), systems, processes);
    return 0;
}
