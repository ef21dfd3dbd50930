/*
 * Lays out an estimate report as a PDF in memory and writes it to disk in one piece.
 * writeReportPdf fills a PageFlow with the summary page and then the details, and only afterwards
 * paints the collected pages through a single painter. The section functions turn parts of the
 * report into rows, headings and paragraphs and share nothing but the flow they are handed. Values
 * arrive already formatted as text; drawGraph alone turns costs back into numbers. Some entries
 * are read by their position in a list, so the order in which the report is built matters here.
 */
#include "report/reportpdf.h"

#include "data/outputfile.h"
#include "figures/numbers.h"
#include "report/pageflow.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>

namespace yb::report {
namespace {

// Dots per inch for the writer, the page measure and the line widths alike, so that the three stay
// in step. One point is 300 / 72, about 4.17 dots.
constexpr int Resolution = 300;

QString perUnit(const QString& unit) {
    return QStringLiteral("US$/") + unit;
}

TableRow row(const QStringList& cells, bool marked = false) {
    TableRow r;
    r.cells = cells;
    r.marked = marked;
    return r;
}

// A group row carries a single cell, the panel's heading, where a figure row carries one cell per
// column.
TableRow groupRow(const QString& text) {
    TableRow r;
    r.cells = {text};
    r.kind = RowKind::Group;
    return r;
}

// withDefault has to match the value given to figureColumns, or cells and columns differ in
// number. The default is filled in only for a changed figure, and is blank if that default is not
// known.
TableRow figureRow(const ReportFigure& f, bool withDefault = true) {
    QStringList cells = {f.name, f.shown(), printedUnit(f)};
    if (withDefault)
        cells << (f.changed ? f.defaultValue.value_or(QString()) : QString());
    return row(cells, f.changed);
}

// The widths are shares of the table and add up to 1 in both forms: 0.5 + 0.22 + 0.28 and 0.4 +
// 0.2 + 0.22 + 0.18.
QList<TableColumn> figureColumns(bool withDefault) {
    if (!withDefault)
        return {{QStringLiteral("Figure"), 0.5, false},
                {QStringLiteral("Value"), 0.22, true},
                {QStringLiteral("Unit"), 0.28, false}};
    return {{QStringLiteral("Figure"), 0.4, false},
            {QStringLiteral("Value"), 0.2, true},
            {QStringLiteral("Unit"), 0.22, false},
            {QStringLiteral("Default"), 0.18, true}};
}

void facts(PageFlow& flow, const QList<ReportFigure>& figures) {
    Table t;
    t.captions = false;
    t.columns = {{{}, 0.28, false}, {{}, 0.72, false}};
    // The sale, unit and preparer are optional: a blank one is left out.
    const QStringList optional = {QStringLiteral("Sale"), QStringLiteral("Unit"),
                                  QStringLiteral("Preparer")};
    // The note is skipped because summaryPage prints it under its own heading at the end. Entries
    // are recognised by name, so a figure renamed in the report would no longer be caught by these
    // tests.
    for (const ReportFigure& f : figures)
        if (f.name != QLatin1String("Note") && !(optional.contains(f.name) && f.value.isEmpty()))
            t.rows.append(row({f.name + QLatin1Char(':'), f.shown()}));
    flow.table(t);
}

// The net cost at the actual loads and the four levels, one row per unit and direction.
void netCostTable(PageFlow& flow, const EstimateReport& r) {
    // Needs at least one table, which summaryPage checks. The captions are taken from this first
    // table, so the rows line up with them only while all tables share the same levels.
    const NetTable& first = r.net.first();
    Table t;
    t.title = QStringLiteral("Logging cost on the truck, US$");
    t.columns = {{QStringLiteral("Truck Loads/Day"), 0.3, false},
                 {first.actualLabel.isEmpty() ? QString() : QStringLiteral("Actual"), 0.2, true}};
    for (const QString& level : first.levels)
        t.columns.append({level, 0.125, true});
    for (const NetTable& n : r.net) {
        QStringList cells = {n.direction + QStringLiteral(", ") + perUnit(n.unit), n.actualCost};
        for (const QString& cost : n.costs)
            cells << cost;
        t.rows.append(row(cells, n.asShown));
    }
    flow.table(t);
    // The fourth entry of production has to be the truck loads per day; summaryPage reads it the
    // same way. For a shorter list value() returns an empty figure, which leaves the number out of
    // the sentence.
    const QString loads = r.production.value(3).value;
    flow.paragraph(QStringLiteral("Actual: the cost at the estimate's own %1 truck loads per day; "
                                  "the four levels are whole truck loads per day around it. The "
                                  "row in bold is the unit and direction the estimate shows.")
                       .arg(loads));
    // Stops at the first table with a problem, so a reason shared by several tables is printed
    // once.
    for (const NetTable& n : r.net)
        if (!n.problem.isEmpty()) {
            flow.paragraph(n.problem);
            break;
        }
}

void production(PageFlow& flow, const EstimateReport& r) {
    Table t;
    t.title = QStringLiteral("What the net cost is computed from");
    t.columns = figureColumns(true);
    // The first two entries are left out; a list of two or fewer gives a table without rows.
    for (const ReportFigure& f : r.production.mid(2))
        t.rows.append(figureRow(f));
    flow.table(t);
    // This text only explains the calculation. Site costs of 100,000 a month, 5,000 board feet per
    // load, 10 loads a day and 20 days give 100,000 x 1,000 / 1,000,000 = 100 US$ per MBF; a down
    // hill factor of 1.1 would make it 110.
    QString how = QStringLiteral(
        "Net cost per MBF = Total Site Costs \u00d7 1,000 \u00f7 (Board Feet per Load \u00d7 Truck "
        "Loads/Day \u00d7 Working Days per Month). Per CCF the board feet per load are first "
        "multiplied by the conversion factor.");
    if (r.cable)
        how += QStringLiteral(" Down hill yarding costs the down hill factor times as much.");
    if (r.sitePeriod == QLatin1String("day"))
        how += QStringLiteral(" For helicopter logging the daily site cost is multiplied by the "
                              "helicopter factor.");
    flow.paragraph(how);
}

void changes(PageFlow& flow, const EstimateReport& r) {
    const QString unknown = QStringLiteral(
        "This estimate was saved without the defaults of its machines' figures; which of them "
        "were changed cannot be told.");
    // An empty list proves that nothing was changed only if every machine kept its defaults. The
    // notice also follows a table that has rows, because changes can be listed for some places and
    // still be unknown for the machines.
    if (r.changes.isEmpty()) {
        flow.heading(QStringLiteral("Figures changed from the defaults"), 3);
        flow.paragraph(r.machineDefaultsKept ? QStringLiteral("None.") : unknown);
        return;
    }
    Table t;
    t.title = QStringLiteral("Figures changed from the defaults");
    t.columns = {{QStringLiteral("Machine or screen"), 0.25, false},
                 {QStringLiteral("Figure"), 0.35, false},
                 {QStringLiteral("In the estimate"), 0.2, true},
                 {QStringLiteral("Default"), 0.2, true}};
    for (const ChangedFigure& c : r.changes)
        t.rows.append(row({c.where, c.name, c.value, c.defaultValue}, true));
    flow.table(t);
    if (!r.machineDefaultsKept)
        flow.paragraph(unknown);
}

void summaryPage(PageFlow& flow, const EstimateReport& r) {
    flow.heading(QStringLiteral("Yarrowby estimate"), 1);
    flow.heading(r.subtitle, 2);
    facts(flow, r.summary);
    if (r.hasNetCost && !r.net.isEmpty()) {
        // shownTable has to be a valid index into net. If that table has no actual cost the
        // headline is dropped, but the tables below are still printed.
        const NetTable& shown = r.net[r.shownTable];
        if (!shown.actualCost.isEmpty())
            flow.heading(QStringLiteral("Net cost: %1 per %2 on the truck at %3 truck loads per "
                                        "day, %4")
                             .arg(shown.actualCost, shown.unit.toUpper(),
                                  r.production.value(3).value, shown.direction),
                         2);
        netCostTable(flow, r);
        production(flow, r);
    } else {
        // Printed under the name Total Site Costs, so siteTotals needs at least three entries with
        // that total as the third.
        const ReportFigure& total = r.siteTotals[2];
        flow.heading(QStringLiteral("Total Site Costs: %1 %2").arg(total.value, printedUnit(total)),
                     2);
    }
    changes(flow, r);
    if (!r.note.isEmpty()) {
        flow.heading(QStringLiteral("Note"), 3);
        flow.paragraph(r.note);
    }
}

void machineSheet(PageFlow& flow, const MachineSheet& m) {
    Table t;
    t.title = QStringLiteral("Cost sheet: ") + m.name;
    t.columns = figureColumns(true);
    for (const ReportGroup& g : m.panels) {
        t.rows.append(groupRow(g.heading));
        for (const ReportFigure& f : g.figures)
            t.rows.append(figureRow(f));
    }
    flow.table(t);
    // The sheet is printed even when a figure could not be computed; the reason then stands below
    // it.
    if (!m.problem.isEmpty())
        flow.paragraph(m.problem);
}

void siteTable(PageFlow& flow, const EstimateReport& r) {
    Table t;
    t.title = QStringLiteral("Site cost (per %1)").arg(r.sitePeriod);
    t.columns = {{QStringLiteral("Machine or crew item"), 0.4, false},
                 {QStringLiteral("# of Units"), 0.15, true},
                 {QStringLiteral("Costs / Day"), 0.2, true},
                 {QStringLiteral("Cost / ") + r.sitePeriod, 0.25, true}};
    // The mark follows the number of units alone. Costs per day exist for crew items only, so that
    // cell is blank for machines.
    for (const SiteRow& s : r.siteRows)
        t.rows.append(row({s.name, s.units.value, s.perDay.value, s.cost.value}, s.units.changed));
    for (const ReportFigure& f : r.siteTotals) {
        // The two empty cells keep the total in the fourth column, under the row costs.
        TableRow total = row({f.name, {}, {}, f.value});
        total.kind = RowKind::Total;
        t.rows.append(total);
    }
    flow.table(t);
    if (!r.siteProblem.isEmpty())
        flow.paragraph(r.siteProblem);
}

// A step of 1, 2 or 5 times a power of ten giving about five divisions up to `top`.
double niceStep(double top) {
    // top has to be above zero for the logarithm; drawGraph sees to that. For 220 the raw step is
    // 44 and the power 10, so 10 and 20 are too small and 50 is taken. For 350 the raw step is 70,
    // above 50, and the last line gives 100.
    const double raw = top / 5.0;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0})
        if (m * power >= raw)
            return m * power;
    return 10.0 * power;
}

