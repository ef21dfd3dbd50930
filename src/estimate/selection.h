#pragma once
// The machine records of a selection in a logging-cost database: read for a save,
// written back into the working copy when an estimate is opened, and compared with
// today's defaults in the master.

#include "estimate/estimate.h"

#include <optional>

namespace yb::estimate {

// The machine records of the system and process, in the order the screens show them.
// No value, with `error` set, when the database cannot be read.
std::optional<QList<MachineRecord>> readMachines(const QString& databasePath, const QString& system,
                                                 const QString& process, QString* error);

// The defaults of the site cost and production entries of a selection, distance and
// tree size: what the site cost record and the production record hold (empty texts for
// a record the database lacks or cannot give).
EntryDefaults readEntryDefaults(const QString& databasePath, const Estimate& e);

// Whether the master holds machine records for the system and process.
bool selectionInDatabase(const QString& databasePath, const QString& system,
                         const QString& process);

// The record among `records` that stands for the estimate's machine at `position` named
// `name`: the one at the same position when its name matches, else the first of that
// name; null when there is none.
const MachineRecord* matchingRecord(const QList<MachineRecord>& records, qsizetype position,
                                    const QString& name);

// A figure of the estimate that differs from today's default.
struct FigureDifference {
    int machine = 0; // position in the estimate
    int field = 0;   // cost field index
    QString estimateText;
    QString defaultText;
};

// The figures of the estimate that differ from the master's records of the same
// selection; machines are matched by position and name.
QList<FigureDifference> differencesFromDefaults(const QString& masterPath, const Estimate& e,
                                                QString* error);

// Writes the estimate's machine records into the working copy for its selection (the
// selection's records are replaced as a whole, in the estimate's order). A selection
// that the working copy lacks is added, with a site cost record and the production
// record when the estimate had them. All or nothing; false on error, with the reason in
// `error`.
bool writeIntoWorkingCopy(const QString& workingPath, const Estimate& e, QString* error = nullptr,
                          bool* selectionAdded = nullptr);

} // namespace yb::estimate
