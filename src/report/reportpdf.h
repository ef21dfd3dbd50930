#pragma once
// The estimate report as a PDF document: text and vector lines, laid out by a text
// document and drawn with a painter. Needs a GUI application (fonts), but no window.

#include "report.h"

#include <optional>

namespace yb::estimate {

// Writes the report to `path` (through a temporary file); false on error, with the
// reason in `error`.
bool writeReportPdf(const EstimateReport& report, const QString& path, QString* error = nullptr);

// The report as the text document's HTML (every text from the estimate escaped).
QString reportHtml(const EstimateReport& report);

} // namespace yb::estimate
