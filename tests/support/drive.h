#pragma once
// Driving the real widgets as a user does: choosing from a box's list, clicking a
// button or a list entry, typing into a text box. Shared by the walk tests and the
// screenshot tool.

#include <QObject>
#include <QPalette>
#include <QString>

class QComboBox;
class QLineEdit;
class QWidget;

namespace yb::test {

// The named child of a window; a missing one ends the test program, naming it.
template <typename T> T* child(QObject* window, const QString& name) {
    T* found = window->findChild<T*>(name);
    if (!found)
        qFatal("no control %s on %s", qPrintable(name), qPrintable(window->objectName()));
    return found;
}

// Opens the box's list and chooses the entry with the keyboard; false when the entry
// is not in the list.
bool chooseEntry(QComboBox* box, const QString& text);
// Clicks the named button of a window; false when there is no such visible button.
bool clickButton(QWidget* window, const QString& name);
// Clicks the entry of a list (by its text, or the row when `text` is empty).
bool pickListEntry(QWidget* window, const QString& listName, const QString& text, int row = 0);
// Replaces the text of a text box by typing, then moves the focus on with Tab.
bool typeInto(QWidget* window, const QString& name, const QString& text);
// Replaces the text of a box by typing over it, as the user overwrites it (an empty
// text is a Backspace); the focus stays in the box. False when the box did not take
// the focus.
bool typeInto(QLineEdit* box, const QString& text);
// The text of a named label or text box of a window.
QString textOf(QWidget* window, const QString& name);

// True while any database connection of the program is open.
bool anyConnectionOpen();

// The palette a dark desktop theme (Adwaita:dark, Breeze Dark) gives the application.
QPalette darkDesktopPalette();

} // namespace yb::test