// Cost against loads per day for the unit the net cost screen showed, with its scale.
void drawGraph(QPainter& p, const QRectF& box, const NetTable& t, const QFont& font) {
    p.setFont(font);
    // Measured for the painter's device, so text sizes come out in the document's dots and not the
    // screen's.
    const QFontMetricsF metrics(font, p.device());
    std::array<double, 4> values{};
    double top = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        // A cost that is negative or cannot be read as a number gives a bar of no height; its text
        // is printed all the same.
        values[i] = std::max(0.0, figures::strictNumber(t.costs[i]).value_or(0.0));
        top = std::max(top, values[i]);
    }
    // A tenth is added above the highest cost before rounding up to whole steps: 200 becomes 220,
    // the step 50 and the top of the scale 250. With no cost above zero both are 1, so the
    // divisions by scaleTop never meet a zero.
    const double step = top > 0 ? niceStep(top * 1.1) : 1.0;
    const double scaleTop = std::max(step, std::ceil(top * 1.1 / step) * step);
    const double line = metrics.height();
    const double left = metrics.horizontalAdvance(figures::currencyText(scaleTop)) + line;
    // Two text lines stay free above the plot, for the unit and the cost over a tall bar, and
    // three below it, for the levels and the axis caption.
    const QRectF plot(box.left() + left, box.top() + line * 2, box.width() - left - line,
                      box.height() - line * 5);
    QPen axis(Qt::black);
    axis.setWidthF(Resolution / 72.0);
    QPen grid(QColor(200, 200, 200));
    grid.setWidthF(1);
    p.setPen(Qt::black);
    p.drawText(QRectF(box.left(), box.top(), left * 2, line), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("$/") + t.unit.toUpper());
    // The extra half step makes sure the top line is drawn even when repeated adding of a step
    // such as 0.1 ends slightly above scaleTop.
    for (double v = 0; v <= scaleTop + step / 2; v += step) {
        const double y = plot.bottom() - plot.height() * v / scaleTop;
        p.setPen(grid);
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        p.setPen(Qt::black);
        p.drawText(QRectF(box.left(), y - line / 2, left - line / 2, line),
                   Qt::AlignRight | Qt::AlignVCenter, figures::currencyText(v));
    }
    const double slot = plot.width() / double(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        const double h = plot.height() * values[i] / scaleTop;
        // Each bar fills the middle 0.6 of its slot. The texts start 0.2 of a slot further left
        // and are one slot wide, which centres them on the bar.
        const QRectF bar(plot.left() + slot * (double(i) + 0.2), plot.bottom() - h, slot * 0.6, h);
        p.fillRect(bar, QColor(0, 128, 128));
        p.setPen(Qt::black);
        p.drawText(QRectF(bar.left() - slot * 0.2, bar.top() - line, slot, line), Qt::AlignCenter,
                   t.costs[i]);
        p.drawText(QRectF(bar.left() - slot * 0.2, plot.bottom() + line * 0.3, slot, line),
                   Qt::AlignCenter, t.levels[i]);
    }
    // The axes are drawn last so that they lie over the grid and the feet of the bars.
    p.setPen(axis);
    p.drawLine(plot.bottomLeft(), plot.topLeft());
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    p.drawText(QRectF(plot.left(), plot.bottom() + line * 1.6, plot.width(), line), Qt::AlignCenter,
               QStringLiteral("Truck Loads/Day"));
}

