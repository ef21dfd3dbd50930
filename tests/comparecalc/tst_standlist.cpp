// The stand list worked out by hand against the walk's cable system (10-12 in at 500 ft:
// 10 loads, $40.98 per MBF uphill, $51.23 downhill, $29.70 per CCF at 1.38; at 1,000 ft
// 8 loads, $51.23; at 750 ft made between them, $46.11): every stand's cost is its volume
// times that, to the cent; each bad row is left out with its line and reason; the
// header is mapped by its usual names or refused naming what it found and needs.
#include "comparecalc/comparecalc.h"
#include "comparecalc/standcost.h"
#include "comparecalc/standlist.h"
#include "comparecalc/standrun.h"
#include "fixture.h"

#include <QBuffer>
#include <QFile>
#include <QTest>

using namespace yb::test;

namespace {

// What one run over a list leaves behind: the results in the order they were delivered, the totals
// added up from those same results, and whether the run succeeded, with its message if not.
struct Costed {
    QList<yb::comparecalc::StandResult> results;
    yb::comparecalc::StandTotals totals;
    bool ok = false;
    QString error;
};

// Runs a CSV text through the full path: read, cost in batches, deliver. The callback copies each
// result out of its batch and adds it to the totals, so the returned value depends on neither the
// buffer nor the batches.
Costed costList(const yb::comparecalc::StandCoster& coster, const QByteArray& csv,
                int threads = 0) {
    QBuffer buffer;
    // Must come before open: QBuffer ignores setData while it is open.
    buffer.setData(csv);
    buffer.open(QIODevice::ReadOnly);
    Costed out;
    yb::comparecalc::StandRunOptions options;
    options.threads = threads;
    options.batch = 3; // batches that end inside the list
    out.ok = yb::comparecalc::costStandList(
        buffer, coster, options,
        [&](std::vector<yb::comparecalc::StandItem>& items) {
            for (const yb::comparecalc::StandItem& i : items) {
                out.results << i.result;
                out.totals.add(i.result);
            }
            return true;
        },
        &out.error);
    return out;
}

// Finds the first result with this identifier, or null. The pointer leads into c.results and is
// good only as long as c is.
const yb::comparecalc::StandResult* byId(const Costed& c, const QString& id) {
    for (const yb::comparecalc::StandResult& r : c.results)
        if (r.stand.id == id)
            return &r;
    return nullptr;
}

} // namespace

