// Damaged database files on disk: the working database deleted or damaged while the
// estimator runs, a stored query missing for a screen, a write-protected master under
// the defaults editor's save, a write-protected folder, a damaged master for the
// defaults editor. Each gives one message that names the file and what is wrong; the
// program goes on in a safe state, keeps what was typed, and never changes the master.
#include "adminselection/frmmainadmin.h"
#include "costsheet/frmcosts.h"
#include "data/workingcopy.h"
#include "dbcheck.h"
#include "drive.h"
#include "estimator/modmain.h"
#include "estimator/navigator.h"
#include "fakes.h"
#include "fixture.h"
#include "netcost/frmpickdist.h"
#include "netcost/frmpicksize.h"
#include "password/passwordsetting.h"
#include "selection/frmmain.h"
#include "shell/choiceframe.h"
#include "sitecost/frmviewsitecost.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace yb;
using namespace yb::adminselection;
using namespace yb::costsheet;
using namespace yb::data;
using namespace yb::estimator;
using namespace yb::selection;
using namespace yb::netcost;
using namespace yb::password;
using namespace yb::shell;
using namespace yb::sitecost;
using namespace yb::test;

namespace {

// Permission bits bind root only without the capabilities that override them. While
// this lives, the calling thread runs without them (they stay permitted and come back).
class PermissionBitsApply {
public:
    // Without root the permission bits bind already, so there is nothing to drop. As root, active_
    // becomes true only if the capabilities could be both read and reduced; otherwise the tests
    // skip themselves.
    PermissionBitsApply() {
        if (::geteuid() != 0) {
            active_ = true;
            return;
        }
        // Version 3 spreads the capability sets over two 32-bit structures, hence the arrays of
        // two. Pid 0 means the calling thread.
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        header_.pid = 0;
        if (::syscall(SYS_capget, &header_, saved_) != 0)
            return;
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        // These capabilities are numbered 1, 2 and 3, so they all lie in the first structure and
        // the loop clears the bits with the values 2, 4 and 8. Only the effective set shrinks; the
        // permitted set stays whole, which is what lets the destructor raise them again.
        for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            reduced[0].effective &= ~(1u << cap);
        active_ = ::syscall(SYS_capset, &header_, reduced) == 0;
        // Kept apart from active_, which is also true for an ordinary user, where there is nothing
        // to restore.
        dropped_ = active_;
    }
    ~PermissionBitsApply() {
        if (dropped_)
            ::syscall(SYS_capset, &header_, saved_);
    }
    PermissionBitsApply(const PermissionBitsApply&) = delete;
    PermissionBitsApply& operator=(const PermissionBitsApply&) = delete;
    bool active() const { return active_; }

private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool active_ = false;
    bool dropped_ = false;
};

// Leaves exactly `bytes` in the file, whether it was longer or shorter before. An empty array
// empties it.
void overwrite(const QString& path, const QByteArray& bytes) {
    // In place, as a program that writes into the file would: open connections see it.
    QFile f(path);
    // ReadWrite opens without truncating, so the old tail is still there after the write and
    // resize() has to cut it off.
    if (!f.open(QIODevice::ReadWrite) || f.write(bytes) != bytes.size() || !f.resize(bytes.size()))
        throw std::runtime_error("cannot damage the file");
}

// The same bytes on every run, so a failure can be repeated: 13, 164, 62 and so on, with the
// pattern starting over after 253 bytes. It does not begin with sqlite's header text, so the
// result is not taken for a database.
QByteArray noise(int size) {
    QByteArray b;
    for (int i = 0; i < size; ++i)
        b.append(char((i * 151 + 13) % 253));
    return b;
}

// Damages the file as the row says.
void damage(const QString& path, const QString& how) {
    if (how == "deleted") {
        QFile::remove(path);
    } else if (how == "random bytes") {
        // The size stays as it was, so only the content can give the damage away.
        overwrite(path, noise(int(QFileInfo(path).size())));
    } else if (how == "truncated") {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        // Read before anything is overwritten. 1500 bytes keep sqlite's 100-byte header, so the
        // file still begins like a database while the content after that point is gone.
        const QByteArray start = f.read(1500);
        f.close();
        overwrite(path, start);
    } else if (how == "emptied") {
        // sqlite takes a file of zero length for a valid database without any tables. That is why
        // the "emptied" rows below expect a missing stored query to be named, not an invalid file.
        overwrite(path, QByteArray());
    }
}

// Whether a message box, or a visible label of the screen, says both things.
bool told(const FakeDialogs& dialogs, QWidget* screen, const QString& a, const QString& b) {
    // Both texts must stand in the same message; the file name in one and the reason in another do
    // not count.
    for (const ShownMessage& m : dialogs.shown)
        if (m.text.contains(a) && m.text.contains(b))
            return true;
    // Labels count only while visible, so a screen has to be shown before it is passed in. Null
    // limits the search to message boxes.
    if (screen)
        for (const QLabel* l : screen->findChildren<QLabel*>())
            if (l->isVisible() && l->text().contains(a) && l->text().contains(b))
                return true;
    return false;
}

} // namespace

