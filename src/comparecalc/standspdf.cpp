/*
 * Draws the report with one painter on a PDF writer: the constructor paints the summary page and
 * opens the first table page, `add` paints a row and breaks the page when needed, and `finish`
 * closes the last page. `Pages` holds the state they share, above all `y`, the top of the next
 * row. The totals must be final at construction, since the summary is drawn before any row.
 */
#include "comparecalc/standspdf.h"

#include "comparecalc/standrun.h"
#include "figures/numbers.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace yb::comparecalc {
namespace {

constexpr int Resolution = 300;
const char* const Columns[] = {"Stand", "Volume", "Distance", "Size", "System / Process",
                               "$/MBF", "Cost"};
// Shares of the page width, in the order of `Columns`; they add up to 1. Both arrays need the
// seven entries that `row` loops over.
constexpr double Widths[] = {0.13, 0.09, 0.09, 0.12, 0.37, 0.09, 0.11};

} // namespace

// The painter is declared after the writer it paints on, so it is destroyed first.
struct StandsPdf::Pages {
    QPdfWriter writer;
    QPainter painter;
    QFont font;
    double lineHeight = 0.0;
    double y = 0.0;
    int page = 1;
    QRectF area;
    explicit Pages(QIODevice& out) : writer(&out) {
        writer.setResolution(Resolution);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    }
    void footer() {
        painter.drawText(QRectF(area.left(), area.bottom() - lineHeight, area.width(), lineHeight),
                         Qt::AlignRight, QStringLiteral("Page %1").arg(page));
    }
    void headings() {
        QFont bold = font;
        bold.setBold(true);
        painter.setFont(bold);
        // An empty list makes `row` draw the column names.
        row({});
        painter.setFont(font);
    }
    // Missing cells are drawn empty. Text too wide for its column is elided, measured in the
    // painter's current font, so the font must be set before the call.
    void row(const QStringList& cells) {
        double x = area.left();
        for (int i = 0; i < 7; ++i) {
            const double w = Widths[i] * area.width();
            const QString text = cells.isEmpty() ? QString::fromLatin1(Columns[i]) : cells.value(i);
            const int align = i == 1 || i >= 5 ? Qt::AlignRight : Qt::AlignLeft;
            painter.drawText(QRectF(x, y, w - lineHeight * 0.3, lineHeight),
                             align | Qt::AlignVCenter,
                             QFontMetricsF(painter.font(), &writer)
                                 .elidedText(text, Qt::ElideRight, w - lineHeight * 0.3));
            x += w;
        }
        y += lineHeight;
    }
    // The footer goes first, while the painter is still on the old page and `page` is its number.
    // `y` is reset before the headings, which move it down one line.
    void newPage() {
        footer();
        writer.newPage();
        ++page;
        y = area.top();
        headings();
    }
};

StandsPdf::StandsPdf(QIODevice& out, const QString& title, const StandTotals& t)
    : pages_(new Pages(out)) {
    Pages& p = *pages_;
    p.painter.begin(&p.writer);
    p.font = QFont(QStringLiteral("Sans Serif"), 9);
    p.painter.setFont(p.font);
    // Measured for the writer, because a height in screen pixels would not fit its 300 dots an
    // inch.
    p.lineHeight = QFontMetricsF(p.font, &p.writer).height() * 1.3;
    // The painter's origin is already inside the margins, so only the size of the paint area is
    // used.
    p.area = QRectF(QPointF(0, 0), p.writer.pageLayout().paintRectPixels(Resolution).size());
    QFont big = p.font;
    big.setPointSize(14);
    big.setBold(true);
    p.painter.setFont(big);
    p.painter.drawText(QRectF(p.area.left(), 0, p.area.width(), p.lineHeight * 2), Qt::AlignLeft,
                       title);
    p.painter.setFont(p.font);
    p.y = p.lineHeight * 3;
    const std::optional<double> w = t.weightedMbf();
    const QList<std::pair<QString, QString>> lines = {
        {QStringLiteral("Stands costed"), QString::number(t.stands)},
        {QStringLiteral("Rows left out"), QString::number(t.leftOut)},
        {QStringLiteral("Total volume"),
         QString::number(t.volumeMbf, 'f', 3) + QStringLiteral(" MBF")},
        {QStringLiteral("Total cost, cheapest systems"), figures::currencyText(t.cheapestCost())},
        {QStringLiteral("Total cost, chosen systems"), figures::currencyText(t.chosenCost())},
        {QStringLiteral("Weighted cost per MBF"),
         w ? figures::currencyText(*w) : QStringLiteral("-")}};
    for (const auto& [label, value] : lines) {
        p.painter.drawText(QRectF(p.area.left(), p.y, p.area.width() * 0.45, p.lineHeight),
                           Qt::AlignLeft, label);
        p.painter.drawText(QRectF(p.area.width() * 0.45, p.y, p.area.width() * 0.3, p.lineHeight),
                           Qt::AlignRight, value);
        p.y += p.lineHeight;
    }
    // Numbers the summary as page 1 and starts the table on page 2, even when no row follows.
    p.newPage();
}

StandsPdf::~StandsPdf() {
    // After `finish` the painter is no longer active; this ends it when `finish` was not reached.
    if (pages_->painter.isActive())
        pages_->painter.end();
    delete pages_;
}

void StandsPdf::add(const StandItem& item) {
    Pages& p = *pages_;
    // Room for two lines: the row and the footer. With a bottom of 2946 and lines of 50, a row at
    // 2846 still fits, ending at 2896 where the footer starts; one at 2847 goes to a new page.
    if (p.y + p.lineHeight * 2 > p.area.bottom())
        p.newPage();
    const StandResult& r = item.result;
    const Stand& s = r.stand;
    if (!r.costed()) {
        p.row({s.id, QString(), QString(), QString(),
               QStringLiteral("Line %1 left out: %2").arg(s.line).arg(r.problem)});
        return;
    }
    // An index out of range falls back to the first option. `first()` is evaluated in either case,
    // so a costed result must have at least one option.
    const StandOption& o = r.options.value(r.chosen, r.options.first());
    p.row({s.id, s.volume + (s.ccf ? QStringLiteral(" CCF") : QString()), s.distance, s.size,
           o.system + QStringLiteral(" / ") + o.process +
               (o.interpolated ? QStringLiteral(" *") : QString()),
           figures::currencyText(o.costMbf), figures::currencyText(o.standCost)});
}

// Call once, after the last `add`: the last page has no footer until now, and ending the painter
// completes the document.
bool StandsPdf::finish() {
    Pages& p = *pages_;
    p.footer();
    return p.painter.end();
}

} // namespace yb::comparecalc
