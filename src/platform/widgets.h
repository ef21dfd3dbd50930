#pragma once
// The few control kinds the screens need beyond plain Qt widgets, and window helpers.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

namespace yb::platform {

// A text box that reports losing the focus to another control of the program. Focus
// that leaves because another application or a message box became active does not
// count, so switching windows never recalculates anything.
class FieldEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
    // Why the box last lost the focus (a click elsewhere, Tab, a shortcut).
    Qt::FocusReason lostReason() const { return lostReason_; }
signals:
    void focusLost();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    Qt::FocusReason lostReason_ = Qt::OtherFocusReason;
};

// A label that shows its text as plain text, exactly as written. Given a preferred text
// width, it asks its layout for no more than that room (a shorter text gets its whole
// width) and elides a longer text to the room it gets, so a long name never widens its
// window; describeWholeText() then puts the whole text in its tool tip and accessible
// name. Without a preferred width it sizes itself as any label does.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);
    explicit ElidedLabel(const QString& text, QWidget* parent = nullptr);

    void setPreferredTextWidth(int pixels);
    int preferredTextWidth() const { return preferredTextWidth_; }
    // True when the text does not fit the room the label has now.
    bool isElided() const;
    // The whole text as the tool tip and the accessible name; call after setting the text.
    void describeWholeText();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect textRoom() const;
    QSize capped(QSize size) const;
    int chromeWidth() const;
    int preferredTextWidth_ = -1;
};

// A label that can be clicked. A click never takes the focus; a label given Tab focus
// is pressed with Space or Enter, as a button is.
class ClickLabel : public ElidedLabel {
    Q_OBJECT
public:
    using ElidedLabel::ElidedLabel;
signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

// A command button whose Alt shortcut first moves the focus to it, as a mouse click
// does, so that the lost-focus step of the field being edited runs before the command.
class CommandButton : public QPushButton {
    Q_OBJECT
public:
    // Enter presses the focused button, as Space does.
    explicit CommandButton(const QString& text = {}, QWidget* parent = nullptr)
        : QPushButton(text, parent) {
        setAutoDefault(true);
    }
    explicit CommandButton(QWidget* parent) : CommandButton(QString(), parent) {}

protected:
    bool event(QEvent* event) override;
};

// A tool tip that shows `text` exactly as written, markup and all (empty for an empty text).
QString plainToolTip(const QString& text);

// Pixels for a size given in twips (15 twips a pixel).
constexpr int twips(double value) {
    return int(value / 15.0 + 0.5);
}

// A top-level window with a caption but without a control box (no system menu, no
// close, minimise or maximise buttons). Close requests of the window system are refused.
void makeWindowWithoutControlBox(QWidget* window);

// Close requests that reach a window from the window system (Alt+F4, a taskbar's
// "Close", a window manager that ignores the missing control box) are refused;
// `instead`, when given, runs in their place. A window that may be closed has no need
// of this.
void refuseCloseRequests(QWidget* window, std::function<void()> instead = {});

// Centres a window on the screen it is on (or the primary screen).
void centerOnScreen(QWidget* window);

// The light face of the screens' buttons and plain windows (&H00EFEFEF&).
inline const QColor ScreenFace = QColor(0xEF, 0xEF, 0xEF);

// A whole light palette on a window: its background, black text, white boxes, light
// buttons, in every colour group. The screens fix colours chosen for a light ground
// (backgrounds, blue notes, red names), so they draw the same under any desktop theme,
// a dark one included. Message boxes keep the desktop's own palette.
QPalette screenPalette(const QColor& background = ScreenFace);
void setScreenPalette(QWidget* window, const QColor& background = ScreenFace);

// How far two colours stand apart, from 1 (the same) to 21 (black on white), as the
// accessibility guidelines measure it; text reads from MinimumContrast on.
double contrastRatio(const QColor& a, const QColor& b);
inline constexpr double MinimumContrast = 4.5;
// Black or white, whichever reads better on a ground.
QColor inkFor(const QColor& ground);

// Sets a widget's text colour from a &H00BBGGRR& value.
void setTextColour(QWidget* widget, unsigned bgr);
QColor colourFromBgr(unsigned bgr);
// A &H00BBGGRR& value as a style sheet writes it ("#rrggbb").
QString styleColour(unsigned bgr);

// The screens' text colours, as &H00BBGGRR& values.
inline constexpr unsigned CalculatedColour = 0x808000; // figures the program computes
inline constexpr unsigned TextBlack = 0x000000;
// The machine the cost sheet shows, and the site cost screen's problem line.
inline constexpr unsigned PickedRed = 0x0000FF;
inline constexpr unsigned TextBlue = 0xFF0000;      // the cost sheet's prompt, the site cost note
inline constexpr unsigned ModeBlue = 0xC00000;      // the net cost screen's unit and direction
inline constexpr unsigned TypeColour = 0x008080;    // the cost sheet's machine type heading
inline constexpr unsigned ProblemRed = 0x0000C0;    // a line that says what cannot be computed
inline constexpr unsigned WarningRed = 0x0000C0;    // Keldmoor's warning that saves are for good
inline constexpr unsigned NetProblemRed = 0x000080; // the net cost screen's problem line
inline constexpr unsigned LightGrey = 0xC0C0C0;     // the net cost screen and its frame
inline constexpr unsigned White = 0xFFFFFF;

} // namespace yb::platform
