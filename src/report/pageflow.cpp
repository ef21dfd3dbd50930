/*
 * Lays text, tables and drawings out as pages of recorded drawing operations, which paint()
 * replays one page at a time. A cursor, y_, moves down the last page: a block measures itself,
 * asks ensure() for room, and records its operations at the cursor. Headings usually wait in
 * pending_ until the next block flushes them, so their height counts towards that block's room.
 * The footer's page total is read while painting, so add the blocks before the first paint().
 */
#include "report/pageflow.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>

namespace yb::report {
namespace {

constexpr double BodyPoints = 9.0;
constexpr int ShortText = 4; // lines kept together on one page
const QColor RuleColour(160, 160, 160);
const QColor GroupColour(232, 232, 232);

// Level 3, which table titles use, and deeper levels get 10.5 points, still larger than the
// 9-point body.
double headingPoints(int level) {
    return level <= 1 ? 16.0 : level == 2 ? 12.0 : 10.5;
}

} // namespace

// Both measures follow the body font on this device: a line height of 40 pixels gives a footer
// band of 100 and a padding of 10. One page exists from the start, so pages_.back() is valid
// before the first block.
PageFlow::PageFlow(const QPaintDevice* device, const QSizeF& page)
    : device_(device), page_(page), pages_(1) {
    const QFontMetricsF metrics(font(BodyPoints), device_);
    footer_ = metrics.height() * 2.5;
    pad_ = metrics.height() * 0.25;
}

PageFlow::~PageFlow() = default;

QFont PageFlow::font(double points, bool bold) const {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// The lowest y for page content. paint() uses the lower 60 percent of the footer band, so the
// other 40 percent stays as a gap above the footer rule.
double PageFlow::bottom() const {
    return page_.height() - footer_;
}

PageFlow::Text PageFlow::lay(const QString& text, const QFont& font, double width,
                             bool right) const {
    Text out;
    out.layout = std::make_shared<QTextLayout>(text, font, device_);
    QTextOption option(right ? Qt::AlignRight : Qt::AlignLeft);
    // A word wider than the column breaks inside the word instead of running into the next column.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    out.layout->setTextOption(option);
    out.layout->beginLayout();
    for (QTextLine line = out.layout->createLine(); line.isValid();
         line = out.layout->createLine()) {
        line.setLineWidth(width);
        // Lines are stacked from 0, so line.y() is an offset within this text; placeLines() relies
        // on that.
        line.setPosition(QPointF(0, out.height));
        out.height += line.height();
    }
    out.layout->endLayout();
    // A blank cell still counts as one line of its font.
    if (text.isEmpty())
        out.height = QFontMetricsF(font, device_).height();
    return out;
}

// Neither tests for room nor moves y_; the callers do that. The operation holds a share of the
// layout, because it runs long after the caller's Text is gone.
void PageFlow::place(const Text& text, double x, double y) {
    pages_.back().push_back([layout = text.layout, x, y](QPainter& p) {
        p.setPen(Qt::black);
        layout->draw(&p, QPointF(x, y));
    });
}

// Line by line, each on the page where it falls.
void PageFlow::placeLines(const Text& text, double x) {
    const std::shared_ptr<QTextLayout> layout = text.layout;
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        // Room is tested while the headings are still pending, so that they are counted. Flushing
        // first could leave a heading at the foot of a page and its text on the next.
        ensure(line.height());
        flushPending();
        // Drawing a line adds its own position to the origin, so that offset is taken off. A line
        // with y 40 that opens a new page gets origin -40 and lands at 0.
        const QPointF origin(x, y_ - line.y());
        pages_.back().push_back([layout, i, origin](QPainter& p) {
            p.setPen(Qt::black);
            layout->lineAt(i).draw(&p, origin);
        });
        y_ += line.height();
    }
}

// With bottom() at 1000, y_ at 950, a 30-pixel line and a pending heading of 20 before and 25
// high, 75 are needed: 1025 is too much and a page is begun. The space before a heading is counted
// even where flushPending() drops it.
void PageFlow::ensure(double height) {
    double needed = height;
    for (const Pending& h : pending_)
        needed += h.before + h.text.height;
    // At the top of a page with no heading waiting, a break would gain nothing, so a block too
    // tall for a page starts there.
    if (y_ + needed > bottom() && (y_ > 0 || !pending_.empty()))
        newPage();
}

void PageFlow::flushPending() {
    for (const Pending& h : pending_) {
        // Space before a heading is dropped at the top of a page.
        if (y_ > 0)
            y_ += h.before;
        place(h.text, 0, y_);
        y_ += h.text.height;
    }
    pending_.clear();
}

// Leaves pending_ alone, so waiting headings move to the new page with the block they introduce.
void PageFlow::newPage() {
    pages_.emplace_back();
    y_ = 0;
}

void PageFlow::heading(const QString& text, int level) {
    const QFont f = font(headingPoints(level), true);
    const Text t = lay(text, f, page_.width());
    pending_.push_back({t, QFontMetricsF(f, device_).height() * (level <= 1 ? 0.2 : 0.9)});
    // A heading taller than what may follow it on one page stands on its own.
    if (t.height > bottom() / 2) {
        // Height 0 is enough, since ensure() adds the pending headings itself, this one included.
        ensure(0);
        flushPending();
    }
}

void PageFlow::paragraph(const QString& text, bool bold) {
    const QFont f = font(BodyPoints, bold);
    const double gap = QFontMetricsF(f, device_).height() * 0.4;
    // No gap at the top of a page or straight after a heading.
    if (y_ > 0 && pending_.empty())
        y_ += gap;
    // Each line of the text is wrapped on its own: a long text costs its length, once.
    QList<Text> parts;
    int lines = 0;
    double height = 0;
    for (const QString& part : text.split(QLatin1Char('\n'))) {
        parts.append(lay(part, f, page_.width()));
        lines += parts.last().layout->lineCount();
        height += parts.last().height;
    }
    // A short text is not broken over a page.
    if (lines <= ShortText)
        ensure(height);
    // placeLines() tests for room at each line, so a text of five lines or more may run on to the
    // next page.
    for (const Text& part : parts)
        placeLines(part, 0);
}

// The picture is never split. `draw` runs at each paint() of its page, so what it refers to must
// live until then.
void PageFlow::drawing(double height, std::function<void(QPainter&, const QRectF&)> draw) {
    ensure(height);
    flushPending();
    const QRectF box(0, y_, page_.width(), height);
    pages_.back().push_back([draw = std::move(draw), box](QPainter& p) { draw(p, box); });
    y_ += height;
}

double PageFlow::rowHeight(const Table& table, const TableRow& row, QList<Text>& cells) const {
    const bool bold = row.kind != RowKind::Plain || row.marked;
    double height = 0;
    cells.clear();
    // A group row shows its first cell alone, across the whole table.
    if (row.kind == RowKind::Group) {
        cells.append(lay(row.cells.value(0), font(BodyPoints, true), page_.width() - 2 * pad_));
        return cells.first().height + 2 * pad_;
    }
    for (qsizetype c = 0; c < table.columns.size(); ++c) {
        const TableColumn& col = table.columns[c];
        // A column of width 0.25 on a 2000-pixel page with padding 10 wraps at 480. A row with too
        // few cells gets empty texts for the rest.
        cells.append(lay(row.cells.value(c), font(BodyPoints, bold),
                         col.width * page_.width() - 2 * pad_, col.right));
        height = std::max(height, cells.last().height);
    }
    return height + 2 * pad_;
}

void PageFlow::placeRow(const Table& table, const TableRow& row, const QList<Text>& cells,
                        double height) {
    const double top = y_, w = page_.width();
    const RowKind kind = row.kind;
    // Recorded before the cell texts, because operations run in order and the group's fill would
    // otherwise cover them.
    pages_.back().push_back([top, w, height, kind](QPainter& p) {
        if (kind == RowKind::Group)
            p.fillRect(QRectF(0, top, w, height), GroupColour);
        QPen pen(RuleColour);
        pen.setWidthF(kind == RowKind::Total ? 3 : 1);
        p.setPen(pen);
        p.drawLine(QPointF(0, top + height), QPointF(w, top + height));
    });
    double x = 0;
    for (qsizetype c = 0; c < cells.size(); ++c) {
        place(cells[c], x + pad_, top + pad_);
        x += table.columns.value(c).width * w;
    }
    y_ += height;
}

// Draws at y_ without testing for room: table() has made sure of it or has just begun a page.
void PageFlow::tableTop(const Table& table, const QList<Text>& captions, bool continued) {
    if (!table.title.isEmpty()) {
        const QFont f = font(headingPoints(3), true);
        const Text t = lay(continued ? table.title + QStringLiteral(" (continued)") : table.title,
                           f, page_.width());
        if (y_ > 0)
            y_ += QFontMetricsF(f, device_).height() * 0.9;
        place(t, 0, y_);
        y_ += t.height;
    }
    if (!table.captions)
        return;
    double x = 0, height = 0;
    for (qsizetype c = 0; c < captions.size(); ++c) {
        place(captions[c], x + pad_, y_ + pad_);
        x += table.columns[c].width * page_.width();
        height = std::max(height, captions[c].height);
    }
    const double line = y_ + height + 2 * pad_, w = page_.width();
    pages_.back().push_back([line, w](QPainter& p) {
        QPen pen(Qt::black);
        pen.setWidthF(3);
        p.setPen(pen);
        p.drawLine(QPointF(0, line), QPointF(w, line));
    });
    y_ = line;
}

void PageFlow::table(const Table& table) {
    QList<Text> captions;
    double captionHeight = 0;
    if (table.captions)
        for (const TableColumn& col : table.columns) {
            captions.append(lay(col.caption, font(BodyPoints, true),
                                col.width * page_.width() - 2 * pad_, col.right));
            captionHeight = std::max(captionHeight, captions.last().height + 2 * pad_);
        }
    // Two line heights cover the 0.9 of space before the title and one line of title.
    const double titleHeight =
        table.title.isEmpty() ? 0
                              : QFontMetricsF(font(headingPoints(3), true), device_).height() * 2;
    QList<QList<Text>> cells(table.rows.size());
    QList<double> heights;
    for (qsizetype i = 0; i < table.rows.size(); ++i)
        heights.append(rowHeight(table, table.rows[i], cells[i]));
    // A group row and the first row of the table stay with the row that follows them.
    const auto needed = [&](qsizetype i) {
        // Gives 0 for a table without rows, whose title and captions are still placed.
        double h = heights.value(i);
        // A group row of 30 followed by a row of 35 needs 65, so the group is not left alone at
        // the foot of a page.
        if (i + 1 < heights.size() && table.rows[i].kind == RowKind::Group)
            h += heights[i + 1];
        return h;
    };
    ensure(titleHeight + captionHeight + needed(0));
    flushPending();
    tableTop(table, captions, false);
    bool fresh = true; // no row on this page yet: a row too tall for any page goes here
    qsizetype group = -1;
    for (qsizetype i = 0; i < table.rows.size(); ++i) {
        if (table.rows[i].kind == RowKind::Group)
            group = i;
        // Tested here and not through ensure(), because a break inside a table must also repeat
        // the title and captions.
        if (!fresh && y_ + needed(i) > bottom()) {
            newPage();
            tableTop(table, captions, true);
            // The group a page's first rows belong to is named again above them.
            if (group >= 0 && group != i)
                placeRow(table, table.rows[group], cells[group], heights[group]);
        }
        placeRow(table, table.rows[i], cells[i], heights[i]);
        fresh = false;
    }
}

// `index` is not checked: it must be from 0 to pageCount() - 1.
void PageFlow::paint(QPainter& painter, int index, const QString& footer) const {
    for (const Op& op : pages_[size_t(index)])
        op(painter);
    painter.setPen(Qt::black);
    painter.setFont(font(BodyPoints - 1));
    const QRectF box(0, page_.height() - footer_ * 0.6, page_.width(), footer_ * 0.6);
    QPen pen(RuleColour);
    pen.setWidthF(1);
    painter.setPen(pen);
    painter.drawLine(box.topLeft(), box.topRight());
    painter.setPen(Qt::black);
    const QString number = QStringLiteral("page %1 of %2").arg(index + 1).arg(pageCount());
    const QFontMetricsF metrics(painter.font(), device_);
    // Width kept free for the page number: in a box of 2000, a number 200 wide with padding 10
    // leaves 1760, and a longer footer text is cut with an ellipsis.
    const double numberWidth = metrics.horizontalAdvance(number) + pad_ * 4;
    painter.drawText(QRectF(box.left(), box.top(), box.width() - numberWidth, box.height()),
                     Qt::AlignLeft | Qt::AlignBottom,
                     metrics.elidedText(footer, Qt::ElideRight, box.width() - numberWidth));
    painter.drawText(box, Qt::AlignRight | Qt::AlignBottom, number);
}

} // namespace yb::report
