// The defaults editor's password gate: the attempt counter over sequences of checks,
// the end of the program on the fourth check after three failures, the hashed setting.
#include "adminselection/frmmainadmin.h"
#include "fakes.h"
#include "fixture.h"
#include "password/passwordsetting.h"
#include "shell/choiceframe.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace yb;
using namespace yb::adminselection;
using namespace yb::password;
using namespace yb::shell;
using namespace yb::test;

namespace {
// The gate's two messages, compared by exact text and counted apart: a wording changed on the
// screen has to be changed here too.
const QString Incorrect = QStringLiteral("Incorrect password, please try again");
const QString TooMany = QStringLiteral("Too many attempts, shutting down");
} // namespace

// Drives the real selection screen through its widgets, with fakes for the message boxes and the
// end of the program. init builds a fresh master, password file and screen, choose() fills in the
// selections a view request needs, and the tests then read the attempt counter, the messages in
// dialogs and the number of viewMachineryCostsRequested signals. A check runs when the focus
// leaves the password box and again when the View button is clicked, which is why one click can
// count twice.
class TestCheckPass : public QObject {
    Q_OBJECT
    std::unique_ptr<TempWorkdir> dir;
    // The screen is handed these three objects, so they are declared ahead of it: members are
    // destroyed in reverse order, and main goes first.
    std::unique_ptr<PasswordSetting> password;
    std::unique_ptr<FakeDialogs> dialogs;
    std::unique_ptr<FakeEnd> end;
    std::unique_ptr<adminselection::FrmMain> main;

