#include "report.h"

#include "csvcell.h"
#include "estimatecheck.h"
#include "machinerate.h"
#include "netcostcalc.h"
#include "numbers.h"
#include "outputfile.h"
#include "sitecostcalc.h"

#include <QDir>
#include <QFileInfo>
#include <limits>

namespace yb::estimate {
namespace {

// Units of the 39 cost fields.
constexpr std::array<const char*, CostFieldCount> FieldUnits = {"US$",
                                                                "US$",
                                                                "US$",
                                                                "% of capital",
                                                                "US$ per tire",
                                                                "years",
                                                                "% per year",
                                                                "% per year",
                                                                "US$",
                                                                "US$ per month",
                                                                "US$ per gal",
                                                                "%",
                                                                "gal per hour",
                                                                "persons",
                                                                "persons",
                                                                "working hours",
                                                                "US$ per hour",
                                                                "days",
                                                                "hours",
                                                                "US$ per hour",
                                                                "%",
                                                                "hours per month",
                                                                "US$ per hour",
                                                                "US$ per month",
                                                                "US$ per month",
                                                                "US$ per month",
                                                                "US$ per month",
                                                                "US$ per hour",
                                                                "US$ per month",
                                                                "US$ per month",
                                                                "US$ per month",
                                                                "US$ per month",
                                                                "US$ per month",
                                                                "US$ per month",
                                                                "US$ per month",
                                                                "US$ per month",
                                                                "US$ per month",
                                                                "US$ per hour",
                                                                "US$"};

const char* panelHeading(Panel panel) {
    switch (panel) {
    case Panel::LeftColumn:
        return "Machine and ownership";
    case Panel::MiddleColumn:
        return "Rates, fuel and labour";
    case Panel::WorkingTime:
        return "Working Time";
    case Panel::Ownership:
        return "Ownership Costs per Month";
    case Panel::Operational:
        return "Operational Costs per Month";
    }
    return "";
}

MachineSheet sheetOf(const MachineRecord& m) {
    MachineSheet sheet;
    sheet.name = m.name;
    CostTexts texts = m.figures;
    const MachineRateReport problems = reCalc(texts, m.name);
    sheet.problem = problems.summary();
    const QString caption34 = field34Caption(m.name);
    for (Panel panel : {Panel::LeftColumn, Panel::MiddleColumn, Panel::WorkingTime,
                        Panel::Ownership, Panel::Operational}) {
        ReportGroup group;
        group.heading = QString::fromLatin1(panelHeading(panel));
        for (const CostField& f : CostFields) {
            if (f.panel != panel)
                continue;
            const size_t k = size_t(f.index);
            // The sheet hides the figures that do not apply (negative values).
            const std::optional<double> value = strictNumber(texts[k]);
            if (value && *value < 0)
                continue;
            const QString caption =
                f.index == 34 && !caption34.isEmpty() ? caption34 : QString::fromLatin1(f.caption);
            group.figures.append(
                {caption, formatField(f.index, texts[k]), QString::fromLatin1(FieldUnits[k])});
        }
        if (!group.figures.isEmpty())
            sheet.panels.append(group);
    }
    return sheet;
}

NetTable netTable(const Estimate& e, const QString& totalSiteCost, bool cubic) {
    netcost::NetCostInputs in;
    in.system = e.system;
    in.totalSiteCost = totalSiteCost;
    in.loadsPerDay = e.production.loads;
    in.boardFeet = e.production.boardFeet;
    in.slope = e.net.downhill ? netcost::SlopeDownhill : netcost::SlopeUphill;
    if (cubic) {
        const std::optional<double> factor = strictNumber(e.net.conversion);
        in.conversion = factor ? float(*factor) : std::numeric_limits<float>::quiet_NaN();
    }
    const netcost::NetCostFigures out = netcost::netCost(in);
    NetTable t;
    t.unit = cubic ? QStringLiteral("Ccf") : QStringLiteral("Mbf");
    t.heading = cubic ? QStringLiteral("Logging Cost US$/Ccf on Truck:")
                      : QStringLiteral("Logging Cost US$/Mbf on Truck:");
    t.levels = out.levels;
    t.costs = out.costs;
    t.actualLabel = out.costLabel;
    t.actualCost = out.actualCost;
    t.problem = out.problem;
    return t;
}

} // namespace

EstimateReport buildReport(const Estimate& stored) {
    // The machines' results are computed from their inputs, never taken from the file.
    Estimate e = stored;
    recomputeResults(e);
    EstimateReport r;
    r.title = QStringLiteral("Yarrowby estimate: %1 | %2").arg(e.system, e.process);
    r.summary = {{QStringLiteral("Logging system"), e.system, {}},
                 {QStringLiteral("Process"), e.process, {}}};
    if (e.reachedNetCost) {
        r.summary.append({QStringLiteral("Yarding distance"), e.production.distance, {}});
        r.summary.append({QStringLiteral("Tree size"), e.production.size, {}});
    }
    r.summary.append({QStringLiteral("Date"), e.date, {}});
    r.summary.append({QStringLiteral("Note"), e.note, {}});
    r.summary.append({QStringLiteral("Master database"), e.masterFile, {}});
    r.summary.append(
        {QStringLiteral("Master checksum"), e.masterChecksum, QStringLiteral("SHA-256")});
    r.summary.append({QStringLiteral("Program version"), e.programVersion, {}});

    for (const MachineRecord& m : e.machines)
        r.machines.append(sheetOf(m));

    // The site cost screen's calculation over its entries and the machines' monthly totals.
    sitecost::SiteCostTexts t;
    for (int row = 0; row < RowCount; ++row) {
        const size_t k = size_t(row);
        if (row < e.machines.size()) {
            t.machName[k] = e.machines[row].name;
            t.machCost[k] = e.machines[row].figures[36];
        }
        t.numUnit[k] = e.site.numUnit[k];
        t.numOf[k] = e.site.numOf[k];
        t.dirCost[k] = e.site.dirCost[k];
    }
    t.indCost = e.site.indCost;
    t.helicopter = e.system == QLatin1String("Helicopter");
    t.opDays = e.site.opDays;
    sitecost::formatBack(t);
    sitecost::SiteCostReport problems = sitecost::machChange(t);
    sitecost::calculate(t, problems);
    if (!e.site.siteRecord)
        for (int i = 0; i < 3; ++i)
            problems.items[size_t(i)].clear();
    r.siteProblem = problems.lines().join(QLatin1Char(' '));
    r.sitePeriod = t.helicopter ? QStringLiteral("day") : QStringLiteral("month");
    for (int row = 0; row < RowCount; ++row)
        if (sitecost::rowHasMachine(t, row))
            r.siteRows.append({t.machName[size_t(row)],
                               t.numUnit[size_t(row)],
                               {},
                               t.machCost2[size_t(row)],
                               false});
    for (int i = 0; i < RowCount; ++i) {
        const size_t k = size_t(i);
        const std::optional<double> n = strictNumber(t.numOf[k]);
        if (n && *n >= 0.0)
            r.siteRows.append({QString::fromLatin1(sitecost::ItemCaptions[k]), t.numOf[k],
                               t.dirCost[k], t.itemCost[k], true});
    }
    const QString per = QStringLiteral("US$ per ") + r.sitePeriod;
    r.siteTotals = {{QStringLiteral("Total Direct Costs"), t.dirCostTotal, per},
                    {QStringLiteral("Total Indirect Costs"), t.indCost, per},
                    {QStringLiteral("Total Site Costs"), t.totSiteCost, per}};
    if (t.helicopter)
        r.siteTotals.append({QStringLiteral("Total Site Costs per month"), t.heliMo,
                             QStringLiteral("US$ per month")});

    r.hasNetCost = e.reachedNetCost;
    if (e.reachedNetCost) {
        r.direction =
            e.net.downhill ? QStringLiteral("Down Hill Yarding") : QStringLiteral("Uphill Yarding");
        r.net[0] = netTable(e, t.totSiteCost, false);
        r.net[1] = netTable(e, t.totSiteCost, true);
        r.shownTable = e.net.cubicFeet ? 1 : 0;
    }
    return r;
}

QString reportCsv(const EstimateReport& report) {
    QString out;
    auto row = [&out](const QString& section, const QString& name, const QString& value,
                      const QString& unit) {
        out += csvLine({section, name, value, unit});
    };
    row(QStringLiteral("section"), QStringLiteral("name"), QStringLiteral("value"),
        QStringLiteral("unit"));
    for (const ReportFigure& f : report.summary)
        row(QStringLiteral("Estimate"), f.name, f.value, f.unit);
    for (const MachineSheet& m : report.machines)
        for (const ReportGroup& g : m.panels)
            for (const ReportFigure& f : g.figures)
                row(QStringLiteral("Cost sheet: ") + m.name, f.name, f.value, f.unit);
    const QString site = QStringLiteral("Site cost");
    const QString per = QStringLiteral("US$ per ") + report.sitePeriod;
    for (const SiteRow& s : report.siteRows) {
        row(site, s.name + QStringLiteral(": # of Units"), s.units, {});
        if (s.crewItem)
            row(site, s.name + QStringLiteral(": Costs / Day"), s.perDay,
                s.name == QLatin1String("Helicopter") ? QStringLiteral("US$ per hour")
                                                      : QStringLiteral("US$ per day"));
        row(site, s.name + QStringLiteral(": Cost"), s.cost, per);
    }
    for (const ReportFigure& f : report.siteTotals)
        row(site, f.name, f.value, f.unit);
    if (report.hasNetCost) {
        for (const NetTable& t : report.net) {
            const QString section = QStringLiteral("Net cost per ") + t.unit;
            const QString unit = QStringLiteral("US$ per ") + t.unit;
            row(section, QStringLiteral("Direction"), report.direction, {});
            for (size_t i = 0; i < t.levels.size(); ++i)
                row(section, QStringLiteral("Costs at %1 Truck Loads/Day").arg(t.levels[i]),
                    t.costs[i], unit);
            row(section, t.actualLabel, t.actualCost, unit);
        }
    }
    return out;
}

bool writeReportCsv(const EstimateReport& report, const QString& path, QString* error) {
    QString reason;
    if (writeWholeFile(path, reportCsv(report).toUtf8(), SpecialFiles::WriteInto, &reason))
        return true;
    if (error)
        *error = QStringLiteral("The CSV file %1 could not be written: %2.")
                     .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), reason);
    return false;
}

} // namespace yb::estimate
