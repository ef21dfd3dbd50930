// Record sources and bindings on a small fixture: bound values, first match, saving
// through the hidden row key, several connections to one file.
#include "data/connection.h"
#include "data/recordbinding.h"
#include "fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace yb;
using namespace yb::data;
using namespace yb::test;

// Checks record sources and bindings against a small fixture database that is built afresh for
// each test. A test usually opens a connection by file name, hands a binding a record source,
// calls refresh, and then reads fields, moves between rows or saves bound widgets. Results are
// also checked from outside the binding, through a second connection or a direct query, so a value
// held only in memory cannot pass. Failures are expected to come back as a false result with an
// error text.
class TestDataContract : public QObject {
    Q_OBJECT
    std::unique_ptr<TempWorkdir> dir;

private slots:
    // Qt Test runs this before each test function and each data row, and cleanup after it, so a
    // save, a dropped view or a renamed file in one test never reaches the next. The directory
    // comes first because the database is built under a relative name.
    void init() {
        dir = std::make_unique<TempWorkdir>();
        buildDatabase("TavNvo.mdb", {"shell_basic.sql"});
    }
    void cleanup() { dir.reset(); }

    void selectionsWithApostrophes() {
        Connection c("TavNvo.mdb");
        RecordBinding b(c, "Data1");
        b.setRecordSource(RecordSource::where(
            "QrySysMethAvgJoin", {{"Name", "O'Brien's Cable"}, {"Description", "Hand's Choice"}}));
        QString error;
        QVERIFY2(b.refresh(&error), qPrintable(error));
        QCOMPARE(b.rowCount(), 1);
        QCOMPARE(b.fieldText("MachName"), QStringLiteral("Tower O'Neil"));

        // A value that would change the query if it were pasted into it selects nothing.
        b.setRecordSource(RecordSource::where("QrySysMethAvgJoin", {{"Name", "x' OR '1'='1"}}));
        QVERIFY(b.refresh());
        QVERIFY(b.eof());
        // With no current row, a field reads as an empty string.
        QCOMPARE(b.fieldText("MachName"), QString());
    }

    void distinctListsInOrder() {
        Connection c("TavNvo.mdb");
        RecordBinding b(c, "Data2");
        // The last argument asks for a sorted list. The expected order is by character code, so
        // capitals come before small letters: "cut to length" lands after "Wheel Skidder" and
        // stays distinct from "Cut To Length". The column is also found although its name is
        // written in small letters here.
        b.setRecordSource(RecordSource::distinct("QrySysMethAvgJoin", "name", {}, true));
        QVERIFY(b.refresh());
        QCOMPARE(b.columnTexts("name"),
                 (QStringList{"Cut To Length", "Five Machines", "O'Brien's Cable", "Wheel Skidder",
                              "cut to length"}));
        b.setRecordSource(RecordSource::distinct("QrySysMethAvgJoin", "Description",
                                                 {{"Name", "Wheel Skidder"}}));
        QVERIFY(b.refresh());
        // Only the number of rows is checked, as this source does not ask for sorting.
        QCOMPARE(b.rowCount(), 2);
    }

    void fiveMachinesAndFirstMatch() {
        Connection c("TavNvo.mdb");
        RecordBinding b(c, "Data1");
        b.setRecordSource(RecordSource::where(
            "QrySysMethAvgJoin", {{"Name", "Five Machines"}, {"Description", "Crowded"}}));
        QVERIFY(b.refresh());
        QStringList names;
        while (!b.eof()) {
            names << b.fieldText("MachName");
            b.moveNext();
        }
        // M2 stands twice because rows with the same machine name are kept apart, not merged.
        QCOMPARE(names, (QStringList{"M1", "M2", "M2", "M4", "M5"}));
        QVERIFY(!b.moveNext());

        // The added condition leaves just the two M2 rows, priced 2 and 3. After a refresh the
        // binding stands on the first, so the price read is 2.
        b.setRecordSource(RecordSource::where(
            "QrySysMethAvgJoin",
            {{"Name", "Five Machines"}, {"Description", "Crowded"}, {"MachName", "M2"}}));
        QVERIFY(b.refresh());
        QCOMPARE(b.fieldText("PurchPrice"), QStringLiteral("2"));
    }