    // Looked up on each call because init replaces the screen. The names must match the screen's
    // object names, since the callers use the result at once.
    QLineEdit* box() { return main->findChild<QLineEdit*>("PasWd"); }
    QComboBox* system() { return main->findChild<QComboBox*>("DBSystem"); }
    QPushButton* next() { return main->findChild<QPushButton*>("CmdNext"); }

private slots:
    void init() {
        dir = std::make_unique<TempWorkdir>();
        buildDatabase("MainNvo.mdb", {"shell_basic.sql"});
        password = std::make_unique<PasswordSetting>("Keldmoor.conf");
        QVERIFY(password->store("Timber"));
        dialogs = std::make_unique<FakeDialogs>();
        end = std::make_unique<FakeEnd>();
        main = std::make_unique<adminselection::FrmMain>(*password, *dialogs, *end);
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        // The sequences depend on the box gaining and losing the focus, which needs an active
        // window.
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main.get()));
        // No navigator runs here, so the test loads the form itself.
        main->Form_Load();
    }
    void cleanup() {
        // The screen goes while the objects it was given still exist; the next init replaces
        // those.
        main.reset();
        dir.reset();
    }

    void screenTexts() {
        QCOMPARE(main->findChild<QLabel*>("Label1")->text(),
                 QStringLiteral("This program will permanetly change default values for the "
                                "Logging Cost Database."));
        QCOMPARE(main->findChild<QLabel*>("Label2")->text(), QStringLiteral("Enter Password"));
        QCOMPARE(box()->echoMode(), QLineEdit::Password);
        QCOMPARE(next()->text(), QStringLiteral("&View Machinery Costs"));
        // The estimator's selection screen has a CmdReset; here findChild must give null.
        QVERIFY(!main->findChild<QPushButton*>("CmdReset"));
        QVERIFY(!main->findChild<QPushButton*>("CmdSiteCost"));
        QVERIFY(system()->count() > 0); // the list comes from the master database
    }

    // Each step: "type:TEXT" replaces the box's content, "leave" moves the focus out of
    // the box, "click" clicks "&View Machinery Costs" (with the focus elsewhere).
    void sequences_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("attempts");
        QTest::addColumn<int>("incorrectMessages");
        QTest::addColumn<bool>("ended");
        QTest::addColumn<int>("opened");
        // An empty box counts as a wrong password, not as no attempt.
        QTest::newRow("empty box left") << QStringList{"leave"} << 1 << 1 << false << 0;
        // Leaving the box passes silently; the click checks again, and it alone sends the request.
        QTest::newRow("correct then click")
            << QStringList{"type:Timber", "leave", "click"} << 0 << 0 << false << 1;
        // The click first takes the focus out of the box (failure 1), then runs its own check
        // (failure 2).
        QTest::newRow("wrong then click counts twice")
            << QStringList{"type:wrong", "click"} << 2 << 2 << false << 0;
        QTest::newRow("letter case") << QStringList{"type:timber", "leave"} << 1 << 1 << false << 0;
        // Blanks are part of what is compared: neither this text nor the next is trimmed to a
        // match.
        QTest::newRow("leading blank")
            << QStringList{"type: Timber", "leave"} << 1 << 1 << false << 0;
        QTest::newRow("trailing blank")
            << QStringList{"type:Timber ", "leave"} << 1 << 1 << false << 0;
        // Three clicks send three requests; the leave between them sends none.
        QTest::newRow("passing again and again")
            << QStringList{"type:Timber", "click", "click", "leave", "click"} << 0 << 0 << false
            << 3;
        // The third failure brings the counter to 3 without ending the program; the end waits for
        // the check after it.
        QTest::newRow("three failures allowed")
            << QStringList{"type:a", "leave", "leave", "leave"} << 3 << 3 << false << 0;
        // The fourth check ends the program although the text is right: the counter decides before
        // the password does, so it stays at 3 and no fourth Incorrect message comes.
        QTest::newRow("correct after three failures ends")
            << QStringList{"type:a", "leave", "leave", "leave", "type:Timber", "leave"} << 3 << 3
            << true << 0;
        QTest::newRow("fourth check by click ends")
            << QStringList{"type:a", "leave", "leave", "leave", "type:Timber", "click"} << 3 << 3
            << true << 0;
        // "a" fails twice (2), Timber passes and sends one request, "b" fails (3), and the second
        // Timber meets a counter of 3 and ends the program. Had the pass reset the counter, it
        // would stand at 1 and the last click would send a second request.
        QTest::newRow("success does not reset the counter")
            << QStringList{"type:a", "leave", "leave",       "type:Timber", "click",
                           "type:b", "leave", "type:Timber", "click"}
            << 3 << 3 << true << 1;
    }
    void sequences() {
        QFETCH(QStringList, steps);
        QFETCH(int, attempts);
        QFETCH(int, incorrectMessages);
        QFETCH(bool, ended);
        QFETCH(int, opened);
        // With system and process filled in, a passed check reaches the request instead of
        // stopping at the message for missing selections.
        choose();
        QSignalSpy open(main.get(), &adminselection::FrmMain::viewMachineryCostsRequested);
        box()->setFocus();
        for (const QString& step : steps) {
            // The fake end records the call and returns, so the loop stops where the real program
            // would be gone.
            if (end->ended)
                break;
            if (step.startsWith("type:")) {
                box()->setFocus();
                box()->selectAll();
                QTest::keyClick(box(), Qt::Key_Backspace);
                QTest::keyClicks(box(), step.mid(5));
                // The five characters of the prefix are left out: "type:Timber" has 11, so six
                // stars must show.
                QCOMPARE(box()->displayText(), QString(step.size() - 5, QChar('*')));
            } else if (step == "leave") {
                // The focus has to be in the box before it can leave it. After an earlier leave it
                // sits on the system list, and setting it there again would run no check.
                box()->setFocus();
                system()->setFocus(Qt::TabFocusReason);
            } else {
                QTest::mouseClick(next(), Qt::LeftButton);
            }
        }
        QCOMPARE(int(main->attempts()), attempts);
        int incorrect = 0, tooMany = 0;
        for (const ShownMessage& m : dialogs->shown) {
            QCOMPARE(m.title, QStringLiteral("Keldmoor"));
            QCOMPARE(m.icon, platform::MessageIcon::None);
            incorrect += m.text == Incorrect;
            tooMany += m.text == TooMany;
        }
        QCOMPARE(incorrect, incorrectMessages);
        QCOMPARE(tooMany > 0, ended); // (a fake end lets a click run its own check too)
        QCOMPARE(end->ended, ended);
        QCOMPARE(open.count(), opened);
    }

    // A click on a button with a wrong password in the box. On a desktop the failure's
    // message box takes the mouse release (`taken`); in a test the click completes.
    void strayClickAfterAFailedCheck_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<int>("closeQuestions");
        QTest::addColumn<int>("attempts");
        // Close asks its question once whether or not the message took the release, after the one
        // failure from leaving the box.
        QTest::newRow("Close, release taken") << "CmdClose" << true << 1 << 1;
        QTest::newRow("Close, click completes") << "CmdClose" << false << 1 << 1;
        // With the release taken, View's click does not happen: the count stays at 1, where a
        // completed click would make it 2.
        QTest::newRow("View, release taken") << "CmdNext" << true << 0 << 1;
    }
    void strayClickAfterAFailedCheck() {
        QFETCH(QString, button);
        QFETCH(bool, taken);
        QFETCH(int, closeQuestions);
        QFETCH(int, attempts);
        choose();
        QSignalSpy open(main.get(), &adminselection::FrmMain::viewMachineryCostsRequested);
        QWidget messageBox; // stands for the message box over the screen
        messageBox.setGeometry(0, 0, 120, 60);
        messageBox.show();
        QVERIFY(QTest::qWaitForWindowExposed(&messageBox));
        // The window just shown may have taken the activation; the password box needs it back to
        // hold the focus.
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main.get()));
        box()->setFocus();
        QTest::keyClicks(box(), "wrong");
        // Runs while the failure is being shown, in the middle of the press below, so the release
        // lands on the other window and not on the button. Testing for the failure text keeps the
        // close question from sending another release.
        dialogs->onShow = [&](const ShownMessage& m) {
            if (taken && m.text == Incorrect)
                QTest::mouseRelease(&messageBox, Qt::LeftButton);
        };
        auto* target = main->findChild<QPushButton*>(button);
        if (taken)
            QTest::mousePress(target, Qt::LeftButton);
        else
            QTest::mouseClick(target, Qt::LeftButton);
        // The callback refers to locals of this test, while dialogs outlives them.
        dialogs->onShow = nullptr;
        // A taken release lets the button go up once the press has reached it.
        QTRY_VERIFY(!target->isDown());
        // A later release over the button is not a click.
        if (taken)
            QTest::mouseRelease(target, Qt::LeftButton);
        int questions = 0;
        for (const ShownMessage& m : dialogs->shown)
            questions +=
                m.text == QStringLiteral("Are you sure you want to close the application?");
        QCOMPARE(questions, closeQuestions);
        // The failure has to be said before the close question is asked.
        QCOMPARE(dialogs->shown.first().text, Incorrect);
        QCOMPARE(int(main->attempts()), button == "CmdNext" && !taken ? 2 : attempts);
        QCOMPARE(open.count(), 0);
        QVERIFY(!end->ended); // the question was answered No
    }

    void enterInThePasswordBoxPressesView_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("opened");
        QTest::addColumn<int>("attempts");
        QTest::newRow("correct") << "Timber" << 1 << 0;
        // Enter leaves the focus in the box, so a wrong password is checked once here, not twice
        // as with a completed mouse click.
        QTest::newRow("wrong") << "timber" << 0 << 1;
    }
    void enterInThePasswordBoxPressesView() {
        QFETCH(QString, typed);
        QFETCH(int, opened);
        QFETCH(int, attempts);
        choose();
        QSignalSpy open(main.get(), &adminselection::FrmMain::viewMachineryCostsRequested);
        QTest::keyClicks(box(), typed);
        QTest::keyClick(box(), Qt::Key_Return);
        QCOMPARE(open.count(), opened);
        QCOMPARE(int(main->attempts()), attempts);
        QVERIFY(box()->hasFocus());
    }

    // Without choose() no logging system is selected: the correct password gets as far as that
    // message, and no request goes out.
    void validationFollowsAPassedCheck() {
        QTest::keyClicks(box(), "Timber");
        QSignalSpy open(main.get(), &adminselection::FrmMain::viewMachineryCostsRequested);
        QTest::mouseClick(next(), Qt::LeftButton);
        QCOMPARE(open.count(), 0);
        QCOMPARE(dialogs->lastText(),
                 QStringLiteral("Please select a Logging System from the list"));
        QCOMPARE(dialogs->shown.last().title, QStringLiteral("Parameters Not Filled In"));
    }

    void cutToLengthRuleAsInTheEstimator() {
        const int i = system()->findText("Cut To Length");
        system()->setCurrentIndex(i);
        // setCurrentIndex does not emit activated, the signal of a user's choice, so the test
        // emits it to set off the rule.
        emit system()->activated(i);
        auto* process = main->findChild<QComboBox*>("DBProcess");
        QCOMPARE(process->currentText(), QStringLiteral("Harvester Head Delimbing"));
        QVERIFY(!process->isEnabled());
    }

    // The file disappears after the password object was made, so its absence is met at the check
    // itself. That is not a wrong password: the counter stays at 0 and the message names the file.
    void missingSettingIsNotCounted() {
        QVERIFY(QFile::remove("Keldmoor.conf"));
        QTest::keyClicks(box(), "Timber");
        QSignalSpy open(main.get(), &adminselection::FrmMain::viewMachineryCostsRequested);
        QTest::mouseClick(next(), Qt::LeftButton);
        QVERIFY(open.isEmpty());
        QCOMPARE(int(main->attempts()), 0);
        QVERIFY2(dialogs->lastText().contains("Keldmoor.conf"), qPrintable(dialogs->lastText()));
    }

    void settingHoldsOnlyAHash() {
        QFile f("Keldmoor.conf");
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        QVERIFY(text.contains("$argon2id$"));
        QVERIFY(!text.contains("Timber"));
        QCOMPARE(password->check("Timber"), PasswordSetting::Check::Passed);
        // Timber2 begins with the right password, so a match on the opening letters alone must not
        // pass.
        QCOMPARE(password->check("Timber2"), PasswordSetting::Check::Failed);
    }

    void passwordToolRoundTrip() {
        QProcess tool;
        // The tool is a separate process that inherits the working directory, so the relative name
        // means the same file.
        tool.start(QStringLiteral(YB_PASSWD_TOOL), {"--stdin", "Keldmoor.conf"});
        QVERIFY(tool.waitForStarted());
        tool.write("Spruce!\n");
        tool.closeWriteChannel();
        QVERIFY(tool.waitForFinished());
        QCOMPARE(tool.exitCode(), 0);
        // The object made in init accepts what another process stored, so a check has to go by the
        // file as it is now.
        QCOMPARE(password->check("Spruce!"), PasswordSetting::Check::Passed);
        QCOMPARE(password->check("Timber"), PasswordSetting::Check::Failed);

        tool.start(QStringLiteral(YB_PASSWD_TOOL), {"--stdin", "Keldmoor.conf"});
        QVERIFY(tool.waitForStarted());
        tool.write("\n");
        tool.closeWriteChannel();
        QVERIFY(tool.waitForFinished());
        QVERIFY(tool.exitCode() != 0); // an empty password is refused
        // The refusal must leave the stored password as it was.
        QCOMPARE(password->check("Spruce!"), PasswordSetting::Check::Passed);
    }

private:
    // Sets the system without emitting activated. The process text goes in last, so that nothing
    // the change of system does to that box can replace it.
    void choose() {
        const int i = system()->findText("Wheel Skidder");
        system()->setCurrentIndex(i);
        main->findChild<QComboBox*>("DBProcess")->setEditText("Manual Felling");
    }
};

QTEST_MAIN(TestCheckPass)
#include "tst_checkpass.moc"