// Each test gets a fresh folder and master from init(), does its damage, and then checks what the
// user was told, which screens are open and whether the files on disk are as they should be. The
// programs run inside this process with fakes for dialogs, printer and program end, so a message
// box becomes an entry in dialogs.shown and does not wait for a click.
class TestDamagedFiles : public QObject {
    Q_OBJECT
    std::unique_ptr<TempWorkdir> dir;
    // The fakes outlive the single test. A test that counts messages in several steps has to clear
    // `shown` between them.
    FakeDialogs dialogs;
    FakePrinter printer;
    FakeEnd end;
    // Digest of the untouched master, taken by init(); comparing with it at the end of a test
    // shows that no byte of the master changed.
    QByteArray master;

    // The shown messages in one line, as the explanation when a check fails.
    QString messages() const {
        QStringList l;
        for (const ShownMessage& m : dialogs.shown)
            l << m.text;
        return l.join(QStringLiteral(" | "));
    }

private slots:
    void init() {
        dir = std::make_unique<TempWorkdir>();
        buildDatabase("MainNvo.mdb", {"reliability_machines.sql"});
        // Taken before any program under test has opened the file.
        master = fileDigest("MainNvo.mdb");
        dialogs.shown.clear();
    }
    // Runs after failed and skipped tests too, so write permission is given back here and not at
    // the end of each test. The folder needs it before its entries can be removed.
    void cleanup() {
        QFile::setPermissions(dir->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ExeOwner);
        QFile::setPermissions("MainNvo.mdb", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QTest::qWait(20); // let unloaded windows go
        dir.reset();
    }

    // `what` is the text that must stand beside the file name in the message.
    void workingDatabaseDamagedWhileTheEstimatorRuns_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("what");
        QTest::newRow("deleted") << "deleted"
                                 << "missing";
        QTest::newRow("random bytes") << "random bytes"
                                      << "not a valid";
        // Here `what` is the file name itself, so no particular wording is demanded for a file
        // that is cut short.
        QTest::newRow("truncated") << "truncated"
                                   << "TavNvo.mdb";
        QTest::newRow("emptied") << "emptied"
                                 << "QrySysMethAvgJoin";
    }
    void workingDatabaseDamagedWhileTheEstimatorRuns() {
        QFETCH(QString, how);
        QFETCH(QString, what);
        {
            // The inner block ends the estimator before the master's digest is compared for the
            // last time.
            ModMain start(dialogs, printer, end, 10);
            QVERIFY(start.start());
            EstimatorNavigator* nav = start.navigator();
            QTRY_VERIFY(nav->main()->isVisible());
            QVERIFY(chooseEntry(nav->main()->choices()->systemBox(), "Cable Test"));
            QVERIFY(chooseEntry(nav->main()->choices()->processBox(), "Skyline"));
            // Both choices were made while the file was still good, so the commands below are
            // tried with a complete selection.
            damage("TavNvo.mdb", how);

            // Each command that opens the next screen says what is wrong, once, and stays.
            for (const char* command : {"CmdNext", "CmdSiteCost"}) {
                // Cleared for each command, so the count of one below belongs to that command
                // alone.
                dialogs.shown.clear();
                QVERIFY(clickButton(nav->main(), command));
                QCOMPARE(dialogs.shown.size(), 1);
                QVERIFY2(told(dialogs, nullptr, "TavNvo.mdb", what), qPrintable(messages()));
                // No next screen may exist, not even a hidden one, after a command that failed.
                QVERIFY(!nav->costs() && !nav->siteCost() && !nav->pickDist());
                QVERIFY(nav->main()->isVisible());
            }
            // "Reset Default Values" repairs it, and the estimate goes on.
            dialogs.shown.clear();
            QVERIFY(clickButton(nav->main(), "CmdReset"));
            QVERIFY2(dialogs.shown.isEmpty(), qPrintable(messages()));
            // The reset copies the master byte for byte, so the working file must have the
            // master's digest and not merely be readable again.
            QCOMPARE(fileDigest("TavNvo.mdb"), master);
            QVERIFY(chooseEntry(nav->main()->choices()->systemBox(), "Cable Test"));
            QVERIFY(chooseEntry(nav->main()->choices()->processBox(), "Skyline"));
            QVERIFY(clickButton(nav->main(), "CmdNext"));
            QVERIFY(nav->costs() && nav->costs()->isVisible());
            QVERIFY2(dialogs.shown.isEmpty(), qPrintable(messages()));
        }
        QCOMPARE(fileDigest("MainNvo.mdb"), master);
    }

