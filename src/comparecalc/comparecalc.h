#pragma once
// Every logging system and process costed for one yarding distance and tree size, and
// one system's cost over all its distances and sizes. The figures come from the stored
// records through the same machine rate, site cost and net cost calculations that the
// screens run, as a walk through those screens would show them. No window involved.

#include "figures/machinerate.h"
#include "figures/netcostcalc.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace yb::data {
class Connection;
} // namespace yb::data

namespace yb::comparecalc {

// The machines the cost sheet and the site cost screen show.
inline constexpr int MaxMachines = 4;

struct MachineRecord {
    QString name;
    figures::CostTexts fields; // as the cost sheet's boxes show them when the record is read
};

struct SiteRecord {
    QString chainSaw, chasers, rigChoke, indirect;
};

struct ProductionRecord {
    QString distance, size, loads, boardFeet;
};

struct SystemProcess {
    QString system, process;
};

// A yarding distance matches when its leading number and the unit after it match
// ("350 ft" and "350 ft." do); a tree size when its text is the same once blanks,
// letter case and a trailing full stop are ignored.
bool sameDistance(const QString& a, const QString& b);
bool sameSize(const QString& a, const QString& b);

// A machine once the cost sheet has shown and stored it: its figures computed by the
// machine rate, and the ones later screens read as the sheet saves them. `first` is the
// machine the sheet opens on, which goes through the sheet's activation steps (display
// rounding, and the helicopter's scheduled hours); a machine clicked on is computed from
// its record as read. `problem` names the machine and the figure at fault.
struct SavedMachine {
    QString monthlyCost;          // TtlCostPrMnth as stored
    QString opDays, hours, wageB; // Costs(17), Costs(18) and Costs(22) after the save
    QString problem;
};
SavedMachine savedMachine(const MachineRecord& machine, const QString& system, bool first);

// The same machine on values, as the comparison computes it: the machine rate run on
// the record's readings, and the stored figures as the values their saved texts read
// back as, with no text written in between. `savedMachine` is the same on texts.
struct StoredMachine {
    std::optional<double> monthlyCost;             // TtlCostPrMnth as stored
    double opDays = 0.0, hours = 0.0, wageB = 0.0; // the first machine only
    QString opDaysText;                            // Costs(17) as stored, for messages
    QString problem;
};
class CompareMemo;
StoredMachine storedMachine(const MachineRecord& machine, const QString& system, bool first,
                            CompareMemo* memo = nullptr);

// The total site cost as the site cost screen shows it when first opened after the
// cost sheet: the stored machines' monthly costs with the default units, the crew items
// of the site record with their default costs, and the indirect cost.
struct SiteTotal {
    QString total;   // a currency text; empty when it cannot be computed
    QString problem; // why it is missing, or what it leaves out
    bool complete = false;
    std::optional<double> value; // the total as the net cost reads it
};

// What a comparison has computed already: each machine record as the cost sheet
// stores it, and each site cost run, computed once however many systems and processes
// hold the same figures.
class CompareMemo {
public:
    SavedMachine machine(const MachineRecord& machine, const QString& system, bool first);
    struct MachineKey {
        char role; // the system counts only for the first machine, as the helicopter or not
        MachineRecord record;
        bool operator==(const MachineKey& other) const;
    };
    QHash<QString, SiteTotal> totals; // by the site cost screen's inputs
    // savedText of a field's text; the same few texts recur in most machines.
    const QString& savedText(int index, const QString& text);

private:
    QHash<MachineKey, SavedMachine> machines_;
    std::array<QHash<QString, QString>, figures::CostFieldCount> saved_;
};
size_t qHash(const CompareMemo::MachineKey& key, size_t seed = 0);

SiteTotal siteTotal(const QString& system, const QList<MachineRecord>& machines,
                    const std::optional<SiteRecord>& site, CompareMemo* memo = nullptr);
// The same on values: each machine by storedMachine, the site cost by siteCost, the total
// as its value (`total` is left empty); the same `value`, `problem` and `complete`.
SiteTotal siteTotalOnValues(const QString& system, const QList<MachineRecord>& machines,
                            const std::optional<SiteRecord>& site, CompareMemo* memo = nullptr);

// The records of a database, read through one connection of its own.
class CompareSource {
public:
    explicit CompareSource(const QString& databasePath);
    ~CompareSource();
    CompareSource(const CompareSource&) = delete;
    CompareSource& operator=(const CompareSource&) = delete;

    // Reads every system and process of the machine records. False with the reason
    // when the database cannot be read.
    bool load(QString* error);
    const QList<SystemProcess>& systems() const { return systems_; }
    const SystemProcess* find(const QString& system, const QString& process) const;

    // The first four machine records and the site record of one system and process,
    // selected as the screens select them.
    bool machines(const QString& system, const QString& process, QList<MachineRecord>* out,
                  QString* error);
    bool site(const QString& system, const QString& process, std::optional<SiteRecord>* out,
              QString* error);
    SiteTotal siteTotalOf(const QString& system, const QString& process);
    // The production records of one system and process, in the order the database
    // returns them.
    bool production(const QString& system, const QString& process, QList<ProductionRecord>* out,
                    QString* error);
    // The production record the pickers give for a distance and size that match.
    bool productionAt(const QString& system, const QString& process, const QString& distance,
                      const QString& size, std::optional<ProductionRecord>* out, QString* error);
    static QString pairKey(const QString& system, const QString& process);

