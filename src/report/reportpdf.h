#pragma once
// The estimate report as a PDF document: a summary page for the client (what was
// estimated, the net cost at every level and direction, what it is computed from, the
// figures changed from their defaults), then the details and the cost graph. Text and
// vector lines; needs a GUI application (fonts), but no window.

#include "report/report.h"

namespace yb::report {

// Writes the report to `path` (through a temporary file); false on error, with the
// reason in `error`. Devices and pipes as writeReportCsv.
bool writeReportPdf(const EstimateReport& report, const QString& path, QString* error = nullptr,
                    data::SpecialFiles special = data::SpecialFiles::Refuse);

// The unit a figure's printed form does not already say ("US$ per month" beside
// "$1,234.50" is "per month"; "% per year" beside "8.00%" is "per year").
QString printedUnit(const ReportFigure& figure);

} // namespace yb::report
