// Saving and opening estimates through the real screens: an estimate walked to its last
// screen, saved, and opened in a fresh program shows every text it had; saved again it
// gives the same tables. Unusable files change nothing; results stored in a file are not
// trusted; a selection the master lacks is restored all the same.
#include "costsheet/frmcosts.h"
#include "estimate/estimatefile.h"
#include "estimatorprogram.h"
#include "netcost/frmnetcost.h"
#include "sitecost/frmviewsitecost.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace yb;
using namespace yb::costsheet;
using namespace yb::estimate;
using namespace yb::estimator;
using namespace yb::selection;
using namespace yb::netcost;
using namespace yb::shell;
using namespace yb::sitecost;
using namespace yb::test;

namespace {

// The rows of a CSV file (quoted fields, doubled quotes, CRLF line ends).
QList<QStringList> parseCsv(const QString& text) {
    // A small state machine: quoted is true between an opening and a closing quote, and commas or
    // line ends met there belong to the field. The note "Sale 14, north unit..." relies on this,
    // since it holds both a comma and quotes.
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // This test has to come before the one for a closing quote. Two quotes in a row add
            // one quote to the field, and the extra ++i steps over the second, so "" around spring
            // reads back as a single quote on each side.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                field += c, ++i;
            else if (c == '"')
                quoted = false;
            else
                field += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            row << field, field.clear();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            // CRLF closes the field and then the row, and ++i skips the line feed. A carriage
            // return or line feed on its own fails this test and is kept as text of the field.
            row << field, field.clear(), ++i;
            rows << row, row.clear();
        } else {
            field += c;
        }
    }
    return rows;
}

// The CSV's values by section and name.
QMap<QString, QString> csvValues(const QString& path) {
    // The result of open is not tested here: a file that can't be read gives no rows and an empty
    // map, and the caller then fails on the missing header or on the missing values.
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    QMap<QString, QString> values;
    const QList<QStringList> rows = parseCsv(QString::fromUtf8(file.readAll()));
    // Row 0 is the header. A data row has seven fields, of which the first two form the key and
    // the third is the value, so section "Estimate" and name "Note" become "Estimate / Note". A
    // repeated key keeps the last value.
    for (const QStringList& row : rows.mid(1))
        if (row.size() == 7)
            values.insert(row[0] + " / " + row[1], row[2]);
    // The header goes under a key without " / ", so it can't collide with a data row.
    if (!rows.isEmpty())
        values.insert("header", rows[0].join(","));
    return values;
}

// Runs the program without a window; its exit code and what it said.
QPair<int, QString> runProgram(const QStringList& args) {
    // The child inherits the test's current directory, so relative names in args mean the same
    // files to both. An exit code counts only after a normal exit; a crash, a failed start or more
    // than 60 seconds gives -1, which no test expects.
    QProcess run;
    run.start(QStringLiteral(YB_YARROWBY), args);
    if (!run.waitForFinished(60000))
        return {-1, "did not end"};
    return {run.exitStatus() == QProcess::NormalExit ? run.exitCode() : -1,
            QString::fromLocal8Bit(run.readAllStandardOutput() + run.readAllStandardError())};
}

// The text of a PDF, read by the pdftotext tool, which must be on the path; "-" sends its output
// to standard output. -layout keeps words placed as on the page, so a figure stays in one piece
// for the searches. Without the tool the text is empty and searches for a figure fail.
QString pdfText(const QString& path) {
    QProcess run;
    run.start("pdftotext", {"-layout", path, "-"});
    run.waitForFinished(60000);
    // The document's fonts join "fi" and "fl"; the text is read without the ligatures.
    return QString::fromUtf8(run.readAllStandardOutput())
        .replace(QChar(0xFB01), QStringLiteral("fi"))
        .replace(QChar(0xFB02), QStringLiteral("fl"));
}

