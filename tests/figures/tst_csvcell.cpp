// CSV cells as the report, the comparison and the change record write them: quoting,
// and texts a spreadsheet would run as formulas kept as texts, numbers left as numbers.

#include "figures/csvcell.h"

#include <QTest>

using namespace yb;
using namespace yb::figures;

// Checks csvCell and csvLine against a table of texts and the exact cells expected. Two rules
// combine: a text that could start a formula gets an apostrophe in front, and a cell holding a
// comma, a quote or a line break is quoted. Texts that read as numbers escape the first rule but
// not the second.
class TestCsvCell : public QObject {
    Q_OBJECT

private slots:
    void cell_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cell");
        QTest::newRow("plain") << "Tire Skidder"
                               << "Tire Skidder";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("formula") << "=1+1"
                                 << "'=1+1";
        // The apostrophe goes inside the quotes, and the inner quotes are doubled.
        QTest::newRow("hyperlink") << "=HYPERLINK(\"http://x\",\"y\")"
                                   << "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\"";
        QTest::newRow("plus") << "+cmd|' /C calc'!A0"
                              << "'+cmd|' /C calc'!A0";
        QTest::newRow("minus text") << "-2+3+cmd"
                                    << "'-2+3+cmd";
        QTest::newRow("at") << "@SUM(A1:A9)"
                            << "'@SUM(A1:A9)";
        QTest::newRow("tab") << "\t=1+1"
                             << "'\t=1+1";
        // Both rules apply here, whereas the leading tab above needs no quotes.
        QTest::newRow("carriage return") << "\r=1+1"
                                         << "\"'\r=1+1\"";
        // The leading tab decides, although a plain -5 would pass as a number.
        QTest::newRow("tab before a number") << "\t-5"
                                             << "'\t-5";
        QTest::newRow("lone minus") << "-"
                                    << "'-";
        // Only the start of the text matters.
        QTest::newRow("formula inside") << "a=1+1"
                                        << "a=1+1";
        QTest::newRow("negative number") << "-12.5"
                                         << "-12.5";
        QTest::newRow("negative exponent") << "-1E-05"
                                           << "-1E-05";
        QTest::newRow("plus number") << "+3"
                                     << "+3";
        // Quoted for its comma alone.
        QTest::newRow("negative currency") << "($1,234.50)"
                                           << "\"($1,234.50)\"";
        QTest::newRow("negative percent") << "-5.00%"
                                          << "-5.00%";
        // Counts as a number despite the dollar sign, so it gets quotes but no apostrophe.
        QTest::newRow("negative dollars") << "-$1,234.50"
                                          << "\"-$1,234.50\"";
        QTest::newRow("comma") << "Log Loader (A), big"
                               << "\"Log Loader (A), big\"";
        QTest::newRow("quote") << "the \"big\" one"
                               << "\"the \"\"big\"\" one\"";
        QTest::newRow("line feed") << "two\nlines"
                                   << "\"two\nlines\"";
    }

    void cell() {
        QFETCH(QString, text);
        QFETCH(QString, cell);
        QCOMPARE(csvCell(text), cell);
    }

    void line() {
        // Cells are treated one by one, then joined and ended with CR LF. An empty list still
        // gives the line end.
        QCOMPARE(csvLine({"a", "-1", "=b", "c,d"}), QStringLiteral("a,-1,'=b,\"c,d\"\r\n"));
        QCOMPARE(csvLine({}), QStringLiteral("\r\n"));
    }
};

// No application object is needed for plain text functions.
QTEST_APPLESS_MAIN(TestCsvCell)
#include "tst_csvcell.moc"
