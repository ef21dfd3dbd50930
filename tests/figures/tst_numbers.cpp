// The two number readings and the display formats.
#include "figures/numbers.h"

#include <QTest>
#include <cmath>

using namespace yb;
using namespace yb::figures;

// Fixed examples with their expected results written out by hand, which state the rules that both
// readings and the formats must keep. Rows are texts or values; the function without "_data" in
// its name runs once for each.
class TestNumbers : public QObject {
    Q_OBJECT
private slots:
    // The leading reading never refuses a text: it takes the longest number at the start and gives
    // 0 when there is none.
    void leading_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << "113.333333333333" << 113.333333333333;
        QTest::newRow("negative") << "-1" << -1.0;
        QTest::newRow("plus sign") << "+5" << 5.0;
        // Blanks, tabs and line feeds vanish even between digits, so this is 123.5 and not 1.
        QTest::newRow("blanks anywhere") << " 1 2\t3\n.5" << 123.5;
        QTest::newRow("blank after sign") << "- 5" << -5.0;
        // Unlike the strict reading, which gives 1234.5 for a grouped amount, this one stops at
        // the comma.
        QTest::newRow("stops at comma") << "1,234.50" << 1.0;
        QTest::newRow("stops at dollar") << "$1,234.50" << 0.0;
        // The sign only ends the number and does not scale it: 85 here, 0.85 in the strict
        // reading.
        QTest::newRow("stops at percent") << "85.00%" << 85.0;
        QTest::newRow("second point") << "1.2.3" << 1.2;
        QTest::newRow("exponent E") << "1.5E3" << 1500.0;
        QTest::newRow("exponent d") << "2d-2" << 0.02;
        // An exponent letter without digits after it is left out, and the number before it stands.
        QTest::newRow("exponent without digits") << "7E" << 7.0;
        QTest::newRow("exponent sign only") << "7E+x" << 7.0;
        QTest::newRow("leading point") << ".25" << 0.25;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("word") << "abc" << 0.0;
        QTest::newRow("sign only") << "-" << 0.0;
        QTest::newRow("point only") << "." << 0.0;
        QTest::newRow("number then word") << "12 loads" << 12.0;
        QTest::newRow("underflow") << "1e-400" << 0.0;
        // A carriage return is not among the characters taken out. It ends the number here, and in
        // the next row it stands before any digit, so the result is 0.
        QTest::newRow("carriage return ends it") << "12\r3" << 12.0;
        QTest::newRow("leading carriage return") << "\r12" << 0.0;
        QTest::newRow("decimal comma stops it") << "3,5" << 3.0;
    }
    void leading() {
        QFETCH(QString, text);
        QFETCH(double, value);
        // QCOMPARE allows doubles a small relative difference; the exact bits are compared in
        // TestNumberDiff.
        QCOMPARE(leadingNumber(text), value);
    }

    void leadingOverflowIsInfinite() {
        // Overflow keeps its sign and becomes infinite here, while the strict reading rejects such
        // a text.
        QVERIFY(std::isinf(leadingNumber(u"9e999")));
        QVERIFY(leadingNumber(u"-9e999") < 0);
    }

    // The strict reading must account for the whole text or give no value. The value column is not
    // looked at when valid is false.
    void strict_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << "1234.5" << true << 1234.5;
        QTest::newRow("blanks around") << "  12 " << true << 12.0;
        QTest::newRow("currency") << "$1,234.50" << true << 1234.5;
        // Parentheses negate, as in the form that currencyText writes.
        QTest::newRow("currency negative") << "($1,234.50)" << true << -1234.5;
        QTest::newRow("currency minus") << "-$1.00" << true << -1.0;
        QTest::newRow("grouping") << "5,000" << true << 5000.0;
        // The percent sign divides by 100, so the display form 85.00% comes back as the fraction
        // 0.85.
        QTest::newRow("percent") << "85.00%" << true << 0.85;
        QTest::newRow("negative percent") << "-100.00%" << true << -1.0;
        QTest::newRow("exponent") << "1E-05" << true << 1e-5;
        QTest::newRow("leading point") << ".5" << true << 0.5;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("blank") << "   " << false << 0.0;
        QTest::newRow("word") << "abc" << false << 0.0;
        QTest::newRow("trailing word") << "12abc" << false << 0.0;
        QTest::newRow("two points") << "1.2.3" << false << 0.0;
        QTest::newRow("dollar only") << "$" << false << 0.0;
        QTest::newRow("open parenthesis") << "(5" << false << 0.0;
        // Currency and percent marks exclude each other, also inside parentheses further down.
        QTest::newRow("currency and percent") << "$5%" << false << 0.0;
        // strtod would accept this word; the strict reading takes digits only.
        QTest::newRow("infinity word") << "inf" << false << 0.0;
        QTest::newRow("overflow") << "1e400" << false << 0.0;
        QTest::newRow("dangling comma") << "5," << false << 0.0;
        // A comma counts only as a group separator: one to three digits first, then exactly three
        // after every comma.
        QTest::newRow("groups of three") << "1,234.5" << true << 1234.5;
        QTest::newRow("two groups") << "1,234,567" << true << 1234567.0;
        // The exponent applies to the grouped number: 292500 x 10.
        QTest::newRow("group then exponent") << "292,500E1" << true << 2925000.0;
        QTest::newRow("grouped percent") << "1,200%" << true << 12.0;
        // Rejected so that a decimal comma is taken neither for 35 nor for 3.5.
        QTest::newRow("decimal comma") << "3,5" << false << 0.0;
        QTest::newRow("decimal comma below one") << "0,85" << false << 0.0;
        QTest::newRow("decimal comma percent") << "12,5%" << false << 0.0;
        // Three digits do follow the comma, but a group of just 0 cannot lead a grouped number, so
        // this is not read as 850.
        QTest::newRow("three decimals after 0") << "0,850" << false << 0.0;
        QTest::newRow("first group too long") << "1234,567" << false << 0.0;
        QTest::newRow("short inner group") << "1,23,456" << false << 0.0;
        QTest::newRow("long last group") << "1,2345" << false << 0.0;
        QTest::newRow("comma in currency cents") << "$1,234,56" << false << 0.0;
        QTest::newRow("comma after point") << "1.234,5" << false << 0.0;
        QTest::newRow("leading comma") << ",123" << false << 0.0;
        // Both marks apply: 5 / 100, then negated.
        QTest::newRow("percent in parentheses") << "(5%)" << true << -0.05;
        // The minus may stand on either side of the dollar sign, but not before a parenthesis, as
        // the row after next shows.
        QTest::newRow("minus after dollar") << "$-5" << true << -5.0;
        QTest::newRow("grouped in parentheses") << "(1,234,567.891)" << true << -1234567.891;
        QTest::newRow("minus before parenthesis") << "-(5)" << false << 0.0;
        QTest::newRow("empty parentheses") << "($)" << false << 0.0;
        QTest::newRow("currency percent in parentheses") << "($5%)" << false << 0.0;
        // A blank between the number and its percent sign does no harm.
        QTest::newRow("blank before percent") << "85.00 %" << true << 0.85;
        QTest::newRow("point only in currency") << "$." << false << 0.0;
    }
    void strict() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(double, value);
        std::optional<double> v = strictNumber(text);
        // A failed QCOMPARE returns from the test, so the value is dereferenced below only when
        // there is one.
        QCOMPARE(v.has_value(), valid);
        if (valid)
            QCOMPARE(*v, value);
    }

    // The forms are rounded half away from zero on the value's 15 significant digits, not on its
    // binary value. Several rows depend on that difference.
    void formats_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("general");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("fixed1");
        QTest::newRow("ordinary") << 1234.5 << "1234.5"
                                  << "$1,234.50"
                                  << "123450.00%"
                                  << "1234.5";
        QTest::newRow("not applicable") << -1.0 << "-1"
                                        << "($1.00)"
                                        << "-100.00%"
                                        << "-1.0";
        // The double nearest 0.85 lies slightly below it, yet one decimal gives 0.9, because the
        // 15 digits read exactly 0.85.
        QTest::newRow("fraction") << 0.85 << "0.85"
                                  << "$0.85"
                                  << "85.00%"
                                  << "0.9";
        QTest::newRow("cents rounded") << 1234.567 << "1234.567"
                                       << "$1,234.57"
                                       << "123456.70%"
                                       << "1234.6";
        QTest::newRow("fifteen digits") << 10000.0 / 3 << "3333.33333333333"
                                        << "$3,333.33"
                                        << "333333.33%"
                                        << "3333.3";
        QTest::newRow("rounded up 15th") << -96.01666666666667 << "-96.0166666666667"
                                         << "($96.02)"
                                         << "-9601.67%"
                                         << "-96.0";
        // Zeros after the point are not significant: the general form has 15 digits counted from
        // the first 2.
        QTest::newRow("small") << 1.0 / 36 << "0.0277777777777778"
                               << "$0.03"
                               << "2.78%"
                               << "0.0";
        QTest::newRow("zero") << 0.0 << "0"
                              << "$0.00"
                              << "0.00%"
                              << "0.0";
        QTest::newRow("negative zero") << -0.0 << "0"
                                       << "$0.00"
                                       << "0.00%"
                                       << "0.0";
        // The sign depends on the rounded form: nothing is left of -0.001 in cents, so no
        // parentheses, but as a percent it is still -0.10.
        QTest::newRow("tiny negative") << -0.001 << "-0.001"
                                       << "$0.00"
                                       << "-0.10%"
                                       << "0.0";
        QTest::newRow("millions") << 1234567.891 << "1234567.891"
                                  << "$1,234,567.89"
                                  << "123456789.10%"
                                  << "1234567.9";
        // From 1e15 on the general form uses an exponent, while the other three write every digit.
        QTest::newRow("large") << 1e15 << "1E+15"
                               << "$1,000,000,000,000,000.00"
                               << "100000000000000000.00%"
                               << "1000000000000000.0";
        // Stored slightly below 1.005, but the half cent in its 15 digits rounds up to 1.01.
        QTest::newRow("half cent up") << 1.005 << "1.005"
                                      << "$1.01"
                                      << "100.50%"
                                      << "1.0";
        // The carry lengthens the number, so the comma has to be placed after rounding.
        QTest::newRow("carry") << 999.999 << "999.999"
                               << "$1,000.00"
                               << "99999.90%"
                               << "1000.0";
        QTest::newRow("negative half") << -2.5 << "-2.5"
                                       << "($2.50)"
                                       << "-250.00%"
                                       << "-2.5";
        // Below 0.0001 the general form turns to an exponent of at least two digits. The percent
        // is 0.001, which two decimals round to zero.
        QTest::newRow("very small") << 0.00001 << "1E-05"
                                    << "$0.00"
                                    << "0.00%"
                                    << "0.0";
    }
    void formats() {
        QFETCH(double, value);
        QFETCH(QString, general);
        QFETCH(QString, currency);
        QFETCH(QString, percent);
        QFETCH(QString, fixed1);
        QCOMPARE(generalNumber(value), general);
        QCOMPARE(currencyText(value), currency);
        QCOMPARE(percentText(value), percent);
        QCOMPARE(fixed1Text(value), fixed1);
    }

    // An empty text means there is no form to show, in every format.
    void nonFiniteGivesNoText() {
        for (double v : {INFINITY, -INFINITY, NAN}) {
            QVERIFY(generalNumber(v).isEmpty());
            QVERIFY(currencyText(v).isEmpty());
            QVERIFY(percentText(v).isEmpty());
            QVERIFY(fixed1Text(v).isEmpty());
        }
    }

    // Each row goes from text to display form and back to plain text, and shows what rounding for
    // display loses on the way.
    void roundTrips_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("back");
        // The formats travel as int, a type that QFETCH already knows, and are cast back in
        // roundTrips().
        const int cur = int(DisplayFormat::Currency), pct = int(DisplayFormat::Percent);
        QTest::newRow("currency rounds to cents") << "1234.5678" << cur << "$1,234.57"
                                                  << "1234.57";
        // 0.123456 becomes 12.3456 and then 12.35%, so two decimals of a percent keep four of the
        // fraction.
        QTest::newRow("percent to four decimals") << "0.123456" << pct << "12.35%"
                                                  << "0.1235";
        // A bare 12 means twelve wholes, so it shows as 1200.00%; with its own sign, in the next
        // row, it is 0.12.
        QTest::newRow("typed percent is a fraction") << "12" << pct << "1200.00%"
                                                     << "12";
        QTest::newRow("typed with sign") << "12%" << pct << "12.00%"
                                         << "0.12";
        // A text that is not a number passes through both directions untouched.
        QTest::newRow("word unchanged") << "abc" << cur << "abc"
                                        << "abc";
        QTest::newRow("empty unchanged") << "" << cur << ""
                                         << "";
        // A display form is itself a strict number, so formatting it again changes nothing.
        QTest::newRow("display text again") << "$1,234.50" << cur << "$1,234.50"
                                            << "1234.5";
        QTest::newRow("negative display") << "($1,234.50)" << cur << "($1,234.50)"
                                          << "-1234.5";
    }
    void roundTrips() {
        QFETCH(QString, text);
        QFETCH(int, format);
        QFETCH(QString, shown);
        QFETCH(QString, back);
        const QString display = formatText(text, DisplayFormat(format));
        QCOMPARE(display, shown);
        QCOMPARE(plainText(display), back);
        // Plain text has no marks left to undo, so a second pass must not scale or round it again.
        QCOMPARE(plainText(plainText(display)), back); // idempotent
    }
};

QTEST_APPLESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
