#pragma once
// A coloured grid of one system's cost per MBF by tree size (rows) and yarding distance
// (columns), from the cheapest (green) to the dearest (red), with a legend in the map's
// unit ($/MBF or $/CCF).
// Missing combinations stay blank; the current pick is framed.

#include "comparecalc/comparecalc.h"

#include <QColor>
#include <QWidget>

namespace yb::compare {

class HeatGrid : public QWidget {
    Q_OBJECT
public:
    explicit HeatGrid(QWidget* parent = nullptr);

    // `unit` is what the costs are in, "$/MBF" or "$/CCF", as the legend and the
    // accessible name say.
    void setMap(const comparecalc::CostMap& map, const QString& unit);
    QString unit() const { return unit_; }
    // The colour of a cost between the lowest and the highest of the map.
    QColor colourOf(double cost) const;
    // Where a cell is drawn (size row, distance column); empty outside the grid.
    QRect cellRect(int size, int distance) const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Geometry {
        int left, top, cellWidth, cellHeight, legendTop;
    };
    Geometry geometry() const;

    comparecalc::CostMap map_;
    QString unit_ = QStringLiteral("$/MBF");
    double low_ = 0.0;
    double high_ = 0.0;
};

} // namespace yb::compare
