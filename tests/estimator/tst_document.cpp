// The estimate as a document, through the real screens: typing on any screen marks it
// changed; each step that would throw the changes away asks Save / Discard / Cancel and
// does what was answered; the keyboard shortcuts, the recent estimates, the folder of the
// file questions, an estimate named at the start or dropped on the selection screen, and
// the permissions of a saved estimate.
#include "costsheet/frmcosts.h"
#include "drive.h"
#include "estimator/estimatedocument.h"
#include "estimator/estimatekeeper.h"
#include "estimator/modmain.h"
#include "estimator/navigator.h"
#include "fakes.h"
#include "fixture.h"
#include "netcost/frmnetcost.h"
#include "netcost/frmpickdist.h"
#include "netcost/frmpicksize.h"
#include "selection/frmmain.h"
#include "shell/choiceframe.h"
#include "sitecost/frmviewsitecost.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>
#include <sys/stat.h>

using namespace yb;
using namespace yb::costsheet;
using namespace yb::estimator;
using namespace yb::selection;
using namespace yb::netcost;
using namespace yb::shell;
using namespace yb::sitecost;
using namespace yb::test;

// Drives the whole program through its widgets, with fakes standing in for dialogs, printer and
// program end. Each test calls startProgram, queues its answers in `dialogs`, clicks or types on
// the screens that `nav` hands out, then checks the document, the fakes and the files written. A
// second startProgram within a test builds a new program on a new working directory, so whatever
// is still known afterwards came from an estimate file or the settings. The answers must be queued
// after startProgram, which replaces the fakes' contents, and before the click that asks for them.
class TestDocument : public QObject {
    Q_OBJECT
    QTemporaryDir outside; // where the estimates are kept
    // Holds the settings file for the whole run. startProgram leaves it alone, so recent estimates
    // and the last folder carry over from one program to the next within a test.
    QTemporaryDir settings;
    std::unique_ptr<TempWorkdir> dir;
    FakeDialogs dialogs;
    // Not reset by startProgram, unlike the dialogs and the end, so its jobs add up over the run.
    FakePrinter printer;
    FakeEnd end;
    // Declared after the fakes it is given, so it is also destroyed before them.
    std::unique_ptr<ModMain> program;
    // Belongs to `program` and is null while none runs. Each startProgram gives another one, so
    // pointers to its screens or their controls must be fetched again after a restart.
    EstimatorNavigator* nav = nullptr;

