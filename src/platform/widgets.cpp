/*
 * Supplies the small controls and window helpers the screens build on: text boxes, labels and
 * buttons with their own focus, click and paint rules, a filter that refuses close requests,
 * centring, palettes and colour arithmetic. A shortcut on a CommandButton moves the focus
 * synchronously, which makes a FieldEdit emit focusLost before the button acts. ClickLabel paints
 * through ElidedLabel, whose size hints and eliding depend on one preferred width. Colours arrive
 * either as QColor or as numbers with red in the lowest byte, and the latter go through
 * colourFromBgr.
 */
#include "platform/widgets.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <algorithm>
#include <cmath>

namespace yb::platform {
namespace {

// Lives as a child of the window it watches, so it goes when the window goes. It catches
// QWidget::close() called by the program too, since that sends the same event; such a window has
// to be hidden or deleted instead.
class CloseRequestFilter final : public QObject {
public:
    explicit CloseRequestFilter(QWidget* window) : QObject(window) {
        setObjectName(QStringLiteral("closeRequests"));
        window->installEventFilter(this);
    }
    std::function<void()> instead;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Close || watched != parent())
            return false;
        // Ignoring the event tells the sender that the window stays open; returning true below
        // keeps it from the window's own closeEvent().
        event->ignore();
        // A second request while the first one's question is open is dropped.
        if (instead && !busy_) {
            // A question asked by the callback may run its own event loop, through which another
            // close event can arrive here. The window has to outlive the call, because busy_ is
            // written afterwards.
            busy_ = true;
            instead();
            busy_ = false;
        }
        return true;
    }

private:
    bool busy_ = false;
};

} // namespace

void FieldEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Stored before the signal, so that a slot on focusLost can read lostReason(). It is also
    // stored for the two reasons that emit nothing.
    lostReason_ = event->reason();
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        emit focusLost();
}

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
    // QLabel's default format guesses, and would render a name that looks like markup as rich
    // text.
    setTextFormat(Qt::PlainText);
}

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setTextFormat(Qt::PlainText);
}

// A negative width lifts the cap; zero is a real cap that leaves no room for text.
void ElidedLabel::setPreferredTextWidth(int pixels) {
    preferredTextWidth_ = pixels;
    updateGeometry();
    update();
}

int ElidedLabel::chromeWidth() const {
    const QMargins m = contentsMargins();
    return 2 * frameWidth() + m.left() + m.right() + 2 * margin();
}

QRect ElidedLabel::textRoom() const {
    return contentsRect().adjusted(margin(), margin(), -margin(), -margin());
}

bool ElidedLabel::isElided() const {
    return pixmap().isNull() && fontMetrics().horizontalAdvance(text()) > textRoom().width();
}

void ElidedLabel::describeWholeText() {
    setAccessibleName(text());
    setToolTip(plainToolTip(text()));
}

// Only ever narrows, and leaves the height and picture labels alone. With 200 preferred and 4 of
// chrome, a hint of 350 becomes 204, while one of 120 stays 120.
QSize ElidedLabel::capped(QSize size) const {
    if (preferredTextWidth_ >= 0 && pixmap().isNull())
        size.setWidth(std::min(size.width(), chromeWidth() + preferredTextWidth_));
    return size;
}

QSize ElidedLabel::sizeHint() const {
    return capped(QLabel::sizeHint());
}

// A text within the preferred width is never squeezed: only a longer one is elided.
QSize ElidedLabel::minimumSizeHint() const {
    return capped(QLabel::minimumSizeHint());
}

void ElidedLabel::paintEvent(QPaintEvent* event) {
    if (!isElided()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    // QLabel::paintEvent() is skipped on this path, so the frame has to be drawn here.
    drawFrame(&painter);
    const QRect room = textRoom();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, room.width());
    // Drawn without mnemonic processing: an ampersand in a name is shown as written.
    style()->drawItemText(&painter, room,
                          int(QStyle::visualAlignment(layoutDirection(), alignment())), palette(),
                          isEnabled(), shown, foregroundRole());
}

// The paragraph tag makes Qt treat the tip as rich text, where escaping keeps markup literal and
// pre-wrap keeps line breaks and runs of spaces. An empty text must stay empty, or the tags alone
// would count as a tip.
QString plainToolTip(const QString& text) {
    if (text.isEmpty())
        return {};
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + text.toHtmlEscaped() +
           QStringLiteral("</p>");
}