// The shared list is costed once in initTestCase; the slots for costs, bad rows, CSV reading and
// totals only look at that outcome, while threadsAgree and header run lists of their own through
// the same coster. The slots must therefore leave fixture unchanged, and those that alter a result
// work on a copy.
class TestStandList : public QObject {
    Q_OBJECT
    std::unique_ptr<TempWorkdir> dir;
    // Prepared from a source that is local to initTestCase and gone when that returns, so later
    // runs use only what the coster took over.
    yb::comparecalc::StandCoster coster;
    Costed fixture;

private slots:
    void initTestCase() {
        dir = std::make_unique<TempWorkdir>();
        buildDatabase("MainNvo.mdb", {"walk.sql", "compare_cases.sql"});
        yb::comparecalc::CompareSource source("MainNvo.mdb");
        QString error;
        // The order matters: prepare runs only if load succeeded, and whichever fails leaves its
        // message in the one error text.
        QVERIFY2(source.load(&error) && coster.prepare(source, &error), qPrintable(error));
        QFile file(fixturePath("stands_cases.csv"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        fixture = costList(coster, file.readAll());
        // The list contains bad rows on purpose. They must not make the run fail; each is reported
        // in its own result.
        QVERIFY2(fixture.ok, qPrintable(fixture.error));
    }
    void cleanupTestCase() { dir.reset(); }

    void costs_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("mbf");
        QTest::addColumn<QString>("ccf");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<bool>("interpolated");
        // How many systems are offered for the stand, not only the one ranked first.
        QTest::addColumn<int>("options");
        // The ground system without a site record costs 1.64 but leaves the crew out: it
        // ranks after the complete cost.
        QTest::newRow("stored distance") << "S-1"
                                         << "Cable Test"
                                         << "40.98"
                                         << "29.70"
                                         << "4098.00" << false << 2;
        // The unit cost is rounded to the cent before it is multiplied: 20 MBF x 46.11 = 922.20,
        // where the unrounded 46.1066 would give 922.13.
        QTest::newRow("between two distances") << "S-2"
                                               << "Cable Test"
                                               << "46.11"
                                               << "33.41"
                                               << "922.20" << true << 1;
        // Same unit cost as S-1 but one option instead of two, because naming a system and process
        // limits the stand to that pair.
        QTest::newRow("a pair given") << "S-3"
                                      << "Cable Test"
                                      << "40.98"
                                      << "29.70"
                                      << "409.80" << false << 1;
        QTest::newRow("downhill") << "S-4"
                                  << "Cable Test"
                                  << "51.23"
                                  << "37.12"
                                  << "512.30" << false << 1;
        // The volume is multiplied by the cost in its own unit: 138 x 29.70 = 4098.60. Converting
        // to 100 MBF first would give 100 x 40.98 = 4098.00, 60 cents less.
        QTest::newRow("CCF: 138 CCF at $29.70") << "S-5"
                                                << "Cable Test"
                                                << "40.98"
                                                << "29.70"
                                                << "4098.60" << false << 1;
        QTest::newRow("grouped volume, 1,000 MBF at $51.23") << "S-15"
                                                             << "Cable Test"
                                                             << "51.23"
                                                             << "37.12"
                                                             << "51230.00" << false << 1;
    }
    void costs() {
        QFETCH(QString, id);
        const yb::comparecalc::StandResult* r = byId(fixture, id);
        QVERIFY(r);
        // Comes before the first option is taken, since a stand that was left out may have none,
        // and first() needs a list that is not empty.
        QVERIFY2(r->costed(), qPrintable(r->problem));
        // The options are ranked, so the first is the one the expected figures describe.
        const yb::comparecalc::StandOption& o = r->options.first();
        QTEST(o.system, "system");
        QTEST(yb::comparecalc::centsText(o.costMbf), "mbf");
        QTEST(yb::comparecalc::centsText(o.costCcf), "ccf");
        QTEST(yb::comparecalc::centsText(o.standCost), "cost");
        QTEST(o.interpolated, "interpolated");
        // The cast matches the int column; the list's size has a wider type, which QTEST would
        // reject.
        QTEST(int(r->options.size()), "options");
    }

    void badRows_data() {
        // The line in the file, counted from 1 with the header included. The values are wrapped in
        // qint64 because QTest wants exactly the column's type.
        QTest::addColumn<qint64>("line");
        QTest::addColumn<QString>("reason");
        QTest::newRow("distance missing") << qint64(9) << "the yarding distance is missing";
        // The size is well written, but no system stores it, so the reason speaks of the systems
        // and not of the text.
        QTest::newRow("a size no system has")
            << qint64(10) << "no system has the tree size \"99 in\"";
        QTest::newRow("negative volume") << qint64(11) << "the volume -1 is negative";
        QTest::newRow("text for the volume") << qint64(12) << "the volume \"ten\" is not a number";
        QTest::newRow("text for the distance")
            << qint64(13) << "the yarding distance \"far\" is not a number";
        // System and process count only as a pair; one without the other is refused rather than
        // matched loosely.
        QTest::newRow("system alone") << qint64(14) << "a system is given without a process";
        QTest::newRow("no such pair")
            << qint64(15) << "no system \"No Such\" with the process \"Pair\" in the master";
        QTest::newRow("direction")
            << qint64(16) << "the direction \"sideways\" is neither uphill nor downhill";
        QTest::newRow("no identifier") << qint64(17) << "the stand identifier is missing";
        QTest::newRow("conversion factor 0")
            << qint64(19) << "the conversion factor \"0\" is not a number greater than 0";
    }
    // Looks the row up by its line instead of its identifier, because one of these rows has none.
    // The row must be present in the results, not costed, and carry exactly the expected reason.
    void badRows() {
        QFETCH(qint64, line);
        QFETCH(QString, reason);
        const yb::comparecalc::StandResult* found = nullptr;
        for (const yb::comparecalc::StandResult& r : fixture.results)
            if (r.stand.line == line)
                found = &r;
        QVERIFY(found);
        QVERIFY(!found->costed());
        QCOMPARE(found->problem, reason);
    }

    // The record with a line break inside quotes keeps it, and the lines after it count it.
    void csvReading() {
        const yb::comparecalc::StandResult* r = byId(fixture, "S-4");
        QVERIFY(r);
        // A stand's line is the one its record starts on. S-4 starts on 5 and its quoted note runs
        // on to 6, so S-5 has to report 7; counting records instead of lines would give 6.
        QCOMPARE(r->stand.line, qint64(5));
        QCOMPARE(r->stand.note, QString("two\nlines"));
        QCOMPARE(byId(fixture, "S-5")->stand.line, qint64(7));
        // The comma inside the quotes belongs to the note and does not start a new column.
        QCOMPARE(byId(fixture, "S-1")->stand.note, QString("north, by the creek"));
        QCOMPARE(fixture.results.size(), 16); // the blank line is no row
    }

    void totals() {
        // Costed stands and those left out add up to the 16 results: 6 + 10.
        QCOMPARE(fixture.totals.stands, qint64(6));
        QCOMPARE(fixture.totals.leftOut, qint64(10));
        // 100 + 20 + 10 + 10 + 100 + 1,000, where S-5's 138 CCF count as 138 / 1.38 = 100 MBF.
        QCOMPARE(QString::number(fixture.totals.volumeMbf, 'f', 3), QString("1240.000"));
        // 4098.00 + 922.20 + 409.80 + 512.30 + 4098.60 + 51230.00
        QCOMPARE(yb::comparecalc::centsText(fixture.totals.cheapestCost()), QString("61270.90"));
        // Equal to the cheapest total as long as no other option has been chosen for a stand.
        QCOMPARE(yb::comparecalc::centsText(fixture.totals.chosenCost()), QString("61270.90"));
        // Weighted by volume: 61,270.90 / 1,240 = 49.41. A plain mean of the six unit costs would
        // be lower, as the 1,000 MBF stand is among the dearest.
        QCOMPARE(yb::comparecalc::centsText(*fixture.totals.weightedMbf()), QString("49.41"));
        // Choosing the ground system (1.64) for S-1 instead lowers the chosen total.
        yb::comparecalc::StandTotals chosen;
        // Takes each result by value, so that the new choice stays out of the shared fixture.
        for (yb::comparecalc::StandResult r : fixture.results) {
            if (r.stand.id == "S-1")
                r.chosen = 1;
            // Adds every result again, bad rows included, just as costList did; only the choice
            // for S-1 differs.
            chosen.add(r);
        }
        QCOMPARE(yb::comparecalc::centsText(chosen.chosenCost()),
                 QString("57336.90")); // less 4098 plus 164
        // The cheapest total ignores the choice and must stay where it was.
        QCOMPARE(yb::comparecalc::centsText(chosen.cheapestCost()), QString("61270.90"));
    }

    // A stand named like a formula is written so that a spreadsheet shows it.
    void formulaLikeTexts() {
        // A copy, so the changed identifier and note do not reach the other slots.
        yb::comparecalc::StandResult r = *byId(fixture, "S-3");
        r.stand.id = "=HYPERLINK(\"http://x\")";
        r.stand.note = "@SUM(A1)";
        const QString line = standCsvLine(r, coster.systems());
        // An apostrophe goes in front of the equals sign, which makes a spreadsheet take the cell
        // as text. The field contains quotes, so it is quoted as a whole and each inner quote is
        // doubled.
        QVERIFY2(line.startsWith("\"'=HYPERLINK(\"\"http://x\"\")\",10,MBF,"), qPrintable(line));
        // The at sign gets the apostrophe as well, but this text has no quotes or commas and stays
        // unquoted. The line ends in CR and LF.
        QVERIFY(line.endsWith(",'@SUM(A1)\r\n"));
    }

    // One thread and many give the same stands in the same order.
    void threadsAgree() {
        QFile file(fixturePath("stands_cases.csv"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray csv = file.readAll();
        // With batches of 3, the 16 rows make six batches, the last holding a single row, so seven
        // threads can finish them in a different order than they were read.
        const Costed one = costList(coster, csv, 1);
        const Costed many = costList(coster, csv, 7);
        QCOMPARE(one.results.size(), many.results.size());
        // Compared index by index: a batch delivered early would show up as a different line
        // number before the texts are compared.
        for (int i = 0; i < one.results.size(); ++i) {
            QCOMPARE(one.results[i].stand.line, many.results[i].stand.line);
            QCOMPARE(yb::comparecalc::standCsvLine(one.results[i], coster.systems()),
                     standCsvLine(many.results[i], coster.systems()));
        }
    }

    void header_data() {
        QTest::addColumn<QByteArray>("csv");
        // Empty for a header that is accepted; otherwise the whole message, word for word.
        QTest::addColumn<QString>("error");
        QTest::newRow("synonyms, any case")
            << QByteArray("STAND ID,Volume MBF,Distance,Size\nx,1,500 ft,10-12 in\n") << "";
        QTest::newRow("dbh and yarding distance")
            << QByteArray("id,mbf,yarding_distance,DBH\nx,1,500 ft,10-12 in\n") << "";
        // Name passes as the identifier, so the message asks only for the three columns that are
        // still lacking, while it lists all the names it found.
        QTest::newRow("unmappable")
            << QByteArray("Name,Acres,Slope\n")
            << "The header names the columns \"Name\", \"Acres\", \"Slope\"; a stand list needs a "
               "volume (volume or mbf, or ccf), a yarding distance (distance or yarding "
               "distance), a tree size (size, dbh or tree size).";
        // Without a header nothing can be mapped, and all four needed columns are asked for. An
        // empty file is thus an error, not a list of no stands.
        QTest::newRow("empty file")
            << QByteArray("")
            << "The header names the columns (none); a stand list needs an identifier (id, stand "
               "or unit), a volume (volume or mbf, or ccf), a yarding distance (distance or "
               "yarding distance), a tree size (size, dbh or tree size).";
    }
    void header() {
        QFETCH(QByteArray, csv);
        QFETCH(QString, error);
        const Costed c = costList(coster, csv);
        QCOMPARE(c.ok, error.isEmpty());
        QCOMPARE(c.error, error);
        // An accepted header is not enough: the row must also be costed, which shows that each
        // column was mapped to the right value. A refused list has no first result to look at.
        if (c.ok)
            QVERIFY(c.results.first().costed());
    }
};

// Runs the slots under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestStandList)
#include "tst_standlist.moc"
