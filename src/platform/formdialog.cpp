/*
 * Builds a modal form from a list of lines, runs it, and returns one answer per line in the order
 * given, or no value when it is cancelled.
 */
#include "platform/dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace yb::platform {

std::optional<QStringList> QtDialogs::askForm(QWidget* parent, const QString& title,
                                              const QList<FormLine>& lines) {
    // A hidden parent is not used, so the dialog then stands as a window of its own.
    QDialog dialog(parent && parent->isVisible() ? parent : nullptr);
    dialog.setWindowTitle(title.isEmpty() ? QApplication::applicationName() : title);
    auto* form = new QFormLayout;
    // Both lists grow by one entry per line, with null in the one that does not apply, so index i
    // means the same line in each.
    QList<QLineEdit*> edits;
    QList<QPlainTextEdit*> notes;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const FormLine& line = lines[i];
        auto* label = new QLabel(line.label, &dialog);
        label->setTextFormat(Qt::PlainText);
        QWidget* box = nullptr;
        if (line.multiLine) {
            auto* note = new QPlainTextEdit(&dialog);
            note->setPlainText(line.text);
            // Tab moves on to the next field instead of being typed into the note.
            note->setTabChangesFocus(true);
            notes << note;
            edits << nullptr;
            box = note;
        } else {
            auto* edit = new QLineEdit(line.text, &dialog);
            edits << edit;
            notes << nullptr;
            box = edit;
        }
        box->setObjectName(QStringLiteral("FormLine(%1)").arg(i));
        // A mnemonic in the label moves the focus to its box.
        label->setBuddy(box);
        form->addRow(label, box);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(form);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    QStringList answers;
    // The widgets belong to the dialog, so their texts are copied out before it goes out of scope.
    for (qsizetype i = 0; i < lines.size(); ++i)
        answers << (edits[i] ? edits[i]->text() : notes[i]->toPlainText());
    return answers;
}

} // namespace yb::platform
