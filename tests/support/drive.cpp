/*
 * Drives real widgets with synthetic mouse and key events, so that focus changes and signals
 * happen as they do for a user. The helpers that choose, click a button or type first make the
 * window active, because focus moves only there, and then act on the widget. Most report failure
 * as false instead of stopping the test, so callers have to check the result. The remaining
 * helpers read text, look at database connections and build a palette.
 */
#include "drive.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTest>

namespace yb::test {
namespace {
// Focus moves only inside the active window, as on a desktop.
bool activate(QWidget* window) {
    if (window->isActiveWindow())
        return true;
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}
} // namespace

bool chooseEntry(QComboBox* box, const QString& text) {
    // Also gives up, with false, when the window cannot be made active.
    const int index = box->findText(text, Qt::MatchExactly);
    if (index < 0 || !activate(box->window()))
        return false;
    box->setFocus();
    box->showPopup();
    QAbstractItemView* view = box->view();
    // This moves only the highlight in the open list; the box takes the entry over at the Return
    // key, as for a user's choice.
    view->setCurrentIndex(view->model()->index(index, 0));
    QTest::keyClick(view, Qt::Key_Return);
    return box->currentText() == text;
}

bool clickButton(QWidget* window, const QString& name) {
    auto* button = window->findChild<QPushButton*>(name);
    // A click on a desktop activates the window first, so the focus leaves the box
    // that holds it before the button acts.
    if (!button || !button->isVisible() || !button->isEnabled() || !activate(button->window()))
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

bool pickListEntry(QWidget* window, const QString& listName, const QString& text, int row) {
    auto* list = window->findChild<QListWidget*>(listName);
    if (!list)
        return false;
    QListWidgetItem* item = nullptr;
    if (text.isEmpty()) {
        // A row outside the list yields null, which ends in false below.
        item = list->item(row);
    } else {
        const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
        item = found.isEmpty() ? nullptr : found.first();
    }
    if (!item)
        return false;
    // Scrolling comes first: the item's rectangle is in viewport coordinates, and a click on a row
    // out of view would miss.
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    return list->currentItem() == item;
}

bool typeInto(QWidget* window, const QString& name, const QString& text) {
    auto* edit = window->findChild<QLineEdit*>(name);
    if (!edit || !activate(window))
        return false;
    edit->setFocus(Qt::MouseFocusReason);
    edit->selectAll();
    // The Backspace clears the selected text even when `text` is empty and no key follows.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
    return true;
}

// Types even when the focus did not arrive and reports that afterwards. The first key replaces the
// selected text, so only an empty text needs the Backspace.
bool typeInto(QLineEdit* box, const QString& text) {
    const bool active = activate(box->window());
    box->setFocus(Qt::MouseFocusReason);
    const bool focused = active && QTest::qWaitFor([box] { return box->hasFocus(); });
    box->selectAll();
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Backspace);
    else
        QTest::keyClicks(box, text);
    return focused;
}

bool anyConnectionOpen() {
    // The `false` keeps the lookup from opening a closed connection, which would falsify the
    // answer.
    for (const QString& name : QSqlDatabase::connectionNames())
        if (QSqlDatabase::database(name, false).isOpen())
            return true;
    return false;
}

QPalette darkDesktopPalette() {
    // Qt derives the remaining roles from these two colours, button and window. Each setColor()
    // below names no colour group, so it covers active, inactive and disabled alike.
    QPalette p(QColor(0x35, 0x35, 0x35), QColor(0x2B, 0x2B, 0x2B));
    p.setColor(QPalette::Base, QColor(0x1E, 0x1E, 0x1E));
    p.setColor(QPalette::AlternateBase, QColor(0x26, 0x26, 0x26));
    for (QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText})
        p.setColor(role, QColor(0xEE, 0xEE, 0xEE));
    p.setColor(QPalette::ToolTipBase, QColor(0x3C, 0x3C, 0x3C));
    p.setColor(QPalette::Highlight, QColor(0x15, 0x53, 0x9E));
    p.setColor(QPalette::HighlightedText, Qt::white);
    return p;
}

QString textOf(QWidget* window, const QString& name) {
    if (auto* label = window->findChild<QLabel*>(name))
        return label->text();
    if (auto* edit = window->findChild<QLineEdit*>(name))
        return edit->text();
    // A missing control gives a visible marker such as "<no PerMo>", so a failed comparison names
    // it and the program goes on.
    return QStringLiteral("<no %1>").arg(name);
}

} // namespace yb::test
