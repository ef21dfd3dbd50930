#pragma once
// Message boxes as the screens use them, behind an interface so that tests can
// answer questions and read what was said.

#include <QString>

class QWidget;

namespace yb {

enum class MessageIcon { None, Information, Critical };

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // An OK message box. An empty title shows the program's title.
    virtual void message(QWidget* parent, const QString& text, const QString& title,
                         MessageIcon icon) = 0;
    // A Yes/No question with No as the default button; true for Yes.
    virtual bool askYesNo(QWidget* parent, const QString& text, const QString& title,
                          MessageIcon icon) = 0;
    // Asks for a file to save a PDF into; an empty result means the user cancelled.
    virtual QString askPdfFile(QWidget* parent, const QString& suggestedName) = 0;
};

// The real message boxes.
class QtDialogs final : public Dialogs {
public:
    void message(QWidget* parent, const QString& text, const QString& title,
                 MessageIcon icon) override;
    bool askYesNo(QWidget* parent, const QString& text, const QString& title,
                  MessageIcon icon) override;
    QString askPdfFile(QWidget* parent, const QString& suggestedName) override;
};

} // namespace yb
