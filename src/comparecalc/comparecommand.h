#pragma once
// `Yarrowby --compare --distance D --size S [--factor F]`: the comparison of every
// system, and `Yarrowby --list`: every system's stored distances and sizes; each
// as CSV on standard output, computed from a copy of the master taken under its
// read lock. No window, no splash; the working copy and its lock are left alone.

#include <QStringList>
#include <QTextStream>
#include <functional>

namespace yb::comparecalc {

class CompareSource;

// Whether the command line asks for the comparison or the list of stored distances and
// sizes.
bool asksForCompare(int argc, char** argv);

// Runs the comparison for the arguments (the program name first). Bad arguments give
// one line on `err` and exit code 2; a master that cannot be read gives exit code 1.
// With --list, every system's stored distances and sizes as CSV instead. When no row has
// figures and the distance or the size can match no stored one, standard error lists
// what is stored; the exit code stays 0.
int runCompare(const QStringList& arguments, QTextStream& out, QTextStream& err);
int runList(QTextStream& out, QTextStream& err);

// Runs `work` on a copy of the master taken under its read lock: 0 when it succeeds, 1
// (with the reason on `err`) when the master cannot be read or `work` fails.
int withMaster(QTextStream& err, const std::function<bool(CompareSource&)>& work);

// The program's entry for the comparison: a console application around runCompare.
int compareMain(int argc, char** argv);

} // namespace yb::comparecalc
