// The estimate report read back as its reader gets it: the PDF page by page through
// pdftotext (summary first, page numbers, headings repeated where a table goes on, no
// heading alone at a page's foot, figures in their screen forms, each unit once, dates
// written out, no checksum), and the CSV through SQLite's own CSV reader (quoted fields,
// embedded commas and line breaks), every figure with its plain number.
#include "estimate/estimatefile.h"
#include "estimate/selection.h"
#include "figures/machinerate.h"
#include "figures/numbers.h"
#include "figures/sitecostcalc.h"
#include "report/report.h"
#include "report/reportpdf.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace yb;
using namespace yb::estimate;
using namespace yb::figures;
using namespace yb::report;

namespace {

// Feeds one made-up estimate through buildReport, writes the result as PDF or CSV, and compares
// what pdfinfo, pdftotext and sqlite3 read back with the estimate and the report's own fields.
// plannersEstimate supplies the input of each test, and its values (8.1 loads, $15,500.00, factor
// 1.45) return as literals in the checks, so the two must change together. The PDF checks work on
// text with its spaces collapsed, the CSV checks on rows looked up by section and name. The tests
// share one temporary folder but write differently named files there, so none needs another to
// have run first.
const QString Checksum =
    QStringLiteral("9f2c4e1a7b3d5f60818293a4b5c6d7e8f90a1b2c3d4e5f60718293a4b5c6d7e8");

// A planner's estimate on the shipped master: the first machine's price raised, three
// chain saws, the indirect cost raised, loads per day typed over, a factor of its own.
Estimate plannersEstimate(const QString& system, const QString& process, bool downhill) {
    Estimate e;
    e.system = system;
    e.process = process;
    QString error;
    // The figures come from the database that YB_MASTER_DB names at build time. The tests
    // therefore take the first machine's default price from its record, while 18.3 working days
    // and the 1.25 down hill factor are literals that hold only as long as the shipped figures do.
    e.machines = readMachines(QStringLiteral(YB_MASTER_DB), system, process, &error).value();
    // Saved with the master's figures as defaults (the shovel as by an earlier version,
    // without them); the cost sheet stores a machine with its results computed.
    if (system != QLatin1String("Shovel"))
        for (MachineRecord& m : e.machines)
            m.defaults = m.figures;
    // Figure 0 is the purchase price. It is raised after the defaults were copied; done before,
    // the copy would hold 700000 too and the report would have no changed price to list.
    e.machines[0].figures[0] = QStringLiteral("700000");
    // Brings the results that depend on the price into line with it. They then differ from the
    // saved defaults as well, which lets pdfPageByPage check that results are not listed as
    // changes.
    reCalc(e.machines[0].figures, e.machines[0].name);
    // The site cost sheet has RowCount rows and a system may have fewer machines; the rows beyond
    // them keep their initial text.
    for (int r = 0; r < RowCount; ++r)
        if (r < e.machines.size())
            e.site.numUnit[size_t(r)] =
                QString::number(figures::sitecost::defaultUnits(e.machines[r].name, system));
    // Replaces what the loop put in row 0 by one unit more than the default, so that every system
    // has a changed unit count: with a default of 1 the summary has to show "2 1".
    e.site.numUnit[0] =
        QString::number(figures::sitecost::defaultUnits(e.machines[0].name, system) + 1);
    // The 3.0 chain saws differ from the default of 2 below. The next two entries equal their
    // defaults "0" and "1" as numbers but not as texts. The fourth is 1.0 for the helicopter alone
    // and has no counterpart in entryDefaults.
    e.site.numOf = {QStringLiteral("3.0"), QStringLiteral("0.0"), QStringLiteral("1.0"),
                    system == QLatin1String("Helicopter") ? QStringLiteral("1.0")
                                                          : QStringLiteral("-1")};
    e.site.dirCost = {QStringLiteral("$250.00"), QStringLiteral("$220.00"),
                      QStringLiteral("$230.00"), QStringLiteral("$3,100.00")};
    e.site.indCost = QStringLiteral("$15,500.00");
    // Taken from the first machine instead of a literal, so it follows the system: the PDF test
    // expects 18.3 working days per month, but 15 for the shovel.
    e.site.opDays = e.machines[0].figures[17];
    // siteCostOnlyAndNeverSaved clears this flag and the production entries to get a report
    // without net cost, yarding distance and graph.
    e.reachedNetCost = true;
    e.production = {QStringLiteral("600 ft"), QStringLiteral("20-24 in DBH"), QStringLiteral("8.1"),
                    QStringLiteral("4650")};
    // The conversion factor, whether CCF is shown, and the yarding direction. 1.45 differs from
    // the default of 1.38 and so has to appear among the changes; pdfPageByPage sets the CCF flag
    // afterwards from its data row.
    e.net = {QStringLiteral("1.45"), false, downhill};
    // Stored in ISO form; the PDF has to show it as "Sunday, January 3, 2027, 9:12 PM" and must
    // not contain the raw text.
    e.date = QStringLiteral("2027-01-03T21:12:23");
    e.programVersion = QStringLiteral("1.4.0");
    e.masterFile = QStringLiteral("MainNvo.mdb");
    e.masterChecksum = Checksum;
    e.note = QStringLiteral("Sale 14, \"north\" unit\nsecond line, with a comma");
    // The site cost and production records' figures: two chain saws, $14,000 indirect,
    // 7.4 loads per day (typed over to 8.1).
    e.entryDefaults = {{QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("1")},
                       QStringLiteral("14000"),
                       QStringLiteral("7.4"),
                       QStringLiteral("4650")};
    // The shovel estimate goes without these three, to check that the report then drops their
    // labels too instead of printing them with nothing behind.
    if (system != QLatin1String("Shovel")) {
        e.sale = QStringLiteral("Arrow Creek 14");
        e.unit = QStringLiteral("Unit 3, north");
        e.preparer = QStringLiteral("J. Planner");
    }
    return e;
}

QString run(const QString& program, const QStringList& args) {
    // A program that does not start or runs longer than a minute gives an empty text. The callers
    // turn that into no pages or no rows, which their size checks then report.
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of each page, without the ligatures of the document's fonts.
QStringList pdfPages(const QString& path) {
    // pdfinfo prints a line such as "Pages:   4"; the capture gives 4. Without a match the
    // captured text is empty, toInt gives 0 and the page list stays empty.
    const QString info = run(QStringLiteral("pdfinfo"), {path});
    const int count =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
    QStringList pages;
    // pdftotext counts pages from 1, and equal -f and -l pick a single one. With -layout the cells
    // of a table row stay on one line, which the row checks need; the final "-" sends the text to
    // standard output. An unreplaced ligature would make a search for "figures" fail.
    for (int i = 1; i <= count; ++i)
        pages << run(QStringLiteral("pdftotext"),
                     {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(i),
                      QStringLiteral("-l"), QString::number(i), path, QStringLiteral("-")})
                     .replace(QChar(0xFB01), QStringLiteral("fi"))
                     .replace(QChar(0xFB02), QStringLiteral("fl"));
    return pages;
}

QStringList linesOf(const QString& page) {
    // Blank lines go, so the first entry is the page's heading and the last its footer.
    // simplified() shrinks the gaps between columns to one space, so that a header reads "Figure
    // Value Unit Default" whatever the column widths.
    QStringList lines;
    for (const QString& line : page.split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty() && line.trimmed() != QLatin1String("\f"))
            lines << line.simplified();
    return lines;
}

// The CSV's rows as SQLite's CSV reader takes them, keyed by section and name.
QMap<QString, QJsonObject> csvRows(const QString& path, QStringList* columns) {
    // sqlite3 carries out the arguments in order on a database in memory. As table r does not
    // exist yet, .import takes its column names from the CSV's first row. The cells come back as
    // JSON strings, which the toString() calls rely on, since a JSON number would turn into an
    // empty text there.
    const QString json =
        run(QStringLiteral("sqlite3"),
            {QStringLiteral(":memory:"), QStringLiteral(".import --csv '%1' r").arg(path),
             QStringLiteral(".mode json"), QStringLiteral("SELECT * FROM r")});
    const QJsonArray rows = QJsonDocument::fromJson(json.toUtf8()).array();
    QMap<QString, QJsonObject> out;
    for (const QJsonValue& v : rows) {
        const QJsonObject o = v.toObject();
        if (columns->isEmpty())
            *columns = o.keys();
        // A key reads like "Site cost / Total Indirect Costs". Should two rows share section and
        // name, the later one replaces the earlier.
        out.insert(o.value(QStringLiteral("section")).toString() + QStringLiteral(" / ") +
                       o.value(QStringLiteral("name")).toString(),
                   o);
    }
    return out;
}

// The headings a page may begin with, and that never end one.
bool isHeading(const QString& line) {
    // Anchored at both ends, so "Note" matches only when it stands alone and not at the start of a
    // sentence. A continued title still matches: in "Site cost (per month) (continued)" the .*
    // runs on to the last closing bracket.
    static const QRegularExpression heading(QStringLiteral(
        "^(Yarrowby estimate|Details|Every figure as its screen shows it.*|Cost sheet: .*|Site "
        "cost \\(per .*\\)|Cost graph:.*|Where "
        "the figures come from|Note|Figures changed from the defaults|What the net cost is "
        "computed from|Logging cost on the truck.*|Machine and ownership|Rates, fuel and "
        "labour|Working Time|Ownership Costs per Month|Operational Costs per Month)$"));
    return heading.match(line).hasMatch();
}

} // namespace

// Qt Test calls the private slots as tests, pairing pdfPageByPage with the rows of its _data slot.
// The folder belongs to the test object and is deleted with it.
class TestReport : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    // The rows cover what changes the report's shape: the two directions of a cable system, CCF
    // instead of MBF, the helicopter's own factor, and the shovel without saved defaults or sale
    // data. A row's name also becomes its PDF's file name, so it must be unique and usable as one.
    void pdfPageByPage_data() {
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("process");
        QTest::addColumn<bool>("downhill");
        QTest::addColumn<bool>("ccf"); // the net cost screen showed CCF
        QTest::newRow("cable, down hill") << "Cable Yarder - Skyline"
                                          << "Manual Felling, Processor Delimbing" << true << false;
        QTest::newRow("cable, CCF") << "Cable Yarder - Highlead"
                                    << "Manual Felling, Stroke Delimbing" << false << true;
        QTest::newRow("helicopter") << "Helicopter"
                                    << "Manual Felling, Landing Processor" << false << false;
        QTest::newRow("shovel") << "Shovel"
                                << "Mechanized Felling, Shovel Yarding" << false << false;
    }
    void pdfPageByPage() {
        QFETCH(QString, system);
        QFETCH(QString, process);
        QFETCH(bool, downhill);
        QFETCH(bool, ccf);
        Estimate e = plannersEstimate(system, process, downhill);
        e.net.cubicFeet = ccf;
        const QString unit = ccf ? "CCF" : "MBF";
        // A fixed time of printing lets the "Printed:" line be compared with a literal.
        const QDateTime printed(QDate(2027, 1, 4), QTime(9, 5));
        const EstimateReport report = buildReport(e, printed);
        const QString pdf = dir.filePath(QString(QTest::currentDataTag()) + ".pdf");
        QString error;
        QVERIFY2(writeReportPdf(report, pdf, &error), qPrintable(error));
        const QStringList pages = pdfPages(pdf);
        // Also guards pages[0] below, and is where a missing pdfinfo shows up, since it leaves the
        // list empty.
        QVERIFY(pages.size() >= 3);

        // Page 1: the summary, with everything the net cost is computed from.
        const QString first = pages[0].simplified();
        // Of the tables in report.net, shownTable picks the one in the unit and direction of the
        // net cost screen; the headline has to quote exactly its cost.
        const NetTable& shown = report.net[report.shownTable];
        QVERIFY2(first.contains("Net cost: " + shown.actualCost + " per " + unit +
                                " on the truck at 8.1 "
                                "truck loads per day"),
                 qPrintable(first));
        for (const QString& part :
             {QStringLiteral("Logging system: ") + system, QStringLiteral("Process: ") + process,
              QStringLiteral("Yarding distance: 600 ft"), QStringLiteral("20-24 in DBH"),
              QStringLiteral("Saved: Sunday, January 3, 2027, 9:12 PM"),
              QStringLiteral("Printed: Monday, January 4, 2027, 9:05 AM"),
              QStringLiteral("Board Feet per Load 4650"), QStringLiteral("Truck Loads/Day 8.1"),
              QStringLiteral("Conversion Factor for CCF/MBF 1.45 CCF per MBF 1.38"),
              report.siteTotals[2].value})
            QVERIFY2(first.contains(part), qPrintable(part + " not on page 1: " + first));
        // The sale, unit and preparer where they are given.
        QCOMPARE(first.contains("Sale: Arrow Creek 14 Unit: Unit 3, north Preparer: J. Planner "
                                "Logging system: " +
                                system),
                 system != "Shovel");
        // The check above looks for the three labels with their values. This one makes sure that
        // without values not even the bare label is left.
        QCOMPARE(first.contains("Sale:") || first.contains("Preparer:"), system != "Shovel");
        // The note ends the summary, before the details begin.
        const QString summary = pages.mid(0, 2).join('\n').section("Details", 0, 0);
        // Only the text before the first "Details" counts, so a note printed among the details
        // would not pass. Two pages are searched because a long summary may run over to the
        // second.
        QVERIFY2(summary.simplified().contains("Note Sale 14, \"north\" unit") &&
                     summary.contains("second line, with a comma"),
                 qPrintable(summary));
        // Comparing two truth values tests both ways: the text must be there for the named systems
        // and must be absent for the others. The down hill factor is thus expected for both cable
        // rows, even the one that yards uphill.
        QCOMPARE(first.contains("Working Days per Month 18.3"), system != "Shovel");
        QCOMPARE(first.contains("Working Days per Month 15"), system == "Shovel");
        QCOMPARE(first.contains("Down Hill Factor 1.25"), system.startsWith("Cable"));
        QCOMPARE(first.contains("Helicopter Factor 18.333"), system == "Helicopter");
        // A table for each of the two units, and for cable systems each of these in both
        // directions: 2 x 2 = 4.
        QCOMPARE(report.net.size(), system.startsWith("Cable") ? 4 : 2);
        // Rebuilds each table row as collapsed text, direction and unit first, then the actual
        // cost and the other costs in their order, so a missing or swapped cell fails.
        for (const NetTable& t : report.net) {
            QString row = t.direction + ", US$/" + t.unit;
            row += " " + t.actualCost;
            for (const QString& c : t.costs)
                row += " " + c;
            QVERIFY2(first.contains(row), qPrintable(row + " not on page 1: " + first));
        }
        // The typed count is followed by its default. This holds for the shovel as well, because
        // the default count follows from the machine's name and the system, not from saved
        // defaults.
        QVERIFY2(
            first.contains(QStringLiteral("Site cost %1: # of Units %2 %3")
                               .arg(e.machines[0].name, e.site.numUnit[0])
                               .arg(figures::sitecost::defaultUnits(e.machines[0].name, system))),
            qPrintable(first));
        // A row of the table of changes has section, name, value and default but no unit, unlike
        // the row with "CCF per MBF" checked above.
        QVERIFY(first.contains("Production Conversion Factor for CCF/MBF 1.45 1.38"));
        // The planner's price among the changes, with its default; its results never.
        const QString price =
            e.machines[0].name + " Purchase Price $700,000.00 " +
            currencyText(
                strictNumber(e.machines[0].defaults.value_or(e.machines[0].figures)[0]).value());
        // The shovel has no defaults, so value_or falls back to its current figures and the text
        // searched for ends in "$700,000.00 $700,000.00"; it must not be found.
        QCOMPARE(first.contains(price), system != "Shovel");
        for (const char* change :
             {"Production Truck Loads/Day 8.1 7.4", "Site cost Chain Saws: # of Units 3.0 2.0",
              "Site cost Total Indirect Costs $15,500.00 $14,000.00"})
            QVERIFY2(first.contains(QLatin1String(change)), change);
        // In the table of inputs the default follows the unit only where it differs: 8.1 has 7.4
        // behind it, while 4650 with a default of 4650 stands alone.
        QVERIFY(first.contains("Truck Loads/Day 8.1 loads per day 7.4"));
        QVERIFY(!first.contains("Board Feet per Load 4650 board feet 4650"));
        QCOMPARE(first.contains("saved without the defaults of its machines' figures"),
                 system == "Shovel");
        // The raised price and unit counts alter these totals too, but only figures a planner
        // enters may be listed as changed.
        for (const ChangedFigure& c : report.changes)
            QVERIFY2(!QStringList({"Total Costs", "Total Site Costs", "Total Direct Costs",
                                   "Depreciation", "Operating Costs"})
                          .contains(c.name),
                     qPrintable(c.name));

        const QString all = pages.join(QLatin1Char('\n'));
        int continued = 0;
        for (int i = 0; i < pages.size(); ++i) {
            // At least a heading and a footer are needed; the size check also keeps
            // lines[lines.size() - 2] inside the list.
            const QStringList lines = linesOf(pages[i]);
            QVERIFY(lines.size() >= 2);
            // The footer: the estimate and the page number.
            QVERIFY2(
                lines.last().endsWith(QStringLiteral("page %1 of %2").arg(i + 1).arg(pages.size())),
                qPrintable(lines.last()));
            // Each page begins with a heading, a continued table's title among them, and
            // its last line above the footer is never a heading.
            QVERIFY2(isHeading(lines.first()), qPrintable(lines.first()));
            QVERIFY2(!isHeading(lines[lines.size() - 2]), qPrintable(pages[i]));
            const QString top = lines.first();
            // A table that goes on must repeat its title with this suffix and, directly below, its
            // column headings.
            if (top.endsWith(" (continued)")) {
                ++continued;
                QVERIFY2(top.startsWith("Cost sheet: ") || top.startsWith("Site cost"),
                         qPrintable(top));
                QVERIFY2(lines[1].startsWith("Figure Value Unit Default") ||
                             lines[1].startsWith("Machine or crew item"),
                         qPrintable(lines[1]));
            }
        }
        // Without a table broken over two pages the checks inside the loop would never have run
        // and the test would prove nothing about them.
        QVERIFY2(continued >= 1, "no table goes on over a page break");
        // Figures in their screen forms, each unit once, no raw date, no checksum.
        for (const char* wrong :
             {"% %", "$ US$", "%% per", "US$ per month $", "95.3333", "T21:12", "2027-01-03"})
            QVERIFY2(!all.contains(QLatin1String(wrong)), wrong);
        // The first 16 characters are enough to catch a shortened checksum or one broken over two
        // lines.
        QVERIFY(!all.contains(Checksum.left(16)));
        // Five or more decimals mean that a number was printed without its screen format.
        QVERIFY(!QRegularExpression(QStringLiteral("\\d\\.\\d{5,}")).match(all).hasMatch());
        // The graph: its whole title, a scale and the unit of the value axis.
        QVERIFY2(all.simplified().contains("Cost graph: logging cost US$/" + shown.unit +
                                           " on the truck by truck loads per day, " +
                                           shown.direction),
                 qPrintable(all));
        // value(0) gives an empty text if no page has the graph, so the checks below fail instead
        // of reading past the list.
        const QString graphPage = pages.filter("Cost graph:").value(0);
        QVERIFY(graphPage.contains("$/" + unit));
        QVERIFY(graphPage.contains("$0.00"));
        QVERIFY(graphPage.contains("Truck Loads/Day"));
    }

