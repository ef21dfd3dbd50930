/*
 * Runs a program to its end in the caller's environment, with only the Qt platform changed, and
 * splits its output into lines.
 */
#include "programrun.h"

#include <QProcess>

namespace yb::test {

ProgramRun runWithoutDisplay(const QString& program, const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "no-such-platform");
    p.setProcessEnvironment(env);
    p.start(program, args);
    ProgramRun r;
    // A program that cannot be started also leaves here, with code -1 and no output.
    if (!p.waitForFinished(30000))
        return r;
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    r.out = QString::fromUtf8(p.readAllStandardOutput()).split("\r\n", Qt::SkipEmptyParts);
    r.err = QString::fromUtf8(p.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    return r;
}

} // namespace yb::test
