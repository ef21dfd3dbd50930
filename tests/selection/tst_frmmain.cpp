// The selection screen driven through its widgets: lists from the working database,
// the change and click steps, validation, reset and close.
#include "fakes.h"
#include "fixture.h"
#include "selection/frmmain.h"
#include "shell/choiceframe.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

using namespace yb;
using namespace yb::selection;
using namespace yb::shell;
using namespace yb::test;

namespace {

// Takes the entries in box order with duplicates kept, so a comparison with a literal list checks
// order and count as well as the names.
QStringList items(QComboBox* box) {
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

// Chooses an entry from a box's list as a user does with the keyboard.
void choose(QComboBox* box, const QString& text) {
    // Goes through the popup because the screen treats a choice from the list differently from
    // changed text; cutToLengthRule depends on that difference. The match is exact and
    // case-sensitive, as the test data holds both "Cut To Length" and "cut to length". A missing
    // entry records a failure and leaves this helper only; the calling test runs on.
    box->setFocus();
    const int index = box->findText(text, Qt::MatchExactly);
    QVERIFY2(index >= 0, qPrintable(text));
    // The popup has to be open before the key is sent: Return in the open list is what the box
    // takes as the user's choice.
    box->showPopup();
    QAbstractItemView* view = box->view();
    view->setCurrentIndex(view->model()->index(index, 0));
    QTest::keyClick(view, Qt::Key_Return);
}

} // namespace

// Each test gets its own folder, databases, fakes and screen from init(), so a test may damage any
// of them freely. Widgets are reached by object name and outcomes are read from what the fakes
// recorded or from the screen's signals. Tests that need other data at load time drop the screen,
// change the database and build the screen again.
class TestFrmMain : public QObject {
    Q_OBJECT
    std::unique_ptr<TempWorkdir> dir;
    std::unique_ptr<FakeDialogs> dialogs;
    std::unique_ptr<FakeEnd> end;
    // Built from the two fakes, so it is declared after them and is destroyed before them.
    std::unique_ptr<FrmMain> main;

    // Looked up on each call and not stored, because two tests replace the screen halfway and a
    // kept pointer would then dangle.
    QComboBox* system() { return main->findChild<QComboBox*>("DBSystem"); }
    QComboBox* process() { return main->findChild<QComboBox*>("DBProcess"); }
    QPushButton* button(const char* name) { return main->findChild<QPushButton*>(name); }

private slots:
    // The order matters: the folder comes before the databases, which are named without a path,
    // and both databases exist before Form_Load() reads the lists.
    void init() {
        dir = std::make_unique<TempWorkdir>();
        buildDatabase("MainNvo.mdb", {"shell_basic.sql"});
        // The working database starts as an exact copy of the master, so a later difference
        // between the two comes from the test itself.
        QVERIFY(QFile::copy("MainNvo.mdb", "TavNvo.mdb"));
        dialogs = std::make_unique<FakeDialogs>();
        end = std::make_unique<FakeEnd>();
        main = std::make_unique<FrmMain>(*dialogs, *end);
        main->Form_Load();
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        // Focus moves only inside the active window.
        main->activateWindow();
        // Activation is asynchronous on most platforms. Without the wait, setFocus() and the key
        // events of a test could come before the window is able to hold the focus.
        QVERIFY(QTest::qWaitForWindowActive(main.get()));
    }
    void cleanup() {
        // The screen goes first, while the folder with its database files is still there.
        main.reset();
        dir.reset();
    }

    void startsWithPromptsAndTheSystemList() {
        QCOMPARE(main->windowTitle(), QStringLiteral("Select Logging Options"));
        QCOMPARE(system()->currentText(), QStringLiteral("Select a Logging System"));
        QCOMPARE(process()->currentText(), QStringLiteral("Select a Process"));
        // The order is by character code, not alphabetical: "cut to length" comes last because 'c'
        // (99) sorts after 'W' (87). An order that ignored case would put it beside "Cut To
        // Length".
        QCOMPARE(items(system()), (QStringList{"Cut To Length", "Five Machines", "O'Brien's Cable",
                                               "Wheel Skidder", "cut to length"}));
        // The prompt is edit text and not an entry, so the box shows "Select a Process" while its
        // list is empty.
        QCOMPARE(process()->count(), 0);
        for (const char* name : {"CmdReset", "CmdNext", "CmdSiteCost", "CmdClose"})
            QVERIFY(button(name)->isEnabled());
        // The ampersand marks the shortcut letter and is part of what text() returns.
        QCOMPARE(button("CmdReset")->text(), QStringLiteral("&Reset Default Values"));
        QCOMPARE(button("CmdNext")->text(), QStringLiteral("&View Machinery Costs"));
        QCOMPARE(button("CmdSiteCost")->text(), QStringLiteral("&Calculate Site Cost"));
        QCOMPARE(button("CmdClose")->text(), QStringLiteral("&Close"));
        QVERIFY(dialogs->shown.isEmpty());
        QCOMPARE(main->findChild<QWidget*>("ImgTavenor")->toolTip(),
                 QStringLiteral("Click For more Information"));
    }

