#pragma once
// What the programs' commands without a window share: file options read from the
// command line, the outputs checked against their input and each other, and a failure
// told on standard error.

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace yb::data {

// Each option of `options` at most once, as "--pdf FILE" or "--pdf=FILE", into its
// text. False: the arguments are wrong, and `error` is `usage` for an unknown, repeated
// or empty option, and a sentence for a file name that is another option.
bool readFileOptions(const QStringList& args,
                     const QList<std::pair<const char*, QString*>>& options, const QString& usage,
                     QString* error);

// False for an output that is the input itself, the program's master or working
// database, or the PDF and the CSV one file: the command would destroy what it was
// given, the program's data, or one output the other; `error` says which. `itself` is
// the sentence for the first, with the option as %1 and the file as %2.
bool checkOutputs(const QString& input, const QString& pdf, const QString& csv,
                  const QString& itself, QString* error);

// Tells "Yarrowby: line" on standard error; returns `code`.
int failCommand(const QString& line, int code);

} // namespace yb::data
