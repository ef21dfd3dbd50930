#pragma once
// `Yarrowby --compare --distance D --size S [--factor F]`: the comparison of every
// system as CSV on standard output, computed from a copy of the master taken under its
// read lock. No window, no splash; the working copy and its lock are left alone.

#include <QStringList>
#include <QTextStream>

namespace yb::compare {

// Whether the command line asks for the comparison.
bool asksForCompare(int argc, char** argv);

// Runs the comparison for the arguments (the program name first). Bad arguments give
// one line on `err` and exit code 2; a master that cannot be read gives exit code 1.
int runCompare(const QStringList& arguments, QTextStream& out, QTextStream& err);

// The program's entry for the comparison: a console application around runCompare.
int compareMain(int argc, char** argv);

} // namespace yb::compare
