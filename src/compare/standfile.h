#pragma once
// A stand list saved with the system chosen for each stand, as an SQLite file of its own.
// Read back as untrusted input: read-only and bounded, a plain schema only (no view, no
// trigger), values bound and every stand checked again as a row of a CSV list is.

#include "comparecalc/standlist.h"

#include <QList>
#include <QString>

namespace yb::compare {

struct SavedStand {
    comparecalc::Stand stand;
    QString chosenSystem, chosenProcess; // empty: the cheapest
};

// The most stands a saved list may hold.
inline constexpr int MaxSavedStands = 2'000'000;

// Writes the list whole into `path` (a file replaced only once complete). False with the
// reason in `error`.
bool writeStandFile(const QString& path, const QList<SavedStand>& stands, QString* error);

// Reads a saved list; false with the reason in `error` ("it is no Yarrowby stand list",
// "the file is damaged or incomplete"…).
bool readStandFile(const QString& path, QList<SavedStand>* out, QString* error);

} // namespace yb::compare