    void choosingASystemListsItsProcesses() {
        choose(system(), "Wheel Skidder");
        QCOMPARE(main->systemText(), QStringLiteral("Wheel Skidder"));
        QCOMPARE(process()->currentText(), QStringLiteral("Select a Process"));
        QStringList processes = items(process());
        // Sorted here because this test makes no claim about the order of the processes.
        processes.sort();
        QCOMPARE(processes, (QStringList{"Manual Felling", "Mechanized Felling"}));
        choose(process(), "Mechanized Felling");
        QCOMPARE(main->processText(), QStringLiteral("Mechanized Felling"));

        // Both the system and its process contain an apostrophe, which would end a string literal
        // early if the name were pasted into SQL as it stands. The process chosen just before must
        // also give way to the prompt.
        choose(system(), "O'Brien's Cable");
        QCOMPARE(items(process()), QStringList{"Hand's Choice"});
        QCOMPARE(process()->currentText(), QStringLiteral("Select a Process"));
    }

    // One system name, compared with its letter case, fixes the process by itself: the box is
    // filled in and disabled. Choosing from the list and typing differ here, since typing
    // refreshes the process list without touching the enabled state.
    void cutToLengthRule() {
        choose(system(), "Cut To Length");
        QCOMPARE(process()->currentText(), QStringLiteral("Harvester Head Delimbing"));
        QVERIFY(!process()->isEnabled());

        // Typing changes the text only: the process box is reset but stays disabled.
        system()->lineEdit()->selectAll();
        // The selected text is replaced letter by letter, so the screen sees many partial names
        // first. The count of 2 belongs to the complete name, whose processes are "Manual Felling"
        // and "Mechanized Felling".
        QTest::keyClicks(system()->lineEdit(), "Wheel Skidder");
        QCOMPARE(process()->currentText(), QStringLiteral("Select a Process"));
        QCOMPARE(process()->count(), 2);
        QVERIFY(!process()->isEnabled());

        choose(system(), "Wheel Skidder"); // a choice from the list enables it again
        QVERIFY(process()->isEnabled());

        choose(system(), "cut to length"); // letter case counts
        QVERIFY(process()->isEnabled());
        QCOMPARE(process()->currentText(), QStringLiteral("Select a Process"));
    }