// The estimate's tables as text, without the date of the save.
QString tablesOf(const QString& path) {
    QString dump;
    {
        // The connection has its own name, so the default connection is left alone. The inner
        // braces matter: db and q must be gone before removeDatabase, or Qt warns that the
        // connection is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "dump");
        db.setDatabaseName(path);
        db.open();
        QSqlQuery q(db);
        // Each query is sorted, so two files with the same rows give the same text whatever order
        // the rows were stored in. A file that can't be read gives an empty text, which is why the
        // caller also checks that the dump isn't empty.
        for (const char* sql : {"SELECT * FROM Info WHERE Key <> 'Date' ORDER BY Key",
                                "SELECT * FROM Machine ORDER BY Position",
                                "SELECT * FROM Entry ORDER BY Screen, Name"}) {
            q.exec(QLatin1String(sql));
            while (q.next()) {
                for (int c = 0; c < q.record().count(); ++c)
                    dump += q.value(c).toString() + QLatin1Char('|');
                dump += QLatin1Char('\n');
            }
        }
    }
    QSqlDatabase::removeDatabase("dump");
    return dump;
}

} // namespace

// Each test drives the screens through the program fixture it inherits. Where a test calls
// startProgram a second time, the screens and pointers of the first run are over, and what was
// read from them lives on only as copied texts. QObject has to stay the first base, as moc
// requires.
class TestSaveOpen : public QObject, EstimatorProgram {
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and each data row, also when a failed check has
    // returned early, so no program is left running for the next one.
    void cleanup() { stopProgram(); }

