#pragma once
// Small builders shared by the net cost screens: command buttons and labels named as
// the screens' controls, with the accessible names that go with their captions.

#include <QString>

class QColor;
class QLabel;
class QPushButton;
class QWidget;

namespace yb {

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
// Fills a widget's background with a colour (its children show it through).
void setBackground(QWidget* widget, const QColor& colour);
// The system's button-face colour.
QColor buttonFaceColour();
// "Name(index)", as the screens name the controls of an array.
QString indexedName(const char* name, int index);

} // namespace yb
