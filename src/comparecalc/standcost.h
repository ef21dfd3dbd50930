#pragma once
// Every stand of a stand list costed with every system and process that has production
// figures for it, as the comparison costs them: the master's records read once, each
// system's site cost worked out once, and per stand only its production and net cost.
// A prepared coster is read-only, so many threads cost stands with it at once.

#include "comparecalc/comparecalc.h"
#include "comparecalc/standlist.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace yb::comparecalc {

// One system and process for one stand.
struct StandOption {
    QString system, process;
    double costMbf = 0.0;   // $/MBF, to the cent as the net cost screen shows it
    double costCcf = 0.0;   // $/CCF with the stand's conversion factor
    double standCost = 0.0; // the stand's volume in its unit times the cost, to the cent
    bool interpolated = false;
    bool complete = true; // the site cost counts every figure
    QString note;
};

struct StandResult {
    Stand stand;
    QList<StandOption> options; // cheapest first
    QString problem;            // why the stand is left out; empty when costed
    int chosen = 0;             // the option chosen for the stand
    bool costed() const { return problem.isEmpty() && !options.isEmpty(); }
};

// What a coster keeps between stands of one thread: the costs already worked out for
// a distance, size, direction and factor.
struct StandMemo {
    QHash<QString, QList<StandOption>> perUnit; // standCost left at 0
    QHash<QString, QString> problems;
};

class StandCoster {
public:
    // Reads the master's records through `source`. False with the reason when they
    // cannot be read.
    bool prepare(CompareSource& source, QString* error);
    StandResult cost(const Stand& stand, StandMemo* memo = nullptr) const;
    const QList<SystemProcess>& systems() const { return systems_; }
    // A copy that shares no text with this one: threads that cost with copies of their
    // own do not contend over the reference counts of the same texts.
    StandCoster ownCopy() const;

private:
    struct Pair {
        SystemProcess sp;
        QList<ProductionRecord> records;
        SiteTotal site;
        bool cable = false;
    };
    QList<Pair> pairs_;
    QList<SystemProcess> systems_;
    // The stand's options, ranked; none, with `error` saying why, when it cannot be costed.
    QList<StandOption> unitCosts(const Stand& stand, const Pair* only, QString* error) const;
};

// The totals of a list: the volume in MBF, the cost with each stand's cheapest option
// and with the option chosen for it, and the cost per MBF that the chosen cost gives.
struct StandTotals {
    qint64 stands = 0;
    qint64 leftOut = 0;
    double volumeMbf = 0.0;
    qint64 cheapestCents = 0; // summed in cents, so a long list adds up exactly
    qint64 chosenCents = 0;
    double cheapestCost() const { return double(cheapestCents) / 100.0; }
    double chosenCost() const { return double(chosenCents) / 100.0; }
    void add(const StandResult& result);
    std::optional<double> weightedMbf() const;
};

// The CSV of costed stands: a header, one line a stand (its cheapest option, the one
// chosen, and the $/MBF of every system and process, empty where it has none), then
// the totals.
QString standsCsvHeader(const QList<SystemProcess>& systems);
// Empty for a row left out.
QString standCsvLine(const StandResult& result, const QList<SystemProcess>& systems);
QString standTotalsCsv(const StandTotals& totals);

// A cent amount with two decimals.
QString centsText(double value);

} // namespace yb::comparecalc
