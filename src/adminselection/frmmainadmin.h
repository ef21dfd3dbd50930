#pragma once
// The defaults editor's selection screen: a warning, the administrator password with
// a limited number of attempts, and the two choice boxes on the master database. With
// the master on a server the password is the administrator's login there, and the
// choice boxes are filled once it has passed.

#include "views/choiceview.h"

#include <QWidget>

class QPushButton;

namespace yb::password {
class PasswordSetting;
} // namespace yb::password

namespace yb::platform {
class Dialogs;
class FieldEdit;
class ProgramEnd;
} // namespace yb::platform

namespace yb::servermaster {
class AdminServer;
} // namespace yb::servermaster

namespace yb::shell {
class ChoiceFrame;
} // namespace yb::shell

namespace yb::adminselection {

class FrmMain : public QWidget, public views::ChoiceView {
    Q_OBJECT
public:
    FrmMain(const password::PasswordSetting& password, platform::Dialogs& dialogs,
            platform::ProgramEnd& end, QWidget* parent = nullptr);
    FrmMain(const password::PasswordSetting& password, servermaster::AdminServer* server,
            platform::Dialogs& dialogs, platform::ProgramEnd& end, QWidget* parent = nullptr);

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
    struct Controls;
    Controls createControls();
    void layOut(const Controls& c);
    void connectCommands(const Controls& c);
    // The password check: passed or not; the fourth check after three failures ends
    // the program.
    bool CheckPass();
    void CmdNext_Click();
    void CmdClose_Click();
    void PasWd_LostFocus();

    const password::PasswordSetting& password_;
    platform::Dialogs& dialogs_;
    platform::ProgramEnd& end_;
    servermaster::AdminServer* server_ = nullptr;
    // The server login passed with the text in the box (cleared when the text changes).
    bool serverPassed_ = false;
    bool choicesLoaded_ = false;
    platform::FieldEdit* pasWd_;
    QPushButton* cmdNext_;
    QPushButton* cmdClose_;
    shell::ChoiceFrame* choices_;
    quint16 attempts_ = 0;
};

} // namespace yb::adminselection
