#pragma once
// Whether the programs can reach a window system, checked before the application object
// is made: without a display Qt aborts with a message about its platform plugin.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <optional>

namespace yb::platform {

// Whether a window can be shown. False only in the cases that are sure, with the
// one-line reason in `error`: no platform chosen and neither DISPLAY nor WAYLAND_DISPLAY
// set, or the X11 platform chosen without DISPLAY. Any other chosen platform (offscreen,
// for example) is left to Qt.
bool displayReachable(const QStringList& arguments, const QProcessEnvironment& environment,
                      QString* error);

} // namespace yb::platform

namespace yb::platform {

// What `--help` or `--version` asks for, answered before any window or working copy:
// the text to print on standard output, or no value when neither is among the arguments
// (before a "--").
std::optional<QString> infoOptionText(const QStringList& arguments, const QString& usage,
                                      const QString& versionLine);

} // namespace yb::platform

namespace yb::platform {

// The start both programs share, before any window. The arguments as texts:
QStringList argumentsOf(int argc, char** argv);
// --help or --version answered on standard output: the exit code, or no value when
// neither is asked for.
std::optional<int> answerInfoOption(const QStringList& arguments, const QString& usage,
                                    const QString& versionLine);
// No display told on standard error as "program: reason.": the exit code, or no value
// when a window can be shown.
std::optional<int> refuseWithoutDisplay(const QStringList& arguments, const char* program);

} // namespace yb::platform
