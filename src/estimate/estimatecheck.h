#pragma once
// What an estimate read from a file must be before any of it is used: a plain schema
// (tables only), texts of sane length, entries the screens can compute with, and
// machine records whose results follow from their inputs.

#include "estimate/estimate.h"

#include <QSqlDatabase>

namespace yb::estimate {

// The longest name, choice, entry or other short text an estimate holds (a system,
// process or machine name, a distance, a size, a box's text).
inline constexpr int MaxTextLength = 255;
// The longest note.
inline constexpr int MaxNoteLength = 32768;
// While an estimate is read, no stored text or blob may be longer than this, and the
// reading may take at most this many steps of the database engine: far more than any
// estimate needs, little enough to refuse a crafted file at once.
inline constexpr int MaxStoredBytes = 1 << 20;
inline constexpr long long MaxReadSteps = 50'000'000;

// Whether the file's schema is one an estimate has. False: it holds a view, a trigger, a
// virtual table, or one of the estimate's tables is no plain table; `error` says which.
// A schema that cannot be read passes (the reading then fails on its own).
bool plainSchema(const QSqlDatabase& db, const QStringList& tables, QString* error);

// Whether every text of the estimate fits what an estimate may hold. False: `error`
// names the first one that is longer ("the note is longer than 32768 characters"). A
// save refuses such an estimate, so that every file saved can be read again.
bool textsFit(const Estimate& e, QString* error);

// Whether the estimate's contents are sound. False: they are damaged (a text too long,
// an entry the screens would refuse or cannot compute with, a machine whose results
// cannot be computed from its inputs), and `error` says how.
bool soundContents(const Estimate& e, QString* error);

// A text that spells a number without a value ("nan", "inf", "-Infinity").
bool spellsNonFinite(const QString& text);

// The machines' results computed afresh from their inputs and kept as the cost sheet
// stores them (in their display forms, read back); the results stored with them are
// never used.
void recomputeResults(Estimate& e);

} // namespace yb::estimate
