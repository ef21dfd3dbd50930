/*
 * Reads machine, site and production records from the database and ranks the systems by cost per
 * MBF. CompareSource must be loaded first: load() lists the systems and prepares the statements
 * that the single-system readers run again with new values. compareSystems then takes each system
 * through production, site cost and net cost, and falls back to reading all production records of
 * the size only when a system has none as asked. Failures become notes on the rows, so each system
 * keeps its row. rankComparisons finally sorts the rows and fills in the differences from the
 * cheapest.
 */
#include "comparecalc/comparecalc.h"

#include "comparecalc/comparekeys.h"
#include "comparecalc/comparesteps.h"
#include "comparecalc/production.h"
#include "data/connection.h"
#include "data/recordbinding.h"
#include "data/recordsource.h"
#include "data/storedqueries.h"
#include "figures/numbers.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>

namespace yb::comparecalc {
namespace {

// Matches the first five letters exactly, case included: "Cable X" counts, "cable X" does not. It
// decides whether a row gets downhill costs.
bool cableSystem(const QString& system) {
    return system.left(5) == QLatin1String("Cable");
}

} // namespace

// Uses the same key as productionAt, so what counts as equal here is also what finds a stored
// record there.
bool sameDistance(const QString& a, const QString& b) {
    return distanceKey(a).key() == distanceKey(b).key();
}

bool sameSize(const QString& a, const QString& b) {
    return folded(a) == folded(b);
}

// Statements prepared once in load() and shared by later calls. Each holds one result at a time,
// so a method must finish with its rows before the same statement runs again.
struct CompareSource::Statements {
    explicit Statements(const QSqlDatabase& db)
        : machines(db), site(db), distances(db), sizes(db), production(db) {
        // Forward-only mode has to be set before a query is prepared or run; rows are then not
        // cached, and can be read only once, in order.
        for (QSqlQuery* q : {&machines, &site, &distances, &sizes, &production})
            q->setForwardOnly(true);
    }
    QSqlQuery machines;   // the cost sheet's and the site cost screen's machines
    QSqlQuery site;       // the site cost screen's site record
    QSqlQuery distances;  // the distance picker's list
    QSqlQuery sizes;      // the size picker's list for one distance
    QSqlQuery production; // the size picker's record for one distance and size
    // Positions of the cost fields in the machine query, worked out at the first run of
    // machines(); -1 there marks a field that is not read.
    std::array<int, figures::CostFieldCount> costColumns{};
    // Negative until the first run, which also tells machines() that costColumns still has to be
    // filled.
    int nameColumn = -1;
    // The same few distance and size texts recur in every system: their keys are
    // worked out once.
    QHash<QString, QString> distanceKeys;
    QHash<QString, QString> sizeKeys;
    // The returned reference points into the hash and may not outlast the next insertion, so
    // compare it at once or copy it.
    const QString& distanceKeyOf(const QString& text) {
        auto it = distanceKeys.constFind(text);
        if (it == distanceKeys.constEnd())
            it = distanceKeys.insert(text, distanceKey(text).key());
        return *it;
    }
    const QString& sizeKeyOf(const QString& text) {
        auto it = sizeKeys.constFind(text);
        if (it == sizeKeys.constEnd())
            it = sizeKeys.insert(text, folded(text));
        return *it;
    }
};

namespace {

using Equals = QList<QPair<QString, QString>>;

// The filter that the record sources below share. They serve twice, once in load() for their SQL
// text and once per call for their values, so the text must not depend on the values.
Equals chosen(const QString& system, const QString& process) {
    return {{QStringLiteral("Name"), system}, {QStringLiteral("Description"), process}};
}

data::RecordSource machinesOf(const QString& system, const QString& process) {
    return data::RecordSource::where(data::MachineQuery, chosen(system, process));
}
data::RecordSource siteOf(const QString& system, const QString& process) {
    return data::RecordSource::where(data::SiteQuery, chosen(system, process));
}
data::RecordSource distancesOf(const QString& system, const QString& process) {
    return data::RecordSource::distinct(data::ProductionQuery, QStringLiteral("YardDist"),
                                        chosen(system, process));
}
data::RecordSource sizesOf(const QString& system, const QString& process, const QString& distance) {
    return data::RecordSource::distinct(data::ProductionQuery, QStringLiteral("LogSize"),
                                        chosen(system, process) +
                                            Equals{{QStringLiteral("YardDist"), distance}});
}
data::RecordSource productionOf(const QString& system, const QString& process,
                                const QString& distance, const QString& size) {
    return data::RecordSource::where(
        data::ProductionQuery,
        chosen(system, process) +
            Equals{{QStringLiteral("LogSize"), size}, {QStringLiteral("YardDist"), distance}});
}

// Runs a prepared selection with the source's values.
bool run(QSqlQuery& q, const data::RecordSource& source, QString* error) {
    // Values are bound by position, so `source` must be built by the same function whose SQL was
    // prepared in `q`. `error` may be null.
    const QVariantList values = source.values();
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    if (q.exec())
        return true;
    if (error)
        *error = q.lastError().text();
    return false;
}

} // namespace

CompareSource::CompareSource(const QString& databasePath)
    : connection_(std::make_unique<data::Connection>(databasePath)) {}

CompareSource::~CompareSource() {
    // The order matters: the transaction ends while the connection is open, and the queries go
    // before the connection they belong to.
    endReading();
    statements_.reset();
    connection_.reset();
}

bool CompareSource::load(QString* error) {
    // A reload starts from nothing: an open transaction is ended, and the old statements are
    // dropped before the connection is opened again. Until load() succeeds, ready() refuses the
    // readers.
    endReading();
    systems_.clear();
    statements_.reset();
    if (!connection_->open(error))
        return false;
    QSqlDatabase db = connection_->database();
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT DISTINCT \"Name\", \"Description\" FROM \"%1\" "
                                   "ORDER BY \"Name\", \"Description\"")
                        .arg(data::MachineQuery))) {
            if (error)
                *error = q.lastError().text();
            return false;
        }
        while (q.next())
            systems_ << SystemProcess{data::valueText(q.value(0)), data::valueText(q.value(1))};
    }
    // Built in a local variable and moved into the member only at the end, so a failed prepare
    // never leaves a half-prepared set behind.
    auto statements = std::make_unique<Statements>(db);
    // Stands in for each value, as only the SQL text is wanted here; run() binds the real ones.
    const QString any;
    const std::array<std::pair<QSqlQuery*, data::RecordSource>, 5> sources = {
        {{&statements->machines, machinesOf(any, any)},
         {&statements->site, siteOf(any, any)},
         {&statements->distances, distancesOf(any, any)},
         {&statements->sizes, sizesOf(any, any, any)},
         {&statements->production, productionOf(any, any, any, any)}}};
    for (const auto& [q, source] : sources) {
        if (!q->prepare(source.sql())) {
            if (error)
                *error = q->lastError().text();
            return false;
        }
    }
    {
        QSqlQuery q(db);
        utf8_ = q.exec(QStringLiteral("PRAGMA encoding")) && q.next() &&
                q.value(0).toString() == QLatin1String("UTF-8");
    }
    statements_ = std::move(statements);
    return true;
}

