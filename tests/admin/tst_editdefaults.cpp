// The defaults editor changes the master database; the estimator sees the change at
// its next start or reset, never in the copy it is already working on.
#include "adminnavigator.h"
#include "choiceframe.h"
#include "drive.h"
#include "fakes.h"
#include "fixture.h"
#include "frmcosts.h"
#include "frmmain.h"
#include "frmmainadmin.h"
#include "modmain.h"
#include "navigator.h"
#include "passwordsetting.h"

#include <QComboBox>
#include <QTest>

using namespace yb;
using namespace yb::test;

class TestEditDefaults : public QObject {
    Q_OBJECT
    std::unique_ptr<TempWorkdir> dir;

    static QString price(const QString& file) {
        return queryValue(file, "SELECT PurchPrice FROM MachineCost WHERE RowKey = 1");
    }

private slots:
    void init() {
        dir = std::make_unique<TempWorkdir>();
        buildDatabase("MainNvo.mdb", {"walk.sql"});
    }
    void cleanup() { dir.reset(); }

    void savedDefaultsReachTheNextStartOnly() {
        FakeDialogs dialogs;
        FakePrinter printer;
        FakeEnd end;
        ModMain running(dialogs, printer, end, 10);
        QVERIFY(running.start());
        QTRY_VERIFY(running.navigator()->main()->isVisible());

        PasswordSetting password("Keldmoor.conf");
        QVERIFY(!password.store("Timber"));
        admin::AdminNavigator editor(password, dialogs, end, 10);
        editor.start();
        QTRY_VERIFY(editor.main()->isVisible());
        QVERIFY(typeInto(editor.main(), "PasWd", "Timber"));
        QVERIFY(chooseEntry(editor.main()->findChild<QComboBox*>("DBSystem"), "Cable Test"));
        QVERIFY(chooseEntry(editor.main()->findChild<QComboBox*>("DBProcess"), "Skyline"));
        QVERIFY(clickButton(editor.main(), "CmdNext"));
        FrmCosts* sheet = editor.costs();
        QVERIFY(sheet && sheet->isVisible());
        QVERIFY(!sheet->findChild<QWidget*>("CmdViewSiteCosts"));
        QVERIFY(typeInto(sheet, "Costs(0)", "275000"));
        QCOMPARE(textOf(sheet, "Costs(9)"), QStringLiteral("$2,376.00"));
        QVERIFY(clickButton(sheet, "CmdBack"));
        QVERIFY(!editor.costs());
        QVERIFY(editor.main()->isVisible());
        QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.lastText()));

        QCOMPARE(price("MainNvo.mdb"), QStringLiteral("275000.0"));
        QCOMPARE(queryValue("MainNvo.mdb", "SELECT RprRsrv FROM MachineCost WHERE RowKey = 1"),
                 QStringLiteral("2376.0"));
        QCOMPARE(price("TavNvo.mdb"), QStringLiteral("250000.0"));  // the running copy

        QVERIFY(clickButton(running.navigator()->main(), "CmdReset"));
        QCOMPARE(price("TavNvo.mdb"), QStringLiteral("275000.0"));
    }

    void helicopterHoursBecomeTheDefault() {
        FakeDialogs dialogs;
        FakeEnd end;
        PasswordSetting password("Keldmoor.conf");
        QVERIFY(!password.store("Timber"));
        admin::AdminNavigator editor(password, dialogs, end, 10);
        editor.start();
        QTRY_VERIFY(editor.main()->isVisible());
        QVERIFY(typeInto(editor.main(), "PasWd", "Timber"));
        QVERIFY(chooseEntry(editor.main()->findChild<QComboBox*>("DBSystem"), "Helicopter"));
        QVERIFY(chooseEntry(editor.main()->findChild<QComboBox*>("DBProcess"), "Heli Test"));
        QVERIFY(clickButton(editor.main(), "CmdNext"));
        QCOMPARE(textOf(editor.costs(), "Costs(18)"), QStringLiteral("8.5"));
        QVERIFY(clickButton(editor.costs(), "CmdBack"));
        QCOMPARE(queryValue("MainNvo.mdb", "SELECT SchdHrsPrDy FROM MachineCost WHERE RowKey = 3"),
                 QStringLiteral("8.5"));
        // Back on the selection screen, the box keeps its content: no new failure.
        QVERIFY(clickButton(editor.main(), "CmdNext"));
        QVERIFY(editor.costs());
        QCOMPARE(int(editor.main()->attempts()), 0);
    }
};

QTEST_MAIN(TestEditDefaults)
#include "tst_editdefaults.moc"
