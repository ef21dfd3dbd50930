/*
 * Answers dialogs and print calls from values a test sets beforehand, and keeps records that the
 * test checks afterwards. Scripted lists are used up from the front, so answers are queued in the
 * order the questions will come, and save and open questions draw on the same list. The optional
 * answers are not used up: they serve later questions too until the test changes them.
 */
#include "fakes.h"

#include <QWidget>

namespace yb::test {

void FakeDialogs::message(QWidget*, const QString& text, const QString& title,
                          platform::MessageIcon icon) {
    shown.append({text, title, icon, false});
    // The message is recorded before the callback runs, so onShow can already use lastText(). Its
    // argument refers into `shown` and is valid only until that list changes.
    if (onShow)
        onShow(shown.last());
}

bool FakeDialogs::askYesNo(QWidget*, const QString& text, const QString& title,
                           platform::MessageIcon icon) {
    shown.append({text, title, icon, true});
    if (onShow)
        onShow(shown.last());
    // Taken after onShow has returned, so the callback can still queue the answer to the very
    // question it sees.
    return answers.isEmpty() ? false : answers.takeFirst();
}

bool FakeDialogs::messageWithOffer(QWidget*, const QString& text, const QString& title,
                                   platform::MessageIcon icon, const QString& offer) {
    shown.append({text, title, icon, false, offer});
    if (onShow)
        onShow(shown.last());
    return offersTaken.isEmpty() ? false : offersTaken.takeFirst();
}

QString FakeDialogs::askPdfFile(QWidget*, const QString&) {
    return pdfFile;
}

QString FakeDialogs::askSaveFile(QWidget*, const QString&, const QString& suggested,
                                 const QString&) {
    suggestedFiles << suggested;
    return files.isEmpty() ? QString() : files.takeFirst();
}

QString FakeDialogs::askOpenFile(QWidget*, const QString&, const QString&, const QString& folder) {
    openFolders << folder;
    return files.isEmpty() ? QString() : files.takeFirst();
}

platform::SaveChoice FakeDialogs::askSaveChanges(QWidget*, const QString& text, const QString&) {
    saveQuestions << text;
    return saveChoices.isEmpty() ? platform::SaveChoice::Discard : saveChoices.takeFirst();
}

std::optional<QString> FakeDialogs::askText(QWidget*, const QString&, const QString&,
                                            const QString& start) {
    askedTexts << start;
    return text;
}

std::optional<QStringList> FakeDialogs::askForm(QWidget*, const QString&,
                                                const QList<platform::FormLine>& lines) {
    QStringList start;
    for (const platform::FormLine& line : lines)
        start << line.text;
    askedForms << start;
    // A scripted form is returned whole, whatever lines were asked, and leaves askedTexts alone.
    // Without it, lines starting as "a" and "b" with `text` set to "c" give the answer "a", "c"
    // and add "b" to askedTexts.
    if (form)
        return form;
    if (!start.isEmpty())
        askedTexts << start.last();
    if (!text)
        return std::nullopt;
    QStringList answer = start;
    if (!answer.isEmpty())
        answer.last() = *text;
    return answer;
}

std::optional<QList<bool>> FakeDialogs::askChoices(QWidget*, const QString&, const QString& text,
                                                   const QString& checkCaption,
                                                   const QStringList& columns,
                                                   const QList<platform::ChoiceRow>& rows) {
    askedChoices.append({text, checkCaption, columns, rows});
    // Cancelling wins over `choices` when a test has set both.
    if (cancelChoices)
        return std::nullopt;
    if (choices)
        return choices;
    QList<bool> start;
    for (const platform::ChoiceRow& row : rows)
        start << row.checked;
    return start;
}

std::optional<QString> FakeDialogs::askPassword(QWidget*, const QString&, const QString& label) {
    askedPasswords << label;
    return password;
}

platform::PrintOutcome FakePrinter::printWindow(QWidget* window, const QString& jobName,
                                                const QString& pdfName) {
    // Runs before the failure check, so a failing print calls it too. A failed job is then kept in
    // jobs and pdfNames but adds no page, so after it the indexes of pages no longer match the
    // other two.
    if (onPrint)
        onPrint(window);
    jobs << jobName;
    pdfNames << pdfName;
    if (fail)
        return {false, QStringLiteral("The printer is out of paper.")};
    pages << window->grab().toImage();
    return {true, {}};
}

} // namespace yb::test