// Compares both names exactly. The pointer leads into systems_ and is void after the next load();
// null means no such pair.
const SystemProcess* CompareSource::find(const QString& system, const QString& process) const {
    for (const SystemProcess& sp : systems_)
        if (sp.system == system && sp.process == process)
            return &sp;
    return nullptr;
}

bool CompareSource::ready(QString* error) const {
    if (statements_)
        return true;
    if (error)
        *error = QStringLiteral("The database has not been read.");
    return false;
}

bool CompareSource::machines(const QString& system, const QString& process,
                             QList<MachineRecord>* out, QString* error) {
    out->clear();
    if (!ready(error))
        return false;
    QSqlQuery& q = statements_->machines;
    if (!run(q, machinesOf(system, process), error))
        return false;
    if (statements_->nameColumn < 0) {
        // The column positions are the same for each run of this statement, so they are looked up
        // once instead of by name for each machine.
        const QSqlRecord rec = q.record();
        statements_->nameColumn = rec.indexOf(QStringLiteral("MachName"));
        // The machine rate writes every calculated field before it reads it, except the
        // undercarriage of the types it does not compute: those need not be read.
        for (const figures::CostField& f : figures::CostFields)
            statements_->costColumns[size_t(f.index)] =
                f.role == figures::FieldRole::Input || f.index == 34
                    ? rec.indexOf(QString::fromLatin1(f.recordField))
                    : -1;
    }
    // The limit is tested before next(), so no row is fetched beyond MaxMachines; further machines
    // are left out without an error.
    while (out->size() < MaxMachines && q.next()) {
        MachineRecord m;
        m.name = data::valueText(q.value(statements_->nameColumn));
        for (int i = 0; i < figures::CostFieldCount; ++i) {
            const int column = statements_->costColumns[size_t(i)];
            // Fields without a column keep their initial empty text.
            if (column >= 0)
                m.fields[size_t(i)] = data::valueText(q.value(column));
        }
        *out << m;
    }
    // The loop may stop with rows left, and an unfinished SELECT holds its read lock; finish()
    // releases it and readies the statement for the next system.
    q.finish();
    return true;
}