    void siteCostOnlyAndNeverSaved() {
        Estimate e = plannersEstimate("Cable Yarder - Skyline",
                                      "Manual Felling, Processor Delimbing", false);
        // With the flag and the production entries cleared, the headline must fall back to the
        // total site cost per month, and the graph must go as well.
        e.reachedNetCost = false;
        e.production = {};
        e.date.clear(); // a report of screens never saved or opened
        const EstimateReport report = buildReport(e);
        const QString pdf = dir.filePath("site.pdf");
        QVERIFY(writeReportPdf(report, pdf));
        const QStringList pages = pdfPages(pdf);
        QVERIFY(pages.size() >= 2);
        const QString first = pages[0].simplified();
        QVERIFY2(first.contains("Total Site Costs: " + report.siteTotals[2].value + " per month"),
                 qPrintable(first));
        QVERIFY(first.contains("Saved: not saved"));
        QVERIFY(!first.contains("Net cost") && !first.contains("Yarding distance"));
        QVERIFY(!pages.join('\n').contains("Cost graph"));
        // Both places take the same number, so the last page of three has to end in "page 3 of 3".
        QVERIFY(linesOf(pages.last())
                    .last()
                    .endsWith(QStringLiteral("page %1 of %1").arg(pages.size())));
    }

    void fileKeepsTheEntriesDefaults() {
        // Writes and reads back a whole estimate file. The defaults are compared as the texts that
        // were stored, so "2" must not come back as "2.0".
        const Estimate e =
            plannersEstimate("Cable Yarder - Skyline", "Manual Felling, Processor Delimbing", true);
        const QString path = dir.filePath("defaults.yarrowby");
        QString error;
        QVERIFY2(writeEstimate(path, e, &error), qPrintable(error));
        const ReadOutcome read = readEstimate(path);
        QVERIFY2(read.estimate, qPrintable(read.error));
        QCOMPARE(read.estimate->entryDefaults, e.entryDefaults);
    }

