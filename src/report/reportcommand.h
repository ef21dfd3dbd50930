#pragma once
// The estimator's run without a window: `--report ESTIMATE.yarrowby --pdf OUT.pdf` and/or
// `--csv OUT.csv` write the estimate's report and end.

#include <optional>

namespace yb::report {

// Carries out the report command when the arguments ask for it, returning the exit code
// (0 on success; otherwise after one line on standard error). No value when the
// arguments do not ask for a report: the program then starts as usual. Call it before
// any application object exists.
std::optional<int> runReportCommand(int argc, char** argv);

} // namespace yb::report
