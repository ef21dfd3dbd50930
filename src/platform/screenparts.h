#pragma once
// Small builders shared by the net cost screens: command buttons and labels named as
// the screens' controls, with the accessible names that go with their captions.

#include <QColor>
#include <QLabel>
#include <QString>

class QListWidget;
class QPushButton;
class QWidget;

namespace yb::platform {

class CommandButton;

// A command button with its control name; its accessible name is the caption without
// the mnemonic mark.
CommandButton* makeCommand(QWidget* parent, const QString& name, const QString& caption);
// Changes a button's caption and its accessible name together.
void setCommandCaption(QPushButton* button, const QString& caption);
// A label with its control name and a transparent background.
QLabel* makeNamedLabel(QWidget* parent, const QString& name, const QString& text);
// The red line in which a screen says what it could not read; hidden while empty.
QLabel* makeProblemLabel(QWidget* parent);
void showProblem(QLabel* label, const QString& text);
// Fills a widget's background with a colour (its children show it through), and gives
// it a text colour that reads on it where its own does not.
void setBackground(QWidget* widget, const QColor& colour);
// The bars of the cost charts and their border.
inline constexpr QColor BarColour(0x2e, 0x6b, 0x3a);
inline constexpr QColor BarBorderColour(0x1f, 0x4a, 0x28);
// The system's button-face colour.
QColor buttonFaceColour();
// "Name(index)", as the screens name the controls of an array.
QString indexedName(const char* name, int index);
// Picks the item with exactly `text` as a click on the list would; false when none has it.
bool pickListItem(QListWidget* list, const QString& text);
// A hidden widget keeps its place in the layout (or gives it up again), so that the
// window does not jump when it is shown or hidden.
void keepPlaceWhenHidden(QWidget* widget, bool keep = true);
// A figure label: plain text, its control name, and a description of what it is for
// the accessibility tools; the figure itself stays its text.
template <typename Label = QLabel>
Label* makeFigure(QWidget* parent, const QString& name, const QString& description) {
    auto* label = new Label(parent);
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(name);
    label->setAccessibleDescription(description);
    return label;
}

} // namespace yb::platform
