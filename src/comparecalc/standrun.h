#pragma once
// A stand list costed as a stream: records read in batches, each batch costed on every
// core, and handed on in the order of the list, so memory stays flat however long the
// list is. The same run serves the command line, the window's worker and the benchmark.

#include "comparecalc/standcost.h"

#include <QString>
#include <atomic>
#include <functional>
#include <vector>

class QIODevice;

namespace yb::comparecalc {

struct StandItem {
    StandResult result; // result.problem says why a row is left out
    QString csv;        // the stand's CSV line when asked for; empty for a row left out
};

struct StandRunOptions {
    int threads = 0;  // 0: one a core
    int batch = 4096; // records read and costed at once
    bool csv = false; // make each stand's CSV line on the workers
    std::atomic<bool>* cancel = nullptr;
};

// Costs every record of `in` after its header. `batch` receives each batch in order and
// returns false to stop. False with the reason in `error` when the header cannot be
// mapped (or the run was cancelled: then `error` is empty).
bool costStandList(QIODevice& in, const StandCoster& coster, const StandRunOptions& options,
                   const std::function<bool(std::vector<StandItem>&)>& batch, QString* error);

} // namespace yb::comparecalc