bool CompareSource::site(const QString& system, const QString& process,
                         std::optional<SiteRecord>* out, QString* error) {
    // No site record is not a failure: the result stays empty and true is returned. Of several
    // records only the first is taken.
    out->reset();
    if (!ready(error))
        return false;
    QSqlQuery& q = statements_->site;
    if (!run(q, siteOf(system, process), error))
        return false;
    if (q.next()) {
        const QSqlRecord rec = q.record();
        *out = SiteRecord{data::valueText(rec.value(QStringLiteral("ChainSaw"))),
                          data::valueText(rec.value(QStringLiteral("Chasers"))),
                          data::valueText(rec.value(QStringLiteral("RigChoke"))),
                          data::valueText(rec.value(QStringLiteral("IndirSiteCost")))};
    }
    q.finish();
    return true;
}

bool CompareSource::production(const QString& system, const QString& process,
                               QList<ProductionRecord>* out, QString* error) {
    out->clear();
    if (!ready(error))
        return false;
    // Has a query of its own, prepared at each call, since this selection has no distance or size
    // and is not among the shared statements.
    QSqlQuery q(connection_->database());
    q.setForwardOnly(true);
    const data::RecordSource source =
        data::RecordSource::where(data::ProductionQuery, chosen(system, process));
    if (!q.prepare(source.sql()) || !run(q, source, error)) {
        // run() has written its own error when execution failed; a failed prepare has written
        // none, so the empty text is filled here.
        if (error && error->isEmpty())
            *error = q.lastError().text();
        return false;
    }
    const QSqlRecord rec = q.record();
    const std::array<int, 4> columns = {
        int(rec.indexOf(QStringLiteral("YardDist"))), int(rec.indexOf(QStringLiteral("LogSize"))),
        int(rec.indexOf(QStringLiteral("Loads"))), int(rec.indexOf(QStringLiteral("BdFtPrDay")))};
    while (q.next())
        *out << ProductionRecord{
            data::valueText(q.value(columns[0])), data::valueText(q.value(columns[1])),
            data::valueText(q.value(columns[2])), data::valueText(q.value(columns[3]))};
    return true;
}

bool CompareSource::productionAt(const QString& system, const QString& process,
                                 const QString& distance, const QString& size,
                                 std::optional<ProductionRecord>* out, QString* error) {
    // False means that reading failed; true with an empty result means that nothing is stored at
    // this distance and size.
    out->reset();
    if (!ready(error))
        return false;
    // As the pickers find it: the distances of the system, the sizes at the first
    // matching distance that has a matching size, then that record.
    const QString wantedDistance = distanceKey(distance).key();
    const QString wantedSize = folded(size);
    // One distance can be stored in several spellings with the same key. All are collected, as the
    // matching size may exist under only one of them, and the database must then be asked with the
    // exact stored text.
    QStringList distances;
    QSqlQuery& d = statements_->distances;
    if (!run(d, distancesOf(system, process), error))
        return false;
    while (d.next()) {
        const QString text = data::valueText(d.value(0));
        if (statements_->distanceKeyOf(text) == wantedDistance)
            distances << text;
    }
    d.finish();
    for (const QString& yardDist : distances) {
        QSqlQuery& s = statements_->sizes;
        if (!run(s, sizesOf(system, process, yardDist), error))
            return false;
        QString logSize;
        bool found = false;
        while (!found && s.next()) {
            logSize = data::valueText(s.value(0));
            found = statements_->sizeKeyOf(logSize) == wantedSize;
        }
        s.finish();
        // This spelling has no such size; the next one is tried.
        if (!found)
            continue;
        QSqlQuery& p = statements_->production;
        if (!run(p, productionOf(system, process, yardDist, logSize), error))
            return false;
        if (p.next()) {
            const QSqlRecord rec = p.record();
            *out = ProductionRecord{yardDist, logSize,
                                    data::valueText(rec.value(QStringLiteral("Loads"))),
                                    data::valueText(rec.value(QStringLiteral("BdFtPrDay")))};
        }
        p.finish();
        // The first spelling with a matching size settles the search, even if later ones match as
        // well.
        return true;
    }
    return true;
}

