#pragma once
// Fills a server master from a master file: every row of the file's tables replaces
// what the server held, in one transaction (readers see the old or the new defaults).

#include <QString>
#include <optional>

namespace yb::servermaster {

// On failure returns false with `error` set, and the server keeps what it held.
bool loadServerFromFile(const QString& masterFile, const QString& conninfo,
                        QString* error = nullptr);

} // namespace yb::servermaster
