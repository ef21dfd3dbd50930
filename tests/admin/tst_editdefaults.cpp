// The defaults editor changes the master database; the estimator sees the change at
// its next start or reset, never in the copy it is already working on.
#include "admin/adminnavigator.h"
#include "adminselection/frmmainadmin.h"
#include "costsheet/frmcosts.h"
#include "drive.h"
#include "estimator/modmain.h"
#include "estimator/navigator.h"
#include "fakes.h"
#include "fixture.h"
#include "password/passwordsetting.h"
#include "selection/frmmain.h"
#include "shell/choiceframe.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QTest>

using namespace yb;
using namespace yb::admin;
using namespace yb::adminselection;
using namespace yb::costsheet;
using namespace yb::estimator;
using namespace yb::selection;
using namespace yb::password;
using namespace yb::shell;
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
        QVERIFY(password.store("Timber"));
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
        QCOMPARE(price("TavNvo.mdb"), QStringLiteral("250000.0")); // the running copy

        QVERIFY(clickButton(running.navigator()->main(), "CmdReset"));
        QCOMPARE(price("TavNvo.mdb"), QStringLiteral("275000.0"));
    }

    void helicopterHoursBecomeTheDefault() {
        FakeDialogs dialogs;
        FakeEnd end;
        PasswordSetting password("Keldmoor.conf");
        QVERIFY(password.store("Timber"));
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

    // Two defaults editors on one master, each sheet on its own connection and opened
    // before the other's save: a save writes only what changed on its sheet, and a figure
    // the other one stored meanwhile is not overwritten without a word.
    void twoEditorsOnOneMaster_data() {
        QTest::addColumn<QString>("box");        // what the second administrator changes
        QTest::addColumn<QString>("typed");      // (nothing when empty)
        QTest::addColumn<QString>("clash");      // part of the refusal; none when empty
        QTest::addColumn<QString>("fuelStored"); // the fuel cost stored in the end
        QTest::newRow("nothing changed") << ""
                                         << ""
                                         << ""
                                         << "1.2";
        QTest::newRow("the same figure")
            << "Costs(0)"
            << "260000"
            << "\"Purchase Price\" (250000 then, 275000 now; 260000 on this sheet)"
            << "1.2";
        QTest::newRow("a figure whose totals the other changed") << "Costs(10)"
                                                                 << "1.5"
                                                                 << "\"Total Costs\""
                                                                 << "1.2";
    }
    void twoEditorsOnOneMaster() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, clash);
        QFETCH(QString, fuelStored);
        FakeChoice choice("Cable Test", "Skyline");
        FakeDialogs firstSaid, secondSaid;
        const CostSheetVariant master{"MainNvo.mdb", false};
        {
            // The stored figures as the sheet computes them, so that a sheet left alone
            // differs from its record in nothing.
            FrmCosts once(choice, firstSaid, master);
            QVERIFY(once.Form_Load());
            once.show();
            QVERIFY(clickButton(&once, "CmdBack"));
        }
        FrmCosts first(choice, firstSaid, master), second(choice, secondSaid, master);
        for (FrmCosts* sheet : {&first, &second}) {
            QVERIFY(sheet->Form_Load());
            sheet->show();
            sheet->Form_Activate();
        }
        QVERIFY(typeInto(&first, "Costs(0)", "275000"));
        const QString firstTotal = textOf(&first, "Costs(36)");
        QVERIFY(clickButton(&first, "CmdBack"));
        QVERIFY2(firstSaid.shown.isEmpty(), qPrintable(firstSaid.lastText()));

        QSignalSpy back(&second, &FrmCosts::backRequested);
        if (!box.isEmpty())
            QVERIFY(typeInto(&second, box, typed));
        QVERIFY(clickButton(&second, "CmdBack"));
        if (clash.isEmpty()) {
            QVERIFY2(secondSaid.shown.isEmpty(), qPrintable(secondSaid.lastText()));
            QCOMPARE(back.count(), 1);
        } else {
            // Refused, naming the figure; the sheet shows the record as stored now.
            QCOMPARE(back.count(), 0);
            QCOMPARE(secondSaid.shown.size(), 1);
            QVERIFY2(secondSaid.lastText().contains(clash), qPrintable(secondSaid.lastText()));
            QVERIFY(secondSaid.lastText().contains("changed by someone else"));
            QVERIFY(secondSaid.shown[0].offer.isEmpty());
            QCOMPARE(textOf(&second, "Costs(0)"), QStringLiteral("$275,000.00"));
            QCOMPARE(textOf(&second, "Costs(10)"), QStringLiteral("$1.20"));
            QCOMPARE(textOf(&second, "Costs(36)"), firstTotal);
            // Typed again on the current record, the change is stored beside the other one.
            QVERIFY(typeInto(&second, box, typed));
            QVERIFY(clickButton(&second, "CmdBack"));
            QCOMPARE(back.count(), 1);
            QCOMPARE(secondSaid.shown.size(), 1);
            if (box == "Costs(0)") {
                QCOMPARE(price("MainNvo.mdb"), QStringLiteral("260000.0"));
                return;
            }
            fuelStored = typed;
        }
        QCOMPARE(price("MainNvo.mdb"), QStringLiteral("275000.0"));
        QCOMPARE(queryValue("MainNvo.mdb", "SELECT FuelCost FROM MachineCost WHERE RowKey = 1"),
                 QString::number(fuelStored.toDouble(), 'f', 1));
    }
};

QTEST_MAIN(TestEditDefaults)
#include "tst_editdefaults.moc"
