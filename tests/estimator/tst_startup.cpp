// Start-up of the estimator: the refresh of the working database before anything
// else, the missing master, a second estimator in the same folder, a lock left by an
// estimator on another computer, a full disk.
#include "estimator/modmain.h"
#include "estimator/navigator.h"
#include "fakes.h"
#include "fixture.h"
#include "selection/frmmain.h"
#include "shell/choiceframe.h"
#include "shell/frmsplash.h"
#include "smalldisk.h"

#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSysInfo>
#include <QTest>

using namespace yb;
using namespace yb::estimator;
using namespace yb::selection;
using namespace yb::shell;
using namespace yb::test;

namespace {
// A file that cannot be opened gives an empty array, which never equals a real digest, as those
// are 32 bytes long.
QByteArray digest(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly)
               ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
               : QByteArray();
}
// A lock file as QLockFile writes it, left by an estimator that is not running here.
void writeLock(const QByteArray& text, const QDateTime& when) {
    // A QVERIFY that fails in here marks the test as failed but leaves only this helper, so the
    // calling test runs on to its own checks.
    QFile f("TavNvo.mdb.lock");
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
    // The text has to be on disk before the time is set. Left in the buffer, it would be written
    // on closing and give the file the current time again.
    QVERIFY(f.flush());
    QVERIFY(f.setFileTime(when, QFileDevice::FileModificationTime));
}
QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// Counts visible top-level windows, each bool adding 0 or 1. Tests compare the count before and
// after a start instead of expecting a fixed number.
int visibleWindows() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        n += w->isVisible();
    return n;
}
} // namespace

// Each test gets a new folder with a freshly built MainNvo.mdb, while the fakes are members that
// live through the whole run. Whatever a test leaves in `dialogs` must be cleared in init(), or
// the message counts of the next test are wrong.
class TestStartup : public QObject {
    Q_OBJECT
    std::unique_ptr<TempWorkdir> dir;
    FakeDialogs dialogs;
    FakePrinter printer;
    FakeEnd end;

private slots:
    void init() {
        dir = std::make_unique<TempWorkdir>();
        buildDatabase("MainNvo.mdb", {"shell_basic.sql"});
        dialogs.shown.clear();
        dialogs.answers.clear();
        dialogs.offersTaken.clear();
        // Some tests install a callback that captures their locals by reference. A failed check
        // returns early and leaves it in place, so it is dropped here before it could be called
        // with those locals gone.
        dialogs.onShow = nullptr;
    }
    // Drops the old folder object before the next init() makes its own. The assignment in init()
    // alone would construct the new one first and only then destroy the old.
    void cleanup() { dir.reset(); }

    void createsTheWorkingDatabaseAndShowsTheSelectionScreen() {
        QVERIFY(!QFile::exists("TavNvo.mdb"));
        ModMain start(dialogs, printer, end, 100);
        QVERIFY(start.start());
        // Equal digests mean that the working database is a byte-for-byte copy of the master.
        QCOMPARE(digest("TavNvo.mdb"), digest("MainNvo.mdb"));
        EstimatorNavigator* nav = start.navigator();
        QVERIFY(nav->splash()->isVisible());
        QVERIFY(nav->main());
        QVERIFY(!nav->main()->isVisible()); // loaded behind the splash
        // QTRY_VERIFY runs the event loop until the selection screen appears. The checks above it
        // run no events, so they see the state just as start() left it.
        QTRY_VERIFY(nav->main()->isVisible());
        QVERIFY(!nav->splash()->isVisible());
        QVERIFY(dialogs.shown.isEmpty());
        QCOMPARE(nav->main()->choices()->systemBox()->count(), 5);
    }

    void everyStartDiscardsTheLastRunsChanges() {
        {
            // The inner block destroys this estimator before the next one starts. While it lives,
            // a start in the same folder is refused, as secondEstimatorInTheSameFolderEnds shows.
            ModMain first(dialogs, printer, end, 10);
            QVERIFY(first.start());
            // The update has to go through, or the equal digests at the end would prove nothing
            // about discarding changes.
            QCOMPARE(execSql("TavNvo.mdb", "UPDATE MachineCost SET PurchPrice = 99"), QString());
        }
        ModMain second(dialogs, printer, end, 10);
        QVERIFY(second.start());
        QCOMPARE(digest("TavNvo.mdb"), digest("MainNvo.mdb"));
    }

