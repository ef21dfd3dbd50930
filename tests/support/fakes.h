#pragma once
// Fakes of the platform seams: message boxes that answer from a script and remember
// what they said, a printer that keeps the page, and a program end that only counts.

#include "platform/dialogs.h"
#include "platform/printer.h"
#include "platform/programend.h"
#include "views/choiceview.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace yb::test {

struct ShownMessage {
    QString text;
    QString title;
    platform::MessageIcon icon;
    bool question;
    QString offer = {}; // the caption of the extra button of a message that offers one
};

class FakeDialogs final : public platform::Dialogs {
public:
    void message(QWidget* parent, const QString& text, const QString& title,
                 platform::MessageIcon icon) override;
    bool askYesNo(QWidget* parent, const QString& text, const QString& title,
                  platform::MessageIcon icon) override;
    bool messageWithOffer(QWidget* parent, const QString& text, const QString& title,
                          platform::MessageIcon icon, const QString& offer) override;
    QString askPdfFile(QWidget* parent, const QString& suggestedName) override;
    QString askSaveFile(QWidget* parent, const QString& title, const QString& suggested,
                        const QString& filter) override;
    QString askOpenFile(QWidget* parent, const QString& title, const QString& filter,
                        const QString& folder) override;
    platform::SaveChoice askSaveChanges(QWidget* parent, const QString& text,
                                        const QString& title) override;
    std::optional<QString> askText(QWidget* parent, const QString& title, const QString& label,
                                   const QString& text) override;
    std::optional<QStringList> askForm(QWidget* parent, const QString& title,
                                       const QList<platform::FormLine>& lines) override;
    std::optional<QList<bool>> askChoices(QWidget* parent, const QString& title,
                                          const QString& text, const QString& checkCaption,
                                          const QStringList& columns,
                                          const QList<platform::ChoiceRow>& rows) override;
    std::optional<QString> askPassword(QWidget* parent, const QString& title,
                                       const QString& label) override;

    QList<ShownMessage> shown;
    QList<bool> answers;         // answers to questions, taken in order; No when empty
    QList<bool> offersTaken;     // answers to offers, taken in order; OK when empty
    QString pdfFile;             // answer to the PDF file question
    QStringList files;           // answers to the other file questions, in order; cancel when empty
    QStringList suggestedFiles;  // what each save question suggested
    std::optional<QString> text; // answer to a text question (cancel without one)
    QStringList askedTexts;      // the starting text of each text question
    // Answer to a form question. Without one the form is answered from `text`: its
    // starting texts with the last line replaced (cancel without `text` either); the
    // last line's starting text then counts as a text question's too.
    std::optional<QStringList> form;
    QList<QStringList> askedForms; // the starting texts of each form question
    QStringList openFolders;       // the folder each open question started in
    QList<platform::SaveChoice>
        saveChoices;           // answers to the save-changes question; Discard when empty
    QStringList saveQuestions; // the text of each save-changes question
    struct AskedChoices {
        QString text;
        QString checkCaption;
        QStringList columns;
        QList<platform::ChoiceRow> rows;
    };
    QList<AskedChoices> askedChoices; // each list question as it was asked
    // Answer to a list question: these checks, or the rows as they start without them;
    // cancelled when `cancelChoices` is set.
    std::optional<QList<bool>> choices;
    bool cancelChoices = false;
    std::optional<QString> password; // answer to a password question (cancel without one)
    QStringList askedPasswords;      // the label of each password question
    std::function<void(const ShownMessage&)> onShow; // runs while a box is "open"

    QString lastText() const { return shown.isEmpty() ? QString() : shown.last().text; }
    void clear() { shown.clear(); }
};

class FakePrinter final : public platform::Printer {
public:
    platform::PrintOutcome printWindow(QWidget* window, const QString& jobName,
                                       const QString& pdfName = {}) override;
    QList<QImage> pages;
    QList<QString> jobs;
    QList<QString> pdfNames;
    std::function<void(QWidget*)> onPrint; // sees the window as it is printed
    bool fail = false;
};

class FakeEnd final : public platform::ProgramEnd {
public:
    void endNow(int exitCode) override {
        ended = true;
        code = exitCode;
    }
    bool ended = false;
    int code = -1;
};

// The selection screen's two texts, set by the test.
class FakeChoice final : public views::ChoiceView {
public:
    FakeChoice(QString system = {}, QString process = {})
        : system(std::move(system)), process(std::move(process)) {}
    QString systemText() const override { return system; }
    QString processText() const override { return process; }
    QString system;
    QString process;
};

} // namespace yb::test