    // Five cases for each of the two commands, ten rows in all. An empty system or process leaves
    // the box at its prompt, "-" stands for a box emptied by hand, and an empty message means that
    // the command goes through.
    void validation_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("process");
        QTest::addColumn<QString>("message");
        for (const char* cmd : {"CmdNext", "CmdSiteCost"}) {
            QTest::addRow("%s nothing chosen", cmd)
                << cmd << ""
                << ""
                << "Please select a Logging System from the list";
            // With the system still at its prompt, the system message is expected even though a
            // process is filled in.
            QTest::addRow("%s prompt with process", cmd)
                << cmd << ""
                << "Manual Felling"
                << "Please select a Logging System from the list";
            QTest::addRow("%s no process", cmd) << cmd << "Wheel Skidder"
                                                << ""
                                                << "Please select a Process from the list";
            QTest::addRow("%s accepted", cmd) << cmd << "Wheel Skidder"
                                              << "Manual Felling"
                                              << "";
            // The check looks for the prompts, not for missing text, so two emptied boxes pass.
            QTest::addRow("%s empty texts accepted", cmd) << cmd << "-"
                                                          << "-"
                                                          << "";
        }
    }
    void validation() {
        QFETCH(QString, command);
        QFETCH(QString, system);
        QFETCH(QString, process);
        QFETCH(QString, message);
        // The fetched values hide the accessors of the same names, hence this-> wherever the boxes
        // are meant.
        if (system == "-") {
            this->system()->setEditText("");
            this->process()->setEditText("");
        } else if (!system.isEmpty()) {
            choose(this->system(), system);
        }
        // Set as text because the process list is empty while no system is chosen, where choose()
        // would find no entry. It has to follow the choice of the system, which puts the prompt
        // back into this box.
        if (!process.isEmpty() && process != "-")
            this->process()->setEditText(process);
        QSignalSpy next(main.get(), &FrmMain::viewMachineryCostsRequested);
        QSignalSpy site(main.get(), &FrmMain::calculateSiteCostRequested);
        QTest::mouseClick(button(command.toLatin1().constData()), Qt::LeftButton);
        if (message.isEmpty()) {
            QVERIFY(dialogs->shown.isEmpty());
            // The sum shows that just one of the two signals came, the next line that it was the
            // one belonging to the clicked button.
            QCOMPARE(next.count() + site.count(), 1);
            QCOMPARE(command == "CmdNext" ? next.count() : site.count(), 1);
        } else {
            QCOMPARE(dialogs->shown.size(), 1);
            QCOMPARE(dialogs->shown[0].text, message);
            QCOMPARE(dialogs->shown[0].title, QStringLiteral("Parameters Not Filled In"));
            QCOMPARE(dialogs->shown[0].icon, platform::MessageIcon::Critical);
            QCOMPARE(next.count() + site.count(), 0);
        }
    }

    // After the update every machine costs 1. A reset that did nothing would leave them all at 1,
    // while a real one brings the count down to the master's two. The second round shows that a
    // reset still works on a file that an earlier reset has already replaced.
    void resetRestoresTheMasterTwice() {
        choose(system(), "Wheel Skidder");
        choose(process(), "Manual Felling");
        for (int round = 0; round < 2; ++round) {
            QCOMPARE(execSql("TavNvo.mdb", "UPDATE MachineCost SET PurchPrice = 1"), QString());
            QTest::mouseClick(button("CmdReset"), Qt::LeftButton);
            QVERIFY(dialogs->shown.isEmpty());
            QCOMPARE(
                queryValue("TavNvo.mdb", "SELECT count(*) FROM MachineCost WHERE PurchPrice = 1"),
                QStringLiteral("2")); // the master's own two machines priced 1
            // The reset replaces the data but keeps what the user had chosen in both boxes.
            QCOMPARE(main->systemText(), QStringLiteral("Wheel Skidder"));
            QCOMPARE(main->processText(), QStringLiteral("Manual Felling"));
        }
        // The next change of the system box reads the fresh working database.
        choose(system(), "Cut To Length");
        QCOMPARE(main->processText(), QStringLiteral("Harvester Head Delimbing"));
    }

    void resetThatCannotCopySaysSo() {
        QVERIFY(QFile::remove("MainNvo.mdb"));
        QTest::mouseClick(button("CmdReset"), Qt::LeftButton);
        QCOMPARE(dialogs->shown.size(), 1);
        QVERIFY2(dialogs->lastText().contains("not restored") &&
                     dialogs->lastText().contains("MainNvo.mdb"),
                 qPrintable(dialogs->lastText()));
        QVERIFY(QFile::exists("TavNvo.mdb")); // the old working database is kept
        // After the failed reset the screen must still be able to read the kept file: "Wheel
        // Skidder" lists its two processes again.
        choose(system(), "Wheel Skidder");
        QCOMPARE(process()->count(), 2);
    }

    void closeAsksFirst() {
        // The first answer is No, so the program goes on and the window stays; the second is Yes.
        // The end is recorded by the fake and does not stop the test program, which lets the exit
        // code be checked.
        dialogs->answers = {false};
        QTest::mouseClick(button("CmdClose"), Qt::LeftButton);
        QCOMPARE(dialogs->shown.size(), 1);
        QCOMPARE(dialogs->shown[0].text,
                 QStringLiteral("Are you sure you want to close the application?"));
        QCOMPARE(dialogs->shown[0].title, QStringLiteral("Closing Yarrowby Application"));
        QCOMPARE(dialogs->shown[0].icon, platform::MessageIcon::Information);
        QVERIFY(dialogs->shown[0].question);
        QVERIFY(!end->ended);
        QVERIFY(main->isVisible());

        dialogs->answers = {true};
        QTest::mouseClick(button("CmdClose"), Qt::LeftButton);
        QVERIFY(end->ended);
        QCOMPARE(end->code, 0);
    }