    // The same for every system and process at once, keyed by pairKey, each table read
    // with one selection: the production record the pickers give for the distance and
    // size (none where nothing matches), the first four machines, the site record (none
    // where it is missing).
    bool productionAtEach(const QString& distance, const QString& size,
                          QHash<QString, std::optional<ProductionRecord>>* out, QString* error);
    bool machinesOfEach(QHash<QString, QList<MachineRecord>>* out, QString* error);
    bool sitesOfEach(QHash<QString, SiteRecord>* out, QString* error);
    // Every production record of every system, in the order of their keys.
    bool productionOfEach(QHash<QString, QList<ProductionRecord>>* out, QString* error);
    // Every distinct yarding distance of the production records.
    bool storedDistances(QStringList* out, QString* error);
    // The same, only the records whose size can match `size` as the comparison matches
    // sizes (as written, by range, or holding a diameter).
    bool productionOfEachSized(const QString& size, QHash<QString, QList<ProductionRecord>>* out,
                               QString* error);

    // Holds one read transaction over many selections, so that they all see the same
    // records and the file is not locked and checked again for each of them.
    void beginReading();
    void endReading();

private:
    std::unique_ptr<data::Connection> connection_;
    QList<SystemProcess> systems_;
    struct Statements;
    bool ready(QString* error) const;

    std::unique_ptr<Statements> statements_;
    bool reading_ = false;
    bool utf8_ = false; // texts compare as the bytes of their UTF-8 form
    // Each system and process by the key of its record, to group the records read at
    // once; kept while one read transaction lasts.
    bool readPairKeys(QHash<qint64, QString>* out, QString* error);
    bool productionOneByOne(const QString& distance, const QString& size,
                            QHash<QString, std::optional<ProductionRecord>>* out, QString* error);
    std::optional<QHash<qint64, QString>> pairKeys_;
};

// One system and process in the comparison.
struct Comparison {
    QString system, process;
    bool hasProduction = false;
    QString loads;                        // the production record's loads per day
    figures::netcost::NetCostFigures mbf; // uphill, per MBF: the four levels and the actual cost
    std::optional<double> costMbf;        // at the record's own loads, rounded as shown
    std::optional<double> costCcf;
    std::optional<double> downhillMbf; // cable systems only
    std::optional<double> downhillCcf;
    std::optional<double> moreThanCheapest; // $/MBF above the cheapest complete row
    std::optional<double> percentMore;
    QString note;              // why figures are missing or what they leave out
    bool complete = false;     // a cost that counts every figure
    bool interpolated = false; // production made between two stored distances
    QString sizeUsed;          // the stored size class, when matched by range or diameter
    bool estimate = false;     // the estimate's own row, with the planner's figures
};

struct CompareRequest {
    QString distance, size;
    std::optional<float> conversion; // CCF per MBF; none when the factor does not read
    // The system and process being estimated, with the total site cost as its screen
    // shows it (edits included); empty to compute it from the records like the others.
    QString currentSystem, currentProcess, currentSiteCost;
    // Its loads per day and board feet per load as the size picker holds them (typed
    // over or not); empty to use the stored record.
    QString currentLoads, currentBoardFeet;
};

// What a comparison was made with, for the head of its CSV file.
struct CompareHeading {
    QString distance, size, factor, direction, date, master;
};

struct CompareResult {
    QList<Comparison> rows; // cheapest first; rows without a cost last
    QString problem;        // a problem common to every row (the conversion factor)
    std::optional<CompareHeading> heading = std::nullopt; // none: the CSV is the table alone
};

CompareResult compareSystems(CompareSource& source, const CompareRequest& request);

// Cheapest first: complete costs, then costs that leave something out, then the rows
// without a cost; ties by system and process. Fills in how much more than the cheapest.
void rankComparisons(QList<Comparison>& rows);

// The comparison as CSV text: the heading's lines (with the estimate's own row named)
// and an empty line when it has a heading, then one header line and one line per row.
QString comparisonCsv(const CompareResult& result);

// One system's cost per MBF at each record's own loads per day, uphill, for every
// yarding distance and tree size of its production records. `currentSiteCost` is the
// total as the site cost screen shows it; without it the total is computed.
struct CostMap {
    QString system, process;
    QStringList distances;                       // ascending by their leading number
    QList<std::optional<double>> distanceValues; // each distance's leading number
    QStringList sizes;                           // ascending by their leading number
    QList<std::optional<double>> costs;          // sizes.size() rows of distances.size() cells
    QList<bool> interpolated;   // per cell: made from the stored records either side
    QList<bool> storedDistance; // per distance: stored, not a point of the finer grid
    int currentDistance = -1;
    int currentSize = -1;
    QString problem;
    std::optional<double> at(int size, int distance) const;
    std::optional<double> lowest() const;
    std::optional<double> highest() const;
};

CostMap costMap(CompareSource& source, const QString& system, const QString& process,
                const std::optional<QString>& currentSiteCost, const QString& currentDistance,
                const QString& currentSize);

// The distance between the points of the cost map's finer grid, in feet.
inline constexpr double GridStep = 50.0;

// The same in the estimate's direction and unit (a conversion factor of 1 is per MBF),
// and with `finer`, at every GridStep between the stored distances too, from the
// records either side (cells between a size's stored distances are filled that way
// either way).
struct CostMapRequest {
    double slope = figures::netcost::SlopeUphill;
    float conversion = 1.0f;
    bool finer = false;
};
CostMap costMap(CompareSource& source, const QString& system, const QString& process,
                const std::optional<QString>& currentSiteCost, const QString& currentDistance,
                const QString& currentSize, const CostMapRequest& request);

// The cost map as CSV: a heading with the system, the unit and the direction, then one
// line a tree size and distance with a cost, saying whether its production is stored or
// interpolated.
QString costMapCsv(const CostMap& map, const QString& unit, const QString& direction);

// A money amount for the tables and the CSV: two decimals, no sign or grouping.
QString amountText(const std::optional<double>& value);

} // namespace yb::comparecalc