void details(PageFlow& flow, const EstimateReport& r) {
    flow.newPage();
    flow.heading(QStringLiteral("Details"), 1);
    flow.paragraph(QStringLiteral("Every figure as its screen shows it. A figure in bold was "
                                  "changed from its default, which the Default column gives."));
    for (const MachineSheet& m : r.machines)
        machineSheet(flow, m);
    siteTable(flow, r);
    if (r.hasNetCost && !r.net.isEmpty()) {
        const NetTable& t = r.net[r.shownTable];
        flow.heading(QStringLiteral("Cost graph: logging cost %1 on the truck by truck loads per "
                                    "day, %2")
                         .arg(perUnit(t.unit), t.direction),
                     2);
        const QFont font = flow.font(9);
        // The table and the font are captured by value, because the pages are painted after this
        // function has returned.
        flow.drawing(flow.width() * 0.55,
                     [t, font](QPainter& p, const QRectF& box) { drawGraph(p, box, t, font); });
    }
    Table about;
    about.title = QStringLiteral("Where the figures come from");
    about.captions = false;
    about.columns = {{{}, 0.28, false}, {{}, 0.72, false}};
    // The checksum is passed over by its name; the report itself still holds it.
    for (const ReportFigure& f : r.fileFacts)
        if (f.name != QLatin1String("Master checksum"))
            about.rows.append(row({f.name + QLatin1Char(':'), f.value}));
    flow.table(about);
}

} // namespace