    // Without a path it returns once the selection screen is visible. With a path it only hands
    // the estimate over, and the caller must wait for the screen the estimate opens on. A QVERIFY
    // that fails in here leaves this helper, not the test that called it.
    void startProgram(const QString& openAtStart = {}) {
        stopProgram();
        dir = std::make_unique<TempWorkdir>();
        QVERIFY(copyShippedMaster());
        // Assigned in place while no program runs: the new program is given these same objects,
        // which is how answers queued later reach it.
        dialogs = FakeDialogs();
        end = FakeEnd();
        program = std::make_unique<ModMain>(dialogs, printer, end, 10);
        QVERIFY(program->start());
        nav = program->navigator();
        if (!openAtStart.isEmpty())
            nav->openWhenShown(openAtStart);
        else
            QTRY_VERIFY(nav->main()->isVisible());
    }
    // The order matters: the program goes first, then the event loop runs briefly so that screens
    // waiting for deferred deletion can go, and the working directory is removed last, when
    // nothing should be using it.
    void stopProgram() {
        program.reset();
        nav = nullptr;
        QTest::qWait(10);
        dir.reset();
    }
    // Works on the selection screen alone and goes nowhere. The process is left out when the
    // chosen system leaves the process box disabled.
    void choose(const QString& system, const QString& process) {
        QVERIFY(chooseEntry(nav->main()->choices()->systemBox(), system));
        QComboBox* processes = nav->main()->choices()->processBox();
        if (processes->isEnabled())
            QVERIFY(chooseEntry(processes, process));
    }
    // The first system to its net cost screen, without typing anything.
    void walkToNetCost() {
        // "CmdSiteCost" leads straight to the distance picker, past the cost sheet and the site
        // cost screen. That is why backToSelection gets from the distance picker to the selection
        // screen in one step.
        choose("Cable Yarder - Skyline", "Manual Felling, Processor Delimbing");
        QVERIFY(clickButton(nav->main(), "CmdSiteCost"));
        QVERIFY(pickListEntry(nav->pickDist(), "DBListDist", {}, 1));
        QVERIFY(clickButton(nav->pickDist(), "CmdNext"));
        QVERIFY(pickListEntry(nav->pickSize(), "DBListSize", {}, 1));
        QVERIFY(clickButton(nav->pickSize(), "CmdCalculate"));
        QVERIFY(nav->netCost() && nav->netCost()->isVisible());
    }
    // Key shortcuts reach a window only while it is the active one, so this has to come before a
    // Ctrl key is sent to a screen just shown.
    void activate(QWidget* screen) {
        screen->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(screen));
    }
    // Queues the file name and the note before clicking, since the questions come during the
    // click. The result is that of the click; a test that needs the file checks for it separately.
    bool save(QWidget* screen, const QString& path) {
        dialogs.files = {path};
        dialogs.text = QStringLiteral("note");
        return clickButton(screen, "CmdSaveEstimate");
    }
    // Restarts the program, and leaves it running on the net cost screen with the estimate just
    // saved, so a caller may go on from there or start afresh.
    QString savedEstimate(const QString& name) {
        const QString path = outside.filePath(name);
        startProgram();
        walkToNetCost();
        // QVERIFY returns without a value when it fails, which a function returning QString cannot
        // do; the lambda gives it a void function to return from.
        [&] { QVERIFY(save(nav->netCost(), path)); }();
        return path;
    }
    // Back from the net cost screen to the selection screen by "<< &Back" steps, which
    // throw nothing away.
    void backToSelection() {
        QVERIFY(clickButton(nav->netCost(), "Command1"));
        QVERIFY(clickButton(nav->pickSize(), "CmdBack"));
        QVERIFY(clickButton(nav->pickDist(), "CmdBack"));
        QTRY_VERIFY(nav->main()->isVisible());
    }