    void saveThroughRowKeySeenByOtherConnections() {
        Connection c1("TavNvo.mdb"), c2("TavNvo.mdb");
        RecordBinding b(c1, "Data1");
        b.setRecordSource(RecordSource::where("QrySysMethAvgJoin",
                                              {{"Name", "Five Machines"}, {"MachName", "M2"}}));
        QVERIFY(b.refresh());
        b.moveNext(); // the second M2
        QLineEdit price;
        QLabel total;
        b.bind(&price, "PurchPrice");
        b.bind(&total, "TtlCostPrMnth");
        // Binding alone fills the widget from the current row; no further refresh is needed.
        QCOMPARE(price.text(), QStringLiteral("3"));
        price.setText("1234.5");
        // A label takes part in saving just as an edit field does: this -1 is read back below.
        total.setText("-1");
        QString error;
        QVERIFY2(b.save(&error), qPrintable(error));

        // This binding works through c2, so what it reads comes from the file and not from rows
        // held by b. Both M2 rows match the same conditions, so only a save aimed at the row key
        // can change the second and leave the first at 2.
        RecordBinding other(c2, "Other");
        other.setRecordSource(RecordSource::where("QrySysMethAvgJoin",
                                                  {{"Name", "Five Machines"}, {"MachName", "M2"}}));
        QVERIFY(other.refresh());
        QCOMPARE(other.fieldText("PurchPrice"), QStringLiteral("2")); // the first M2 is untouched
        other.moveNext();
        QCOMPARE(other.fieldText("PurchPrice"), QStringLiteral("1234.5"));
        QCOMPARE(other.fieldText("TtlCostPrMnth"), QStringLiteral("-1"));
        // The edited text must be stored as a number, not as a string that looks like one.
        QCOMPARE(queryValue("TavNvo.mdb",
                            "SELECT typeof(PurchPrice) FROM MachineCost WHERE PurchPrice = 1234.5"),
                 QStringLiteral("real"));
    }