    void choiceFrameIsCentred() {
        auto* frame = main->findChild<QFrame*>("Frame1");
        // The frame's centre is converted to window coordinates first. One pixel of slack covers
        // integer halving: a width of 100 has its rect centre at 49, while 100 / 2 is 50.
        const int centre = frame->mapTo(main.get(), frame->rect().center()).x();
        QVERIFY2(qAbs(centre - main->width() / 2) <= 1, qPrintable(QString::number(centre)));
        auto* logo = main->findChild<QWidget*>("ImgTavenor");
        QVERIFY(logo->geometry().left() >= frame->geometry().right()); // beside it, not over it
    }

    // Every button stands whole inside the screen's fixed size and none covers another:
    // "&Close" keeps the centre of the foot beside the commands added to its row.
    void buttonsNeitherOverlapNorLeaveTheScreen() {
        const QList<QPushButton*> buttons = main->findChildren<QPushButton*>();
        // Keeps the loops below from passing on an empty or shortened list of buttons.
        QVERIFY(buttons.size() >= 7);
        for (QPushButton* b : buttons) {
            // geometry() is in the parent's coordinates, so this check and the pairwise one rely
            // on the buttons sitting directly on the window.
            QVERIFY2(main->rect().contains(b->geometry()), qPrintable(b->objectName()));
            for (QPushButton* other : buttons)
                if (other != b)
                    QVERIFY2(!b->geometry().intersects(other->geometry()),
                             qPrintable(b->objectName() + " covers " + other->objectName()));
        }
        auto* close = main->findChild<QPushButton*>("CmdClose");
        QVERIFY(qAbs(close->geometry().center().x() - main->width() / 2) <= 1);
    }

