#pragma once
// The estimate report as a PDF document: text and vector lines, laid out by a text
// document and drawn with a painter. Needs a GUI application (fonts), but no window.

#include "report.h"

#include <optional>

namespace yb::estimate {

// Writes the report to `path` (through a temporary file); returns the error, if any.
std::optional<QString> writeReportPdf(const EstimateReport& report, const QString& path);

// The report as the text document's HTML (every text from the estimate escaped).
QString reportHtml(const EstimateReport& report);

} // namespace yb::estimate