    void saveRefusesNonNumbers_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("word") << "abc";
        QTest::newRow("empty") << "";
        // Guards against a lenient conversion that would read the leading 12 and drop the rest.
        QTest::newRow("number and word") << "12 dollars";
    }
    void saveRefusesNonNumbers() {
        QFETCH(QString, text);
        Connection c("TavNvo.mdb");
        RecordBinding b(c, "Data1");
        b.setRecordSource(RecordSource::where("QrySysMethAvgJoin", {{"Name", "Cut To Length"}}));
        QVERIFY(b.refresh());
        QLineEdit price, life;
        // The error text must name the field by this accessible name, not by its column.
        price.setAccessibleName("Purchase Price");
        // The valid field is bound before the bad one on purpose. A save that wrote field by field
        // would leave 7 in OwnPrd before failing on the price; the query at the end shows the old
        // 4.0, so a refused save writes nothing.
        b.bind(&life, "OwnPrd");
        b.bind(&price, "PurchPrice");
        life.setText("7");
        price.setText(text);
        QString error;
        QVERIFY(!b.save(&error));
        QVERIFY(error.contains("Purchase Price"));
        QCOMPARE(
            queryValue(
                "TavNvo.mdb",
                "SELECT OwnPrd FROM MachineCost WHERE MachName = 'Harvester' AND SysMethId = 1"),
            QStringLiteral("4.0"));
    }

    void missingFilesAndQueries() {
        Connection missing("NoSuch.mdb");
        QString error;
        QVERIFY(!missing.open(&error));
        QVERIFY(error.contains("NoSuch.mdb"));
        QVERIFY(!QFile::exists("NoSuch.mdb")); // never created by opening

        QFile junk("Junk.mdb");
        QVERIFY(junk.open(QIODevice::WriteOnly));
        // SQLite does not look at a file's contents until it first reads them, so a plain open
        // would accept this junk. The connection has to find the problem during open itself.
        junk.write(QByteArray(4096, 'x'));
        junk.close();
        Connection bad("Junk.mdb");
        QVERIFY(!bad.open(&error));
        QVERIFY2(error.contains("Junk.mdb") && error.contains("not a valid"), qPrintable(error));

        // The file stays a valid database but lacks one view, so the failure must surface in
        // refresh and name the query.
        QCOMPARE(execSql("TavNvo.mdb", "DROP VIEW QryIndSiteCost"), QString());
        Connection c("TavNvo.mdb");
        RecordBinding b(c, "Data5");
        b.setRecordSource(RecordSource::where("QryIndSiteCost", {{"Name", "Cut To Length"}}));
        QVERIFY(!b.refresh(&error));
        QVERIFY2(error.contains("QryIndSiteCost"), qPrintable(error));
        QVERIFY(b.eof());
    }

    // A name that is not plain is a programmer error (an assertion in a debug build);
    // otherwise no SQL is made from it and the binding reads nothing.
    void namesThatAreNotPlainReadNothing_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("field");
        // The double quote would end a quoted SQL name, letting the rest run as a statement of its
        // own.
        const QString drop = QStringLiteral("x\" ; DROP TABLE MachineCost; --");
        QTest::newRow("query") << drop << QString() << QStringLiteral("Name");
        QTest::newRow("column") << QStringLiteral("QrySysMethAvgJoin") << drop
                                << QStringLiteral("Name");
        QTest::newRow("field") << QStringLiteral("QrySysMethAvgJoin") << QString() << drop;
    }
    void namesThatAreNotPlainReadNothing() {
#ifndef QT_NO_DEBUG
        QSKIP("asserts in a debug build");
#endif
        QFETCH(QString, query);
        QFETCH(QString, column);
        QFETCH(QString, field);
        const QList<QPair<QString, QString>> equals{{field, QStringLiteral("Cut To Length")}};
        // An empty column selects where(), so the "query" and "field" rows test that path, and
        // only the "column" row goes through distinct().
        const RecordSource source = column.isEmpty()
                                        ? RecordSource::where(query, equals)
                                        : RecordSource::distinct(query, column, equals);
        QCOMPARE(source.sql(), QString());
        Connection c("TavNvo.mdb");
        RecordBinding b(c, "Data1");
        b.setRecordSource(source);
        QString error;
        QVERIFY(!b.refresh(&error));
        QVERIFY(b.eof());
        QVERIFY(!error.isEmpty());
        // The table can still be read, which shows that the DROP in the name never ran.
        QCOMPARE(execSql("TavNvo.mdb", "SELECT 1 FROM MachineCost LIMIT 1"), QString());
    }

    void fileNamesIgnoreLetterCase() {
        // On a file system that tells letter case apart, no file has the requested name any more,
        // so open must find it by a comparison that ignores case.
        QVERIFY(QFile::rename("TavNvo.mdb", "tavnvo.MDB"));
        Connection c("TavNvo.mdb");
        QString error;
        QVERIFY2(c.open(&error), qPrintable(error));
    }

    void closeAndReopen() {
        Connection c("TavNvo.mdb");
        RecordBinding b(c, "Data1");
        b.setRecordSource(RecordSource::stored("QryIndSiteCost"));
        QVERIFY(b.refresh());
        // Closing the binding closes the connection it was given. The next refresh opens it again
        // without an explicit call and reads all 4 rows.
        b.close();
        QVERIFY(!c.isOpen());
        QVERIFY(b.refresh());
        QCOMPARE(b.rowCount(), 4);
    }
};

QTEST_MAIN(TestDataContract)
#include "tst_datacontract.moc"
