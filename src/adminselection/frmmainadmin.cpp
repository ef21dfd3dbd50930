/*
 * Builds the selection screen and guards its commands with a password check. Construction runs in
 * three steps: the controls are made, laid out, then connected. The cost sheet, price update and
 * change list are only requested by signal, after CheckPass() has passed; closing and the about
 * box need no password. CheckPass() also runs when the password box loses the focus, so one
 * counter of failures is shared by all these paths. With a server the check is a login, and the
 * choice boxes are filled after the first one that passes; without one, Form_Load() fills them.
 */
#include "adminselection/frmmainadmin.h"

#include "data/dbfiles.h"
#include "password/passwordsetting.h"
#include "platform/dialogs.h"
#include "platform/programend.h"
#include "platform/widgets.h"
#include "servermaster/serveradmin.h"
#include "shell/choiceframe.h"
#include "shell/pictures.h"
#include "shell/selectionscreen.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace yb::adminselection {

FrmMain::FrmMain(const password::PasswordSetting& password, platform::Dialogs& dialogs,
                 platform::ProgramEnd& end, QWidget* parent)
    : FrmMain(password, nullptr, dialogs, end, parent) {}

// The screen's controls, in the order they are made.
struct FrmMain::Controls {
    QLabel* warning = nullptr;
    QLabel* label2 = nullptr;
    platform::FieldEdit* pasWd = nullptr;
    platform::ClickLabel* logo = nullptr;
    platform::CommandButton* next = nullptr;
    platform::CommandButton* close = nullptr;
    platform::CommandButton* updatePrices = nullptr;
    platform::CommandButton* changes = nullptr;
};

// A null server means the master file. The three steps depend on their order: createControls()
// sets pasWd_ and choices_, which layOut() and connectCommands() use, and connectCommands() sets
// cmdNext_ and cmdClose_.
FrmMain::FrmMain(const password::PasswordSetting& password, servermaster::AdminServer* server,
                 platform::Dialogs& dialogs, platform::ProgramEnd& end, QWidget* parent)
    : QWidget(parent), password_(password), dialogs_(dialogs), end_(end), server_(server) {
    // The window manager's close asks the same question as "&Close".
    shell::makeSelectionWindow(this, [this] { CmdClose_Click(); });

    const Controls c = createControls();
    layOut(c);
    connectCommands(c);
}

// Every control gets this window as its parent, so Qt deletes them with it and the returned struct
// only carries pointers from step to step.
FrmMain::Controls FrmMain::createControls() {
    Controls c;
    c.warning = new QLabel(
        QStringLiteral(
            "This program will permanetly change default values for the Logging Cost Database."),
        this);
    c.warning->setObjectName(QStringLiteral("Label1"));
    c.warning->setAlignment(Qt::AlignCenter);
    c.warning->setWordWrap(true);
    QFont f = c.warning->font();
    f.setPointSizeF(9.75);
    f.setBold(true);
    f.setItalic(true);
    c.warning->setFont(f);
    platform::setTextColour(c.warning, platform::WarningRed);

    c.label2 = new QLabel(QStringLiteral("Enter Password"), this);
    c.label2->setObjectName(QStringLiteral("Label2"));
    c.pasWd = new platform::FieldEdit(this);
    c.pasWd->setObjectName(QStringLiteral("PasWd"));
    c.pasWd->setEchoMode(QLineEdit::Password);
    // Character 42 is the asterisk, shown in place of each typed character.
    c.pasWd->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    // The style sheet would give the box the desktop's palette.
    c.pasWd->setPalette(platform::screenPalette());
    c.pasWd->setAccessibleName(QStringLiteral("Enter Password"));
    c.pasWd->setMaximumWidth(200);
    c.label2->setBuddy(c.pasWd);
    pasWd_ = c.pasWd;

    // The source of the two lists is fixed here for the life of the screen: the server's
    // connection or the master file. Nothing is read yet; that is left to load().
    choices_ = server_ ? new shell::ChoiceFrame(server_->connection(), this)
                       : new shell::ChoiceFrame(QString::fromLatin1(data::MasterFileName), this);

    c.logo = shell::makeLogo(QStringLiteral("About Keldmoor"), this);

    c.next = shell::makeSelectionCommand(QStringLiteral("CmdNext"),
                                         QStringLiteral("&View Machinery Costs"), this);
    c.close = shell::makeSelectionClose(this);
    // The casts give both list entries one type, which the braced list needs for its element type
    // to be deduced.
    for (QPushButton* b : {static_cast<QPushButton*>(c.next), static_cast<QPushButton*>(c.close)})
        b->setMinimumSize(170, 30);

    // Upkeep of the defaults, beyond the screen's own steps: a small row of its own under
    // the choice boxes, behind the same password check as the cost sheet.
    c.updatePrices = new platform::CommandButton(QStringLiteral("&Update Prices\u2026"), this);
    c.updatePrices->setObjectName(QStringLiteral("CmdUpdatePrices"));
    c.updatePrices->setAccessibleName(QStringLiteral("Update Prices"));
    c.changes = new platform::CommandButton(QStringLiteral("C&hanges\u2026"), this);
    c.changes->setObjectName(QStringLiteral("CmdChanges"));
    c.changes->setAccessibleName(QStringLiteral("Changes"));
    return c;
}