    // The file is damaged while the sheet holds a typed value that has not been saved. Each
    // attempt to leave must fail without closing the sheet, moving to another machine or dropping
    // the value.
    void workingDatabaseDamagedUnderTheCostSheet() {
        ModMain start(dialogs, printer, end, 10);
        QVERIFY(start.start());
        EstimatorNavigator* nav = start.navigator();
        QTRY_VERIFY(nav->main()->isVisible());
        QVERIFY(chooseEntry(nav->main()->choices()->systemBox(), "Cable Test"));
        QVERIFY(chooseEntry(nav->main()->choices()->processBox(), "Skyline"));
        QVERIFY(clickButton(nav->main(), "CmdNext"));
        FrmCosts* sheet = nav->costs();
        QVERIFY(sheet && sheet->isVisible());
        QVERIFY(typeInto(sheet, "Costs(0)", "300000"));
        const QString title = sheet->windowTitle();
        damage("TavNvo.mdb", "random bytes");

        // Every way off the machine tries to save it, says why it failed, and stays with
        // everything typed.
        QTest::mouseClick(sheet->findChild<QWidget*>("LblMach(1)"), Qt::LeftButton);
        for (const char* command : {"CmdBack", "CmdViewSiteCosts"})
            QVERIFY(clickButton(sheet, command));
        // One message for each attempt: the click on the other machine's label and the two
        // buttons.
        QCOMPARE(dialogs.shown.size(), 3);
        for (const ShownMessage& m : dialogs.shown)
            QVERIFY2(m.text.contains("not saved") && m.text.contains("TavNvo.mdb"),
                     qPrintable(m.text));
        // The same object, so the sheet was not closed and built anew behind the message.
        QCOMPARE(nav->costs(), sheet);
        QVERIFY(sheet->isVisible() && !nav->siteCost());
        QCOMPARE(textOf(sheet, "Costs(0)"), QStringLiteral("$300,000.00"));
        // The title was noted before the damage; the failed move to another machine must not have
        // changed it.
        QCOMPARE(sheet->windowTitle(), title);
        QCOMPARE(fileDigest("MainNvo.mdb"), master);
    }

