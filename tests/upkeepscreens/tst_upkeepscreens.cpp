// Keldmoor's price update and change record windows, driven as an administrator does:
// behind the password, refusals naming the box, preview, apply, the record, undo.
#include "costsheet/frmcosts.h"
#include "drive.h"
#include "exportrefusals.h"
#include "figures/numbers.h"
#include "keldmoorprogram.h"
#include "upkeepscreens/frmchanges.h"
#include "upkeepscreens/frmpriceupdate.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

using namespace yb;
using namespace yb::admin;
using namespace yb::adminselection;
using namespace yb::costsheet;
using namespace yb::figures;
using namespace yb::password;
using namespace yb::upkeepscreens;
using namespace yb::test;

// Most tests type the password first, since the windows do not open without it, then press buttons
// by object name and compare the database before and after. Dialog answers and file names are
// queued in "dialogs" ahead of the click that needs them.
class TestUpkeepScreens : public QObject, KeldmoorProgram {
    Q_OBJECT

    static QString fuel(const QString& machine) {
        // A machine can have several rows, one for each place it is used, so their fuel costs are
        // joined into one text. A change in any of them makes the text differ, and an undo must
        // bring back the same text.
        return queryValue("MainNvo.mdb",
                          QStringLiteral("SELECT group_concat(FuelCost) FROM MachineCost WHERE "
                                         "MachName = '%1'")
                              .arg(machine));
    }

    // Gives null when the click fails or no window came up, so callers check the result before
    // they use it. The password must have been typed by then.
    FrmPriceUpdate* openUpdate() {
        if (!clickButton(editor->main(), "CmdUpdatePrices"))
            return nullptr;
        return editor->priceUpdate();
    }

private slots:
    void init() { startEditor(); }
    void cleanup() { stopEditor(); }