void CompareSource::beginReading() {
    // SQLite refuses a BEGIN inside a transaction, so a second call does nothing. Within the
    // transaction, successive reads see the same state of the database.
    if (reading_ || !connection_->isOpen())
        return;
    QSqlQuery q(connection_->database());
    // If BEGIN fails, the flag stays false, reads go on without a shared transaction, and
    // endReading() has nothing to commit.
    reading_ = q.exec(QStringLiteral("BEGIN"));
}

void CompareSource::endReading() {
    if (!reading_)
        return;
    QSqlQuery q(connection_->database());
    q.exec(QStringLiteral("COMMIT"));
    reading_ = false;
    // What pairKeys_ holds goes with the transaction, as the database may change once it has
    // ended.
    pairKeys_.reset();
}

QString CompareSource::pairKey(const QString& system, const QString& process) {
    // The separator keeps pairs apart that would otherwise run together: "AB" with "C" and "A"
    // with "BC" give different keys. Hashes keyed by system rely on this one form.
    return system + QChar(0x1f) + process;
}

// Works out one system from its own records. compareSystems goes through EveryRecord instead,
// which reads the records of all systems together.
SiteTotal CompareSource::siteTotalOf(const QString& system, const QString& process) {
    QList<MachineRecord> ms;
    std::optional<SiteRecord> s;
    QString error;
    if (!machines(system, process, &ms, &error) || !site(system, process, &s, &error)) {
        SiteTotal out;
        out.problem = sentence(QStringLiteral("The records cannot be read: ") + error);
        return out;
    }
    return siteTotalOnValues(system, ms, s);
}

namespace {

FoundProduction storedProduction(const ProductionRecord& p) {
    FoundProduction f;
    takeRecord(p, f);
    return f;
}

// The estimate's own row reads the loads per day and the board feet per load as the
// size picker holds them (typed over or not); the note says where they differ from the
// stored record.
FoundProduction estimateProduction(const CompareRequest& request, const FoundProduction& stored) {
    FoundProduction f;
    takeRecord({request.distance, request.size, request.currentLoads, request.currentBoardFeet}, f);
    QStringList typed;
    // The texts are compared, not the numbers, so "8" and "8.0" differ. With 8 stored and 10 held,
    // the note says "10 loads per day typed over on the size picker (stored 8)"; with nothing
    // stored it only names the source.
    if (!stored.found || stored.shownLoads != request.currentLoads)
        typed << (stored.found ? QStringLiteral("%1 loads per day typed over on the size picker "
                                                "(stored %2)")
                                     .arg(request.currentLoads, stored.shownLoads)
                               : QStringLiteral("%1 loads per day from the size picker")
                                     .arg(request.currentLoads));
    if (!stored.found || stored.boardFeet != request.currentBoardFeet)
        typed << (stored.found ? QStringLiteral("%1 board feet per load typed over (stored %2)")
                                     .arg(request.currentBoardFeet, stored.boardFeet)
                               : QStringLiteral("%1 board feet per load from the size picker")
                                     .arg(request.currentBoardFeet));
    if (!typed.isEmpty())
        f.note = QStringLiteral("Your estimate's figures: %1, with its machines and site cost.")
                     .arg(typed.join(QStringLiteral(", ")));
    return f;
}

// The machines and site records of every system, read when the first system needs them.
class EveryRecord {
public:
    explicit EveryRecord(CompareSource& source) : source_(source) {}