QString printedUnit(const ReportFigure& f) {
    // Judged by the printed form, not the screen's. "US$/Mbf" beside "$12.50" leaves "/Mbf", and
    // "%" beside "8%" leaves nothing; beside a value without the sign the unit stays whole. The
    // dollar sign may stand anywhere, so "-$5.00" counts too.
    const QString& shown = f.shown();
    QString unit = f.unit;
    if (unit.startsWith(QLatin1String("US$")) && shown.contains(QLatin1Char('$')))
        unit = unit.mid(3).trimmed();
    else if (unit.startsWith(QLatin1Char('%')) && shown.endsWith(QLatin1Char('%')))
        unit = unit.mid(1).trimmed();
    return unit;
}

bool writeReportPdf(const EstimateReport& report, const QString& path, QString* error,
                    data::SpecialFiles special) {
    const QString shown = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    // Drawn in memory, then written whole: a failed write leaves the old file as it was.
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    {
        // The block ends the painter and the writer before the buffer is read; the PDF is complete
        // only once painting has ended.
        QPdfWriter writer(&file);
        writer.setResolution(Resolution);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        writer.setTitle(report.title);
        writer.setCreator(QStringLiteral("Yarrowby"));
        // The area inside the margins, about 2,196 by 2,946 dots here. The page size and margins
        // have to be set before this, since the flow is laid out to it.
        const QSizeF page(writer.pageLayout().paintRectPixels(Resolution).size());

        PageFlow flow(&writer, page);
        summaryPage(flow, report);
        details(flow, report);

        QPainter painter(&writer);
        for (int i = 0; i < flow.pageCount(); ++i) {
            // The painter has already begun the first page; calling newPage for it too would put a
            // blank sheet in front.
            if (i > 0)
                writer.newPage();
            flow.paint(painter, i, report.title);
        }
        painter.end();
    }
    QString reason;
    if (data::writeWholeFile(path, file.data(), special, &reason))
        return true;
    if (error)
        *error = QStringLiteral("The report %1 could not be written: %2.").arg(shown, reason);
    return false;
}

} // namespace yb::report