private slots:
    void initTestCase() {
        // Must run before the program makes its first QSettings, because a new path does not
        // affect objects that exist already. It keeps the test away from the user's own settings.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
        QStandardPaths::setTestModeEnabled(true);
    }
    // Runs before each data row too, so each starts with no recent estimates and no last folder.
    void init() { QFile::remove(settings.filePath("Yarrowby/Yarrowby.ini")); }
    void cleanup() { stopProgram(); }

    // Typing on each screen that holds entries of the estimate marks it changed; what
    // the program sets does not, and saving makes it unchanged again.
    void typingOnEachScreenChangesTheEstimate_data() {
        // An empty text means that `box` is a button to click, as for the unit and slope toggles;
        // otherwise the text is typed into it.
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::newRow("cost sheet") << "costs"
                                    << "Costs(0)"
                                    << "212345.67";
        QTest::newRow("site cost") << "site"
                                   << "TxIndCost"
                                   << "8123.45";
        QTest::newRow("size picker") << "size"
                                     << "TxLoadsDay"
                                     << "7.25";
        QTest::newRow("net cost factor") << "net"
                                         << "TxConvCub"
                                         << "1.5";
        QTest::newRow("net cost unit") << "net"
                                       << "CmdCubFt"
                                       << "";
        QTest::newRow("net cost slope") << "net"
                                        << "CmdGoDown"
                                        << "";
    }
    void typingOnEachScreenChangesTheEstimate() {
        QFETCH(QString, screen);
        QFETCH(QString, box);
        QFETCH(QString, text);
        startProgram();
        EstimateDocument* doc = nav->document();
        QVERIFY(!doc->isModified());
        choose("Cable Yarder - Skyline", "Manual Felling, Processor Delimbing");
        QVERIFY(clickButton(nav->main(), "CmdNext"));
        // The cost sheet has been filled by now, so this shows that figures set by the program do
        // not count as typing.
        QVERIFY(!doc->isModified());
        // A failed check in here ends only the lambda; the isModified check after each call still
        // runs.
        const auto edit = [&](QWidget* on) {
            if (text.isEmpty())
                QVERIFY(clickButton(on, box));
            else
                QVERIFY(typeInto(on, box, text));
        };
        if (screen == "costs") {
            edit(nav->costs());
            QVERIFY(doc->isModified());
            return;
        }
        QVERIFY(clickButton(nav->costs(), "CmdViewSiteCosts"));
        QVERIFY(!doc->isModified());
        if (screen == "site") {
            edit(nav->siteCost());
            QVERIFY(doc->isModified());
            QVERIFY(save(nav->siteCost(), outside.filePath("site.yarrowby")));
            QVERIFY(!doc->isModified());
            return;
        }
        QVERIFY(clickButton(nav->siteCost(), "CmdBreakDown"));
        QVERIFY(pickListEntry(nav->pickDist(), "DBListDist", {}, 1));
        QVERIFY(clickButton(nav->pickDist(), "CmdNext"));
        QVERIFY(pickListEntry(nav->pickSize(), "DBListSize", {}, 1));
        // Picking a distance and a size from the lists does not count as a change either; typing
        // the loads per day does.
        QVERIFY(!doc->isModified());
        if (screen == "size") {
            edit(nav->pickSize());
            QVERIFY(doc->isModified());
            return;
        }
        QVERIFY(clickButton(nav->pickSize(), "CmdCalculate"));
        // Saving first gives a known unchanged state, whatever the calculation did, so the last
        // check can pass only through the edit.
        QVERIFY(save(nav->netCost(), outside.filePath("net.yarrowby")));
        QVERIFY(!doc->isModified());
        edit(nav->netCost());
        QVERIFY(doc->isModified());
    }

    // Each step that throws changes away, with each answer: Cancel stays, Discard goes
    // on, Save saves and then goes on; a cancelled save stays. An unchanged estimate is
    // never asked about.
    void discardingStepsAsk_data() {
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<platform::SaveChoice>("choice");
        QTest::addColumn<bool>("saveCancelled");
        // Four steps with five rows each, 20 in all. The unchanged rows hold Cancel as their
        // answer, so a question asked by mistake would stop the step and show up in the checks.
        for (const char* step : {"return", "close", "open", "reset"}) {
            const QString s = step;
            QTest::addRow("%s, unchanged", step)
                << s << false << platform::SaveChoice::Cancel << false;
            QTest::addRow("%s, cancel", step) << s << true << platform::SaveChoice::Cancel << false;
            QTest::addRow("%s, discard", step)
                << s << true << platform::SaveChoice::Discard << false;
            QTest::addRow("%s, save", step) << s << true << platform::SaveChoice::Save << false;
            QTest::addRow("%s, save cancelled", step)
                << s << true << platform::SaveChoice::Save << true;
        }
    }
    void discardingStepsAsk() {
        QFETCH(QString, step);
        QFETCH(bool, changed);
        QFETCH(platform::SaveChoice, choice);
        QFETCH(bool, saveCancelled);
        const QString other = savedEstimate("other.yarrowby");
        // Named after the row, for example "open, save.yarrowby", because `outside` is shared by
        // the whole run and a file left by another row would upset the check that it exists.
        const QString saved = outside.filePath(QString(QTest::currentDataTag()) + ".yarrowby");
        startProgram();
        walkToNetCost();
        if (changed)
            QVERIFY(typeInto(nav->netCost(), "TxConvCub", "1.5"));
        else
            QVERIFY(save(nav->netCost(), outside.filePath("unchanged.yarrowby")));
        // "CmdReturn" is on the net cost screen; the other three steps start from the selection
        // screen. The check that follows shows that going back neither loses the change nor makes
        // one.
        if (step != "return")
            backToSelection();
        QCOMPARE(nav->document()->isModified(), changed);

        dialogs.saveChoices = {choice};
        // The file answers are queued in the order the questions come: first the save, where an
        // empty name means cancelled, then the estimate to open. For "open, save" the list is
        // {saved, other}; for "open, save cancelled" it is {"", other}, and `other` must not be
        // opened.
        dialogs.files.clear();
        if (changed && choice == platform::SaveChoice::Save)
            dialogs.files << (saveCancelled ? QString() : saved);
        dialogs.text = QStringLiteral("note");
        dialogs.answers = {true}; // the close question, when it comes
        if (step == "return")
            QVERIFY(clickButton(nav->netCost(), "CmdReturn"));
        else if (step == "close")
            QVERIFY(clickButton(nav->main(), "CmdClose"));
        else if (step == "reset")
            QVERIFY(clickButton(nav->main(), "CmdReset"));
        else {
            dialogs.files << other;
            QVERIFY(clickButton(nav->main(), "CmdOpenEstimate"));
        }
        // Lets the screens that the step unloads really go before the pointers are checked.
        QTest::qWait(10);

        // For example, Save with a file name goes on, Save with an empty one stays, and an
        // unchanged estimate goes on whatever the answer.
        const bool goesOn = !changed || choice == platform::SaveChoice::Discard ||
                            (choice == platform::SaveChoice::Save && !saveCancelled);
        // Counts since the last startProgram, so it also shows that the "Back" steps asked
        // nothing.
        QCOMPARE(dialogs.saveQuestions.size(), changed ? 1 : 0);
        QCOMPARE(QFile::exists(saved),
                 changed && choice == platform::SaveChoice::Save && !saveCancelled);
        if (step == "return") {
            QCOMPARE(nav->netCost() != nullptr, !goesOn);
            QCOMPARE(nav->main()->isVisible(), goesOn);
        } else if (step == "close") {
            QCOMPARE(end.ended, goesOn);
            // The close question comes after the answer, as it always did.
            QCOMPARE(dialogs.shown.size(), goesOn ? 1 : 0);
        } else if (step == "open") {
            // backToSelection had left the net cost screen, so one that exists now comes from
            // opening `other`, which was saved there.
            QCOMPARE(nav->netCost() != nullptr, goesOn);
        }
        // Close is left out since the program has ended by then. For "reset" this flag, the
        // question count and the file check are the whole test.
        if (goesOn && step != "close")
            QVERIFY(!nav->document()->isModified());
        if (!goesOn)
            QVERIFY(nav->document()->isModified());
    }

    // Going on with another system than the changed estimate's asks first; Save keeps
    // the estimate of the system it was made for.
    void anotherChoiceAsks_data() {
        QTest::addColumn<platform::SaveChoice>("choice");
        QTest::newRow("cancel") << platform::SaveChoice::Cancel;
        QTest::newRow("discard") << platform::SaveChoice::Discard;
        QTest::newRow("save") << platform::SaveChoice::Save;
    }
    void anotherChoiceAsks() {
        QFETCH(platform::SaveChoice, choice);
        startProgram();
        walkToNetCost();
        QVERIFY(typeInto(nav->netCost(), "TxConvCub", "1.5"));
        backToSelection();
        choose("Helicopter", "Manual Felling, Landing Processor");
        const QString path = outside.filePath(QString(QTest::currentDataTag()) + ".yarrowby");
        dialogs.saveChoices = {choice};
        // Queued for all three answers, so that the file check below shows Cancel and Discard
        // write nothing even with a name at hand.
        dialogs.files = {path};
        dialogs.text = QStringLiteral("note");
        QVERIFY(clickButton(nav->main(), "CmdNext"));
        QCOMPARE(dialogs.saveQuestions.size(), 1);
        QCOMPARE(nav->costs() != nullptr, choice != platform::SaveChoice::Cancel);
        // The new choice stays in the box even after Cancel; the old one is not put back.
        QCOMPARE(nav->main()->systemText(), QString("Helicopter"));
        QCOMPARE(QFile::exists(path), choice == platform::SaveChoice::Save);
        // The box already shows Helicopter when the file is written, so the system must come from
        // the estimate and not from the selection screen.
        if (choice == platform::SaveChoice::Save)
            QCOMPARE(queryValue(path, "SELECT Value FROM Info WHERE Key = 'System'"),
                     QString("Cable Yarder - Skyline"));
    }

    // Saved from the selection screen, the estimate holds the cost sheet's figures as
    // the working copy has them.
    void savedFromTheSelectionScreen() {
        startProgram();
        choose("Cable Yarder - Skyline", "Manual Felling, Processor Delimbing");
        QVERIFY(clickButton(nav->main(), "CmdNext"));
        QVERIFY(typeInto(nav->costs(), "Costs(0)", "212345.67"));
        QVERIFY(clickButton(nav->costs(), "CmdBack"));
        QTRY_VERIFY(nav->main()->isVisible());
        const QString path = outside.filePath("selection.yarrowby");
        dialogs.saveChoices = {platform::SaveChoice::Save};
        dialogs.answers = {true};
        dialogs.files = {path};
        dialogs.text = QStringLiteral("note");
        QVERIFY(clickButton(nav->main(), "CmdClose"));
        QVERIFY(end.ended);
        QVERIFY(QFile::exists(path));

        // The new program has a fresh copy of the master data, so the typed price can come only
        // from the file. It opens on the site cost screen, as no distance or size was picked
        // before saving.
        startProgram(path);
        QTRY_VERIFY(nav->siteCost() && nav->siteCost()->isVisible());
        QVERIFY(clickButton(nav->siteCost(), "CmdBack"));
        QCOMPARE(textOf(nav->costs(), "Costs(0)"), QStringLiteral("$212,345.67"));
        QVERIFY(!nav->document()->isModified());
    }

    // Ctrl+S saves, Ctrl+O opens, Ctrl+P prints, each where its command is offered.
    void keyboardShortcuts() {
        startProgram();
        // With no file to answer, the shortcut is seen by the folder recorded for the question,
        // and the walk can go on from the selection screen.
        dialogs.files = {};
        activate(nav->main());
        QTest::keyClick(nav->main(), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(dialogs.openFolders.size(), 1);
        walkToNetCost();
        const QString path = outside.filePath("shortcut.yarrowby");
        dialogs.files = {path};
        dialogs.text = QStringLiteral("note");
        activate(nav->netCost());
        QTest::keyClick(nav->netCost(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(QFile::exists(path));
        QTest::keyClick(nav->netCost(), Qt::Key_P, Qt::ControlModifier);
        // One job in the whole run, as no other test here prints.
        QCOMPARE(printer.jobs.size(), 1);
        QVERIFY(clickButton(nav->netCost(), "Command1"));
        QVERIFY(clickButton(nav->pickSize(), "CmdBack"));
        QVERIFY(clickButton(nav->pickDist(), "CmdBack"));
        QTRY_VERIFY(nav->main()->isVisible());
        // This time by way of the cost sheet, to reach the site cost screen, which has a save
        // command of its own.
        choose("Cable Yarder - Skyline", "Manual Felling, Processor Delimbing");
        QVERIFY(clickButton(nav->main(), "CmdNext"));
        QVERIFY(clickButton(nav->costs(), "CmdViewSiteCosts"));
        const QString site = outside.filePath("shortcut-site.yarrowby");
        dialogs.files = {site};
        activate(nav->siteCost());
        QTest::keyClick(nav->siteCost(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(QFile::exists(site));
    }

    // The recent estimates, latest first, open from the selection screen's menu; the file
    // questions start in the folder used last, at first the documents folder.
    void recentEstimatesAndLastFolder() {
        startProgram();
        QCOMPARE(dialogs.openFolders, QStringList());
        QVERIFY(clickButton(nav->main(), "CmdOpenEstimate"));
        QCOMPARE(dialogs.openFolders.last(),
                 QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        auto* recent = child<QPushButton>(nav->main(), "CmdRecentEstimates");
        // Nothing is listed yet because init() removed the settings file.
        QVERIFY(!recent->isEnabled());

        const QString first = savedEstimate("first.yarrowby");
        const QString second = savedEstimate("second.yarrowby");
        const QString gone = savedEstimate("gone.yarrowby");
        // Removed after it was recorded, so the next start finds a recent estimate whose file is
        // missing and has to leave it out.
        QVERIFY(QFile::remove(gone));
        startProgram();
        // The button fetched earlier went with its program; this is the new one.
        recent = child<QPushButton>(nav->main(), "CmdRecentEstimates");
        QVERIFY(recent->isEnabled());
        QStringList listed;
        for (QAction* a : recent->menu()->actions())
            listed << a->data().toString();
        QCOMPARE(listed, (QStringList{second, first}));
        QVERIFY(clickButton(nav->main(), "CmdOpenEstimate"));
        QCOMPARE(dialogs.openFolders.last(), outside.path());

        // The last entry is the oldest, first.yarrowby. Opening it moves it to the front, ahead of
        // second.yarrowby.
        recent->menu()->actions().last()->trigger();
        QTRY_VERIFY(nav->netCost() && nav->netCost()->isVisible());
        QCOMPARE(nav->document()->recentFiles().first(), first);
    }

    // An estimate named at the start opens once the selection screen stands; one dropped
    // on the selection screen opens as "Open Estimate…" would; other files are refused.
    void namedAtStartOrDropped() {
        const QString path = savedEstimate("named.yarrowby");
        startProgram(path);
        QTRY_VERIFY(nav->netCost() && nav->netCost()->isVisible());
        QVERIFY(!nav->main()->isVisible());
        QCOMPARE(dialogs.shown.size(), 0);

        startProgram();
        // Sends the drop even when the drag was refused, so a refused file must also do nothing
        // when dropped. The result tells whether the drag was accepted.
        const auto drop = [this](const QString& file) {
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(file)});
            QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton,
                                  Qt::NoModifier);
            QApplication::sendEvent(nav->main(), &enter);
            QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton,
                               Qt::NoModifier);
            QApplication::sendEvent(nav->main(), &dropped);
            return enter.isAccepted();
        };
        QFile other(outside.filePath("notes.txt"));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();
        QVERIFY(!drop(other.fileName()));
        QVERIFY(nav->main()->isVisible());
        QVERIFY(drop(path));
        QTRY_VERIFY(nav->netCost() && nav->netCost()->isVisible());
    }

    // A saved estimate has the permissions the user's umask gives a new file; one saved
    // over keeps those it had.
    void savedEstimateTakesTheUmask_data() {
        QTest::addColumn<int>("mask");
        // The mode is 0666 without the bits of the mask: 0666 with 027 taken off gives 0640.
        QTest::addColumn<int>("mode");
        QTest::newRow("022") << 022 << 0644;
        QTest::newRow("027") << 027 << 0640;
        QTest::newRow("002") << 002 << 0664;
    }
    void savedEstimateTakesTheUmask() {
        QFETCH(int, mask);
        QFETCH(int, mode);
        // The mask belongs to the whole process, so it is set before the program writes and the
        // old value is kept to be put back.
        const mode_t before = ::umask(mode_t(mask));
        const QString path = savedEstimate(QString(QTest::currentDataTag()) + ".yarrowby");
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), mode);
        // Sets 0640. In the 022 row a new file would get 0644, so finding 0640 after the second
        // save shows that the old permissions were kept.
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadGroup));
        QVERIFY(save(nav->netCost(), path));
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0640);
        ::umask(before);
    }
};

QTEST_MAIN(TestDocument)
#include "tst_document.moc"