// The inner layouts are made without a parent; addLayout() hands each to the one around it, and
// the outermost belongs to the window. Stretches on both sides of a row keep it centred.
void FrmMain::layOut(const Controls& c) {
    auto* header = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(c.warning);
    auto* passwordRow = new QHBoxLayout;
    passwordRow->addStretch(1);
    passwordRow->addWidget(c.label2);
    passwordRow->addWidget(c.pasWd);
    passwordRow->addStretch(1);
    left->addSpacing(6);
    left->addLayout(passwordRow);
    header->addLayout(left, 1);
    header->addWidget(c.logo, 0, Qt::AlignTop | Qt::AlignRight);

    auto* frameRow = new QHBoxLayout;
    frameRow->addStretch(1);
    frameRow->addWidget(choices_);
    frameRow->addStretch(1);
    auto* extra = new QHBoxLayout;
    extra->setObjectName(QStringLiteral("extraCommands"));
    extra->addStretch(1);
    extra->addWidget(c.updatePrices);
    extra->addWidget(c.changes);
    extra->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(c.next);
    buttons->addSpacing(24);
    buttons->addWidget(c.close);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->addLayout(header);
    layout->addSpacing(8);
    layout->addLayout(frameRow);
    layout->addSpacing(6);
    layout->addLayout(extra);
    layout->addStretch(1);
    layout->addLayout(buttons);
}

// Each setTabOrder() call links one pair, so the chain must be built from front to back. The two
// upkeep commands come last in it, although they stand above the bottom row on the screen.
void FrmMain::connectCommands(const Controls& c) {
    setTabOrder(c.pasWd, choices_->systemBox());
    setTabOrder(choices_->systemBox(), choices_->processBox());
    setTabOrder(choices_->processBox(), c.logo);
    setTabOrder(c.logo, c.next);
    setTabOrder(c.next, c.close);
    setTabOrder(c.close, c.updatePrices);
    setTabOrder(c.updatePrices, c.changes);

    cmdNext_ = c.next;
    cmdClose_ = c.close;
    connect(c.pasWd, &platform::FieldEdit::focusLost, this, &FrmMain::PasWd_LostFocus);
    // A login counts only for the text it was made with; after an edit the next check must log in
    // again.
    connect(c.pasWd, &QLineEdit::textChanged, this, [this] { serverPassed_ = false; });
    // Enter in the password box presses "&View Machinery Costs".
    connect(c.pasWd, &QLineEdit::returnPressed, c.next, &QAbstractButton::click);
    connect(c.next, &QPushButton::clicked, this, &FrmMain::CmdNext_Click);
    connect(c.close, &QPushButton::clicked, this, &FrmMain::CmdClose_Click);
    connect(c.updatePrices, &QPushButton::clicked, this, [this] {
        if (CheckPass())
            emit updatePricesRequested();
    });
    connect(c.changes, &QPushButton::clicked, this, [this] {
        if (CheckPass())
            emit changesRequested();
    });
    connect(c.logo, &platform::ClickLabel::clicked, this, &FrmMain::aboutRequested);
}

// To be called once the screen is built. With a server the boxes stay unfilled here, and
// CheckPass() fills them later.
void FrmMain::Form_Load() {
    // A server's lists are read through the login the password makes.
    if (!server_) {
        choices_->load(dialogs_, this);
        choicesLoaded_ = true;
    }
    pasWd_->setFocus(Qt::OtherFocusReason);
}

