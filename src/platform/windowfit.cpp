#include "platform/windowfit.h"

#include "platform/tablecolumns.h"

#include <QApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <optional>

namespace yb::platform {
namespace {

// A usual title bar and border, for a window whose frame the window system has not
// told yet.
constexpr QMargins UsualFrame(4, 30, 4, 4);

std::optional<QMargins> shownFrame(const QWidget* window) {
    if (!window || !window->isVisible() || !window->windowHandle() ||
        window->windowFlags().testFlag(Qt::FramelessWindowHint))
        return std::nullopt;
    return window->windowHandle()->frameMargins();
}

// The room beside a control that spans its window's width: the margins of the widgets
// around it (a frame's among them) and of their layouts.
int besideWidth(const QWidget* control, const QWidget* window) {
    int beside = 0;
    for (const QWidget* p = control->parentWidget(); p; p = p->parentWidget()) {
        QMargins m = p->contentsMargins();
        if (const QLayout* layout = p->layout())
            m += layout->contentsMargins();
        beside += m.left() + m.right();
        if (p == window)
            break;
    }
    return beside;
}

// The size a window asks for: the size given to it, else what its layout asks for;
// and more width where a table needs it to show its columns whole (a table asks for a
// small fixed size).
QSize contentSize(QWidget* window) {
    QSize size = window->testAttribute(Qt::WA_Resized) ? window->size() : window->sizeHint();
    if (!size.isValid())
        size = window->size();
    for (const QTableView* table : window->findChildren<QTableView*>())
        if (!table->isHidden())
            size.setWidth(
                std::max(size.width(), wholeTableWidth(table) + besideWidth(table, window)));
    return size;
}

} // namespace

QSize WholeScrollArea::sizeHint() const {
    QSize whole = QScrollArea::sizeHint();
    if (const QWidget* content = widget()) {
        const int f = 2 * frameWidth();
        whole = (widgetResizable() ? content->sizeHint() : content->size()) + QSize(f, f);
        if (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
            whole.rwidth() += verticalScrollBar()->sizeHint().width();
        if (horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
            whole.rheight() += horizontalScrollBar()->sizeHint().height();
    }
    return whole;
}

QRect openingGeometry(QSize wanted, QSize least, QPoint centre, const QRect& available,
                      const QMargins& frame) {
    const QSize room = available.marginsRemoved(frame).size();
    const QSize size = wanted.boundedTo(room).expandedTo(least);
    QRect client(QPoint(0, 0), size);
    client.moveCenter(centre);
    QRect outer = client.marginsAdded(frame);
    outer.moveRight(std::min(outer.right(), available.right()));
    outer.moveBottom(std::min(outer.bottom(), available.bottom()));
    outer.moveLeft(std::max(outer.left(), available.left()));
    outer.moveTop(std::max(outer.top(), available.top()));
    return outer.marginsRemoved(frame);
}

QScreen* openingScreen(QWidget* window) {
    if (QWidget* parent = window->parentWidget(); parent && parent->window()->isVisible())
        return parent->window()->screen();
    if (QWidget* active = QApplication::activeWindow(); active && active != window)
        return active->screen();
    return window->screen() ? window->screen() : QGuiApplication::primaryScreen();
}

QMargins expectedFrame(QWidget* window) {
    if (window->windowFlags().testFlag(Qt::FramelessWindowHint))
        return {};
    if (const std::optional<QMargins> own = shownFrame(window))
        return *own;
    if (const std::optional<QMargins> active = shownFrame(QApplication::activeWindow()))
        return *active;
    for (const QWidget* other : QApplication::topLevelWidgets())
        if (const std::optional<QMargins> margins = shownFrame(other))
            return *margins;
    return UsualFrame;
}

void fitToScreen(QWidget* window) {
    QScreen* screen = openingScreen(window);
    if (!screen)
        return;
    window->ensurePolished();
    const QRect available = screen->availableGeometry();
    const QMargins frame = expectedFrame(window);
    QSize wanted = contentSize(window);
    // A layout whose height follows its width (word-wrapped texts) asks for the height
    // of the width it gets.
    const int width = std::min(wanted.width(), available.marginsRemoved(frame).width());
    if (QLayout* layout = window->layout(); layout && layout->hasHeightForWidth())
        wanted.setHeight(std::max(wanted.height(), layout->totalHeightForWidth(width)));
    const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
    const QPoint centre = window->testAttribute(Qt::WA_Moved)
                              ? QRect(window->pos(), window->size()).center()
                              : available.center();
    // The client geometry, not the frame's position: it is also what a maximised window
    // keeps as its normal geometry.
    window->setGeometry(openingGeometry(wanted, least, centre, available, frame));
}

} // namespace yb::platform
