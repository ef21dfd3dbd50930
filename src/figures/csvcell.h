#pragma once
// Cells and lines of the CSV files the programs write (the report, the comparison and the
// change record): quoted where a field needs it, lines ended with CRLF, and a text a
// spreadsheet would run as a formula written so that it stays a text.

#include <QString>
#include <QStringList>

namespace yb::figures {

inline constexpr const char* CsvLineEnd = "\r\n";

// One field. A text that begins with "=", "+", "-", "@", a tab or a carriage return
// and is no number gets a leading apostrophe, so a spreadsheet shows it instead of
// running it; a number ("-12.5", "($1.00)", "-5.00%") is written as it is. A field with
// a comma, a quote or a line break is quoted, its quotes doubled.
QString csvCell(const QString& text);

// The fields as one line: cells joined by commas, ended with CsvLineEnd.
QString csvLine(const QStringList& fields);

} // namespace yb::figures