QString FrmMain::systemText() const {
    return choices_->systemText();
}
QString FrmMain::processText() const {
    return choices_->processText();
}

// Returns true only for a passed check and tells the user about every other outcome itself, so
// callers just stop on false. In the file case the password is checked afresh each time; in the
// server case a login that still stands is reused.
bool FrmMain::CheckPass() {
    const QString title = QStringLiteral("Keldmoor");
    // Failures raise the count 0, 1, 2, 3, so the fourth call stops here before looking at the
    // password, even a correct one. A pass in between does not set the count back.
    if (attempts_ >= 3) {
        dialogs_.message(this, QStringLiteral("Too many attempts, shutting down"), title,
                         platform::MessageIcon::None);
        end_.endNow(0);
        // Callers still get false, so none carries on with its command should endNow() return.
        return false;
    }
    QString problem;
    if (server_) {
        // Both conditions are needed: the flag says the text is unchanged since the login,
        // isOpen() that the connection still exists. If it has dropped, a new login is made with
        // the same text.
        if (serverPassed_ && server_->isOpen())
            return true;
        switch (server_->login(pasWd_->text(), &problem)) {
        case servermaster::ServerGate::Passed:
            serverPassed_ = true;
            // The lists are filled at the first passed login only; a later login leaves the boxes
            // as they are.
            if (!choicesLoaded_) {
                choicesLoaded_ = true;
                choices_->load(dialogs_, this);
            }
            return true;
        case servermaster::ServerGate::Unavailable:
            // Not the administrator's mistake: no attempt is counted.
            dialogs_.message(this, problem, title, platform::MessageIcon::Critical);
            return false;
        // Only Failed leaves the switch, here and in the file case below, and so reaches the
        // shared counting and message at the end.
        case servermaster::ServerGate::Failed:
            break;
        }
    } else {
        switch (password_.check(pasWd_->text(), &problem)) {
        case password::PasswordSetting::Check::Passed:
            return true;
        case password::PasswordSetting::Check::Unavailable:
            // Not the administrator's mistake: no attempt is counted.
            dialogs_.message(this,
                             problem + QStringLiteral(" Set the password with keldmoor-passwd."),
                             title, platform::MessageIcon::Critical);
            return false;
        case password::PasswordSetting::Check::Failed:
            break;
        }
    }
    ++attempts_;
    dialogs_.message(this, QStringLiteral("Incorrect password, please try again"), title,
                     platform::MessageIcon::None);
    return false;
}

// Checks the password as soon as the box is left, whichever control is entered next, so moving to
// a choice box with a wrong password costs an attempt too.
void FrmMain::PasWd_LostFocus() {
    // Taken before the check, because its message box moves the focus elsewhere.
    QWidget* to = QApplication::focusWidget();
    if (CheckPass())
        return;
    // A click on a button moved the focus here; the failure's message box then took
    // the mouse release, so the click never completes. "&Close" needs no password and
    // is carried out all the same (its question follows); the other commands are not.
    // A click still held completes by itself, and a shortcut presses its button anyway.
    auto* button = qobject_cast<QPushButton*>(to);
    // Goes on only if a button took the focus by mouse and the left button is already up again.
    // Leaving by Tab or into a choice box ends here.
    if (!button || pasWd_->lostReason() != Qt::MouseFocusReason ||
        (QGuiApplication::mouseButtons() & Qt::LeftButton))
        return;
    // After the press that is still on its way to the button.
    QMetaObject::invokeMethod(
        this,
        [this, button = QPointer<QPushButton>(button)] {
            // The call runs later from the event loop, when the button may be gone; the guarded
            // pointer is then null. Passing this as context drops the call if the screen itself
            // has been deleted.
            if (!button)
                return;
            // The button never saw its mouse release and would stay drawn as pressed.
            button->setDown(false);
            if (button == cmdClose_)
                CmdClose_Click();
        },
        Qt::QueuedConnection);
}

// The password comes first, then the choices: validate() is not reached after a failed check, and
// the signal is sent only when both have passed.
void FrmMain::CmdNext_Click() {
    if (!CheckPass())
        return;
    if (choices_->validate(dialogs_, this))
        emit viewMachineryCostsRequested();
}

// Reached from the command, from the window manager's close and from the queued call in
// PasWd_LostFocus(), so the question is the same on each path.
void FrmMain::CmdClose_Click() {
    choices_->closeProgram(dialogs_, end_, this);
}

} // namespace yb::adminselection
