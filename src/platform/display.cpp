/*
 * Settles two questions from the command line before any window exists: whether it asks only for
 * text, and whether a window can be shown at all. The pure checks take their arguments and
 * environment as parameters; the two wrappers below them add the real environment, standard output
 * or standard error, and an exit code. A wrapper that returns no value means the program goes on.
 */
#include "platform/display.h"

#include <cstdio>

namespace yb::platform {

bool displayReachable(const QStringList& arguments, const QProcessEnvironment& environment,
                      QString* error) {
    const auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    // The platform as Qt takes it: a -platform argument before QT_QPA_PLATFORM.
    QString platform = environment.value(QStringLiteral("QT_QPA_PLATFORM"));
    // Starts after the program name and stops one short of the end, so a trailing -platform with
    // no value is ignored. The last pair wins: "-platform xcb -platform offscreen" leaves
    // offscreen.
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("-platform") ||
            arguments[i] == QLatin1String("--platform"))
            platform = arguments[i + 1];
    }
    const bool x11 = !environment.value(QStringLiteral("DISPLAY")).isEmpty();
    const bool wayland = !environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty();
    if (platform.isEmpty()) {
        if (x11 || wayland)
            return true;
        return fail(QStringLiteral("no graphical display was found (neither DISPLAY nor "
                                   "WAYLAND_DISPLAY is set); start it on a desktop"));
    }
    // A list of platforms is tried in order: one that may work is enough.
    for (const QString& entry : platform.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Options after a colon do not count, so "xcb:opt" is judged as xcb.
        const QString name = entry.section(QLatin1Char(':'), 0, 0);
        // Without DISPLAY, "xcb;wayland" passes over its first entry and succeeds on the second.
        if (name != QLatin1String("xcb") || x11)
            return true;
    }
    return fail(QStringLiteral("no graphical display was found (the platform %1 needs DISPLAY, "
                               "which is not set); start it on a desktop")
                    .arg(platform));
}

} // namespace yb::platform

namespace yb::platform {

std::optional<QString> infoOptionText(const QStringList& arguments, const QString& usage,
                                      const QString& versionLine) {
    // The first match in order decides: "--version --help" gives the version line.
    for (const QString& arg : arguments.mid(1)) {
        if (arg == QLatin1String("--"))
            break;
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h"))
            return usage;
        if (arg == QLatin1String("--version"))
            return versionLine + QLatin1Char('\n');
    }
    return std::nullopt;
}

} // namespace yb::platform

namespace yb::platform {

QStringList argumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

std::optional<int> answerInfoOption(const QStringList& arguments, const QString& usage,
                                    const QString& versionLine) {
    const std::optional<QString> info = infoOptionText(arguments, usage, versionLine);
    if (!info)
        return std::nullopt;
    // Neither fputs nor this function adds a line end, so the usage text has to bring its own.
    std::fputs(qPrintable(*info), stdout);
    return 0;
}

std::optional<int> refuseWithoutDisplay(const QStringList& arguments, const char* program) {
    QString noDisplay;
    if (displayReachable(arguments, QProcessEnvironment::systemEnvironment(), &noDisplay))
        return std::nullopt;
    std::fprintf(stderr, "%s: %s.\n", program, qPrintable(noDisplay));
    return 1;
}

} // namespace yb::platform