    void reopenedEstimateShowsEveryText_data() {
        // The row names also become file names, so they must hold only characters a file name may
        // have. An empty loads or factor means that nothing is typed into that field.
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("process");
        QTest::addColumn<bool>("shortcut"); // through "&Calculate Site Cost"
        QTest::addColumn<bool>("net");      // saved from the net cost screen
        QTest::addColumn<QString>("loads"); // typed over the production record's loads
        QTest::addColumn<QString>("factor");
        QTest::addColumn<bool>("ccf");
        QTest::addColumn<bool>("downhill");
        QTest::newRow("cable, CCF, downhill")
            << "Cable Yarder - Skyline"
            << "Manual Felling, Processor Delimbing" << false << true << ""
            << "1.5" << true << true;
        QTest::newRow("helicopter, loads typed over")
            << "Helicopter"
            << "Manual Felling, Landing Processor" << false << true << "7.25"
            << "" << false << false;
        // With net false the walk ends at the site cost screen, and the net cost texts must be
        // empty both before saving and after opening.
        QTest::newRow("cut to length, site cost only")
            << "Cut To Length"
            << "Harvester Head Delimbing" << false << false << ""
            << "" << false << false;
        QTest::newRow("wheel skidder by the shortcut, CCF")
            << "Wheel Skidder"
            << "Mechanized Felling, Stroke Delimbing" << true << true << ""
            << "" << true << false;
    }
    void reopenedEstimateShowsEveryText() {
        QFETCH(QString, system);
        QFETCH(QString, process);
        QFETCH(bool, shortcut);
        QFETCH(bool, net);
        QFETCH(QString, loads);
        QFETCH(QString, factor);
        QFETCH(bool, ccf);
        QFETCH(bool, downhill);
        const QString path = outside.filePath(QString(QTest::currentDataTag()) + ".yarrowby");
        const QString again = outside.filePath(QString(QTest::currentDataTag()) + "-2.yarrowby");
        // The comma, the quotes and the en dash are there on purpose: the note has to survive the
        // estimate file, the CSV quoting and the UTF-8 reading unchanged.
        const QString note = QStringLiteral("Sale 14, north unit \u2013 \"spring\" figures");

        startProgram();
        choose(system, process);
        if (shortcut) {
            // The shortcut skips the cost sheet and the typed site costs. With net set, the walk
            // then goes straight on to the distance list, without CmdBreakDown.
            QVERIFY(clickButton(nav->main(), "CmdSiteCost"));
        } else {
            QVERIFY(clickButton(nav->main(), "CmdNext"));
            FrmCosts* costs = nav->costs();
            QVERIFY(typeInto(costs, "Costs(0)", "212345.67"));
            // The click on the second machine's label comes between the two typed costs, so that
            // edits to more than one machine have to survive the save.
            QTest::mouseClick(costs->findChild<QWidget*>("LblMach(1)"), Qt::LeftButton);
            QVERIFY(typeInto(costs, "Costs(17)", "201"));
            QVERIFY(clickButton(costs, "CmdViewSiteCosts"));
            QVERIFY(typeInto(nav->siteCost(), "TxNumUnit(0)", "3"));
            QVERIFY(typeInto(nav->siteCost(), "TxIndCost", "8123.45"));
            QVERIFY(typeInto(nav->siteCost(), "DirCost(0)", "275.5"));
            if (net)
                QVERIFY(clickButton(nav->siteCost(), "CmdBreakDown"));
        }
        // The screen the estimate is saved from: site cost, or net cost once the walk has got that
        // far. It belongs to this first run and must not be used after the next startProgram.
        QWidget* last = nav->siteCost();
        if (net) {
            QVERIFY(pickListEntry(nav->pickDist(), "DBListDist", {}, 1));
            QVERIFY(clickButton(nav->pickDist(), "CmdNext"));
            QVERIFY(pickListEntry(nav->pickSize(), "DBListSize", {}, 1));
            if (!loads.isEmpty())
                QVERIFY(typeInto(nav->pickSize(), "TxLoadsDay", loads));
            QVERIFY(clickButton(nav->pickSize(), "CmdCalculate"));
            last = nav->netCost();
            if (!factor.isEmpty())
                QVERIFY(typeInto(last, "TxConvCub", factor));
            if (ccf)
                QVERIFY(clickButton(last, "CmdCubFt"));
            if (downhill)
                QVERIFY(clickButton(last, "CmdGoDown"));
        }
        const Texts siteBefore = screenTexts(nav->siteCost());
        const Texts netBefore = screenTexts(nav->netCost());
        // Guards the later comparisons: two empty screens would be equal and prove nothing. The
        // next check ties the net cost texts to the row, empty exactly when net is false.
        QVERIFY(!siteBefore.value("LblTotSiteCost").isEmpty());
        QCOMPARE(netBefore.isEmpty(), !net);
        QVERIFY(save(last, path, note));
        QCOMPARE(dialogs.shown.size(), 0);

        startProgram();
        QVERIFY(open(path));
        QCOMPARE(dialogs.shown.size(), 0);
        QVERIFY(!nav->main()->isVisible());
        // The screens are fetched again because the program was restarted. The cast gives the two
        // branches a common type, as the two form pointers have none of their own.
        QWidget* shown = net ? static_cast<QWidget*>(nav->netCost()) : nav->siteCost();
        QVERIFY(shown && shown->isVisible());
        // The site cost screen is compared for net cost estimates too, since opening one has to
        // restore the screens before the last as well. On failure the differing texts are listed.
        QVERIFY2(screenTexts(nav->siteCost()) == siteBefore,
                 qPrintable(differences(screenTexts(nav->siteCost()), siteBefore)));
        QVERIFY2(screenTexts(nav->netCost()) == netBefore,
                 qPrintable(differences(screenTexts(nav->netCost()), netBefore)));
        QCOMPARE(nav->main()->systemText(), system);
        QCOMPARE(nav->main()->processText(), process);

        // Saved again from the reopened screens: the same tables, and the note offered.
        QVERIFY(save(shown, again, note));
        // The list must hold exactly one entry, so the second save asks for a text once and offers
        // the stored note with it.
        QCOMPARE(dialogs.askedTexts, QStringList{note});
        QCOMPARE(tablesOf(again), tablesOf(path));
        QVERIFY(!tablesOf(path).isEmpty());

        // The report of the saved file from the command line: every figure the screens
        // show is in the CSV digit for digit, and in the PDF's text.
        const QString csv = outside.filePath(QString(QTest::currentDataTag()) + ".csv");
        const QString pdf = outside.filePath(QString(QTest::currentDataTag()) + ".pdf");
        const auto ran = runProgram({"--report", path, "--pdf", pdf, "--csv", csv});
        QVERIFY2(ran.first == 0, qPrintable(ran.second));
        const QMap<QString, QString> values = csvValues(csv);
        QCOMPARE(values.value("header"),
                 QStringLiteral("section,name,value,unit,number,changed from default,default"));
        // What the report must hold, taken from the screens and keyed as csvValues keys it.
        // Section "Site cost" and name "Total Direct Costs" give "Site cost / Total Direct Costs".
        QMap<QString, QString> expected;
        expected.insert("Estimate / Logging system", system);
        expected.insert("Estimate / Note", note);
        for (int r = 0; r < 4; ++r) {
            const QString name = siteBefore.value(QStringLiteral("LblMachLbl(%1)").arg(r));
            // The screen has four places for machines, and a place without a label is unused. A
            // missing label also reads as empty, so both cases are skipped.
            if (name.isEmpty())
                continue;
            expected.insert("Site cost / " + name + ": # of Units",
                            siteBefore.value(QStringLiteral("TxNumUnit(%1)").arg(r)));
            expected.insert("Site cost / " + name + ": Cost",
                            siteBefore.value(QStringLiteral("LblMachCost2(%1)").arg(r)));
        }
        for (int i = 0; i < 4; ++i) {
            const QString item = siteBefore.value(QStringLiteral("ItemLbl(%1)").arg(i));
            if (item.isEmpty())
                continue;
            expected.insert("Site cost / " + item + ": # of Units",
                            siteBefore.value(QStringLiteral("NumOf(%1)").arg(i)));
            expected.insert("Site cost / " + item + ": Costs / Day",
                            siteBefore.value(QStringLiteral("DirCost(%1)").arg(i)));
            expected.insert("Site cost / " + item + ": Cost",
                            siteBefore.value(QStringLiteral("ItemCost(%1)").arg(i)));
        }
        expected.insert("Site cost / Total Direct Costs", siteBefore.value("LblDirCost"));
        expected.insert("Site cost / Total Indirect Costs", siteBefore.value("TxIndCost"));
        expected.insert("Site cost / Total Site Costs", siteBefore.value("LblTotSiteCost"));
        if (siteBefore.contains("LblHeliMo"))
            expected.insert("Site cost / Total Site Costs per month",
                            siteBefore.value("LblHeliMo"));
        if (net) {
            // The section's name follows the unit the net cost screen was left in, so a row with
            // ccf set looks for its figures under Ccf.
            const QString section = netBefore.value("LblDimen") == "Hundred Cubic Feet"
                                        ? "Net cost per Ccf / "
                                        : "Net cost per Mbf / ";
            // The key is built from the loads label on the screen: a label of 5 would look for
            // "Costs at 5 Truck Loads/Day". Typed loads are therefore checked in the name as well
            // as in the cost.
            for (int i = 0; i < 4; ++i)
                expected.insert(section + "Costs at " +
                                    netBefore.value(QStringLiteral("LblNumLoad(%1)").arg(i)) +
                                    " Truck Loads/Day",
                                netBefore.value(QStringLiteral("LblCostsLoad(%1)").arg(i)));
            expected.insert(section + netBefore.value("LblCostLabel"),
                            netBefore.value("LblActCost"));
            expected.insert(section + "Direction", netBefore.value("LblSlope"));
        }
        // The same report from the net cost screen's own commands.
        if (net) {
            const QString csv2 = outside.filePath(QString(QTest::currentDataTag()) + "-2.csv");
            const QString pdf2 = outside.filePath(QString(QTest::currentDataTag()) + "-2.pdf");
            // The answer must be in place before the click, because the file question is asked and
            // answered while the click is being handled.
            dialogs.files = {pdf2};
            QVERIFY(clickButton(nav->netCost(), "CmdReport"));
            dialogs.files = {csv2};
            QVERIFY(clickButton(nav->netCost(), "CmdExportCsv"));
            QCOMPARE(dialogs.shown.size(), 0);
            QMap<QString, QString> fromScreen = csvValues(csv2), fromFile = values;
            // The program and the command line mean the same by "Saved": the file's save.
            QCOMPARE(fromScreen.value("Estimate / Saved"), fromFile.value("Estimate / Saved"));
            QVERIFY(!fromFile.value("Estimate / Saved").contains("not saved"));
            // Both entries must be present before they are taken out. "Printed" belongs to each
            // run and may differ; "Saved" has been compared above. The maps are then compared
            // whole, so an entry found on one side only fails as well.
            for (const char* when : {"Estimate / Saved", "Estimate / Printed"}) {
                QVERIFY(fromScreen.contains(when) && fromFile.contains(when));
                fromScreen.remove(when);
                fromFile.remove(when);
            }
            QCOMPARE(fromScreen, fromFile);
            QVERIFY(pdfText(pdf2).contains(netBefore.value("LblActCost")));
        }
        // Each machine as the cost sheet shows it.
        FrmCosts* costs = nav->costs();
        for (int m = 0; m < 4; ++m) {
            const QString name = textOf(costs, QStringLiteral("LblMach(%1)").arg(m));
            if (name.isEmpty())
                continue;
            // The sheet shows one machine at a time, so its texts must be read after this call.
            costs->showMachine(m);
            const Texts sheet = screenTexts(costs);
            int shownFields = 0;
            for (int i = 0; i < 39; ++i) {
                if (!sheet.contains(QStringLiteral("Costs(%1)").arg(i)))
                    continue;
                ++shownFields;
                expected.insert("Cost sheet: " + name + " / " +
                                    sheet.value(QStringLiteral("LblCosts(%1)").arg(i)),
                                sheet.value(QStringLiteral("Costs(%1)").arg(i)));
            }
            // Counting the CSV entries catches what the expected map can't: a field in the report
            // that the sheet doesn't show. The " / " at the end keeps a machine whose name begins
            // with another's name out of that one's count. Two fields with the same label would
            // share one key and fail here too.
            const QString prefix = "Cost sheet: " + name + " / ";
            const auto keys = values.keys();
            QCOMPARE(std::count_if(keys.begin(), keys.end(),
                                   [&](const QString& k) { return k.startsWith(prefix); }),
                     qsizetype(shownFields));
        }
        const QString printed = pdfText(pdf);
        // Mismatches are collected and shown together, so one run names them all. The "<missing>"
        // default tells an entry that is absent from one that is empty.
        QStringList wrong;
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            if (values.value(it.key(), "<missing>") != it.value())
                wrong << it.key() + ": screen " + it.value() + ", CSV " +
                             values.value(it.key(), "<missing>");
            // The working hours, shown on the sheet with every digit, print as hours
            // and hundredths.
            QString inPdf = it.value();
            // A sheet text of 173.3333 is looked for as 173.33. The last check below then applies,
            // as 8 characters are more than 6, and the full 173.3333 must not be printed. For
            // other entries the two lengths are equal and that check is skipped.
            if (it.key().endsWith("/ Actual Working Hours per Month"))
                inPdf = QString::number(inPdf.toDouble(), 'f', 2);
            if (!printed.contains(inPdf))
                wrong << it.key() + ": " + inPdf + " not in the PDF";
            if (it.value().size() > inPdf.size() && printed.contains(it.value()))
                wrong << it.key() + ": " + it.value() + " in the PDF with every digit";
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("\n")));
    }

    void reportCommandFailures_data() {
        // Exit code 2 goes with wrong arguments, and 1 with a file that is absent or of the wrong
        // kind. The last row names a database that does exist, so it is refused for what it holds.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("said");
        QTest::newRow("no output named") << QStringList{"--report", "x.yarrowby"} << 2 << "usage";
        QTest::newRow("file missing")
            << QStringList{"--report", "x.yarrowby", "--csv", "o.csv"} << 1 << "does not exist";
        QTest::newRow("unknown argument")
            << QStringList{"--report", "x.yarrowby", "--png", "o.png"} << 2 << "usage";
        QTest::newRow("not an estimate") << QStringList{"--report", "MainNvo.mdb", "--pdf", "o.pdf"}
                                         << 1 << "not a Yarrowby estimate";
    }
    void reportCommandFailures() {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, said);
        // No program is started here, so the test makes its own working directory and master
        // database for the command to run in.
        dir = std::make_unique<TempWorkdir>();
        buildDatabase("MainNvo.mdb", {"walk.sql"});
        const auto ran = runProgram(args);
        QCOMPARE(ran.first, code);
        QVERIFY2(ran.second.contains(said), qPrintable(ran.second));
        // The message must be a single line. After a failure neither output file may exist, nor
        // the working database TavNvo.mdb.
        QCOMPARE(ran.second.trimmed().count('\n'), 0);
        QVERIFY(!QFile::exists("o.csv") && !QFile::exists("o.pdf"));
        QVERIFY(!QFile::exists("TavNvo.mdb"));
    }

    void unusableFileChangesNothing_data() {
        // The damage is either one of the words "truncated" and "foreign", handled in the test, or
        // SQL that is run on the saved file.
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("reason");
        QTest::newRow("truncated") << "truncated"
                                   << "damaged or incomplete";
        QTest::newRow("newer version") << "PRAGMA user_version = 7"
                                       << "newer version";
        QTest::newRow("a database of another kind") << "foreign"
                                                    << "not a Yarrowby estimate";
        // The view returns the same rows under the same name, so reading Entry would work as
        // before; the file has to be refused for the kind of object it holds.
        QTest::newRow("a view for a table")
            << "ALTER TABLE Entry RENAME TO Kept; CREATE VIEW Entry AS SELECT * FROM Kept"
            << "holds the view \"Entry\"";
        QTest::newRow("an indirect cost nan")
            << "UPDATE Entry SET Value = 'nan' WHERE Name = 'TxIndCost'"
            << "the entry TxIndCost holds \"nan\"";
    }
    void unusableFileChangesNothing() {
        QFETCH(QString, damage);
        QFETCH(QString, reason);
        const QString path = outside.filePath(QString(QTest::currentDataTag()) + ".yarrowby");
        startProgram("walk.sql");
        walkCableTest(path);
        // SQLite pages are powers of two from 512 bytes up, so cutting 700 bytes can't leave a
        // whole number of pages.
        if (damage == "truncated")
            QVERIFY(QFile::resize(path, QFileInfo(path).size() - 700));
        else if (damage == "foreign")
            buildDatabase(path, {"walk.sql"});
        else
            QCOMPARE(execSql(path, damage), QString());

        // The master now has a price the saved estimate doesn't know. The working database is read
        // just before opening, so data from the refused file written into it would show in the
        // byte comparison.
        startProgram("walk.sql",
                     "UPDATE MachineCost SET PurchPrice = 1 WHERE MachName = 'Tire Skidder'");
        const QByteArray working = bytesOf("TavNvo.mdb");
        // open returns true here although the file is refused, so its result says nothing about
        // the file. The message and the unchanged screens do.
        QVERIFY(open(path));
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].icon, platform::MessageIcon::Critical);
        QVERIFY2(dialogs.lastText().contains(QDir::toNativeSeparators(path)),
                 qPrintable(dialogs.lastText()));
        QVERIFY2(dialogs.lastText().contains(reason), qPrintable(dialogs.lastText()));
        QCOMPARE(bytesOf("TavNvo.mdb"), working);
        QVERIFY(nav->main()->isVisible());
        QVERIFY(!nav->costs() && !nav->siteCost());
    }

    // Results stored in the file that the inputs do not give are not used: the report and
    // the reopened screens show what the inputs give.
    void storedResultsNotTrusted() {
        const QString path = outside.filePath("stored.yarrowby");
        const QString saved = outside.filePath("saved.csv");
        const QString tampered = outside.filePath("tampered.csv");
        startProgram("walk.sql");
        walkCableTest(path);
        const Texts siteBefore = screenTexts(nav->siteCost());
        const Texts netBefore = screenTexts(nav->netCost());
        QCOMPARE(runProgram({"--report", path, "--csv", saved}).first, 0);
        // There is no WHERE, so the stored results of every machine are replaced while the inputs
        // stay as saved. A report or screen that used them would differ from the one made before.
        QCOMPARE(execSql(path, "UPDATE Machine SET TtlCostPrMnth = '1', TtlCostPrOpHr = '0.5'"),
                 QString());
        QCOMPARE(runProgram({"--report", path, "--csv", tampered}).first, 0);
        QCOMPARE(bytesOf(tampered), bytesOf(saved));

        startProgram("walk.sql");
        QVERIFY(open(path));
        QCOMPARE(dialogs.shown.size(), 0);
        QVERIFY2(screenTexts(nav->siteCost()) == siteBefore,
                 qPrintable(differences(screenTexts(nav->siteCost()), siteBefore)));
        QVERIFY2(screenTexts(nav->netCost()) == netBefore,
                 qPrintable(differences(screenTexts(nav->netCost()), netBefore)));
    }

    void selectionMissingFromTheMaster() {
        const QString path = outside.filePath("missing.yarrowby");
        startProgram("walk.sql");
        walkCableTest(path);
        const Texts site = screenTexts(nav->siteCost());
        const Texts net = screenTexts(nav->netCost());

        // The rows that refer to the selection go first and the SysMeth row last. The check that
        // follows makes sure "Cable Test" is really gone from the list before the file is opened.
        startProgram("walk.sql", "DELETE FROM MachineCost WHERE SysMethId = 1; DELETE FROM "
                                 "SiteCost WHERE SysMethId = 1; DELETE FROM Production WHERE "
                                 "SysMethId = 1; DELETE FROM SysMeth WHERE SysMethId = 1");
        QVERIFY(nav->main()->choices()->systemBox()->findText("Cable Test") < 0);
        QVERIFY(open(path));
        // One message is shown, yet the estimate opens, and the texts must equal those of the
        // first run although the master no longer has the rows.
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY(dialogs.lastText().contains("\"Cable Test\" with the process \"Skyline\" is not "
                                            "in the current master database"));
        QCOMPARE(screenTexts(nav->siteCost()), site);
        QCOMPARE(screenTexts(nav->netCost()), net);
    }

    void cancelledQuestionsSaveNothing() {
        const QString path = outside.filePath("cancelled.yarrowby");
        startProgram("walk.sql");
        choose("Cable Test", "Skyline");
        QVERIFY(clickButton(nav->main(), "CmdNext"));
        QVERIFY(clickButton(nav->costs(), "CmdViewSiteCosts"));
        // reset leaves the note question without an answer, which stands for cancelling it. A file
        // name is ready all the same, so the missing note alone must stop the save.
        dialogs.text.reset();
        dialogs.files = {path};
        QVERIFY(clickButton(nav->siteCost(), "CmdSaveEstimate"));
        QVERIFY(!QFile::exists(path));
        // An empty string is an answer: the note is accepted as blank, and it is now the file
        // question that is cancelled. The blank note stays set for the save below, which must
        // succeed.
        dialogs.text = QString();
        dialogs.files.clear();
        QVERIFY(clickButton(nav->siteCost(), "CmdSaveEstimate"));
        QVERIFY(!QFile::exists(path));
        QCOMPARE(dialogs.shown.size(), 0);
        // A name typed without the suffix gets it.
        dialogs.files = {outside.filePath("plain")};
        QVERIFY(clickButton(nav->siteCost(), "CmdSaveEstimate"));
        QVERIFY2(QFile::exists(outside.filePath("plain.yarrowby")), qPrintable(dialogs.lastText()));
        // The name offered in the file question is made of the chosen system and process.
        QVERIFY(dialogs.suggestedFiles.last().endsWith("Cable Test - Skyline.yarrowby"));
    }
};

// Makes the application object and runs the tests. The moc file has to be included below because
// the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestSaveOpen)
#include "tst_saveopen.moc"