    SiteTotal siteTotal(const QString& system, const QString& key) {
        if (!tried_) {
            // Set before reading, so a failure is not tried again for each system: all get the
            // same problem text from error_.
            tried_ = true;
            read_ = source_.machinesOfEach(&machines_, &error_) &&
                    source_.sitesOfEach(&sites_, &error_);
        }
        if (!read_) {
            SiteTotal out;
            out.problem = sentence(QStringLiteral("The records cannot be read: ") + error_);
            return out;
        }
        return siteTotalOfEach(system, key, machines_, sites_, &memo_);
    }

private:
    CompareSource& source_;
    QHash<QString, QList<MachineRecord>> machines_;
    QHash<QString, SiteRecord> sites_;
    bool tried_ = false;
    bool read_ = false;
    QString error_;
    // Shared by all systems of one comparison and gone with this object.
    CompareMemo memo_;
};

// Every system's production records of the size, read when the first system has no
// record for the distance and size as written.
class EveryProduction {
public:
    EveryProduction(CompareSource& source, const CompareRequest& request)
        : source_(source), request_(request) {}

    FoundProduction find(const QString& key) {
        if (!tried_) {
            tried_ = true;
            read_ = source_.productionOfEachSized(request_.size, &records_, &error_);
        }
        if (!read_) {
            FoundProduction none;
            // The reason travels in the note of a result that was not found, and noProductionNote
            // puts it on the row.
            none.note = QStringLiteral("The production records cannot be read: ") + error_;
            return none;
        }
        // A system without records gets an empty list from value(), so findProduction decides what
        // to report for it.
        return findProduction(records_.value(key), request_.distance, request_.size);
    }

private:
    CompareSource& source_;
    // Held by reference: the request must outlive this object, as it does inside compareSystems.
    const CompareRequest& request_;
    QHash<QString, QList<ProductionRecord>> records_;
    bool tried_ = false;
    bool read_ = false;
    QString error_;
};

bool isEstimate(const CompareRequest& request, const SystemProcess& sp) {
    // An empty current system means there is no estimate, so no row is marked.
    return !request.currentSystem.isEmpty() && sp.system == request.currentSystem &&
           sp.process == request.currentProcess;
}

// The row's production: the record stored at the distance and size, else one found or
// made from the system's other records; the estimate's own row (marked so in `c`) as
// the size picker holds it.
FoundProduction rowProduction(const QHash<QString, std::optional<ProductionRecord>>& production,
                              const QString& key, EveryProduction& elsewhere,
                              const CompareRequest& request, bool estimate, Comparison& c) {
    const auto found = production.constFind(key);
    FoundProduction f;
    // The key may be absent or hold an empty optional; both mean that no record is stored as
    // asked, and the wider search takes over.
    if (found != production.constEnd() && found->has_value())
        f = storedProduction(**found);
    else
        f = elsewhere.find(key);
    // Comes after the lookup because the note compares the picker's figures with what was found.
    // It also gives the row its production when nothing was found. With no loads held, the row
    // keeps the looked-up figures and is not marked as the estimate.
    if (estimate && !request.currentLoads.isEmpty()) {
        f = estimateProduction(request, f);
        c.estimate = true;
    }
    return f;
}

QString noProductionNote(const FoundProduction& f) {
    return joined(sentence(f.note.isEmpty()
                               ? QString::fromLatin1(figures::netcost::NoProductionProblem)
                               : f.note),
                  productionNote(f));
}

// The row's costs from its production and site cost: per MBF with its caption's
// sentence, downhill for a cable system, and per CCF when the conversion factor reads.
void costRow(Comparison& c, const FoundProduction& f, const SiteTotal& site,
             const CompareRequest& request, bool factorOk) {
    c.hasProduction = true;
    c.loads = f.shownLoads;
    c.interpolated = f.interpolated;
    c.sizeUsed = f.sizeUsed;
    c.note = joined(c.estimate ? f.note : productionNote(f), site.problem);
    // This one set of inputs is changed step by step below, so the order of the calculations
    // matters. The first cost uses the conversion and slope as netCostValues sets them.
    figures::netcost::NetCostValues in = netCostValues(c.system, f.loads, f.boardFeet, site.value);
    c.mbf = figures::netcost::netCost(in, f.loads);
    c.costMbf = shownAmount(c.mbf.actualCost);
    // A site cost that is missing has its reason in the note already.
    const bool explained = !site.value && !site.problem.isEmpty();
    if (!c.mbf.problem.isEmpty() && !explained)
        c.note = joined(c.note, sentence(c.mbf.problem));
    const bool cable = cableSystem(c.system);
    if (cable) {
        in.slope = figures::netcost::SlopeDownhill;
        c.downhillMbf = figures::netcost::actualCostValue(in);
    }
    if (factorOk) {
        in.conversion = *request.conversion;
        // The slope must be set back, as a cable system has just left it at downhill; without this
        // its per-CCF cost would be the downhill one.
        in.slope = figures::netcost::SlopeUphill;
        c.costCcf = figures::netcost::actualCostValue(in);
        if (cable) {
            in.slope = figures::netcost::SlopeDownhill;
            c.downhillCcf = figures::netcost::actualCostValue(in);
        }
    }
    // Both are needed: a cost may exist although the site cost leaves something out, and such a
    // row must not rank as the cheapest.
    c.complete = site.complete && c.costMbf.has_value();
}

} // namespace