    void storedQueryMissing_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("query");
        QTest::newRow("cost sheet") << "cost sheet"
                                    << "QrySysMethAvgJoin";
        QTest::newRow("site cost screen") << "site cost screen"
                                          << "QryIndSiteCost";
        QTest::newRow("distance picker") << "distance picker"
                                         << "QrySystemWithLoads";
        QTest::newRow("size picker") << "size picker"
                                     << "QrySystemWithLoads";
    }
    // Drops one view from the working copy and opens the screen that needs it. The screens depend
    // on one another, so what has to load before the drop differs from row to row.
    void storedQueryMissing() {
        QFETCH(QString, screen);
        QFETCH(QString, query);
        QVERIFY(refreshWorkingCopy("MainNvo.mdb", "TavNvo.mdb"));
        FakeChoice choice("Cable Test", "Skyline");
        FrmCosts sheet(choice, dialogs, CostSheetVariant{"TavNvo.mdb", true});
        // The other screens are given a loaded sheet, so it loads while its query is still there.
        // In its own row loading is the step under test and waits until after the drop.
        if (screen != "cost sheet")
            QVERIFY(sheet.Form_Load());
        FrmPickDist dist(choice, "TavNvo.mdb", false);
        // The size picker works from a distance chosen in the distance picker, which depends on
        // the same query. That choice must therefore be made before the view goes.
        if (screen == "size picker") {
            dist.Form_Load();
            dist.show();
            QVERIFY(pickListEntry(&dist, "DBListDist", "500 ft"));
        }
        // An empty string from execSql means success. Only the working copy loses the view.
        QCOMPARE(execSql("TavNvo.mdb", "DROP VIEW " + query), QString());

        QWidget* shown = nullptr;
        // Owns the screens made on the heap. Declared after choice, sheet and dist, so it is
        // destroyed before the objects those screens were given.
        std::unique_ptr<QWidget> keep;
        if (screen == "cost sheet") {
            // The sheet is never shown in this row, so `shown` stays null and the report must come
            // as a message box.
            QVERIFY(!sheet.Form_Load());
        } else if (screen == "site cost screen") {
            auto* site = new FrmViewSiteCost(choice, sheet, dialogs, "TavNvo.mdb");
            keep.reset(site);
            site->Form_Load();
            site->show();
            site->Form_Activate();
            shown = site;
        } else if (screen == "distance picker") {
            dist.Form_Load();
            dist.show();
            shown = &dist;
        } else {
            auto* size = new FrmPickSize(choice, dist, "TavNvo.mdb");
            keep.reset(size);
            size->Form_Load();
            size->show();
            shown = size;
        }
        QVERIFY2(told(dialogs, shown, query, "TavNvo.mdb"), qPrintable(messages()));
        // None is allowed as well, because a screen may report on a label of its own.
        QVERIFY(dialogs.shown.size() <= 1);
        QCOMPARE(fileDigest("MainNvo.mdb"), master);
    }

    void writeProtectedMasterUnderTheEditorsSave() {
        QVERIFY(QFile::setPermissions("MainNvo.mdb", QFileDevice::ReadOwner |
                                                         QFileDevice::ReadGroup |
                                                         QFileDevice::ReadOther));
        // Lives to the end of the test, so the sheet loads and saves under plain permission bits.
        // With its usual capabilities root would write the file in spite of its mode, and the save
        // would not fail.
        PermissionBitsApply bits;
        if (!bits.active())
            QSKIP("running as root without the right to give up CAP_DAC_OVERRIDE: permission "
                  "bits do not bind, so a write-protected file cannot be made");
        FakeChoice choice("Cable Test", "Skyline");
        FrmCosts sheet(choice, dialogs, CostSheetVariant{"MainNvo.mdb", false});
        QVERIFY(sheet.Form_Load());
        sheet.show();
        QVERIFY(typeInto(&sheet, "Costs(0)", "275000"));
        // Noted after typing, so the check below shows that the failed saves left the computed
        // figure alone too.
        const QString computed = textOf(&sheet, "Costs(9)");

        QTest::mouseClick(sheet.findChild<QWidget*>("LblMach(1)"), Qt::LeftButton);
        QVERIFY(clickButton(&sheet, "CmdBack"));
        QCOMPARE(dialogs.shown.size(), 2);
        // "readonly" is the word in sqlite's own error text, so the message must pass on the cause
        // and not only say that saving failed.
        for (const ShownMessage& m : dialogs.shown)
            QVERIFY2(m.text.contains("not saved") && m.text.contains("MainNvo.mdb") &&
                         m.text.contains("readonly"),
                     qPrintable(m.text));
        // Nothing typed or computed is lost, and the sheet stays on its machine.
        QCOMPARE(textOf(&sheet, "Costs(0)"), QStringLiteral("$275,000.00"));
        QCOMPARE(textOf(&sheet, "Costs(9)"), computed);
        QVERIFY(sheet.isVisible());
        // Still the type of the first machine: the click on the second label did not move the
        // sheet.
        QCOMPARE(textOf(&sheet, "LblType"), QStringLiteral("Tire Skidder"));
        QCOMPARE(fileDigest("MainNvo.mdb"), master);

        // Once the master may be written again, leaving the sheet stores what was typed.
        QVERIFY(
            QFile::setPermissions("MainNvo.mdb", QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        dialogs.shown.clear();
        // The same sheet saves now, without being loaded again. The capabilities are still
        // dropped, so the owner's write bit alone makes this possible.
        QVERIFY(clickButton(&sheet, "CmdBack"));
        QVERIFY2(dialogs.shown.isEmpty(), qPrintable(messages()));
        QCOMPARE(queryValue("MainNvo.mdb", "SELECT PurchPrice FROM MachineCost WHERE RowKey = 1"),
                 QStringLiteral("275000.0"));
    }

    // Reading and searching the folder stay allowed, so both databases can be opened, but no file
    // can be created or renamed there. The refresh is tried directly first, then through the
    // estimator's start.
    void writeProtectedFolder() {
        // The working copy has to exist before the folder is locked, to show later that a failed
        // refresh leaves it as it was.
        QVERIFY(refreshWorkingCopy("MainNvo.mdb", "TavNvo.mdb"));
        const QByteArray working = fileDigest("TavNvo.mdb");
        QVERIFY(QFile::setPermissions(dir->path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        PermissionBitsApply bits;
        if (!bits.active())
            QSKIP("running as root without the right to give up CAP_DAC_OVERRIDE: permission "
                  "bits do not bind, so a write-protected folder cannot be made");
        QString error;
        const bool copied = refreshWorkingCopy("MainNvo.mdb", "TavNvo.mdb", &error);
        QVERIFY(!copied);
        QVERIFY2(error.contains("TavNvo.mdb"), qPrintable(error));

        // Counted before the start, so the comparison below shows that a refused start leaves no
        // window behind.
        const int windows = QApplication::topLevelWidgets().size();
        ModMain start(dialogs, printer, end, 10);
        QVERIFY(!start.start());
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY2(told(dialogs, nullptr, "TavNvo.mdb", "not writable"), qPrintable(messages()));
        QCOMPARE(QApplication::topLevelWidgets().size(), windows);
        QCOMPARE(fileDigest("TavNvo.mdb"), working);
        QCOMPARE(fileDigest("MainNvo.mdb"), master);
    }

    // A folder or a pipe where the master should be: both programs say it in the same
    // words, and neither waits on the pipe.
    void masterThatIsNotAFile_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder") << "folder";
        QTest::newRow("pipe") << "pipe";
    }
    void masterThatIsNotAFile() {
        QFETCH(QString, kind);
        // The name must be free before a folder or a pipe can take it. Opening a pipe to read
        // normally blocks until a writer comes, so a program that simply opened the master would
        // hang in the "pipe" row.
        QVERIFY(QFile::remove("MainNvo.mdb"));
        if (kind == "folder")
            QVERIFY(QDir().mkdir("MainNvo.mdb"));
        else
            QCOMPARE(::mkfifo("MainNvo.mdb", 0600), 0);
        const QString sentence =
            QStringLiteral("The master database \"MainNvo.mdb\" in the folder %1 is not a file.")
                .arg(QDir::toNativeSeparators(dir->path()));

        ModMain start(dialogs, printer, end, 10);
        QVERIFY(!start.start());
        QCOMPARE(dialogs.shown.size(), 1);
        // The estimator may add more after the sentence; the editor below must show exactly the
        // sentence.
        QVERIFY2(dialogs.lastText().startsWith(sentence), qPrintable(messages()));

        // Cleared so that the editor's message is counted apart from the estimator's.
        dialogs.shown.clear();
        PasswordSetting password("Keldmoor.conf");
        adminselection::FrmMain main(password, dialogs, end);
        main.Form_Load();
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.lastText(), sentence);
        // The system list stays empty, so nothing can be chosen from a master that could not be
        // opened.
        QCOMPARE(main.findChild<QComboBox*>("DBSystem")->count(), 0);
    }

    void damagedMasterForTheEditor_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("what");
        QTest::newRow("deleted") << "deleted"
                                 << "missing";
        QTest::newRow("random bytes") << "random bytes"
                                      << "not a valid";
        QTest::newRow("emptied") << "emptied"
                                 << "QrySysMethAvgJoin";
    }
    void damagedMasterForTheEditor() {
        QFETCH(QString, how);
        QFETCH(QString, what);
        damage("MainNvo.mdb", how);
        // Taken after the damage: the editor must leave the file as it found it, so the digest
        // from init() is no use here.
        const QByteArray damaged = fileDigest("MainNvo.mdb");
        PasswordSetting password("Keldmoor.conf");
        adminselection::FrmMain main(password, dialogs, end);
        main.Form_Load();
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY2(told(dialogs, nullptr, "MainNvo.mdb", what), qPrintable(messages()));
        QCOMPARE(main.findChild<QComboBox*>("DBSystem")->count(), 0);
        // The editor never makes or repairs a master on its own.
        QCOMPARE(QFile::exists("MainNvo.mdb"), how != "deleted");
        // For the deleted file both digests are empty. Even a file of zero length created in
        // between would give 32 bytes and fail here.
        QCOMPARE(fileDigest("MainNvo.mdb"), damaged);
    }
};

// The tests build real widgets, so they need the full application object that this macro creates.
QTEST_MAIN(TestDamagedFiles)
#include "tst_damagedfiles.moc"