    void csvReadBack() {
        const Estimate e =
            plannersEstimate("Cable Yarder - Skyline", "Manual Felling, Processor Delimbing", true);
        const EstimateReport report = buildReport(e);
        const QString csv = dir.filePath("report.csv");
        QVERIFY(writeReportCsv(report, csv));
        QStringList columns;
        const QMap<QString, QJsonObject> rows = csvRows(csv, &columns);
        // Guards the loop further down, which would pass without checking anything if the map were
        // empty.
        QVERIFY2(rows.size() > 100, qPrintable(QString::number(rows.size())));
        // A missing row or column gives an empty text, not an error. A misspelt key therefore
        // fails against any expected value except an empty one.
        const auto value = [&](const QString& key, const char* column) {
            return rows.value(key).value(QLatin1String(column)).toString();
        };
        // The note's quotes, comma and line break must survive the CSV's quoting and come back as
        // they were entered.
        QCOMPARE(value("Estimate / Note", "value"), e.note);
        QCOMPARE(value("Estimate / Unit", "value"), e.unit);
        QCOMPARE(value("Estimate / Preparer", "value"), e.preparer);
        // The CSV does carry the checksum that the PDF must leave out.
        QCOMPARE(value("Estimate / Master checksum", "value"), Checksum);
        QCOMPARE(value("Production / Truck Loads/Day", "number"), QStringLiteral("8.1"));
        QCOMPARE(value("Production / Truck Loads/Day", "changed from default"),
                 QStringLiteral("yes"));
        QCOMPARE(value("Production / Truck Loads/Day", "default"), QStringLiteral("7.4"));
        QCOMPARE(value("Production / Board Feet per Load", "changed from default"),
                 QStringLiteral("no"));
        // The default was stored as "2" and is written in the form the screen uses.
        QCOMPARE(value("Site cost / Chain Saws: # of Units", "default"), QStringLiteral("2.0"));
        QCOMPARE(value("Site cost / Total Indirect Costs", "default"),
                 QStringLiteral("$14,000.00"));
        QCOMPARE(value("Production / Board Feet per Load", "number"), QStringLiteral("4650"));
        QCOMPARE(value("Production / Working Days per Month", "number"), QStringLiteral("18.3"));
        QCOMPARE(value("Production / Down Hill Factor", "number"), QStringLiteral("1.25"));
        QCOMPARE(value("Production / Conversion Factor for CCF/MBF", "number"),
                 QStringLiteral("1.45"));
        QCOMPARE(value("Production / Conversion Factor for CCF/MBF", "changed from default"),
                 QStringLiteral("yes"));
        QCOMPARE(value("Production / Conversion Factor for CCF/MBF", "default"),
                 QStringLiteral("1.38"));
        QCOMPARE(value("Site cost / Total Indirect Costs", "value"), QStringLiteral("$15,500.00"));
        // The number column drops the dollar sign and the thousands separator that the value
        // column keeps.
        QCOMPARE(value("Site cost / Total Indirect Costs", "number"), QStringLiteral("15500"));
        const QString machine = "Cost sheet: " + e.machines[0].name;
        QCOMPARE(value(machine + " / Purchase Price", "value"), QStringLiteral("$700,000.00"));
        QCOMPARE(value(machine + " / Purchase Price", "number"), QStringLiteral("700000"));
        QCOMPARE(value(machine + " / Purchase Price", "changed from default"),
                 QStringLiteral("yes"));
        QCOMPARE(value(machine + " / Purchase Price", "default"),
                 formatField(0, e.machines[0].defaults.value()[0]));
        QCOMPARE(value(machine + " / Interest Rate", "changed from default"), QStringLiteral("no"));
        // A computed result is marked neither yes nor no, although the raised price has changed
        // it.
        QCOMPARE(value(machine + " / Total Costs", "changed from default"), QString());
        QCOMPARE(value(machine + " / Interest Rate", "number").toDouble(),
                 strictNumber(value(machine + " / Interest Rate", "value")).value());

        // Every figure's number reads as what its display text stands for; and the net
        // cost follows from the printed inputs.
        for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
            // Rows without a number, such as the note, are skipped. The others must parse without
            // a thousands separator; where strictNumber can also read the display text, both must
            // give the same amount. Adding 1.0 to each side is needed because qFuzzyCompare does
            // not work against zero.
            const QString shown = it->value("value").toString();
            const QString number = it->value("number").toString();
            if (number.isEmpty())
                continue;
            bool ok = false;
            const double n = number.toDouble(&ok);
            QVERIFY2(ok && !number.contains(','), qPrintable(it.key() + ": " + number));
            if (const std::optional<double> s = strictNumber(shown))
                QVERIFY2(qFuzzyCompare(1.0 + *s, 1.0 + n), qPrintable(it.key()));
        }
        const double total = value("Site cost / Total Site Costs", "number").toDouble();
        const double loads = value("Production / Truck Loads/Day", "number").toDouble();
        const double feet = value("Production / Board Feet per Load", "number").toDouble();
        const double days = value("Production / Working Days per Month", "number").toDouble();
        const double down = value("Production / Down Hill Factor", "number").toDouble();
        const double factor =
            value("Production / Conversion Factor for CCF/MBF", "number").toDouble();
        const QString actual = report.net[0].actualLabel;
        // Dollars per thousand board feet: 4650 x 8.1 x 18.3 is 689,269.5 board feet a month, so a
        // site cost of $100,000 would give $145.08, and $181.35 with the down hill factor of 1.25.
        // The casts to float keep single precision, where 8.1 is about 8.1000004; the results are
        // compared as texts, to the cent.
        QCOMPARE(value("Net cost per Mbf / " + actual, "value"),
                 currencyText(1000 * total / (feet * float(loads) * days) * down));
        // The conversion factor joins the divisor, so the same $181.35 per MBF would become
        // $125.07 per CCF at 1.45.
        QCOMPARE(value("Net cost per Ccf / " + actual, "value"),
                 currencyText(1000 * total / (feet * float(factor) * float(loads) * days) * down));
        // The uphill table uses the same inputs without the down hill factor, even though this
        // estimate yards down hill.
        QCOMPARE(value("Net cost per Mbf, Uphill Yarding / " + actual, "value"),
                 currencyText(1000 * total / (feet * float(loads) * days)));
    }
};

QTEST_MAIN(TestReport)
#include "tst_report.moc"