CompareResult compareSystems(CompareSource& source, const CompareRequest& request) {
    CompareResult result;
    const Reading reading(source);
    // Rejects a missing, infinite, not-a-number, zero or negative factor. Only the per-CCF costs
    // depend on it, so the rows still get their costs per MBF.
    const bool factorOk =
        request.conversion && std::isfinite(*request.conversion) && *request.conversion > 0.0f;
    if (!factorOk)
        result.problem = sentence(QString::fromLatin1(figures::netcost::ConversionProblem));
    QHash<QString, std::optional<ProductionRecord>> production;
    QString productionError;
    const bool productionRead =
        source.productionAtEach(request.distance, request.size, &production, &productionError);
    // Neither helper has read anything yet. Their queries run on first use, inside the same
    // reading, and are skipped when no row needs them.
    EveryRecord records(source);
    EveryProduction elsewhere(source, request);
    for (const SystemProcess& sp : source.systems()) {
        Comparison c;
        c.system = sp.system;
        c.process = sp.process;
        // Each system is still listed with the reason, and the ranking then puts these rows in
        // order of name.
        if (!productionRead) {
            c.note = sentence(QStringLiteral("The production records cannot be read: ") +
                              productionError);
            result.rows << c;
            continue;
        }
        const QString key = CompareSource::pairKey(sp.system, sp.process);
        const bool estimate = isEstimate(request, sp);
        const FoundProduction f = rowProduction(production, key, elsewhere, request, estimate, c);
        if (!f.found) {
            c.note = noProductionNote(f);
            result.rows << c;
            continue;
        }
        costRow(c, f,
                estimate ? typedSiteTotal(request.currentSiteCost)
                         : records.siteTotal(sp.system, key),
                request, factorOk);
        result.rows << c;
    }
    rankComparisons(result.rows);
    return result;
}

void rankComparisons(QList<Comparison>& rows) {
    // Group 0 has a complete cost, group 1 a cost that leaves something out, group 2 none. An
    // incomplete 180.00 therefore stands below a complete 210.50, however much lower it looks.
    auto group = [](const Comparison& c) { return c.costMbf ? (c.complete ? 0 : 1) : 2; };
    std::stable_sort(rows.begin(), rows.end(), [&](const Comparison& a, const Comparison& b) {
        const int ga = group(a), gb = group(b);
        if (ga != gb)
            return ga < gb;
        // Groups 0 and 1 always hold a cost, so the optionals are read only there. Equal costs
        // fall through to the names, which keeps the order the same from run to run.
        if (ga < 2 && *a.costMbf != *b.costMbf)
            return *a.costMbf < *b.costMbf;
        if (a.system != b.system)
            return a.system < b.system;
        return a.process < b.process;
    });
    std::optional<double> cheapest;
    // After sorting, a complete cost can only be first if there is one at all. With none, no row
    // is compared and the differences stay empty.
    if (!rows.isEmpty() && group(rows.first()) == 0)
        cheapest = rows.first().costMbf;
    for (Comparison& c : rows) {
        // Cleared first, so that ranking the same rows again leaves no old differences behind.
        c.moreThanCheapest.reset();
        c.percentMore.reset();
        if (!cheapest || !c.costMbf)
            continue;
        // Rounded to cents: 231.257 against 210.50 gives 20.76, and the percentage is taken from
        // that rounded figure, about 9.86. An incomplete row can come out negative: 180.00 against
        // 210.50 gives -30.50.
        c.moreThanCheapest = std::round((*c.costMbf - *cheapest) * 100.0) / 100.0;
        // A cheapest cost of zero would divide by zero and a negative one would turn the sign, so
        // the percentage is left empty.
        if (*cheapest > 0.0)
            c.percentMore = *c.moreThanCheapest / *cheapest * 100.0;
    }
}

} // namespace yb::comparecalc
