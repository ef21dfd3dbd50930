/*
 * Puts the program's questions and messages to the user through modal Qt boxes and turns each
 * outcome into a plain result. The message boxes share one preparation step for text format, icon,
 * title and standard buttons, after which a method adds its own default, Escape or extra button.
 * File questions go straight to Qt's file dialogs, and text questions use input dialogs that keep
 * a cancel apart from an empty answer.
 */
#include "platform/dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace yb::platform {
namespace {

QMessageBox::Icon toQt(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    // None leaves the switch and gets NoIcon below; with no default label, a compiler that checks
    // enum switches can point out a value added later.
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QString titleOr(const QString& title) {
    return title.isEmpty() ? QApplication::applicationName() : title;
}

// A screen that is still loading is not shown yet: a box over it would stand at the
// screen's top-left corner. Such a box stands on its own, centred on the screen.
QWidget* shownOwner(QWidget* parent) {
    return parent && parent->isVisible() ? parent : nullptr;
}

// Every text a box shows may hold names from the database or what the user typed: it is
// shown as written, never read as markup. The format is set before the text ever is.
void setUp(QMessageBox& box, const QString& text, const QString& title, MessageIcon icon,
           QMessageBox::StandardButtons buttons) {
    box.setTextFormat(Qt::PlainText);
    box.setIcon(toQt(icon));
    box.setWindowTitle(titleOr(title));
    box.setText(text);
    // Callers choose default and Escape buttons after this call, because Qt looks those up among
    // the buttons the box already has.
    box.setStandardButtons(buttons);
}

} // namespace

void QtDialogs::message(QWidget* parent, const QString& text, const QString& title,
                        MessageIcon icon) {
    QMessageBox box(QMessageBox::NoIcon, QString(), QString(), QMessageBox::NoButton,
                    shownOwner(parent));
    setUp(box, text, title, icon, QMessageBox::Ok);
    box.exec();
}

bool QtDialogs::askYesNo(QWidget* parent, const QString& text, const QString& title,
                         MessageIcon icon) {
    QMessageBox box(QMessageBox::NoIcon, QString(), QString(), QMessageBox::NoButton,
                    shownOwner(parent));
    setUp(box, text, title, icon, QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::No);
    // Escape or closing the box counts as No, as Qt falls back on the only button with the No
    // role.
    return box.exec() == QMessageBox::Yes;
}

bool QtDialogs::messageWithOffer(QWidget* parent, const QString& text, const QString& title,
                                 MessageIcon icon, const QString& offer) {
    QMessageBox box(QMessageBox::NoIcon, QString(), QString(), QMessageBox::NoButton, parent);
    setUp(box, text, title, icon, QMessageBox::Ok);
    // An added button has no StandardButton value, so the pointer is kept and compared with
    // clickedButton() instead of using the result of exec().
    QPushButton* chosen = box.addButton(offer, QMessageBox::DestructiveRole);
    box.setDefaultButton(QMessageBox::Ok);
    // Set explicitly because Qt finds no Escape button by itself between an accept and a
    // destructive one; Escape and the close button would otherwise do nothing.
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
    return box.clickedButton() == chosen;
}

QString QtDialogs::askPdfFile(QWidget* parent, const QString& suggestedName) {
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Save as PDF"), suggestedName,
                                        QStringLiteral("PDF files (*.pdf)"));
}

QString QtDialogs::askSaveFile(QWidget* parent, const QString& title, const QString& suggested,
                               const QString& filter) {
    return QFileDialog::getSaveFileName(parent, title, suggested, filter);
}

QString QtDialogs::askOpenFile(QWidget* parent, const QString& title, const QString& filter,
                               const QString& folder) {
    return QFileDialog::getOpenFileName(parent, title, folder, filter);
}

SaveChoice QtDialogs::askSaveChanges(QWidget* parent, const QString& text, const QString& title) {
    QMessageBox box(QMessageBox::NoIcon, QString(), QString(), QMessageBox::NoButton,
                    shownOwner(parent));
    setUp(box, text, title, MessageIcon::Information,
          QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        return SaveChoice::Save;
    case QMessageBox::Discard:
        return SaveChoice::Discard;
    // Cancel, Escape and closing the box all land here, so nothing is discarded unless Discard
    // itself was pressed.
    default:
        return SaveChoice::Cancel;
    }
}

std::optional<QString> QtDialogs::askText(QWidget* parent, const QString& title,
                                          const QString& label, const QString& text) {
    // `ok` is what tells a cancel from a confirmed empty text: the first gives no value, the
    // second an empty string.
    bool ok = false;
    const QString answer = QInputDialog::getMultiLineText(parent, title, label, text, &ok);
    if (!ok)
        return std::nullopt;
    return answer;
}

std::optional<QString> QtDialogs::askPassword(QWidget* parent, const QString& title,
                                              const QString& label) {
    // Built by hand rather than through QInputDialog::getText(), so that the dialog is still at
    // hand after exec() and its field can be emptied.
    QInputDialog dialog(parent);
    dialog.setWindowTitle(title.isEmpty() ? QApplication::applicationName() : title);
    dialog.setLabelText(label);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextEchoMode(QLineEdit::Password);
    const bool ok = dialog.exec() == QDialog::Accepted;
    // Must be read before the field is emptied below, or the caller would get an empty password.
    // After a cancel the text is dropped and no value is returned.
    const QString answer = dialog.textValue();
    // The box's own copy goes before the dialog does.
    dialog.setTextValue(QString());
    if (!ok)
        return std::nullopt;
    return answer;
}

} // namespace yb::platform
