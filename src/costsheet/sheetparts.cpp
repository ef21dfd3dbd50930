/*
 * Builds the framed groups of the cost sheet and the fonts and style strings that go with them.
 * addPanel nests a heading and a grid in a hand-painted frame, appends the frame to the caller's
 * column and hands back the grid still empty, for the caller to fill. The calculated colour is
 * asked of the platform at each call, and nothing is kept between calls.
 */
#include "costsheet/sheetparts.h"

#include "figures/fieldtable.h"
#include "platform/widgets.h"

#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace yb::costsheet {
namespace {

// A panel's white rounded border, drawn by hand: a style sheet on the frame would give
// its captions the desktop's palette instead of the sheet's.
class PanelFrame final : public QFrame {
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::white, 2));
        // The 2-pixel pen is centred on the outline, so the rectangle is drawn in by 1 on each
        // side; on the widget's edge half the stroke would be cut off.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 3, 3);
    }
};

} // namespace

QFont headingFont(const QFont& base) {
    QFont f = base;
    f.setPointSizeF(9.75);
    f.setBold(true);
    return f;
}

QGridLayout* addPanel(QVBoxLayout* column, const QString& objectName, const QString& heading,
                      const QString& headingName, QWidget* parent, bool transparent) {
    auto* frame = new PanelFrame(parent);
    frame->setObjectName(objectName);
    auto* layout = new QVBoxLayout(frame);
    // The margin of 2 at the sides and top is the border's width, so the heading's bar does not
    // cover it.
    layout->setContentsMargins(2, 2, 2, 8);
    layout->setSpacing(6);
    auto* title = new QLabel(heading, frame);
    // Otherwise QLabel guesses the format, and a heading that looks like markup would be shown as
    // rich text.
    title->setTextFormat(Qt::PlainText);
    title->setObjectName(headingName);
    title->setAlignment(Qt::AlignCenter);
    title->setFont(headingFont(title->font()));
    title->setStyleSheet(
        transparent ? QStringLiteral("color: white; background: transparent; padding: 3px;")
                    : QStringLiteral("color: white; background-color: %1; padding: 3px;")
                          .arg(platform::styleColour(platform::CalculatedColour)));
    layout->addWidget(title);
    // Made without a parent: addLayout below gives it to the frame's layout, so widgets put into
    // the grid later become children of the frame.
    auto* grid = new QGridLayout;
    grid->setContentsMargins(8, 2, 8, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    layout->addLayout(grid);
    column->addWidget(frame);
    return grid;
}

QString calculatedStyle(int index) {
    const QString calculated = platform::styleColour(platform::CalculatedColour);
    if (index == figures::Field::TotalCostPerOpHour)
        return QStringLiteral("QLineEdit { color: white; background: %1; font-weight: bold; }")
            .arg(calculated);
    if (index == figures::Field::TotalOwnershipCost)
        return QStringLiteral("QLineEdit { color: %1; background: white; }").arg(calculated);
    return QStringLiteral("QLineEdit { color: %1; background: #eef3ef; }").arg(calculated);
}

} // namespace yb::costsheet