    void missingMasterEndsWithOneMessage() {
        QVERIFY(QFile::remove("MainNvo.mdb"));
        const int before = visibleWindows();
        ModMain start(dialogs, printer, end, 10);
        QVERIFY(!start.start());
        // QCOMPARE leaves the test on a mismatch, so the first message is read below only when
        // there is one.
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].title, QStringLiteral("Yarrowby"));
        QVERIFY2(dialogs.shown[0].text.contains("MainNvo.mdb") &&
                     dialogs.shown[0].text.contains("missing"),
                 qPrintable(dialogs.shown[0].text));
        // A failed start leaves no navigator, so callers must look at the result of start() before
        // using it.
        QVERIFY(!start.navigator());
        QCOMPARE(visibleWindows(), before);
        QVERIFY(!QFile::exists("TavNvo.mdb"));
    }

    // The master file is copied behind the splash; a copy that fails is told with the
    // splash hidden, as the only message, and nothing of the start stays on screen.
    void failedCopyIsToldWithoutTheSplash() {
        QFile f("MainNvo.mdb");
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("this is not a database at all");
        f.close();
        const int before = visibleWindows();
        // No count of windows can be -1, so the comparison below also fails if the callback never
        // ran.
        int shownWhileTold = -1;
        // Runs at the moment the message is shown and counts the windows then. Looking after
        // start() has returned could not tell whether the splash was still up behind the message.
        dialogs.onShow = [&](const ShownMessage&) { shownWhileTold = visibleWindows(); };
        ModMain start(dialogs, printer, end, 10);
        QVERIFY(!start.start());
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(shownWhileTold, before);
        QVERIFY2(dialogs.lastText().endsWith("\n\nYarrowby cannot start."),
                 qPrintable(dialogs.lastText()));
        QVERIFY(!start.navigator());
        QCOMPARE(visibleWindows(), before);
        // The lock went with the failed start: the next start takes it.
        buildDatabase("MainNvo.mdb", {"shell_basic.sql"});
        dialogs.onShow = nullptr;
        // The failed `start` is still alive here, so the lock must have been given up by start()
        // itself when it failed and not by the destructor.
        ModMain again(dialogs, printer, end, 10);
        QVERIFY(again.start());
        // The one message is still that of the failed start; the successful one added none.
        QCOMPARE(dialogs.shown.size(), 1);
    }

    void damagedMasterIsNamed() {
        QFile f("MainNvo.mdb");
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("this is not a database at all");
        f.close();
        ModMain start(dialogs, printer, end, 10);
        QVERIFY(!start.start());
        // A damaged master has to be told by its file name, so that the user knows which file to
        // replace.
        QVERIFY2(dialogs.lastText().contains("MainNvo.mdb"), qPrintable(dialogs.lastText()));
    }

    void secondEstimatorInTheSameFolderEnds() {
        ModMain first(dialogs, printer, end, 10);
        QVERIFY(first.start());
        QTRY_VERIFY(first.navigator()->main()->isVisible());
        // The change makes the working copy differ from the master. If the second estimator
        // refreshed the file before noticing the lock, the digest taken next would no longer
        // match.
        QCOMPARE(execSql("TavNvo.mdb", "UPDATE MachineCost SET PurchPrice = 42"), QString());
        const QByteArray working = digest("TavNvo.mdb");

        ModMain second(dialogs, printer, end, 10);
        QVERIFY(!second.start());
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].title, QStringLiteral("Yarrowby"));
        QVERIFY2(dialogs.lastText().contains("in use"), qPrintable(dialogs.lastText()));
        // A running estimator on this computer is not offered to be taken over.
        QVERIFY(!dialogs.shown[0].question);
        QVERIFY(dialogs.shown[0].offer.isEmpty());
        QCOMPARE(digest("TavNvo.mdb"), working); // the first one's copy is untouched
        QComboBox* system = first.navigator()->main()->choices()->systemBox();
        // The first estimator must still answer after the refused start: entering a system has to
        // fill its process list, here with two entries.
        system->setEditText("Wheel Skidder");
        QCOMPARE(first.navigator()->main()->choices()->processBox()->count(), 2);
    }

    void lockLeftOnAnotherComputer_data() {
        QTest::addColumn<QByteArray>("lock");
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("offerTaken");
        QTest::addColumn<bool>("answer");
        // The lines follow the layout of QLockFile: process id, application name, host name, then
        // machine id and boot id where present. The message must quote the process id and the host
        // name from here.
        const QByteArray other("99999\nYarrowby\nother-pc.example\n");
        // Same host name, but another machine's id: QLockFile takes it for another computer.
        const QByteArray sameName = "99999\nYarrowby\n" + QSysInfo::machineHostName().toUtf8() +
                                    "\n0123456789abcdef0123456789abcdef\nboot\n";
        // With the offer refused the question never comes up, so the answer in this row plays no
        // part.
        QTest::newRow("offer not taken") << other << "other-pc.example" << false << false;
        QTest::newRow("question answered No") << other << "other-pc.example" << true << false;
        QTest::newRow("taken over") << other << "other-pc.example" << true << true;
        // Texts of the lock file are put into the message as they are, never read as its
        // placeholders.
        QTest::newRow("host name with placeholders")
            << QByteArray("99999\nYarrowby %1\nother-%4-%6.example\n") << "other-%4-%6.example"
            << false << false;
        QTest::newRow("same name, other machine, taken over")
            << sameName << QSysInfo::machineHostName() << true << true;
    }
    // The start succeeds only if the offer is taken and the question answered Yes. Refusing the
    // offer gives one message and no start, taking it and answering No gives two messages and no
    // start, and taking it and answering Yes gives two messages and a running estimator.
    void lockLeftOnAnotherComputer() {
        QFETCH(QByteArray, lock);
        QFETCH(QString, host);
        QFETCH(bool, offerTaken);
        QFETCH(bool, answer);
        // The lock's text holds no time, so the message can take this one only from the file's
        // modification time. Hour 5 and minute 6 must come out padded as 05:06.
        const QDateTime taken(QDate(2026, 3, 4), QTime(5, 6));
        writeLock(lock, taken);
        // Both replies are laid down beforehand, because the messages come up inside start() and
        // the test gets no turn between them.
        dialogs.offersTaken = {offerTaken};
        dialogs.answers = {answer};

        ModMain start(dialogs, printer, end, 10);
        const bool started = start.start();
        QCOMPARE(started, offerTaken && answer);
        QVERIFY(!dialogs.shown.isEmpty());
        // This refers into the list of messages, so nothing may be added to the list while it is
        // in use. start() has returned by now.
        const ShownMessage& told = dialogs.shown[0];
        QCOMPARE(told.title, QStringLiteral("Yarrowby"));
        QCOMPARE(told.offer, QStringLiteral("Take Over Lock\u2026"));
        // It names the other computer and the process there, when the lock was taken,
        // and the file to remove.
        for (const QString& part :
             {"\"" + host + "\"", QStringLiteral("process 99999 there"),
              QStringLiteral("since 2026-03-04 05:06"), QStringLiteral("another computer"),
              QStringLiteral("\"TavNvo.mdb.lock\" in the folder")})
            QVERIFY2(told.text.contains(part), qPrintable(part + " in: " + told.text));
        // A lock from another computer must not be told in the words used for an estimator running
        // on this one.
        QVERIFY2(!told.text.contains("in use by another running estimator"), qPrintable(told.text));

        QCOMPARE(dialogs.shown.size(), offerTaken ? 2 : 1);
        if (offerTaken) {
            const ShownMessage& asked = dialogs.shown[1];
            QVERIFY(asked.question);
            QVERIFY2(asked.text.contains("\"" + host + "\"") &&
                         asked.text.contains("still running"),
                     qPrintable(asked.text));
        }
        if (!started) {
            QCOMPARE(contents("TavNvo.mdb.lock"), lock); // left as it was
            QVERIFY(!start.navigator());
            QVERIFY(!QFile::exists("TavNvo.mdb"));
            return;
        }
        // The lock is this estimator's now, and it starts as usual.
        const QList<QByteArray> lines = contents("TavNvo.mdb.lock").split('\n');
        // The first line of a lock file is the process id. value(0) and toLongLong() turn an empty
        // or missing file into 0, which fails the comparison instead of reading out of range.
        QCOMPARE(lines.value(0).toLongLong(), QCoreApplication::applicationPid());
        QCOMPARE(digest("TavNvo.mdb"), digest("MainNvo.mdb"));
        QTRY_VERIFY(start.navigator()->main()->isVisible());
        // Releasing removes the lock file at once, while the estimator object still exists.
        start.releaseLock();
        QVERIFY(!QFile::exists("TavNvo.mdb.lock"));
    }

    void takingOverLeavesALockTakenMeanwhile() {
        // While the question is open the left lock goes and an estimator here takes the
        // folder: that lock is not removed, and this start ends as for any running one.
        writeLock("99999\nYarrowby\nother-pc.example\n", QDateTime::currentDateTime());
        // Offer and answer both agree to the takeover, so only the lock that appears in between
        // can stop this start.
        dialogs.offersTaken = {true};
        dialogs.answers = {true};
        // This lock is held by the test's own process, which is why the process id in the file is
        // compared with the application's own further down.
        QLockFile meanwhile("TavNvo.mdb.lock");
        dialogs.onShow = [&meanwhile](const ShownMessage& m) {
            // The offer comes first and is not a question, so the swap waits for the second
            // message, the last moment before the left lock would be removed.
            if (m.question) {
                QFile::remove("TavNvo.mdb.lock");
                // tryLock(0) does not wait, and it can succeed only because the left lock has just
                // been removed.
                QVERIFY(meanwhile.tryLock(0));
            }
        };
        ModMain start(dialogs, printer, end, 10);
        QVERIFY(!start.start());
        // The three messages are the offer, the question and then the refusal because of the new
        // lock.
        QCOMPARE(dialogs.shown.size(), 3);
        QVERIFY2(dialogs.lastText().contains("in use by another running estimator"),
                 qPrintable(dialogs.lastText()));
        QVERIFY(meanwhile.isLocked());
        // isLocked() tells only what the lock object remembers. Reading the file shows that the
        // lock is still on disk; a removed file would give 0.
        QCOMPARE(contents("TavNvo.mdb.lock").split('\n').value(0).toLongLong(),
                 QCoreApplication::applicationPid());
        QVERIFY(!QFile::exists("TavNvo.mdb"));
    }

    void fullDiskIsSaid_data() {
        // `spare` is the number of bytes meant to stay free once the small disk has been filled.
        QTest::addColumn<qint64>("spare");
        QTest::addColumn<bool>("readWrite"); // the copy read and written, not by the kernel
        QTest::newRow("no room at all") << qint64(0) << false;
        QTest::newRow("room for the lock, not for the copy") << qint64(8192) << false;
        QTest::newRow("room for part of the copy") << qint64(32768) << false;
        QTest::newRow("room for part of the copy, read and written") << qint64(32768) << true;
    }
    void fullDiskIsSaid() {
        QFETCH(qint64, spare);
        QFETCH(bool, readWrite);
        const qint64 masterSize = QFileInfo("MainNvo.mdb").size();
        // Sized from the master so that its copy fits with 256 KiB over: a master of 100,000 bytes
        // gives 100,000 + 262,144 = 362,144 bytes.
        SmallDisk disk(masterSize + 256 * 1024);
        // Where such a disk cannot be mounted, the test is skipped with the reason. This comes
        // before the current folder is changed, so nothing has to be undone.
        if (!disk.mounted())
            QSKIP(qPrintable(disk.problem()));
        QVERIFY(QFile::copy("MainNvo.mdb", disk.path() + "/MainNvo.mdb"));
        QVERIFY(disk.fill(spare));
        // The current folder belongs to the whole process. It is put back before the result is
        // checked, because a failing check returns at once and would leave later tests working on
        // the small disk.
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(disk.path()));
        bool started = true;
        {
            // The variable holds for the whole process too, so it is set for the one row that
            // wants it and removed before the block ends.
            if (readWrite)
                qputenv("YB_REFRESH_READ_WRITE", "1");
            // Destroyed at the end of the block, while the current folder is still the small disk,
            // so relative file names used in clearing up still lead there.
            ModMain start(dialogs, printer, end, 10);
            started = start.start();
            qunsetenv("YB_REFRESH_READ_WRITE");
        }
        QDir::setCurrent(previous);
        QVERIFY(!started);
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].title, QStringLiteral("Yarrowby"));
        const QString text = dialogs.lastText();
        QVERIFY2(text.contains("TavNvo.mdb") && text.contains("the disk is full"),
                 qPrintable(text));
        // The cause must be given in the program's own words: neither the bare system text nor a
        // wrong reason such as a file that is not writable.
        QVERIFY2(!text.contains("not writable") && !text.contains("Unknown error") &&
                     !text.contains("No space left"),
                 qPrintable(text));
        // Nothing of the failed start is left on the disk.
        QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList({"filler", "MainNvo.mdb"}));
    }
};

// Supplies main() with a QApplication. The .moc file is included below because the Q_OBJECT class
// is defined in this source file and not in a header.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
