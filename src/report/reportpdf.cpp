#include "reportpdf.h"

#include "outputfile.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QTextDocument>
#include <algorithm>

namespace yb::estimate {
namespace {

constexpr int Resolution = 300;

QString esc(const QString& text) {
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

QString cell(const QString& text, const char* align = "left", bool bold = false) {
    return QStringLiteral("<td align=\"%1\">%2%3%4</td>")
        .arg(QLatin1String(align), bold ? QStringLiteral("<b>") : QString(), esc(text),
             bold ? QStringLiteral("</b>") : QString());
}

QString headerRow(const QStringList& captions, int firstLeft = 1) {
    QString row = QStringLiteral("<tr>");
    for (qsizetype i = 0; i < captions.size(); ++i)
        row += QStringLiteral("<th align=\"%1\">%2</th>")
                   .arg(i < firstLeft ? QStringLiteral("left") : QStringLiteral("right"),
                        esc(captions[i]));
    return row + QStringLiteral("</tr>");
}

const QString TableOpen =
    QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"3\" border=\"1\" "
                   "style=\"border-collapse: collapse; border-style: solid; border-color: "
                   "#a0a0a0;\">");

// Cost against loads per day for the unit the net cost screen showed, in vector lines.
void drawGraph(QPainter& p, const QRectF& page, const EstimateReport& r) {
    const NetTable& t = r.net[size_t(r.shownTable)];
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(11);
    font.setBold(true);
    p.setFont(font);
    const QRectF titleBox(page.left(), page.top(), page.width(), page.height() * 0.06);
    p.drawText(
        titleBox, Qt::AlignLeft | Qt::AlignVCenter,
        QStringLiteral("Cost graph: logging cost US$/%1 on truck by truck loads per day (%2)")
            .arg(t.unit, r.direction));
    font.setBold(false);
    font.setPointSizeF(9);
    p.setFont(font);

    std::array<double, 4> values{};
    double top = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        QString text = t.costs[i];
        text.remove(QLatin1Char('$')).remove(QLatin1Char(','));
        values[i] = std::max(0.0, text.toDouble());
        top = std::max(top, values[i]);
    }
    if (top <= 0)
        top = 1;
    const QRectF plot(page.left() + page.width() * 0.1, titleBox.bottom() + page.height() * 0.03,
                      page.width() * 0.85, page.height() * 0.4);
    QPen axis(Qt::black);
    axis.setWidthF(Resolution / 72.0);
    p.setPen(axis);
    p.drawLine(plot.bottomLeft(), plot.topLeft());
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    const double slot = plot.width() / double(values.size());
    const double labelHeight = page.height() * 0.03;
    for (size_t i = 0; i < values.size(); ++i) {
        const double h = plot.height() * 0.9 * values[i] / top;
        const QRectF bar(plot.left() + slot * (double(i) + 0.2), plot.bottom() - h, slot * 0.6, h);
        p.fillRect(bar, QColor(0, 128, 128));
        p.drawRect(bar);
        p.drawText(QRectF(bar.left() - slot * 0.2, bar.top() - labelHeight, slot, labelHeight),
                   Qt::AlignCenter, t.costs[i]);
        p.drawText(QRectF(bar.left() - slot * 0.2, plot.bottom(), slot, labelHeight),
                   Qt::AlignCenter, t.levels[i]);
    }
    p.drawText(QRectF(plot.left(), plot.bottom() + labelHeight, plot.width(), labelHeight),
               Qt::AlignCenter, QStringLiteral("Truck Loads/Day"));
}

} // namespace