void ClickLabel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
        event->key() == Qt::Key_Enter) {
        emit clicked();
        return;
    }
    ElidedLabel::keyPressEvent(event);
}

void ClickLabel::paintEvent(QPaintEvent* event) {
    ElidedLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    ElidedLabel::mouseReleaseEvent(event);
    // A press dragged off the label and released outside it is no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

// The focus has to move before QPushButton handles the shortcut, since that is where the click
// happens. ShortcutFocusReason is not among the reasons FieldEdit filters out.
bool CommandButton::event(QEvent* event) {
    if (event->type() == QEvent::Shortcut && isEnabled() && isVisible())
        setFocus(Qt::ShortcutFocusReason);
    return QPushButton::event(event);
}

// Call this before showing the window, as changing the flags hides a visible one. It also clears
// any callback set earlier through refuseCloseRequests(), so set that afterwards.
void makeWindowWithoutControlBox(QWidget* window) {
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    refuseCloseRequests(window);
}

void refuseCloseRequests(QWidget* window, std::function<void()> instead) {
    // CloseRequestFilter has no Q_OBJECT, so the name, not the type, singles it out: no other
    // direct child may use it. Reusing the filter means a second call replaces the callback.
    auto* filter = window->findChild<CloseRequestFilter*>(QStringLiteral("closeRequests"),
                                                          Qt::FindDirectChildrenOnly);
    if (!filter)
        filter = new CloseRequestFilter(window);
    filter->instead = std::move(instead);
}

void centerOnScreen(QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize size = window->frameSize().isValid() ? window->frameSize() : window->size();
    // The area's origin matters on a second screen: from x 1920 and 1920 wide, an 800 wide window
    // lands at 2480.
    window->move(area.x() + (area.width() - size.width()) / 2,
                 area.y() + (area.height() - size.height()) / 2);
}

QPalette screenPalette(const QColor& background) {
    // Derives the shades (light, mid, dark, shadow) from the button face; a light
    // window gives black text on white boxes.
    QPalette p(ScreenFace, background);
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, QColor(0xF7, 0xF7, 0xF7));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(role, Qt::black);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Highlight, QColor(0x30, 0x8C, 0xC6));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(0x00, 0x00, 0xEE));
    p.setColor(QPalette::LinkVisited, QColor(0x55, 0x1A, 0x8B));
    p.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xDC));
    p.setColor(QPalette::ToolTipText, Qt::black);
    p.setColor(QPalette::PlaceholderText, QColor(0x80, 0x80, 0x80));
    // Has to follow the calls without a group, which set every group and would overwrite these
    // disabled greys.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::Disabled, QPalette::Base, ScreenFace);
    p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0x91, 0x91, 0x91));
    return p;
}

void setScreenPalette(QWidget* window, const QColor& background) {
    window->setPalette(screenPalette(background));
    window->setAutoFillBackground(true);
}

namespace {

// Relative luminance, 0 for black to 1 for white: each channel is made linear first, then
// weighted, with weights that add up to 1.
double luminance(const QColor& c) {
    auto linear = [](float v) {
        return v <= 0.03928f ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

} // namespace

// The order of the colours does not matter. White on black gives 1.05 / 0.05 = 21, and the added
// 0.05 keeps the divisor above zero.
double contrastRatio(const QColor& a, const QColor& b) {
    const double x = luminance(a), y = luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// A tie goes to black. On the grey 0x808080 black reaches about 5.3 and white about 3.9, so black
// is chosen.
QColor inkFor(const QColor& ground) {
    return contrastRatio(Qt::black, ground) >= contrastRatio(Qt::white, ground) ? QColor(Qt::black)
                                                                                : QColor(Qt::white);
}

// Red is the lowest byte and anything above the third is dropped: 0x0000C0 gives red 0xC0, which
// styleColour() writes as "#c00000".
QColor colourFromBgr(unsigned bgr) {
    return QColor(int(bgr & 0xff), int((bgr >> 8) & 0xff), int((bgr >> 16) & 0xff));
}

QString styleColour(unsigned bgr) {
    return colourFromBgr(bgr).name();
}

// Works on a copy of the current palette, so other roles keep their colours. The three roles are
// set in every group, so disabled text takes this colour too.
void setTextColour(QWidget* widget, unsigned bgr) {
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, colourFromBgr(bgr));
    p.setColor(QPalette::Text, colourFromBgr(bgr));
    p.setColor(QPalette::ButtonText, colourFromBgr(bgr));
    widget->setPalette(p);
}

} // namespace yb::platform
