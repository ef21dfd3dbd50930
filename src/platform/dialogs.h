#pragma once
// Message boxes as the screens use them, behind an interface so that tests can
// answer questions and read what was said.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace yb::platform {

enum class MessageIcon { None, Information, Critical };

// One row of a list question: its texts by column, and whether its box starts checked.
struct ChoiceRow {
    QStringList cells;
    bool checked = false;
};

// One box of a form question: its caption, its starting text, and whether it takes
// several lines.
struct FormLine {
    QString label;
    QString text;
    bool multiLine = false;
};

// The answer to the question before a step that would throw away unsaved changes.
enum class SaveChoice { Save, Discard, Cancel };

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // An OK message box. An empty title shows the program's title.
    virtual void message(QWidget* parent, const QString& text, const QString& title,
                         MessageIcon icon) = 0;
    // A Yes/No question with No as the default button; true for Yes.
    virtual bool askYesNo(QWidget* parent, const QString& text, const QString& title,
                          MessageIcon icon) = 0;
    // An OK message box with one more button, captioned `offer` (OK stays the default and
    // what Escape chooses); true when the offer was chosen.
    virtual bool messageWithOffer(QWidget* parent, const QString& text, const QString& title,
                                  MessageIcon icon, const QString& offer) = 0;
    // Asks for a file to save a PDF into; an empty result means the user cancelled.
    virtual QString askPdfFile(QWidget* parent, const QString& suggestedName) = 0;
    // Asks for a file to write, suggesting a path; `filter` as QFileDialog takes it. An
    // empty result means the user cancelled.
    virtual QString askSaveFile(QWidget* parent, const QString& title, const QString& suggested,
                                const QString& filter) = 0;
    // Asks for an existing file to open, starting in `folder`; empty when the user
    // cancelled.
    virtual QString askOpenFile(QWidget* parent, const QString& title, const QString& filter,
                                const QString& folder) = 0;
    // Asks whether to save changes before they would be lost: Save, Discard or Cancel
    // (Save is the default button, Escape cancels).
    virtual SaveChoice askSaveChanges(QWidget* parent, const QString& text,
                                      const QString& title) = 0;
    // Asks for a few lines of text, starting from `text`; no value when cancelled.
    virtual std::optional<QString> askText(QWidget* parent, const QString& title,
                                           const QString& label, const QString& text) = 0;
    // Asks for several texts in one box, each line starting from its text; the answers in
    // the lines' order, no value when cancelled.
    virtual std::optional<QStringList> askForm(QWidget* parent, const QString& title,
                                               const QList<FormLine>& lines) = 0;
    // Shows `text` over a scrolling list of `rows` under the `columns`' headings, each row
    // with a check box in a first column headed `checkCaption`, and buttons that check
    // every row or none. The rows' checks in their order when the user confirms; no value
    // when cancelled.
    virtual std::optional<QList<bool>> askChoices(QWidget* parent, const QString& title,
                                                  const QString& text, const QString& checkCaption,
                                                  const QStringList& columns,
                                                  const QList<ChoiceRow>& rows) = 0;
    // Asks for a password, its characters hidden as they are typed; no value when
    // cancelled. The caller hands it on at once and keeps no copy.
    virtual std::optional<QString> askPassword(QWidget* parent, const QString& title,
                                               const QString& label) = 0;
};

// The real message boxes.
class QtDialogs final : public Dialogs {
public:
    void message(QWidget* parent, const QString& text, const QString& title,
                 MessageIcon icon) override;
    bool askYesNo(QWidget* parent, const QString& text, const QString& title,
                  MessageIcon icon) override;
    bool messageWithOffer(QWidget* parent, const QString& text, const QString& title,
                          MessageIcon icon, const QString& offer) override;
    QString askPdfFile(QWidget* parent, const QString& suggestedName) override;
    QString askSaveFile(QWidget* parent, const QString& title, const QString& suggested,
                        const QString& filter) override;
    QString askOpenFile(QWidget* parent, const QString& title, const QString& filter,
                        const QString& folder) override;
    SaveChoice askSaveChanges(QWidget* parent, const QString& text, const QString& title) override;
    std::optional<QString> askText(QWidget* parent, const QString& title, const QString& label,
                                   const QString& text) override;
    std::optional<QStringList> askForm(QWidget* parent, const QString& title,
                                       const QList<FormLine>& lines) override;
    std::optional<QList<bool>> askChoices(QWidget* parent, const QString& title,
                                          const QString& text, const QString& checkCaption,
                                          const QStringList& columns,
                                          const QList<ChoiceRow>& rows) override;
    std::optional<QString> askPassword(QWidget* parent, const QString& title,
                                       const QString& label) override;
};

} // namespace yb::platform