QString reportHtml(const EstimateReport& r) {
    QString html = QStringLiteral("<html><body style=\"font-family: 'DejaVu Sans'; font-size: "
                                  "9pt;\"><h2>%1</h2>")
                       .arg(esc(r.title));
    html += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\">");
    for (const ReportFigure& f : r.summary)
        html += QStringLiteral("<tr>") + cell(f.name + QLatin1Char(':'), "left", true) +
                cell(f.value) + QStringLiteral("</tr>");
    html += QStringLiteral("</table>");

    for (const MachineSheet& m : r.machines) {
        html += QStringLiteral("<h3>Cost sheet: %1</h3>").arg(esc(m.name));
        html += TableOpen + headerRow({QStringLiteral("Figure"), QStringLiteral("Value"),
                                       QStringLiteral("Unit")});
        for (const ReportGroup& g : m.panels) {
            html += QStringLiteral("<tr><td colspan=\"3\" bgcolor=\"#e8e8e8\"><b>%1</b></td></tr>")
                        .arg(esc(g.heading));
            for (const ReportFigure& f : g.figures)
                html += QStringLiteral("<tr>") + cell(f.name) + cell(f.value, "right") +
                        cell(f.unit) + QStringLiteral("</tr>");
        }
        html += QStringLiteral("</table>");
        if (!m.problem.isEmpty())
            html += QStringLiteral("<p>%1</p>").arg(esc(m.problem));
    }

    html += QStringLiteral("<h3>Site cost (per %1)</h3>").arg(esc(r.sitePeriod));
    html += TableOpen +
            headerRow({QStringLiteral("Machine or crew item"), QStringLiteral("# of Units"),
                       QStringLiteral("Costs / Day"), QStringLiteral("Cost / ") + r.sitePeriod});
    for (const SiteRow& s : r.siteRows)
        html += QStringLiteral("<tr>") + cell(s.name) + cell(s.units, "right") +
                cell(s.perDay, "right") + cell(s.cost, "right") + QStringLiteral("</tr>");
    for (const ReportFigure& f : r.siteTotals)
        html += QStringLiteral("<tr><td colspan=\"3\"><b>%1</b></td>%2</tr>")
                    .arg(esc(f.name), cell(f.value, "right", true));
    html += QStringLiteral("</table>");
    if (!r.siteProblem.isEmpty())
        html += QStringLiteral("<p>%1</p>").arg(esc(r.siteProblem));

    if (r.hasNetCost) {
        html += QStringLiteral("<h3>Net cost (%1)</h3>").arg(esc(r.direction));
        for (const NetTable& t : r.net) {
            html += QStringLiteral("<p><b>%1</b></p>").arg(esc(t.heading));
            html += TableOpen + QStringLiteral("<tr>") + cell(QStringLiteral("Truck Loads/Day"));
            for (const QString& level : t.levels)
                html += cell(level, "right", true);
            html += QStringLiteral("</tr><tr>") + cell(QStringLiteral("Costs/") + t.unit);
            for (const QString& cost : t.costs)
                html += cell(cost, "right");
            html += QStringLiteral("</tr></table>");
            html +=
                QStringLiteral("<p>%1 <b>%2</b></p>").arg(esc(t.actualLabel), esc(t.actualCost));
            if (!t.problem.isEmpty())
                html += QStringLiteral("<p>%1</p>").arg(esc(t.problem));
        }
    }
    return html + QStringLiteral("</body></html>");
}

bool writeReportPdf(const EstimateReport& report, const QString& path, QString* error) {
    const QString shown = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    // Drawn in memory, then written whole: a failed write leaves the old file as it was.
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&file);
        writer.setResolution(Resolution);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        writer.setTitle(report.title);
        writer.setCreator(QStringLiteral("Yarrowby"));

        QTextDocument doc;
        doc.documentLayout()->setPaintDevice(&writer);
        const QRectF page(QPointF(0, 0),
                          QSizeF(writer.pageLayout().paintRectPixels(Resolution).size()));
        doc.setPageSize(page.size());
        doc.setHtml(reportHtml(report));

        QPainter painter(&writer);
        for (int i = 0; i < doc.pageCount(); ++i) {
            if (i > 0)
                writer.newPage();
            painter.save();
            painter.translate(0, -page.height() * i);
            doc.drawContents(&painter, page.translated(0, page.height() * i));
            painter.restore();
        }
        if (report.hasNetCost) {
            writer.newPage();
            drawGraph(painter, page, report);
        }
        painter.end();
    }
    QString reason;
    if (writeWholeFile(path, file.data(), SpecialFiles::WriteInto, &reason))
        return true;
    if (error)
        *error = QStringLiteral("The report %1 could not be written: %2.").arg(shown, reason);
    return false;
}

} // namespace yb::estimate
