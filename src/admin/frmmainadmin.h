#pragma once
// The defaults editor's selection screen: a warning, the administrator password with
// a limited number of attempts, and the two choice boxes on the master database. With
// the master on a server the password is the administrator's login there, and the
// choice boxes are filled once it has passed.

#include "choiceview.h"

#include <QWidget>

class QPushButton;

namespace yb {

class AdminServer;
class ChoiceFrame;
class Dialogs;
class FieldEdit;
class PasswordSetting;
class ProgramEnd;

namespace admin {

class FrmMain : public QWidget, public ChoiceView {
    Q_OBJECT
public:
    FrmMain(const PasswordSetting& password, Dialogs& dialogs, ProgramEnd& end,
            QWidget* parent = nullptr);
    FrmMain(const PasswordSetting& password, AdminServer* server, Dialogs& dialogs, ProgramEnd& end,
            QWidget* parent = nullptr);

    void Form_Load();
    QString systemText() const override;
    QString processText() const override;
    quint16 attempts() const { return attempts_; }

signals:
    void viewMachineryCostsRequested();
    void aboutRequested();
    // "Update Prices…" and "Changes…", after a passed password check.
    void updatePricesRequested();
    void changesRequested();

private:
    // The password check: passed or not; the fourth check after three failures ends
    // the program.
    bool CheckPass();
    void CmdNext_Click();
    void CmdClose_Click();
    void PasWd_LostFocus();

    const PasswordSetting& password_;
    Dialogs& dialogs_;
    ProgramEnd& end_;
    AdminServer* server_ = nullptr;
    // The server login passed with the text in the box (cleared when the text changes).
    bool serverPassed_ = false;
    bool choicesLoaded_ = false;
    FieldEdit* pasWd_;
    QPushButton* cmdNext_;
    QPushButton* cmdClose_;
    ChoiceFrame* choices_;
    quint16 attempts_ = 0;
};

} // namespace admin
} // namespace yb
