// The defaults editor's start: a master that cannot be written (write-protected file,
// read-only folder, full disk) is said before the password is asked for, and the
// program starts all the same.
#include "admin/adminnavigator.h"
#include "adminselection/frmmainadmin.h"
#include "fakes.h"
#include "fixture.h"
#include "password/passwordsetting.h"
#include "smalldisk.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTest>
#include <unistd.h>

using namespace yb;
using namespace yb::admin;
using namespace yb::adminselection;
using namespace yb::password;
using namespace yb::test;

namespace {
// Root writes into anything: the permissions are tried as an ordinary user.
class AsOrdinaryUser {
public:
    AsOrdinaryUser() {
        if (::geteuid() == 0)
            active_ = ::setegid(65534) == 0 && ::seteuid(65534) == 0;
    }
    ~AsOrdinaryUser() {
        if (active_) {
            [[maybe_unused]] const int u = ::seteuid(0);
            [[maybe_unused]] const int g = ::setegid(0);
        }
    }
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;
    bool ok() const { return active_ || ::geteuid() != 0; }

private:
    bool active_ = false;
};

constexpr auto ReadAll = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
constexpr auto EnterAll = QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
constexpr auto WriteAll =
    QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
} // namespace

class TestAdminStart : public QObject {
    Q_OBJECT

private slots:
    void cannotWriteTheMasterIsSaidFirst_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("cause"); // none when the master can be written
        QTest::newRow("writable") << "writable" << QString();
        QTest::newRow("write-protected file") << "file"
                                              << "the file is write-protected";
        QTest::newRow("read-only folder") << "folder"
                                          << "the folder is not writable";
        QTest::newRow("full disk") << "full"
                                   << "the disk is full";
        QTest::newRow("read-only file system") << "read-only"
                                               << "the file system is read-only";
        // The file beside a master on a server is not the master.
        QTest::newRow("server master, write-protected file") << "server" << QString();
    }
    void cannotWriteTheMasterIsSaidFirst() {
        QFETCH(QString, setting);
        QFETCH(QString, cause);
        TempWorkdir dir;
        std::unique_ptr<SmallDisk> disk;
        QString folder = dir.path();
        if (setting == "full" || setting == "read-only") {
            disk = std::make_unique<SmallDisk>(512 * 1024);
            if (!disk->mounted())
                QSKIP(qPrintable(disk->problem()));
            folder = disk->path();
        }
        buildDatabase(folder + "/MainNvo.mdb", {"shell_basic.sql"});
        PasswordSetting password(folder + "/Keldmoor.conf");
        QVERIFY(password.store("Timber"));
        QVERIFY(QDir::setCurrent(folder));
        if (setting == "full")
            QVERIFY(disk->fill());
        // The folder and the master as the row says, open to an ordinary user to read.
        QVERIFY(QFile::setPermissions("MainNvo.mdb", setting == "file" || setting == "server"
                                                         ? ReadAll
                                                         : ReadAll | WriteAll));
        QVERIFY(QFile::setPermissions(folder, setting == "folder" ? ReadAll | EnterAll
                                                                  : ReadAll | EnterAll | WriteAll));
        if (setting == "read-only")
            QVERIFY(disk->makeReadOnly());

        FakeDialogs dialogs;
        FakeEnd end;
        bool screenShown = false;
        {
            AsOrdinaryUser user;
            QVERIFY(user.ok());
            admin::AdminNavigator editor(password, dialogs, end, 10);
            if (setting == "server")
                editor.useServer("host=/nonexistent dbname=yarrowby");
            dialogs.onShow = [&](const ShownMessage&) { screenShown = editor.main() != nullptr; };
            editor.start();
            // The editor starts whatever the message said: the selection screen with its
            // lists.
            QTRY_VERIFY(editor.main() && editor.main()->isVisible());
            QVERIFY(!end.ended);
            if (setting != "server") // its lists come once the password passed
                QVERIFY(editor.main()->findChild<QComboBox*>("DBSystem")->count() > 0);
        }
        QFile::setPermissions(folder, ReadAll | EnterAll | WriteAll);
        if (cause.isEmpty()) {
            QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.lastText()));
            return;
        }
        QCOMPARE(dialogs.shown.size(), 1);
        const ShownMessage& said = dialogs.shown[0];
        QCOMPARE(said.title, QStringLiteral("Keldmoor"));
        QVERIFY(!said.question);
        QVERIFY(!screenShown); // before the selection screen and its password box
        for (const QString& part : {QStringLiteral("\"MainNvo.mdb\" in the folder"), cause,
                                    QStringLiteral("Every save of default values will be refused"),
                                    QStringLiteral("look at the defaults")})
            QVERIFY2(said.text.contains(part), qPrintable(part + " in: " + said.text));
    }
};

QTEST_MAIN(TestAdminStart)
#include "tst_adminstart.moc"
