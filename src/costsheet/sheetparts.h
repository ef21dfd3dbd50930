#pragma once
// The cost sheet's framed panels and the looks of its headings and calculated fields.

#include <QString>

class QFont;
class QGridLayout;
class QVBoxLayout;
class QWidget;

namespace yb::costsheet {

// The panels' heading font: the sheet's font at 9.75 points, bold.
QFont headingFont(const QFont& base);

// A framed panel with a white border and a white heading, on a bar of the calculated
// colour or (`transparent`) on the sheet's own background; the fields go into the
// returned grid.
QGridLayout* addPanel(QVBoxLayout* column, const QString& objectName, const QString& heading,
                      const QString& headingName, QWidget* parent, bool transparent = false);

// The style of a calculated field: the calculated colour, on white for the total
// ownership cost and inverted, in bold, for the total cost per operating hour.
QString calculatedStyle(int index);

} // namespace yb::costsheet
