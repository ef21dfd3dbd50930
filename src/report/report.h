#pragma once
// The estimate report: every figure of a saved estimate as the screens show it, computed
// by the screens' own calculations from the estimate's records and entries. One model
// feeds the PDF document and the CSV file.

#include "estimate.h"

#include <QList>
#include <QString>
#include <optional>

namespace yb::estimate {

struct ReportFigure {
    QString name;
    QString value; // as the screen shows it
    QString unit;
};

struct ReportGroup {
    QString heading;
    QList<ReportFigure> figures;
};

struct MachineSheet {
    QString name;
    QList<ReportGroup> panels; // inputs and results, by the cost sheet's panels
    QString problem;           // the first figure that could not be computed, if any
};

// One row of the site cost table.
struct SiteRow {
    QString name;
    QString units;  // number of units (machines) or number (crew items)
    QString perDay; // cost per day (per hour for the helicopter), crew items only
    QString cost;   // row cost per month, or per day for helicopter logging
    bool crewItem = false;
};

struct NetTable {
    QString unit;    // "Mbf" or "Ccf"
    QString heading; // the net cost screen's heading for the unit
    std::array<QString, 4> levels;
    std::array<QString, 4> costs;
    QString actualLabel;
    QString actualCost;
    QString problem;
};

struct EstimateReport {
    QString title;
    QList<ReportFigure> summary; // the title block
    QList<MachineSheet> machines;
    QList<SiteRow> siteRows; // machines, then crew items
    QList<ReportFigure> siteTotals;
    QString sitePeriod; // "month" or "day"
    QString siteProblem;
    bool hasNetCost = false;
    QString direction;           // "Uphill Yarding" or "Down Hill Yarding"
    std::array<NetTable, 2> net; // MBF, then CCF
    int shownTable = 0;          // the unit the net cost screen showed (the graph's)
};

EstimateReport buildReport(const Estimate& e);

// One row per figure: section, name, value as shown, unit. Fields are quoted where
// they need it; lines end in CRLF.
QString reportCsv(const EstimateReport& report);

// Writes the CSV file whole (through a temporary file); false on error, with the reason
// in `error`.
bool writeReportCsv(const EstimateReport& report, const QString& path, QString* error = nullptr);

} // namespace yb::estimate
