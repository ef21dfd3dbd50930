#pragma once
// `Yarrowby --stands STANDS.csv [--csv OUT.csv] [--pdf OUT.pdf]`: every stand of a stand
// list costed against a copy of the master taken under its read lock, without a window.
// The CSV goes to standard output when no file is named; each row left out is named on
// standard error with its line, then a summary.

#include <QStringList>

namespace yb::comparecalc {

// Whether the command line asks for the stand list.
bool asksForStands(int argc, char** argv);

// The program's entry for the stand list: exit 0 when every row was costed, 3 when some
// were left out, 2 for bad arguments, 1 when the master, the list or an output fails.
int standsMain(int argc, char** argv);

} // namespace yb::comparecalc
