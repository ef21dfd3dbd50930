// Start-up of the estimator: the refresh of the working database before anything
// else, the missing master, a second estimator in the same folder.
#include "choiceframe.h"
#include "fakes.h"
#include "fixture.h"
#include "frmmain.h"
#include "frmsplash.h"
#include "modmain.h"
#include "navigator.h"

#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QFile>
#include <QTest>

using namespace yb;
using namespace yb::test;

namespace {
QByteArray digest(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                       : QByteArray();
}
int visibleWindows() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        n += w->isVisible();
    return n;
}
} // namespace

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
    }
    void cleanup() { dir.reset(); }

    void createsTheWorkingDatabaseAndShowsTheSelectionScreen() {
        QVERIFY(!QFile::exists("TavNvo.mdb"));
        ModMain start(dialogs, printer, end, 100);
        QVERIFY(start.start());
        QCOMPARE(digest("TavNvo.mdb"), digest("MainNvo.mdb"));
        EstimatorNavigator* nav = start.navigator();
        QVERIFY(nav->splash()->isVisible());
        QVERIFY(nav->main());
        QVERIFY(!nav->main()->isVisible());  // loaded behind the splash
        QTRY_VERIFY(nav->main()->isVisible());
        QVERIFY(!nav->splash()->isVisible());
        QVERIFY(dialogs.shown.isEmpty());
        QCOMPARE(nav->main()->choices()->systemBox()->count(), 5);
    }

    void everyStartDiscardsTheLastRunsChanges() {
        {
            ModMain first(dialogs, printer, end, 10);
            QVERIFY(first.start());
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
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].title, QStringLiteral("Yarrowby"));
        QVERIFY2(dialogs.shown[0].text.contains("MainNvo.mdb") && dialogs.shown[0].text.contains("missing"),
                 qPrintable(dialogs.shown[0].text));
        QVERIFY(!start.navigator());
        QCOMPARE(visibleWindows(), before);
        QVERIFY(!QFile::exists("TavNvo.mdb"));
    }

    void damagedMasterIsNamed() {
        QFile f("MainNvo.mdb");
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("this is not a database at all");
        f.close();
        ModMain start(dialogs, printer, end, 10);
        QVERIFY(!start.start());
        QVERIFY2(dialogs.lastText().contains("MainNvo.mdb"), qPrintable(dialogs.lastText()));
    }

    void secondEstimatorInTheSameFolderEnds() {
        ModMain first(dialogs, printer, end, 10);
        QVERIFY(first.start());
        QTRY_VERIFY(first.navigator()->main()->isVisible());
        QCOMPARE(execSql("TavNvo.mdb", "UPDATE MachineCost SET PurchPrice = 42"), QString());
        const QByteArray working = digest("TavNvo.mdb");

        ModMain second(dialogs, printer, end, 10);
        QVERIFY(!second.start());
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].title, QStringLiteral("Yarrowby"));
        QVERIFY2(dialogs.lastText().contains("in use"), qPrintable(dialogs.lastText()));
        QCOMPARE(digest("TavNvo.mdb"), working);  // the first one's copy is untouched
        QComboBox* system = first.navigator()->main()->choices()->systemBox();
        system->setEditText("Wheel Skidder");
        QCOMPARE(first.navigator()->main()->choices()->processBox()->count(), 2);
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
