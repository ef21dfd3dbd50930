#pragma once
// The estimate report: every figure of a saved estimate as the screens show it, computed
// by the screens' own calculations from the estimate's records and entries, with every
// figure the net cost depends on. One model feeds the PDF document and the CSV file.

#include "data/outputfile.h"
#include "estimate/estimate.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace yb::report {

struct ReportFigure {
    QString name;
    QString value;   // as the screen shows it
    QString unit;    // the unit the value's own form does not already say
    QString number;  // the plain value (point as decimal separator); empty for a text
    QString printed; // the document's form where it differs from the screen's (else empty)
    std::optional<QString> defaultValue; // the default, in the value's form, where known
    bool changed = false;                // the value differs from its default
    const QString& shown() const { return printed.isEmpty() ? value : printed; }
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
    ReportFigure units;  // number of units (machines) or number (crew items)
    ReportFigure perDay; // cost per day (per hour for the helicopter), crew items only
    ReportFigure cost;   // row cost per month, or per day for helicopter logging
    bool crewItem = false;
};

struct NetTable {
    QString unit;      // "Mbf" or "Ccf"
    QString direction; // "Uphill Yarding" or "Down Hill Yarding"
    QString heading;   // the net cost screen's heading for the unit
    std::array<QString, 4> levels;
    std::array<QString, 4> costs;
    QString actualLabel;
    QString actualCost;
    QString problem;
    bool asShown = false; // the unit and direction the net cost screen showed
};

// A figure the planner changed from its default, for the summary's list.
struct ChangedFigure {
    QString where; // the machine, "Site cost" or "Production"
    QString name;
    QString value;
    QString defaultValue;
};

struct EstimateReport {
    QString title;
    QString subtitle;                // system | process
    QList<ReportFigure> summary;     // the title block
    QList<ReportFigure> fileFacts;   // master, checksum, program: the details' last table
    QString note;                    // the planner's own words
    QList<ReportFigure> production;  // everything the net cost is computed from
    QList<ChangedFigure> changes;    // every figure changed from a default that is known
    bool machineDefaultsKept = true; // every machine has the defaults of its save
    QList<MachineSheet> machines;
    QList<SiteRow> siteRows; // machines, then crew items
    QList<ReportFigure> siteTotals;
    QString sitePeriod; // "month" or "day"
    QString siteProblem;
    bool hasNetCost = false;
    bool cable = false;  // the system has a down hill direction
    QString direction;   // the direction the net cost screen showed
    QList<NetTable> net; // MBF and CCF in the screen's direction, then the other one
    int shownTable = 0;  // the table the net cost screen showed (the graph's)
};

// The report of `e`, printed at `printed` (local time).
EstimateReport buildReport(const estimate::Estimate& e,
                           const QDateTime& printed = QDateTime::currentDateTime());

// A date and time of the estimate (ISO 8601) written out in local time, for example
// "Sunday, January 3, 2027, 9:12 PM"; "not saved" for an empty text.
QString writtenOutDate(const QString& isoDate);
QString writtenOutDate(const QDateTime& when);

// One row per figure: section, name, value as shown, unit, the plain number, whether it
// was changed from its default and that default. Fields are quoted where they need it;
// lines end in CRLF.
QString reportCsv(const EstimateReport& report);

// Writes the CSV file whole (through a temporary file); false on error, with the reason
// in `error`. A device or a pipe is refused unless `special` says to write into it (the
// command line: a window would wait for a pipe's reader).
bool writeReportCsv(const EstimateReport& report, const QString& path, QString* error = nullptr,
                    data::SpecialFiles special = data::SpecialFiles::Refuse);

} // namespace yb::report
