/*
 * Settles a command's file arguments before any output is written. readFileOptions fills the
 * caller's strings from the argument list, and checkOutputs then compares those paths with the
 * input, the program's databases and each other. Both stop at the first fault, leave its sentence
 * in `error` if that is not null, and return false; failCommand prints such a sentence and passes
 * the exit code through.
 */
#include "data/commandline.h"

#include "data/dbfiles.h"
#include "data/outputfile.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace yb::data {

namespace {
bool fail(QString* error, const QString& text) {
    if (error)
        *error = text;
    return false;
}
} // namespace

bool readFileOptions(const QStringList& args,
                     const QList<std::pair<const char*, QString*>>& options, const QString& usage,
                     QString* error) {
    for (qsizetype i = 0; i < args.size(); ++i) {
        // Only the first equals sign divides: "--pdf=a=b.pdf" gives the option "--pdf" here and
        // the value "a=b.pdf" below.
        const QString option = args[i].section(QLatin1Char('='), 0, 0);
        QString* target = nullptr;
        for (const auto& [name, text] : options)
            if (option == QLatin1String(name))
                target = text;
        const bool joined = args[i].contains(QLatin1Char('='));
        // A target that already holds text counts as a repeated option, so the caller must pass
        // empty strings, not defaults. The last test makes sure that there is an argument for ++i
        // to step to.
        if (!target || !target->isEmpty() || (!joined && i + 1 >= args.size()))
            return fail(error, usage);
        // Stepping i here uses up the value, so the loop does not read it as the next option.
        const QString value = joined ? args[i].section(QLatin1Char('='), 1) : args[++i];
        if (value.isEmpty())
            return fail(error, usage);
        // "--csv --pdf out.pdf" forgot the CSV's name; a file whose name begins with a
        // dash is named as ./-name.
        if (!joined && value.startsWith(QLatin1Char('-')))
            return fail(error, QStringLiteral("%1 needs a file name, not the option \"%2\". %3")
                                   .arg(option, value, usage));
        *target = value;
    }
    // After a false return, options read before the fault have already been stored in their
    // targets.
    return true;
}

bool checkOutputs(const QString& input, const QString& pdf, const QString& csv,
                  const QString& itself, QString* error) {
    const auto shown = [](const QString& path) {
        return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    };
    // An empty path is an output that was not asked for.
    for (const auto& [option, path] : {std::pair{"--pdf", pdf}, {"--csv", csv}})
        if (!path.isEmpty() && sameFile(path, input))
            return fail(error, itself.arg(QLatin1String(option), shown(path)));
    // The program's own databases in the current folder, under any letter case of their
    // names, would be replaced by the output.
    for (const auto& [option, path] : {std::pair{"--pdf", pdf}, {"--csv", csv}})
        for (const char* name : {MasterFileName, WorkingFileName}) {
            const QFileInfo out(path);
            // sameFile finds the database by whatever path or link leads to it. The comparison of
            // names also catches "mainnvo.mdb" in the current folder where no such file exists
            // yet, or where it stands beside "MainNvo.mdb".
            if (!path.isEmpty() &&
                (sameFile(path, resolveFile(QLatin1String(name))) ||
                 (sameFile(out.absolutePath(), QDir::currentPath()) &&
                  out.fileName().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)))
                return fail(error,
                            QStringLiteral("%1 %2 is %3 of Yarrowby; it would be replaced. Name "
                                           "another file.")
                                .arg(QLatin1String(option), shown(path),
                                     name == MasterFileName
                                         ? QStringLiteral("the master database")
                                         : QStringLiteral("the working database")));
        }
    if (!pdf.isEmpty() && !csv.isEmpty() && sameFile(pdf, csv))
        return fail(error, QStringLiteral("--pdf and --csv name the same file %1; name two files.")
                               .arg(shown(csv)));
    return true;
}

int failCommand(const QString& line, int code) {
    // The converted bytes are a temporary that lives until fprintf returns, so the pointer stays
    // valid for the call.
    std::fprintf(stderr, "Yarrowby: %s\n", line.toLocal8Bit().constData());
    return code;
}

} // namespace yb::data
