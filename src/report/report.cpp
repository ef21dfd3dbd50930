/*
 * Turns a stored estimate into a report of display texts, plain numbers and defaults, and writes
 * that report as CSV. buildReport() works on a recomputed copy: it makes the machines' cost
 * sheets, then the site costs, then, if the estimate got that far, the production figures and net
 * cost tables, and last the list of changes. The order matters, because production and net cost
 * read the total that addSite() leaves in siteTotals[2], and addChanges() reads the marks set by
 * the earlier steps. Those marks come from setDefault(), which sets a figure's default and its
 * changed flag together.
 */
#include "report/report.h"

#include "data/outputfile.h"
#include "estimate/defaults.h"
#include "estimate/estimatecheck.h"
#include "figures/csvcell.h"
#include "figures/machinerate.h"
#include "figures/netcostcalc.h"
#include "figures/numbers.h"
#include "figures/sitecostcalc.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <cmath>
#include <limits>

namespace yb::report {
namespace {

const char* panelHeading(figures::Panel panel) {
    switch (panel) {
    case figures::Panel::LeftColumn:
        return "Machine and ownership";
    case figures::Panel::MiddleColumn:
        return "Rates, fuel and labour";
    case figures::Panel::WorkingTime:
        return "Working Time";
    case figures::Panel::Ownership:
        return "Ownership Costs per Month";
    case figures::Panel::Operational:
        return "Operational Costs per Month";
    }
    // Reached only for a value outside the enumerators; the switch has no default case, so a
    // compiler can warn when a new panel is not handled.
    return "";
}

// The plain value of a figure's text as the screens read it back; empty for a text
// that is no number.
QString numberOf(const QString& text) {
    const std::optional<double> value = figures::strictNumber(text);
    return value ? figures::generalNumber(*value) : QString();
}

// The plain value of a production figure as the net cost reads it (leading number).
QString leadingOf(const QString& text) {
    // A blank text stays blank here and is not passed on to be read as a number.
    return QStringView(text).trimmed().isEmpty()
               ? QString()
               : figures::generalNumber(figures::leadingNumber(text));
}

ReportFigure figure(const QString& name, const QString& value, const QString& unit,
                    const QString& number) {
    ReportFigure f;
    f.name = name;
    f.value = value;
    f.unit = unit;
    f.number = number;
    return f;
}

ReportFigure textFigure(const QString& name, const QString& value) {
    return figure(name, value, {}, {});
}

// The plain number is derived from the shown text, so a text that is no number is still shown,
// with its number left empty.
ReportFigure amount(const QString& name, const QString& value, const QString& unit = {}) {
    return figure(name, value, unit, numberOf(value));
}

// Marks a figure against its default: changed when the two differ as numbers (as texts
// where either is no number).
void setDefault(ReportFigure& f, const QString& defaultValue) {
    f.defaultValue = defaultValue;
    // Two texts that read as the same number count as unchanged however they are written, so a
    // difference in format alone marks nothing.
    const std::optional<double> a = figures::strictNumber(f.value),
                                b = figures::strictNumber(defaultValue);
    f.changed = a && b ? *a != *b : f.value != defaultValue;
}

// The default a record held, in the form the screen shows it; nothing when unknown.
void setKnownDefault(ReportFigure& f, const QString& recordText, figures::DisplayFormat format) {
    // With an empty record text defaultValue stays unset, and the CSV leaves "changed from
    // default" blank instead of saying "no".
    if (!recordText.isEmpty())
        setDefault(f, figures::formatText(figures::plainText(recordText), format));
}

// A number written to two decimals, for the figures the screens show with every digit.
QString twoDecimals(const QString& text) {
    const std::optional<double> value = figures::strictNumber(text);
    // Infinite and not-a-number values give an empty text, as does a text that is no number.
    if (!value || !std::isfinite(*value))
        return {};
    // The locale is fixed, so the result does not depend on the computer's settings: 1234.5
    // becomes 1,234.50.
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(*value, 'f', 2);
}

// Builds one machine's cost sheet. The recalculation is given a copy of the figures, since the
// record itself must stay as it is, and the texts shown below are read from that copy.
MachineSheet sheetOf(const estimate::MachineRecord& m) {
    MachineSheet sheet;
    sheet.name = m.name;
    figures::CostTexts texts = m.figures;
    const figures::MachineRateReport problems = figures::reCalc(texts, m.name);
    sheet.problem = problems.summary();
    const QString caption34 = figures::field34Caption(m.name);
    for (figures::Panel panel :
         {figures::Panel::LeftColumn, figures::Panel::MiddleColumn, figures::Panel::WorkingTime,
          figures::Panel::Ownership, figures::Panel::Operational}) {
        ReportGroup group;
        group.heading = QString::fromLatin1(panelHeading(panel));
        // The whole field list is scanned once per panel, so panels come in the order listed above
        // and the figures inside a panel in the order of CostFields.
        for (const figures::CostField& f : figures::CostFields) {
            if (f.panel != panel)
                continue;
            const size_t k = size_t(f.index);
            // The sheet hides the figures that do not apply (negative values).
            const std::optional<double> value = figures::strictNumber(texts[k]);
            // A value of -1 is left out, 0 is kept, and a text that is no number is kept too, so
            // the reader sees what was entered.
            if (value && *value < 0)
                continue;
            // Field 34 takes its caption from the machine's name where there is one for it, and
            // otherwise uses the table's caption like the other fields.
            const QString caption =
                f.index == 34 && !caption34.isEmpty() ? caption34 : QString::fromLatin1(f.caption);
            ReportFigure shown = amount(caption, figures::formatField(f.index, texts[k]),
                                        QString::fromLatin1(f.reportUnit));
            // Results follow from the figures; only the record's own figures have defaults.
            if (m.defaults && isRecordFigure(f.index, m))
                setDefault(shown, figures::formatField(f.index, (*m.defaults)[k]));
            // The sheet shows the working hours with every digit; a reader wants hours.
            if (f.format == figures::DisplayFormat::None &&
                f.role == figures::FieldRole::Calculated)
                shown.printed = twoDecimals(shown.value);
            group.figures.append(shown);
        }
        // A panel whose figures were all left out is dropped, so no heading stands over nothing.
        if (!group.figures.isEmpty())
            sheet.panels.append(group);
    }
    return sheet;
}

// Computes the net cost for one unit and one direction. buildReport() calls it for both units, and
// for both directions where the system is a cable one.
NetTable netTable(const estimate::Estimate& e, const QString& totalSiteCost, bool cubic,
                  bool downhill) {
    figures::netcost::NetCostInputs in;
    in.system = e.system;
    in.totalSiteCost = totalSiteCost;
    in.loadsPerDay = e.production.loads;
    in.boardFeet = e.production.boardFeet;
    in.slope = downhill ? figures::netcost::SlopeDownhill : figures::netcost::SlopeUphill;
    // The conversion factor is handed over for the Ccf table alone; for Mbf the field keeps its
    // initial value.
    if (cubic) {
        const std::optional<double> factor = figures::strictNumber(e.net.conversion);
        // A factor that is no number is passed as NaN, which arithmetic carries along, and not as
        // a stand-by value that would give believable but wrong costs.
        in.conversion = factor ? float(*factor) : std::numeric_limits<float>::quiet_NaN();
    }
    const figures::netcost::NetCostFigures out = figures::netcost::netCost(in);
    NetTable t;
    t.unit = cubic ? QStringLiteral("Ccf") : QStringLiteral("Mbf");
    t.direction = downhill ? QStringLiteral("Down Hill Yarding") : QStringLiteral("Uphill Yarding");
    t.heading = cubic ? QStringLiteral("Logging Cost US$/Ccf on Truck:")
                      : QStringLiteral("Logging Cost US$/Mbf on Truck:");
    t.levels = out.levels;
    t.costs = out.costs;
    t.actualLabel = out.costLabel;
    t.actualCost = out.actualCost;
    t.problem = out.problem;
    // True for the one table that matches both choices in the estimate: with cubic feet and uphill
    // chosen, that is the Ccf uphill table.
    t.asShown = cubic == e.net.cubicFeet && downhill == e.net.downhill;
    return t;
}

// The site cost screen's calculation over the estimate's entries and the machines'
// monthly totals.
figures::sitecost::SiteCostTexts siteTexts(const estimate::Estimate& e,
                                           figures::sitecost::SiteCostReport& problems) {
    figures::sitecost::SiteCostTexts t;
    for (int row = 0; row < estimate::RowCount; ++row) {
        const size_t k = size_t(row);
        // With two machines, rows 0 and 1 get a name and a cost; later rows keep both at their
        // initial state but still take over the site entries below.
        if (row < e.machines.size()) {
            t.machName[k] = e.machines[row].name;
            // Read from the copy that buildReport() has already put through recomputeResults(), so
            // that call must come before this one.
            t.machCost[k] = e.machines[row].figures[36];
        }
        t.numUnit[k] = e.site.numUnit[k];
        t.numOf[k] = e.site.numOf[k];
        t.dirCost[k] = e.site.dirCost[k];
    }
    t.indCost = e.site.indCost;
    t.helicopter = e.system == QLatin1String("Helicopter");
    t.opDays = e.site.opDays;
    // The order counts: the entries must be in place before formatBack(), and machChange() must
    // assign the problem report before calculate() is handed it, or the assignment would wipe out
    // what calculate() noted.
    figures::sitecost::formatBack(t);
    problems = figures::sitecost::machChange(t);
    figures::sitecost::calculate(t, problems);
    // Without a site record, the messages for the first three items are dropped, and the other
    // items keep theirs. This has to follow the calculation, which is handed the same report.
    if (!e.site.siteRecord)
        for (int i = 0; i < 3; ++i)
            problems.items[size_t(i)].clear();
    return t;
}

// Fills the site rows, machines first and crew items after them, and then the totals.
// addProduction() and buildReport() read those totals by position, so their order is fixed.
void addSite(EstimateReport& r, const estimate::Estimate& e) {
    figures::sitecost::SiteCostReport problems;
    const figures::sitecost::SiteCostTexts t = siteTexts(e, problems);
    r.siteProblem = problems.lines().join(QLatin1Char(' '));
    // Helicopter costs are stated per day and the others per month; this one choice sets the unit
    // of the costs and totals below.
    r.sitePeriod = t.helicopter ? QStringLiteral("day") : QStringLiteral("month");
    const QString per = QStringLiteral("US$ per ") + r.sitePeriod;
    for (int row = 0; row < estimate::RowCount; ++row) {
        const size_t k = size_t(row);
        if (!figures::sitecost::rowHasMachine(t, row))
            continue;
        SiteRow s;
        s.name = t.machName[k];
        s.units = figure(QStringLiteral("# of Units"), t.numUnit[k], QStringLiteral("units"),
                         leadingOf(t.numUnit[k]));
        // The default number of units is worked out from the machine's name and the system, not
        // taken from a record, so each machine row has one.
        setDefault(s.units, QString::number(figures::sitecost::defaultUnits(s.name, e.system)));
        // siteTexts() fills machCost with the machine's own total; machCost2 is what the site
        // calculation leaves for the row.
        s.cost = amount(QStringLiteral("Cost"), t.machCost2[k], per);
        r.siteRows.append(s);
    }
    for (int i = 0; i < estimate::RowCount; ++i) {
        const size_t k = size_t(i);
        const std::optional<double> n = figures::strictNumber(t.numOf[k]);
        // An item whose count is blank or negative gets no row, while a count of 0 does.
        if (!n || *n < 0.0)
            continue;
        SiteRow s;
        s.name = QString::fromLatin1(figures::sitecost::ItemCaptions[k]);
        s.crewItem = true;
        s.units = amount(QStringLiteral("# of Units"), t.numOf[k], QStringLiteral("number"));
        // Defaults are looked up for the first three items only. The others keep none, so they are
        // never marked as changed.
        if (i < 3)
            setKnownDefault(s.units, e.entryDefaults.numOf[k], figures::DisplayFormat::Fixed1);
        // The item at index 3 is priced by the hour, the others by the day.
        s.perDay = amount(QStringLiteral("Costs / Day"), t.dirCost[k],
                          i == 3 ? QStringLiteral("US$ per hour") : QStringLiteral("US$ per day"));
        s.cost = amount(QStringLiteral("Cost"), t.itemCost[k], per);
        r.siteRows.append(s);
    }
    // Index 1 is the indirect cost, which gets a default just below, and index 2 the total that
    // the net cost starts from. Anything added must go after these three.
    r.siteTotals = {amount(QStringLiteral("Total Direct Costs"), t.dirCostTotal, per),
                    amount(QStringLiteral("Total Indirect Costs"), t.indCost, per),
                    amount(QStringLiteral("Total Site Costs"), t.totSiteCost, per)};
    setKnownDefault(r.siteTotals[1], e.entryDefaults.indCost, figures::DisplayFormat::Currency);
    // The figures above are per day for a helicopter, so its monthly total is added as a fourth
    // entry, which leaves the first three in their places.
    if (t.helicopter)
        r.siteTotals.append(amount(QStringLiteral("Total Site Costs per month"), t.heliMo,
                                   QStringLiteral("US$ per month")));
}

// Everything the net cost is computed from, in the order of the calculation.
void addProduction(EstimateReport& r, const estimate::Estimate& e) {
    // addSite() must have run: before it, siteTotals has no third entry to refer to.
    const ReportFigure& total = r.siteTotals[2];
    r.production.append(textFigure(QStringLiteral("Yarding distance"), e.production.distance));
    r.production.append(textFigure(QStringLiteral("Tree size"), e.production.size));
    // The number is copied along with the text, so this line matches the site cost section
    // exactly.
    r.production.append(
        figure(QStringLiteral("Total Site Costs"), total.value, total.unit, total.number));
    // The production record's figures are the defaults of the two boxes; a figure typed
    // over them is marked.
    ReportFigure loads = figure(QStringLiteral("Truck Loads/Day"), e.production.loads,
                                QStringLiteral("loads per day"), leadingOf(e.production.loads));
    // The plain number comes from the start of the text, as the net cost reads it, but the mark
    // goes by setDefault(), which takes a text as a number only when the whole of it is one.
    setKnownDefault(loads, e.entryDefaults.loads, figures::DisplayFormat::GeneralNumber);
    r.production.append(loads);
    ReportFigure feet = figure(QStringLiteral("Board Feet per Load"), e.production.boardFeet,
                               QStringLiteral("board feet"), leadingOf(e.production.boardFeet));
    setKnownDefault(feet, e.entryDefaults.boardFeet, figures::DisplayFormat::GeneralNumber);
    r.production.append(feet);
    ReportFigure factor = amount(QStringLiteral("Conversion Factor for CCF/MBF"), e.net.conversion,
                                 QStringLiteral("CCF per MBF"));
    // This default is a constant of the calculation and not a record's figure, so it is known for
    // every estimate and the factor always has a mark.
    setDefault(factor, figures::generalNumber(figures::netcost::DefaultConversion));
    r.production.append(factor);
    // Depends on the system alone. No default is set, so the CSV leaves its mark blank.
    const QString days = figures::generalNumber(figures::netcost::workingDays(e.system));
    r.production.append(
        figure(QStringLiteral("Working Days per Month"), days, QStringLiteral("days"), days));
    if (e.system == QLatin1String("Helicopter")) {
        // Held in single precision by the calculation; written as the constant it is.
        const QString h = QStringLiteral("18.333");
        r.production.append(figure(QStringLiteral("Helicopter Factor"), h,
                                   QStringLiteral("times the daily cost"), h));
    }
    // buildReport() sets `cable` before it calls this function; set later, the factor would be
    // missing for cable systems.
    if (r.cable) {
        const QString down = figures::generalNumber(figures::netcost::SlopeDownhill);
        r.production.append(figure(QStringLiteral("Down Hill Factor"), down,
                                   QStringLiteral("times the uphill cost"), down));
    }
}

// Collects the marked figures in report order: site cost, machines, production. Reading
// *defaultValue needs no test, because setDefault() is what raises `changed` and it stores the
// default first.
void addChanges(EstimateReport& r) {
    // Only the units of a site row are looked at, since its daily and total costs are never given
    // a default.
    for (const SiteRow& s : r.siteRows)
        if (s.units.changed)
            r.changes.append({QStringLiteral("Site cost"), s.name + QStringLiteral(": # of Units"),
                              s.units.value, *s.units.defaultValue});
    for (const ReportFigure& f : r.siteTotals)
        if (f.changed)
            r.changes.append({QStringLiteral("Site cost"), f.name, f.value, *f.defaultValue});
    for (const MachineSheet& m : r.machines)
        for (const ReportGroup& g : m.panels)
            for (const ReportFigure& f : g.figures)
                if (f.changed)
                    r.changes.append({m.name, f.name, f.value, *f.defaultValue});
    for (const ReportFigure& f : r.production)
        if (f.changed)
            r.changes.append({QStringLiteral("Production"), f.name, f.value, *f.defaultValue});
}

// Gathers the CSV text line by line. figure() writes seven fields, in the order of the header row
// that reportCsv() writes first; the two must be changed together.
class CsvWriter {
public:
    void row(const QStringList& fields) { out_ += figures::csvLine(fields); }
    void figure(const QString& section, const QString& name, const ReportFigure& f) {
        // Three states: blank when no default is known, otherwise "yes" or "no". A blank must not
        // be read as unchanged.
        const QString changed = !f.defaultValue ? QString()
                                : f.changed     ? QStringLiteral("yes")
                                                : QStringLiteral("no");
        row({section, name, f.value, f.unit, f.number, changed,
             f.defaultValue.value_or(QString())});
    }
    const QString& text() const { return out_; }

private:
    QString out_;
};

} // namespace

QString writtenOutDate(const QDateTime& when) {
    if (!when.isValid())
        return QStringLiteral("not saved");
    // Shown in the computer's local time, but with English day and month names whatever its
    // language.
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(when.toLocalTime(), QStringLiteral("dddd, MMMM d, yyyy, h:mm AP"));
}

QString writtenOutDate(const QString& isoDate) {
    if (isoDate.trimmed().isEmpty())
        return QStringLiteral("not saved");
    const QDateTime when = QDateTime::fromString(isoDate, Qt::ISODate);
    // A text that cannot be read as an ISO date is returned as it stands, so the reader still sees
    // what was stored.
    return when.isValid() ? writtenOutDate(when) : isoDate;
}

EstimateReport buildReport(const estimate::Estimate& stored, const QDateTime& printed) {
    // The machines' results are computed from their inputs, never taken from the file.
    estimate::Estimate e = stored;
    // Must come before the cost sheets and site costs are built, since both read the machines'
    // figures from this copy. The caller's estimate is left untouched.
    estimate::recomputeResults(e);
    EstimateReport r;
    r.title = QStringLiteral("Yarrowby estimate: %1 | %2").arg(e.system, e.process);
    r.subtitle = e.system + QStringLiteral(" | ") + e.process;
    // Tested by its beginning, so each system whose name starts with "Cable" counts. It decides on
    // the Down Hill Factor and on the tables for the second direction.
    r.cable = e.system.startsWith(QLatin1String("Cable"));
    r.summary = {textFigure(QStringLiteral("Sale"), e.sale),
                 textFigure(QStringLiteral("Unit"), e.unit),
                 textFigure(QStringLiteral("Preparer"), e.preparer),
                 textFigure(QStringLiteral("Logging system"), e.system),
                 textFigure(QStringLiteral("Process"), e.process)};
    // Distance and tree size belong to the production step, so an estimate that stopped earlier
    // does not list them.
    if (e.reachedNetCost) {
        r.summary.append(textFigure(QStringLiteral("Yarding distance"), e.production.distance));
        r.summary.append(textFigure(QStringLiteral("Tree size"), e.production.size));
    }
    r.summary.append(textFigure(QStringLiteral("Saved"), writtenOutDate(e.date)));
    r.summary.append(textFigure(QStringLiteral("Printed"), writtenOutDate(printed)));
    r.summary.append(textFigure(QStringLiteral("Note"), e.note));
    r.note = e.note;
    r.fileFacts = {
        textFigure(QStringLiteral("Master database"), e.masterFile),
        figure(QStringLiteral("Master checksum"), e.masterChecksum, QStringLiteral("SHA-256"), {}),
        textFigure(QStringLiteral("Program version"), e.programVersion)};

    for (const estimate::MachineRecord& m : e.machines) {
        r.machines.append(sheetOf(m));
        // One machine without defaults turns this off for the whole report, and later machines
        // cannot turn it on again.
        r.machineDefaultsKept = r.machineDefaultsKept && m.defaults.has_value();
    }
    // Has to run before the net cost part, which reads siteTotals[2], and before addChanges().
    addSite(r, e);

    r.hasNetCost = e.reachedNetCost;
    if (e.reachedNetCost) {
        addProduction(r, e);
        r.direction =
            e.net.downhill ? QStringLiteral("Down Hill Yarding") : QStringLiteral("Uphill Yarding");
        const QString& total = r.siteTotals[2].value;
        // The chosen direction goes first, so its Mbf and Ccf tables are at 0 and 1 whichever
        // direction it is.
        for (bool down : {e.net.downhill, !e.net.downhill}) {
            // Other systems stop after the chosen direction and get two tables, while a cable
            // system gets four. For a cable estimate set to downhill the order is down Mbf, down
            // Ccf, up Mbf, up Ccf.
            if (down != e.net.downhill && !r.cable)
                break;
            r.net.append(netTable(e, total, false, down));
            r.net.append(netTable(e, total, true, down));
        }
        // Relies on the order above: Mbf is added before Ccf, and the chosen direction before the
        // other.
        r.shownTable = e.net.cubicFeet ? 1 : 0;
    }
    // Last, because it only gathers marks; a figure marked after this call would be missing from
    // the list.
    addChanges(r);
    return r;
}

// Writes the report as one flat table, a line per figure, with the section in the first column.
// Texts and numbers are taken from the report as they are, so nothing is recalculated here.
QString reportCsv(const EstimateReport& report) {
    CsvWriter csv;
    csv.row({QStringLiteral("section"), QStringLiteral("name"), QStringLiteral("value"),
             QStringLiteral("unit"), QStringLiteral("number"),
             QStringLiteral("changed from default"), QStringLiteral("default")});
    const QString estimate = QStringLiteral("Estimate");
    for (const ReportFigure& f : report.summary)
        csv.figure(estimate, f.name, f);
    for (const ReportFigure& f : report.fileFacts)
        csv.figure(estimate, f.name, f);
    for (const MachineSheet& m : report.machines)
        for (const ReportGroup& g : m.panels)
            for (const ReportFigure& f : g.figures)
                csv.figure(QStringLiteral("Cost sheet: ") + m.name, f.name, f);
    const QString site = QStringLiteral("Site cost");
    for (const SiteRow& s : report.siteRows) {
        csv.figure(site, s.name + QStringLiteral(": # of Units"), s.units);
        // A machine row has no daily cost, so without this test it would get a line with no value.
        if (s.crewItem)
            csv.figure(site, s.name + QStringLiteral(": Costs / Day"), s.perDay);
        csv.figure(site, s.name + QStringLiteral(": Cost"), s.cost);
    }
    for (const ReportFigure& f : report.siteTotals)
        csv.figure(site, f.name, f);
    for (const ReportFigure& f : report.production)
        csv.figure(QStringLiteral("Production"), f.name, f);
    for (const NetTable& t : report.net) {
        QString section = QStringLiteral("Net cost per ") + t.unit;
        // The section names the direction only where it differs from the chosen one: "Net cost per
        // Mbf" beside "Net cost per Mbf, Uphill Yarding" for an estimate set to downhill. This
        // keeps the two sets of lines apart.
        if (t.direction != report.direction)
            section += QStringLiteral(", ") + t.direction;
        const QString unit = QStringLiteral("US$ per ") + t.unit;
        csv.figure(section, QStringLiteral("Direction"),
                   textFigure(QStringLiteral("Direction"), t.direction));
        // levels and costs run in parallel, so costs needs an entry for each level.
        for (size_t i = 0; i < t.levels.size(); ++i)
            csv.figure(section, QStringLiteral("Costs at %1 Truck Loads/Day").arg(t.levels[i]),
                       amount({}, t.costs[i], unit));
        // The figure's own name is left empty because the line takes its name from the argument
        // before it.
        csv.figure(section, t.actualLabel, amount({}, t.actualCost, unit));
    }
    return csv.text();
}

// Returns true once the whole file is written as UTF-8. On failure it returns false and, if
// `error` is not null, stores a message with the full path and the reason; on success `error` is
// left as it was.
bool writeReportCsv(const EstimateReport& report, const QString& path, QString* error,
                    data::SpecialFiles special) {
    QString reason;
    if (data::writeWholeFile(path, reportCsv(report).toUtf8(), special, &reason))
        return true;
    if (error)
        *error = QStringLiteral("The CSV file %1 could not be written: %2.")
                     .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), reason);
    return false;
}

} // namespace yb::report