    // Three checks of the password are expected: one when the first click takes the focus out of
    // the empty box, one for that click and one for the click on CmdChanges. Without the focus in
    // the box at the start the count would be 2.
    void behindThePassword() {
        // The first click leaves the password box only when it holds the focus,
        // as it does in an active window at start.
        editor->main()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(editor->main()));
        auto* box = editor->main()->findChild<QLineEdit*>("PasWd");
        QVERIFY(box);
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        QVERIFY(clickButton(editor->main(), "CmdUpdatePrices"));
        QCOMPARE(dialogs.lastText(), QStringLiteral("Incorrect password, please try again"));
        QVERIFY(!editor->priceUpdate());
        QVERIFY(clickButton(editor->main(), "CmdChanges"));
        QVERIFY(!editor->changes());
        // Leaving the empty box is a check of its own, then each click checks.
        QCOMPARE(editor->main()->attempts(), quint16(3));
    }

    // The messages are compared by their beginning, so some of them stop in mid-sentence. Each
    // names the label of the box that was filled in, not its object name.
    void badFactorsNameTheirBox_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("not a number")
            << "FactorFuel"
            << "1.1x"
            << "\"Fuel cost per gallon\" must be a number greater than 0.";
        // Zero is outside the allowed range, as the factor must be greater than 0; accepting it
        // would turn all the prices it covers into 0.
        QTest::newRow("zero") << "FactorPrices"
                              << "0"
                              << "\"Machine purchase prices\" must be a number greater than 0.";
        QTest::newRow("negative") << "FactorWages"
                                  << "-1.1"
                                  << "\"Wages, levels A and B\" must be a number greater than 0.";
        // "1,050" has to be refused and not read as 1.05 or 1050, because either guess would
        // silently change the prices.
        QTest::newRow("thousands separator")
            << "FactorPrices"
            << "1,050"
            << "\"Machine purchase prices\" must be a number greater than 0, without thousands "
               "separators or a percent sign";
        QTest::newRow("percent sign")
            << "FactorSites"
            << "5%"
            << "\"Site cost items and indirect cost\" must be a number greater than 0, without";
        // 1e305 is itself a finite number greater than 0, so it passes the first rule. The largest
        // double is about 1.8e308, so a price above roughly 1,800 times this factor overflows;
        // hence a message of its own.
        QTest::newRow("too large a figure")
            << "FactorPrices"
            << "1e305"
            << "The factor in \"Machine purchase prices\" cannot be used";
    }
    void badFactorsNameTheirBox() {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QVERIFY(typeInto(editor->main(), "PasWd", "Timber"));
        FrmPriceUpdate* window = openUpdate();
        QVERIFY(window && window->isVisible());
        // Purchase price, fuel cost and wage are joined over the machines into one text, so a
        // single comparison shows whether a refused preview changed any of them.
        const QByteArray before =
            queryValue("MainNvo.mdb",
                       "SELECT group_concat(PurchPrice || FuelCost || WageA) FROM MachineCost")
                .toUtf8();
        QVERIFY(typeInto(window, box, text));
        QVERIFY(clickButton(window, "CmdPreview"));
        QVERIFY2(dialogs.lastText().startsWith(message), qPrintable(dialogs.lastText()));
        // A refused factor leaves no plan to apply, so the button must stay disabled.
        QVERIFY(!window->findChild<QWidget*>("CmdApply")->isEnabled());
        QCOMPARE(queryValue("MainNvo.mdb",
                            "SELECT group_concat(PurchPrice || FuelCost || WageA) FROM MachineCost")
                     .toUtf8(),
                 before);
    }

    // The order matters: the preview makes the plan that is applied, applying fills the record
    // that is exported, and the undo needs that update to take back. "before" is the reference
    // throughout.
    void previewApplyRecordUndo() {
        QVERIFY(typeInto(editor->main(), "PasWd", "Timber"));
        FrmPriceUpdate* window = openUpdate();
        QVERIFY(window);
        const QString before = fuel("Shovel Logger");
        QVERIFY(typeInto(window, "FactorFuel", "1.5"));
        QVERIFY(clickButton(window, "CmdPreview"));
        auto* table = window->findChild<QTableWidget*>("PreviewMachines");
        QCOMPARE(table->rowCount(), int(window->plan().machines.size()));
        QVERIFY(table->rowCount() > 0);
        // Column 4 shows the old and the new figure with an arrow between them, both as money.
        QVERIFY2(table->item(0, 4)->text().contains(QStringLiteral(" \u2192 $")),
                 qPrintable(table->item(0, 4)->text()));
        QCOMPARE(fuel("Shovel Logger"), before); // nothing written by the preview

        // Cancelled at the question: still nothing.
        dialogs.answers = {false};
        QVERIFY(clickButton(window, "CmdApply"));
        QCOMPARE(fuel("Shovel Logger"), before);

        // Same click as before, now with consent, which shows that the answer alone decides
        // whether the plan is written.
        dialogs.answers = {true};
        QVERIFY(clickButton(window, "CmdApply"));
        QVERIFY2(dialogs.lastText().contains("figures were changed"),
                 qPrintable(dialogs.lastText()));
        QVERIFY(fuel("Shovel Logger") != before);

        QVERIFY(clickButton(window, "CmdCloseUpdate"));
        QTRY_VERIFY(!editor->priceUpdate());
        QVERIFY(clickButton(editor->main(), "CmdChanges"));
        FrmChanges* changes = editor->changes();
        QVERIFY(changes && changes->isVisible());
        QVERIFY(!changes->entries().isEmpty());
        auto* log = changes->findChild<QTableWidget*>("ChangesTable");
        QCOMPARE(log->rowCount(), int(changes->entries().size()));
        // Column 8 holds the bare command; a detail, if there is one, has its own column.
        QCOMPARE(log->item(0, 8)->text(), QStringLiteral("price update"));
        // Choosing a machine narrows entries() as well as the table, so the export below is
        // checked against the narrowed list.
        QVERIFY(chooseEntry(changes->findChild<QComboBox*>("ChangesMachine"), "Shovel Logger"));
        for (const upkeep::ChangeEntry& e : changes->entries())
            QCOMPARE(e.machine, QStringLiteral("Shovel Logger"));
        dialogs.files = {dir->file("changes.csv")};
        QVERIFY(clickButton(changes, "CmdExportChanges"));
        QFile csv(dir->file("changes.csv"));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        // One line per entry plus the heading line: 7 entries would give 8 line ends. As entries()
        // is already narrowed to one machine, the export must hold just what the window shows.
        QCOMPARE(csv.readAll().count('\n'), changes->entries().size() + 1);

        // A pipe is refused and stays a pipe; a full disk leaves the old file as it was.
        checkExportRefusals(changes, "CmdExportChanges", dialogs, dir->path());
        // A failed check inside the helper returns from the helper alone, so the test has to stop
        // itself here.
        if (QTest::currentTestFailed())
            return;
        QVERIFY(clickButton(changes, "CmdCloseChanges"));
        QTRY_VERIFY(!editor->changes());

        window = openUpdate();
        QVERIFY(window);
        dialogs.answers = {true};
        // The undo must restore the fuel costs exactly and is itself recorded, so "undo" rows have
        // to be in the restored master.
        QVERIFY(clickButton(window, "CmdUndo"));
        QCOMPARE(fuel("Shovel Logger"), before);
        QCOMPARE(queryValue("MainNvo.mdb", "SELECT count(*) FROM ChangeLog WHERE Command = 'undo'")
                         .toInt() > 0,
                 true);
    }

    // A cost sheet save records each figure it changes, in the same transaction: when
    // the record cannot be written, the save is undone and the figure stays.
    void costSheetSavesAreRecorded() {
        QVERIFY(typeInto(editor->main(), "PasWd", "Timber"));
        QVERIFY(chooseEntry(editor->main()->findChild<QComboBox*>("DBSystem"), "Shovel"));
        auto* processes = editor->main()->findChild<QComboBox*>("DBProcess");
        // The last entry of the list is taken, whatever it is called, and its text goes into the
        // query below.
        const QString process = processes->itemText(processes->count() - 1);
        QVERIFY(chooseEntry(processes, process));
        QVERIFY(clickButton(editor->main(), "CmdNext"));
        QVERIFY(editor->costs());
        // System, process and machine together pick out the figure shown on the cost sheet; the
        // machine alone could match rows in other systems.
        const QString machine = textOf(editor->costs(), "LblType");
        const QString price =
            QStringLiteral("SELECT PurchPrice FROM QrySysMethAvgJoin WHERE Name = "
                           "'Shovel' AND Description = '%1' AND MachName = '%2'")
                .arg(process, machine);
        const QString old = queryValue("MainNvo.mdb", price);
        // Typing changes the sheet; leaving it with CmdBack is what saves the figure to the
        // master.
        QVERIFY(typeInto(editor->costs(), "Costs(0)", "411111"));
        QVERIFY(clickButton(editor->costs(), "CmdBack"));
        QCOMPARE(queryValue("MainNvo.mdb", price).toDouble(), 411111.0);
        // The joined text also proves that there is one record: a second one for this field would
        // add another part after a comma. The old value goes through generalNumber() because the
        // record keeps numbers in that form.
        QCOMPARE(
            queryValue("MainNvo.mdb",
                       "SELECT group_concat(OldText || '>' || NewText || '/' || "
                       "MachName || '/' || Command) FROM ChangeLog WHERE Field = 'Purchase Price'"),
            QStringLiteral("%1>411111/%2/cost sheet save")
                .arg(generalNumber(old.toDouble()), machine));
        // The recalculated figures are recorded too.
        QVERIFY(queryValue("MainNvo.mdb",
                           "SELECT count(*) FROM ChangeLog WHERE Field = 'Total Costs $/Opr Hour'")
                    .toInt() == 1);

        // The trigger makes any insert into the record fail while the cost tables stay writable,
        // so the next save can fail at the record alone. execSql() gives an empty text on success.
        QCOMPARE(execSql("MainNvo.mdb", "CREATE TRIGGER NoLog BEFORE INSERT ON ChangeLog "
                                        "BEGIN SELECT RAISE(ABORT, 'no room in the record'); END"),
                 QString());
        QVERIFY(clickButton(editor->main(), "CmdNext"));
        QVERIFY(typeInto(editor->costs(), "Costs(0)", "422222"));
        // Earlier messages are dropped, so the text checked next must come from this save.
        dialogs.clear();
        QVERIFY(clickButton(editor->costs(), "CmdBack"));
        QVERIFY2(dialogs.lastText().contains("no room in the record"),
                 qPrintable(dialogs.lastText()));
        // The price is still 411111 from the first save; 422222 here would mean that the figure
        // was written without its record.
        QCOMPARE(queryValue("MainNvo.mdb", price).toDouble(), 411111.0);
    }

    // The file is protected after the preview and before the apply, so the preview still works and
    // the refusal has to come from the apply itself.
    void writeProtectedMasterStaysAsItWas() {
        QVERIFY(typeInto(editor->main(), "PasWd", "Timber"));
        FrmPriceUpdate* window = openUpdate();
        QVERIFY(window);
        QVERIFY(typeInto(window, "FactorPrices", "1.1"));
        QVERIFY(clickButton(window, "CmdPreview"));
        QFile::setPermissions("MainNvo.mdb", QFile::ReadOwner);
        // The whole file is compared, which also shows changes outside the price columns. The
        // lambda's QFile closes on return, so it isn't held open during the apply.
        const QByteArray bytes = [] {
            QFile f("MainNvo.mdb");
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        // The question is answered with yes, so it is the protection and not a cancel that stops
        // the update.
        dialogs.answers = {true};
        QVERIFY(clickButton(window, "CmdApply"));
        QVERIFY2(dialogs.lastText().contains("write-protected"), qPrintable(dialogs.lastText()));
        QFile f("MainNvo.mdb");
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), bytes);
    }
};

// As the test class is defined here, its moc output is included after it.
QTEST_MAIN(TestUpkeepScreens)
#include "tst_upkeepscreens.moc"
