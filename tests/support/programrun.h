#pragma once
// One of the programs run as a command for a test: its exit code and what it said.

#include <QString>
#include <QStringList>

namespace yb::test {

struct ProgramRun {
    int code = -1;   // -1: did not end within 30 s; -2: crashed
    QStringList out; // standard output, a line each (CSV lines end in CR LF)
    QStringList err; // standard error, a line each
};

// Runs `program` with `args` on a display platform that does not exist, so that a window,
// a splash or a QApplication would make it fail.
ProgramRun runWithoutDisplay(const QString& program, const QStringList& args);

} // namespace yb::test
