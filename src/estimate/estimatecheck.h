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

// Why the file's schema is not one an estimate has (a view, a trigger, a virtual
// table, or one of the estimate's tables that is no plain table); empty when it is
// plain or cannot be read (the reading then fails on its own).
QString schemaFault(const QSqlDatabase& db, const QStringList& tables);

// The first text of the estimate longer than an estimate may hold ("the note is longer
// than 32768 characters"); empty when every text fits. A save refuses such an estimate,
// so that every file saved can be read again.
QString lengthFault(const Estimate& e);

// Why the estimate's contents are damaged: a text too long, an entry the screens
// would refuse or cannot compute with, a machine whose results cannot be computed
// from its inputs. Empty when it is sound.
QString contentFault(const Estimate& e);

// A text that spells a number without a value ("nan", "inf", "-Infinity").
bool spellsNonFinite(const QString& text);

// The machines' results computed afresh from their inputs and kept as the cost sheet
// stores them (in their display forms, read back); the results stored with them are
// never used.
void recomputeResults(Estimate& e);

} // namespace yb::estimate
