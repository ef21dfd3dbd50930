#pragma once
// Fills a server master from a master file: every row of the file's tables replaces
// what the server held, in one transaction (readers see the old or the new defaults).

#include <QString>
#include <optional>

namespace yb {

// Returns the error, if any; on error the server keeps what it held.
std::optional<QString> loadServerFromFile(const QString& masterFile, const QString& conninfo);

} // namespace yb