    // The boxes measure their entries while the screen loads (behind the splash), not when
    // it is first shown; shown, each has the sizes a box with the same entries gets from
    // measuring them at its own first show, and the system box fits its longest name.
    void boxesAreSizedToTheirEntries() {
        // The screen made by init() has already read its lists. It is dropped so that the new one
        // meets the long name during its own load.
        main.reset();
        const QString longSystem =
            QStringLiteral("The Longest Logging System Name Of All The Systems Here");
        QCOMPARE(execSql("TavNvo.mdb",
                         QStringLiteral("INSERT INTO SysMeth (SysMethId, Name, Description) "
                                        "VALUES (7, '%1', 'Long');"
                                        "INSERT INTO MachineCost (SysMethId, MachName, PurchPrice, "
                                        "OwnPrd, TtlCostPrMnth) VALUES (7, 'M', 1, 1, 1);")
                             .arg(longSystem)),
                 QString());
        main = std::make_unique<FrmMain>(*dialogs, *end);
        main->Form_Load();
        // Checked before show(), which proves that the entry was there when the sizes were worked
        // out at load.
        QVERIFY(system()->findText(longSystem, Qt::MatchExactly) >= 0);
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));

        // The yardstick is a plain editable box with the same font and entries. By Qt's default
        // such a box measures its contents at its first show, so the window has to be shown before
        // the hints are compared.
        QWidget window;
        QComboBox* reference[2];
        for (int i = 0; i < 2; ++i) {
            QComboBox* box = i == 0 ? system() : process();
            reference[i] = new QComboBox(&window);
            reference[i]->setEditable(true);
            reference[i]->setFont(box->font());
            reference[i]->addItems(items(box));
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (int i = 0; i < 2; ++i) {
            QComboBox* box = i == 0 ? system() : process();
            QCOMPARE(box->sizeHint(), reference[i]->sizeHint());
            QCOMPARE(box->minimumSizeHint(), reference[i]->minimumSizeHint());
        }
        const int text = system()->fontMetrics().horizontalAdvance(longSystem);
        // Makes sure that the name really exceeds the box's minimum width; otherwise the fit
        // checked next could come from the minimum and not from measuring.
        QVERIFY2(text > system()->minimumWidth(), qPrintable(QString::number(text)));
        QVERIFY2(
            system()->lineEdit()->width() >= text,
            qPrintable(QStringLiteral("%1 < %2").arg(system()->lineEdit()->width()).arg(text)));

        // After a reset with a longer name in the master the box keeps its width, as a
        // box sized at its first show does.
        const int width = system()->width();
        // The doubled name goes into the master, so it can reach the box only through the reset.
        QCOMPARE(execSql("MainNvo.mdb",
                         QStringLiteral("UPDATE SysMeth SET Name = '%1' WHERE SysMethId = 1")
                             .arg(longSystem + longSystem)),
                 QString());
        QTest::mouseClick(button("CmdReset"), Qt::LeftButton);
        QVERIFY(system()->findText(longSystem + longSystem, Qt::MatchExactly) >= 0);
        // Lets pending layout requests run, since a change of width might otherwise come after the
        // comparison.
        QApplication::processEvents();
        QCOMPARE(system()->width(), width);
    }

    // Typing into a box that holds its prompt replaces the prompt, however the box got
    // the focus (a click leaves the cursor in the middle of the prompt).
    void typingReplacesThePrompt_data() {
        QTest::addColumn<bool>("processBox");
        QTest::newRow("system") << false;
        QTest::newRow("process") << true;
    }
    void typingReplacesThePrompt() {
        QFETCH(bool, processBox);
        // The process box has entries to offer once a system is chosen, and it still shows its
        // prompt then.
        if (processBox)
            choose(system(), "Wheel Skidder");
        QComboBox* box = processBox ? process() : system();
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main.get()));
        QTest::mouseClick(box->lineEdit(), Qt::LeftButton, {}, box->lineEdit()->rect().center());
        QVERIFY(box->lineEdit()->hasFocus());
        QTest::keyClicks(box->lineEdit(), processBox ? "Man" : "Whe");
        // "Man" begins "Manual Felling", and "Whe" begins "Wheel Skidder", so this also shows that
        // no entry is completed into the text.
        QCOMPARE(box->currentText(), processBox ? QStringLiteral("Man") : QStringLiteral("Whe"));
        // Once the prompt is gone, typing goes on where the cursor is.
        QTest::keyClicks(box->lineEdit(), "e");
        QCOMPARE(box->currentText(), processBox ? QStringLiteral("Mane") : QStringLiteral("Whee"));
    }

    void wheelChangesOnlyTheFocusedBox() {
        choose(system(), "Wheel Skidder");
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main.get()));
        process()->setFocus();
        auto roll = [](QComboBox* box) {
            const QPointF at = box->rect().center();
            // One notch of a usual wheel, 120 units, turned downwards. Sent straight to the box,
            // so the pointer's real position plays no part.
            QWheelEvent wheel(at, box->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(box, &wheel);
        };
        roll(system());
        QCOMPARE(system()->currentText(), QStringLiteral("Wheel Skidder"));
        QVERIFY(process()->hasFocus()); // the wheel gives no focus either
        system()->setFocus();
        roll(system());
        // "Wheel Skidder" is the fourth of five entries, so a step down has somewhere to go.
        QVERIFY(system()->currentText() != QStringLiteral("Wheel Skidder"));
    }

    void logoAsksForTheAboutBox() {
        QSignalSpy about(main.get(), &FrmMain::aboutRequested);
        QTest::mouseClick(main->findChild<QWidget*>("ImgTavenor"), Qt::LeftButton);
        QCOMPARE(about.count(), 1);
    }

    void damagedWorkingDatabaseIsReported() {
        main.reset();
        // The view is dropped while no screen exists. Loading must then give one message that
        // names the missing view, and leave the system list empty instead of failing later.
        QCOMPARE(execSql("TavNvo.mdb", "DROP VIEW QrySysMethAvgJoin"), QString());
        main = std::make_unique<FrmMain>(*dialogs, *end);
        main->Form_Load();
        QCOMPARE(dialogs->shown.size(), 1);
        QVERIFY2(dialogs->lastText().contains("QrySysMethAvgJoin"),
                 qPrintable(dialogs->lastText()));
        QCOMPARE(system()->count(), 0);
    }
};

// Makes a QApplication, which widgets need, and runs the private slots. The .moc include below is
// needed because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestFrmMain)
#include "tst_frmmain.moc"
