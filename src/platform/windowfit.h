#pragma once
// Where a window opens: at the size its content asks for wherever its screen has room
// for it, never larger than the screen's available geometry, and wholly inside it.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QScrollArea>
#include <QSize>

class QScreen;
class QWidget;

namespace yb::platform {

// A scroll area that asks for the room of its whole content (a plain one asks for no
// more than about 36 x 24 lines of text), so that its window opens showing all of it
// where the screen has room, and it scrolls only where the window is smaller.
class WholeScrollArea : public QScrollArea {
    Q_OBJECT
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override;
};

// The client geometry a window opens at: `wanted` bounded to the room that `available`
// leaves inside the window's `frame`, never smaller than `least`, centred on `centre`,
// then moved so that its frame lies inside `available` (its top-left corner first,
// where even `least` is too large).
QRect openingGeometry(QSize wanted, QSize least, QPoint centre, const QRect& available,
                      const QMargins& frame);

// The screen a window opens on: its parent's, else the active window's, else its own.
QScreen* openingScreen(QWidget* window);

// The margins the window system draws around a window: the window's own where it has
// been shown, else those of a shown window of the program, else a usual title bar
// and border.
QMargins expectedFrame(QWidget* window);

// Sizes and places a window before it is first shown. It gets the size given to it,
// else the size its layout asks for (every WholeScrollArea showing its whole content);
// wider where a table needs it to show its columns; never under its least size, and
// bounded to the available geometry of its screen. A window placed already keeps its
// centre, any other is centred; either way it ends up wholly inside that geometry.
void fitToScreen(QWidget* window);

} // namespace yb::platform
