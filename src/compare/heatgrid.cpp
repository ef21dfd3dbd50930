/*
 * Paints a table of costs as coloured cells, with tree sizes down the side, yarding distances
 * across the top and a colour scale underneath. setMap stores a copy of the map with its lowest
 * and highest cost and asks for a repaint. paintEvent then takes the measures from geometry, the
 * place of each cell from cellRect and its colour from colourOf. Nothing is cached between
 * paintings, so a change of size or font needs no extra step.
 */
#include "compare/heatgrid.h"

#include "figures/numbers.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>

namespace yb::compare {
namespace {

constexpr int Margin = 8;
constexpr int LegendHeight = 14;
// Must cover the gap of 12 set in geometry, the bar of 14 and the 2 above its labels, which leaves
// 16 for the text.
constexpr int LegendSpace = 44; // the bar, its labels and the gap above it
// These three are the stops of the scale at 0, one half and 1, both in colourOf and in the
// legend's gradient, so the two agree.
const QColor Low(0x3a, 0x9a, 0x4a);
const QColor Middle(0xf2, 0xd0, 0x3b);
const QColor High(0xd0, 0x3a, 0x2e);

// Blends each channel in a straight line: t of 0 gives a, and t of 1 gives b.
QColor mix(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

} // namespace

HeatGrid::HeatGrid(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("HeatGrid"));
    setAccessibleName(QStringLiteral("Cost per MBF by tree size and yarding distance"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void HeatGrid::setMap(const comparecalc::CostMap& map, const QString& unit) {
    map_ = map;
    unit_ = unit;
    // The part after the slash names the unit, so "$/MBF" gives "MBF". Without a slash, indexOf
    // gives -1 and the whole text is used.
    setAccessibleName(QStringLiteral("Cost per %1 by tree size and yarding distance")
                          .arg(unit.mid(unit.indexOf(QLatin1Char('/')) + 1)));
    // A map without costs gets 0 for both ends; paintEvent then draws no legend.
    low_ = map.lowest().value_or(0.0);
    high_ = map.highest().value_or(0.0);
    updateGeometry();
    update();
}

QColor HeatGrid::colourOf(double cost) const {
    // When the costs are equal there is no range to divide by, and t is 0, the low colour. With
    // costs from 40 to 80, a cost of 50 gives 0.25, halfway from Low to Middle, and 70 gives 0.75,
    // halfway from Middle to High.
    const double t = high_ > low_ ? std::clamp((cost - low_) / (high_ - low_), 0.0, 1.0) : 0.0;
    return t < 0.5 ? mix(Low, Middle, t * 2.0) : mix(Middle, High, (t - 0.5) * 2.0);
}

// Hides QWidget::geometry() inside this class: the result is the layout of the grid within the
// widget, not the widget's place in its parent.
HeatGrid::Geometry HeatGrid::geometry() const {
    const QFontMetrics fm = fontMetrics();
    int labelWidth = 0;
    for (const QString& s : map_.sizes)
        labelWidth = std::max(labelWidth, fm.horizontalAdvance(s));
    Geometry g;
    g.left = Margin + labelWidth + 8;
    g.top = Margin + fm.height() + 4;
    // Counted as at least one, so an empty map does not divide by zero.
    const int columns = std::max<int>(1, int(map_.distances.size()));
    const int rows = std::max<int>(1, int(map_.sizes.size()));
    // Whole pixels are shared out: a width of 454 with left at 46 leaves 400, so eight distances
    // get 50 each. A remainder stays blank on the right, and cells do not go below 24 even if they
    // then need more than the width.
    g.cellWidth = std::max(24, (width() - g.left - Margin) / columns);
    g.cellHeight = std::max(fm.height() + 6, (height() - g.top - Margin - LegendSpace) / rows);
    g.legendTop = g.top + rows * g.cellHeight + 12;
    return g;
}

QRect HeatGrid::cellRect(int size, int distance) const {
    // An index outside the map gives an empty rectangle, which paintEvent uses to skip the frame
    // of the current cell.
    if (size < 0 || size >= map_.sizes.size() || distance < 0 || distance >= map_.distances.size())
        return {};
    const Geometry g = geometry();
    return QRect(g.left + distance * g.cellWidth, g.top + size * g.cellHeight, g.cellWidth,
                 g.cellHeight);
}

QSize HeatGrid::sizeHint() const {
    const QFontMetrics fm = fontMetrics();
    // The sample amount with its two spaces sets the width wanted for a column, so that typical
    // amounts fit in their cells.
    return QSize(int(map_.distances.size()) * fm.horizontalAdvance(QStringLiteral("$000.00  ")) +
                     160,
                 int(map_.sizes.size()) * (fm.height() + 10) + fm.height() + LegendSpace + 24);
}

QSize HeatGrid::minimumSizeHint() const {
    return QSize(240, 160);
}

void HeatGrid::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(Qt::black);
    const Geometry g = geometry();
    const QFontMetrics fm = fontMetrics();

    for (int d = 0; d < map_.distances.size(); ++d) {
        const QRect head(g.left + d * g.cellWidth, Margin, g.cellWidth, fm.height());
        p.drawText(head, Qt::AlignCenter,
                   fm.elidedText(map_.distances[d], Qt::ElideRight, g.cellWidth - 2));
    }
    for (int s = 0; s < map_.sizes.size(); ++s) {
        const QRect label(Margin, g.top + s * g.cellHeight, g.left - Margin - 8, g.cellHeight);
        p.setPen(Qt::black);
        p.drawText(label, Qt::AlignRight | Qt::AlignVCenter, map_.sizes[s]);
        for (int d = 0; d < map_.distances.size(); ++d) {
            const QRect r = cellRect(s, d);
            const std::optional<double> cost = map_.at(s, d);
            // A combination without figures stays blank: no colour, no amount.
            if (cost) {
                const QColor colour = colourOf(*cost);
                p.fillRect(r, colour);
                // Picks the text colour by brightness: Middle comes to about 0.79 and gets black
                // text, while High at about 0.40 and Low at about 0.46 get white.
                const double luminance =
                    0.299 * colour.redF() + 0.587 * colour.greenF() + 0.114 * colour.blueF();
                p.setPen(luminance > 0.5 ? Qt::black : Qt::white);
                // An amount too wide for its cell is left out rather than cut, and the colour
                // still shows the cost.
                if (fm.horizontalAdvance(figures::currencyText(*cost)) < r.width() - 2)
                    p.drawText(r, Qt::AlignCenter, figures::currencyText(*cost));
            }
            p.setPen(QColor(0xb0, 0xb0, 0xb0));
            // drawRect reaches one pixel past the rectangle's width and height, so it is shrunk by
            // one to stay inside the cell.
            p.drawRect(r.adjusted(0, 0, -1, -1));
        }
    }
    // Drawn after the cells, or the neighbours' fills and borders would be painted over it. The
    // inset keeps the pen, three pixels wide, within the cell.
    const QRect current = cellRect(map_.currentSize, map_.currentDistance);
    if (!current.isEmpty()) {
        p.setPen(QPen(Qt::black, 3));
        p.drawRect(current.adjusted(1, 1, -2, -2));
    }

    // The legend: the colour scale from the lowest to the highest cost.
    if (map_.lowest()) {
        const int legendWidth = std::min(width() - g.left - Margin, 320);
        // The bar takes the width of the grid up to 320 and is never narrower than 60, which also
        // covers a negative width in a very narrow widget.
        const QRect bar(g.left, g.legendTop, std::max(legendWidth, 60), LegendHeight);
        QLinearGradient gradient(bar.topLeft(), bar.topRight());
        gradient.setColorAt(0.0, Low);
        gradient.setColorAt(0.5, Middle);
        gradient.setColorAt(1.0, High);
        p.fillRect(bar, gradient);
        p.setPen(Qt::black);
        p.drawRect(bar.adjusted(0, 0, -1, -1));
        // The three texts share one line under the bar: lowest cost at the left, highest at the
        // right, and the unit between them.
        const QRect below(bar.left(), bar.bottom() + 2, bar.width(), fm.height());
        p.drawText(below, Qt::AlignLeft, figures::currencyText(low_));
        p.drawText(below, Qt::AlignRight, figures::currencyText(high_));
        p.drawText(below, Qt::AlignHCenter, unit_);
    }
}

} // namespace yb::compare
