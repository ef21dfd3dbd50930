// The number layer against a slow reference that goes through texts the way the figures
// are defined: a value is written with printf's 15 significant digits and read back with
// strtod, a text is read by strtod after taking out what the reading skips. Run on the
// fuzz corpus, on the values near every rounding boundary, the extremes, and generated
// values and texts.
#include "figures/numbers.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

using namespace yb;
using namespace yb::figures;

namespace ref {

// |v| to 15 significant digits: "d.dddddddddddddde+XX".
std::string sci15(double v) {
    // The buffer holds any "%.14e" form, and leaving the sign off fixes the positions that fixed()
    // cuts at: first digit at 0, point at 1, 14 digits from 2, 'e' at 16, exponent from 17. 1234.5
    // gives "1.23450000000000e+03".
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(v));
    return buf;
}

// Infinities and NaN have no text and give an empty string, which the callers below take as "no
// form".
std::string general(double v) {
    if (!std::isfinite(v))
        return {};
    // "%.15g" would write DBL_MAX as 1.79769313486232e+308, which strtod reads as infinity, so
    // everything above this bound is written as the bound itself.
    if (std::fabs(v) > 1.79769313486231e308) // would round past the largest double
        return v < 0 ? "-1.79769313486231E+308" : "1.79769313486231E+308";
    char buf[64];
    // -0.0 equals 0.0, so the conditional hands printf a positive zero and no "-0" is written.
    std::snprintf(buf, sizeof buf, "%.15g", v == 0.0 ? 0.0 : v);
    for (char* p = buf; *p; ++p)
        if (*p == 'e')
            *p = 'E';
    return buf;
}

// |v| rounded half away from zero, from its 15 digits, to `decimals` decimals.
std::string fixed(double v, int decimals, bool grouped, bool& zero) {
    // v must be finite, since the cuts below rely on sci15's digit layout; currency and
    // signedFixed turn other values away first. The sign is theirs to write as well.
    const std::string s = sci15(v);
    // The point at index 1 is skipped, leaving exactly 15 digits.
    std::string digits = s.substr(0, 1) + s.substr(2, 14);
    const int exponent = std::atoi(s.c_str() + 17);
    // As a whole number of 10^-decimals: the digits up to that place, then rounded.
    long keep = exponent + 1 + decimals;
    std::string n;
    // keep is how many of the digits stand before the cut. For 1234.567 at 2 decimals the exponent
    // is 3, so keep is 3 + 1 + 2 = 6: "123456" stays, the next digit 7 rounds it to 123457, and
    // the text is 1234.57. A negative keep means the value is below a tenth of the last place, so
    // n stays empty and is padded to zero.
    if (keep >= 0) {
        // The "0" in front gives a carry somewhere to go. Above 15 kept digits the rest are zeros:
        // 1e15 at 2 decimals keeps 18, the 15 digits and three zeros.
        n = "0" + (keep <= 15 ? digits.substr(0, size_t(keep))
                              : digits + std::string(size_t(keep - 15), '0'));
        // With 15 or more kept there is no digit left to round on. When keep is 0 the first digit
        // decides: 0.05 at 1 decimal turns the lone "0" into "1", hence 0.1.
        if (keep < 15 && digits[size_t(keep)] >= '5') {
            size_t i = n.size() - 1;
            // The loop needs no bounds check because the leading "0" stops it. 999.999 at 2
            // decimals has n = "099999", which carries to "100000" and gives 1000.00.
            while (n[i] == '9')
                n[i--] = '0';
            ++n[i];
        }
    }
    // At least one digit must stand before the decimals, otherwise the substr for the whole part
    // would get a wrapped length.
    while (n.size() < size_t(decimals) + 1)
        n.insert(0, "0");
    // Takes off the carry digit if it was not used, and other leading zeros, down to a single
    // digit before the point.
    while (n.size() > size_t(decimals) + 1 && n[0] == '0')
        n.erase(0, 1);
    // Tells the caller that the rounded form is zero, so that -0.001 at 2 decimals is written
    // without a sign.
    zero = n.find_first_not_of('0') == std::string::npos;
    std::string whole = n.substr(0, n.size() - size_t(decimals));
    const std::string fraction = n.substr(whole.size());
    // Commas go in from the right, so the positions still to come are not shifted: "1234567" takes
    // one at 4, then at 1, for "1,234,567".
    if (grouped)
        for (long i = long(whole.size()) - 3; i > 0; i -= 3)
            whole.insert(size_t(i), ",");
    return decimals ? whole + "." + fraction : whole;
}

std::string currency(double v) {
    if (!std::isfinite(v))
        return {};
    bool zero = false;
    const std::string f = fixed(v, 2, true, zero);
    // Parentheses stand for the minus sign, and are left out when the amount rounds to zero:
    // -0.001 is "$0.00", -1 is "($1.00)".
    return v < 0 && !zero ? "($" + f + ")" : "$" + f;
}

std::string signedFixed(double v, int decimals) {
    if (!std::isfinite(v))
        return {};
    bool zero = false;
    const std::string f = fixed(v, decimals, false, zero);
    return v < 0 && !zero ? "-" + f : f;
}

std::string percent(double v) {
    // The product is taken in double arithmetic before the digits are cut, so its rounding is part
    // of the result. It can overflow for a finite v, and then signedFixed returns an empty text
    // and so does percent.
    const std::string f = signedFixed(v * 100.0, 2);
    return f.empty() ? f : f + "%";
}

// The leading reading: blanks, tabs and line feeds taken out, then the longest leading
// number, D exponents written as E.
double leading(const QString& text) {
    // A carriage return is kept, so it ends the number: "12\r3" reads as 12, while "1 2\t3" reads
    // as 123.
    QString t;
    for (QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\n')
            t += c;
    // Every part is optional, so the match succeeds on any text, perhaps with nothing captured.
    // The exponent counts only with its digits: "7E+x" captures "7".
    static const QRegularExpression number(
        QStringLiteral("^[+-]?(([0-9]+\\.?[0-9]*|\\.[0-9]+)([EeDd][+-]?[0-9]+)?)?"));
    QString m = number.match(t).captured(0);
    // Nothing captured, or a sign alone, is a positive zero; compareText compares bits, so the
    // sign of the zero matters.
    if (std::none_of(m.begin(), m.end(), [](QChar c) { return c.isDigit(); }))
        return 0.0;
    // strtod does not take D as an exponent letter: "2d-2" becomes "2e-2", 0.02.
    m.replace(u'D', u'e').replace(u'd', u'e');
    return std::strtod(m.toLatin1().constData(), nullptr);
}

// A general number text ("-1.5E+20", "0.00245") as a count of ten-thousandths, rounded
// half away from zero on its digits; none beyond the 64-bit range.
std::optional<long long> tenThousandths(const std::string& g) {
    // general() gives an empty text for infinities and NaN, which have no count.
    if (g.empty())
        return std::nullopt;
    const bool negative = g[0] == '-';
    const size_t e = g.find('E');
    // Without an exponent e is npos, and substr then simply runs to the end.
    const std::string mantissa = g.substr(negative ? 1 : 0, e - (negative ? 1 : 0));
    const long exponent = e == std::string::npos ? 0 : std::atol(g.c_str() + e + 1);
    const size_t point = mantissa.find('.');
    std::string digits = mantissa;
    if (point != std::string::npos)
        digits.erase(point, 1);
    // The digits before the point of the number x 10^4.
    const long whole = long(point == std::string::npos ? mantissa.size() : point) + exponent + 4;
    // With whole at 0 the first digit is the one just after the cut: "5E-05" has whole = 1 - 5 + 4
    // = 0 and rounds to 1, "4E-05" to 0. Below 0 the value is under a tenth of a unit.
    if (whole <= 0)
        return whole == 0 && digits[0] >= '5' ? (negative ? -1 : 1) : 0;
    // For "0.00245" the digits are "000245" and whole is 1 + 4 = 5, so n is "00024"; the digit 5
    // that follows raises the count to 25.
    std::string n = long(digits.size()) >= whole
                        ? digits.substr(0, size_t(whole))
                        : digits + std::string(size_t(whole) - digits.size(), '0');
    // find_first_not_of gives npos when n holds nothing but zeros; the min then erases the whole
    // string and the count below is 0.
    n.erase(0, std::min(n.find_first_not_of('0'), n.size()));
    // Leading zeros must be gone before this length test. Nineteen digits always fit an unsigned
    // 64-bit number, so stoull cannot throw and the increment cannot wrap.
    if (n.size() > 19)
        return std::nullopt;
    unsigned long long count = n.empty() ? 0 : std::stoull(n);
    if (long(digits.size()) > whole && digits[size_t(whole)] >= '5')
        ++count;
    // Checked after rounding, and before the cast, so the negation below cannot overflow.
    if (count > 9223372036854775807ull)
        return std::nullopt;
    return negative ? -(long long)count : (long long)count;
}

// A count of ten-thousandths written with its point, rounded half away from zero to 15
// significant digits, read by strtod.
double tenThousandthsRead(long long count) {
    // The sign is taken off the text and not the number, because LLONG_MIN has no positive
    // counterpart.
    std::string n = std::to_string(count);
    const bool negative = n[0] == '-';
    if (negative)
        n.erase(0, 1);
    if (n.size() > 15) {
        // The 16th digit has to be looked at before the loop below overwrites it with zero.
        const bool up = n[15] >= '5';
        for (size_t i = 15; i < n.size(); ++i)
            n[i] = '0';
        // Carries leftwards through nines. 9999999999999995 turns all 15 leading digits to 0 and
        // gets a "1" in front, so the count becomes 10000000000000000; i is then 0 and the loop
        // ends.
        for (size_t i = 15; up && i-- > 0;) {
            if (n[i] != '9') {
                ++n[i];
                break;
            }
            n[i] = '0';
            if (i == 0)
                n.insert(0, "1");
        }
    }
    // Five zeros make sure that a digit stands before the point even for a one-digit count: 5
    // becomes "000005", then "00.0005".
    n = std::string(5, '0') + n;
    n.insert(n.size() - 4, ".");
    return std::strtod(((negative ? "-" : "") + n).c_str(), nullptr);
}

} // namespace ref

namespace {

std::string str(const QString& s) {
    return s.toStdString();
}

// Compares bits, so 0.0 and -0.0 differ, and two NaNs may differ too; callers that can meet a NaN
// test for it separately.
bool same(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Counts the values compared and keeps the first few differences.
struct Differences {
    long compared = 0;
    QStringList found;
    // The list is capped at ten to keep the failure message readable; a test passes only if it is
    // empty.
    void note(const std::string& what) {
        if (found.size() < 10)
            found << QString::fromStdString(what);
    }
};

// 17 significant digits tell any two doubles apart, so a reported value can be reproduced exactly.
std::string shown(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

// Checks one value through the text functions, the writers and the readers. Infinities and NaN are
// allowed and are expected to give empty texts.
void compareValue(double v, Differences& d) {
    ++d.compared;
    struct Form {
        const char* name;
        QString ours;
        std::string theirs;
    };
    const Form forms[] = {{"general", generalNumber(v), ref::general(v)},
                          {"currency", currencyText(v), ref::currency(v)},
                          {"percent", percentText(v), ref::percent(v)},
                          {"#0.0", fixed1Text(v), ref::signedFixed(v, 1)}};
    for (const Form& f : forms)
        if (str(f.ours) != f.theirs)
            d.note(std::string(f.name) + "(" + shown(v) + "): " + str(f.ours) + " instead of " +
                   f.theirs);
    // A plain text put into a display format straight from the value, into a string
    // of its own or into one that already holds another form.
    const std::string plainForm = ref::general(v);
    // The value after one trip through its 15 digits. The display forms below are built from it
    // and not from v, because the plain text is what gets formatted.
    const double plainBack = std::isfinite(v) ? std::strtod(plainForm.c_str(), nullptr) : v;
    // The percent entry falls back to the plain form where the product with 100 overflows. The
    // order must match shownFormats below, as both are indexed by i.
    const std::string shownForms[] = {plainForm, ref::currency(plainBack),
                                      ref::percent(plainBack).empty() ? plainForm
                                                                      : ref::percent(plainBack),
                                      ref::signedFixed(plainBack, 1)};
    const DisplayFormat shownFormats[] = {DisplayFormat::GeneralNumber, DisplayFormat::Currency,
                                          DisplayFormat::Percent, DisplayFormat::Fixed1};
    // detach() gives the string a buffer of its own in place of the literal's static data. It then
    // goes through all four formats, so each write has to replace the whole of the form before it,
    // whether longer or shorter.
    QString reused = QStringLiteral("$1,234,567.89");
    reused.detach();
    for (int i = 0; i < 4; ++i) {
        QString fresh;
        const double got = writeFormattedNumber(v, shownFormats[i], fresh);
        writeFormattedNumber(v, shownFormats[i], reused);
        // The returned number must be plainBack whichever format was written. NaN is let through
        // by kind, since its bits need not match.
        if (str(fresh) != shownForms[i] || str(reused) != shownForms[i] ||
            !(same(got, plainBack) || (std::isnan(got) && std::isnan(v))))
            d.note("writeFormattedNumber(" + shown(v) + ", " + std::to_string(i) +
                   ") = " + str(fresh) + " / " + str(reused) + " instead of " + shownForms[i]);
    }
    if (!(same(plainValue(v), plainBack) || (std::isnan(v) && std::isnan(plainValue(v)))))
        d.note("plainValue(" + shown(v) + ") = " + shown(plainValue(v)));
    // The currency text read back, and the plain text counted in ten-thousandths.
    std::optional<double> currencyBack;
    if (std::isfinite(v)) {
        // Undoes the currency form by hand: "($1,234.50)" becomes "(1234.50", then "-1234.50".
        // shownForms[1] is empty for non-finite values, hence the test around this.
        std::string c = shownForms[1];
        c.erase(std::remove_if(c.begin(), c.end(),
                               [](char ch) { return ch == '$' || ch == ',' || ch == ')'; }),
                c.end());
        if (c[0] == '(')
            c[0] = '-';
        const double back = std::strtod(c.c_str(), nullptr);
        if (std::isfinite(back))
            currencyBack = back;
    }
    const std::optional<double> ours = currencyValue(v);
    // Presence is compared before the values, so a missing result on one side counts as a
    // difference and is not dereferenced.
    if (ours.has_value() != currencyBack.has_value() || (ours && !same(*ours, *currencyBack)))
        d.note("currencyValue(" + shown(v) + ") = " + (ours ? shown(*ours) : "none") + " for " +
               shownForms[1]);
    if (plainTenThousandths(v) != ref::tenThousandths(plainForm))
        d.note("plainTenThousandths(" + shown(v) + ") differs for " + plainForm);

    // Starts from other text to show that the writer replaces what was there; for a non-finite
    // value it must leave the string empty.
    QString written = QStringLiteral("old text");
    const double back = writeGeneralNumber(v, written);
    if (std::isfinite(v)) {
        const std::string g = ref::general(v);
        const double expected = std::strtod(g.c_str(), nullptr);
        if (!same(back, expected) || str(written) != g)
            d.note("writeGeneralNumber(" + shown(v) + "): " + str(written) + " reading " +
                   shown(back) + " instead of " + g);
        // The texts written read back as the reference reads them.
        if (!same(leadingNumber(written), expected))
            d.note("leadingNumber(" + g + ") = " + shown(leadingNumber(written)));
        // The general form has no currency, percent or grouping marks, so the strict reading must
        // agree with the leading one to the bit.
        const std::optional<double> strict = strictNumber(written);
        if (!strict || !same(*strict, expected))
            d.note("strictNumber(" + g + ") differs");
        const std::string c = ref::currency(v);
        const std::optional<double> fromCurrency = strictNumber(QString::fromStdString(c));
        std::string plain = c;
        plain.erase(std::remove_if(plain.begin(), plain.end(),
                                   [](char ch) { return ch == '$' || ch == ',' || ch == ')'; }),
                    plain.end());
        if (!plain.empty() && plain[0] == '(')
            plain[0] = '-';
        const double currencyValue = std::strtod(plain.c_str(), nullptr);
        // The currency form of DBL_MAX itself rounds up to 179769313486232 and zeros, which strtod
        // reads as infinity; such a text sets no expectation.
        if (std::isfinite(currencyValue) && (!fromCurrency || !same(*fromCurrency, currencyValue)))
            d.note("strictNumber(" + c + ") differs");
        const std::string pc = ref::percent(v);
        if (!pc.empty()) {
            // The number is read first and divided afterwards. Scaling in another order could
            // differ in the last bit, and the comparison is exact.
            const double percentValue =
                std::strtod(pc.substr(0, pc.size() - 1).c_str(), nullptr) / 100.0;
            const std::optional<double> fromPercent = strictNumber(QString::fromStdString(pc));
            if (std::isfinite(percentValue) && (!fromPercent || !same(*fromPercent, percentValue)))
                d.note("strictNumber(" + pc + ") differs");
        }
    } else if (!written.isEmpty()) {
        d.note("writeGeneralNumber(" + shown(v) + ") wrote " + str(written));
    }
}

// A text through both readings and every display format.
void compareText(const QString& t, Differences& d) {
    ++d.compared;
    const double leading = leadingNumber(t);
    const double expected = ref::leading(t);
    if (!same(leading, expected))
        d.note("leadingNumber(" + str(t) + ") = " + shown(leading) + " instead of " +
               shown(expected));
    // The value read is put through compareValue as well, so generated texts also exercise the
    // value functions, including the infinity that an overflowing text reads as.
    compareValue(leading, d);
    // From here on the text must be a strict number; for other texts the comparison ends with the
    // leading reading.
    const std::optional<double> strict = strictNumber(t);
    if (!strict)
        return;
    compareValue(*strict, d);
    // Same order as formats below. Reference forms come from the strict value, so "12%" is
    // formatted from 0.12.
    const std::string forms[] = {ref::currency(*strict), ref::percent(*strict),
                                 ref::general(*strict), ref::signedFixed(*strict, 1)};
    const DisplayFormat formats[] = {DisplayFormat::Currency, DisplayFormat::Percent,
                                     DisplayFormat::GeneralNumber, DisplayFormat::Fixed1};
    for (int i = 0; i < 4; ++i) {
        // An empty reference form, as for a percent whose product overflows, means the text is
        // expected back unchanged.
        const std::string want = forms[i].empty() ? str(t) : forms[i];
        if (str(formatText(t, formats[i])) != want)
            d.note("formatText(" + str(t) + ", " + std::to_string(i) +
                   ") = " + str(formatText(t, formats[i])) + " instead of " + want);
        // Copies of a QString share their data until one is written, so detach() makes this an
        // unshared buffer that can be rewritten in place.
        QString inPlace = t;
        inPlace.detach();
        formatInPlace(inPlace, formats[i]);
        if (str(inPlace) != want)
            d.note("formatInPlace(" + str(t) + ", " + std::to_string(i) + ") = " + str(inPlace) +
                   " instead of " + want);
        // Into a string of its own holding an earlier form, as the sheet's memo writes it.
        QString into = QStringLiteral("($9,876,543.21)");
        into.detach();
        formatInto(t, formats[i], into);
        if (str(into) != want)
            d.note("formatInto(" + str(t) + ", " + std::to_string(i) + ") = " + str(into) +
                   " instead of " + want);
        // Begins as the text itself, since that is what must remain when the value has no form in
        // this format. It is not detached, so it still shares its data with t.
        QString fromValue = t;
        writeDisplayForm(*strict, formats[i], fromValue);
        if (str(fromValue) != want)
            d.note("writeDisplayForm(" + str(t) + ", " + std::to_string(i) +
                   ") = " + str(fromValue) + " instead of " + want);
    }
}

// The ordinary run compares about 1.3 million generated values and texts and 4.8 million
// counts (half a minute); a sanitizer build, many times slower, a third of that.
// YB_NUMBERDIFF_SCALE=N runs N thirds of the ordinary run's cases.
int runScale() {
    // A value that is not a number reads as 0, and max() raises that to 1, so the loops never run
    // empty.
    if (qEnvironmentVariableIsSet("YB_NUMBERDIFF_SCALE"))
        return std::max(1, qEnvironmentVariableIntValue("YB_NUMBERDIFF_SCALE"));
#if defined(__SANITIZE_ADDRESS__)
    return 1;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    // Clang announces the sanitizer through __has_feature. The test has an #if of its own because
    // a preprocessor without __has_feature could not parse it on the #elif line.
    return 1;
#endif
#endif
    return 3;
}

} // namespace

// Each test collects its differences in a local Differences and fails once at the end, so one run
// shows several of them.
class TestNumberDiff : public QObject {
    Q_OBJECT
private slots:
    // The numbers are the case labels in values(), so a new row needs a case of the same number
    // there.
    void values_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("extremes and powers of ten") << 0;
        QTest::newRow("rounding boundaries") << 1;
        QTest::newRow("cent and percent boundaries") << 2;
        QTest::newRow("random bit patterns") << 3;
        QTest::newRow("random decimals") << 4;
        QTest::newRow("quotients") << 5;
    }
    void values() {
        QFETCH(int, kind);
        Differences d;
        const int scale = runScale();
        // A fixed seed per row makes a failure repeatable and the rows independent of each other.
        // Adding or moving an rng() call changes every case after it.
        std::mt19937_64 rng(20261221u + unsigned(kind));
        // Six comparisons for each v: the value and its two neighbouring doubles, in both signs.
        auto around = [&](double v) {
            for (double x : {v, std::nextafter(v, -INFINITY), std::nextafter(v, INFINITY)})
                for (double s : {x, -x})
                    compareValue(s, d);
        };
        switch (kind) {
        case 0:
            // 1e15 and 1e-4 are where the general form changes between plain and exponent
            // notation, and 999999999999999.5 rounds up across that border to 1E+15.
            for (double v : std::initializer_list<double>{
                     0.0, DBL_MAX, DBL_MIN, DBL_TRUE_MIN, 1.79769313486231e308,
                     1.797693134862315e308, 1e15, 1e-4, 9.99999999999999e14, 999999999999999.5, 0.5,
                     1.0, INFINITY, NAN})
                around(v);
            // 1e-323 is the smallest power of ten that does not read as zero; the loop below
            // covers every power of two a double can hold.
            for (int e = -323; e <= 308; ++e)
                around(std::strtod(("1e" + std::to_string(e)).c_str(), nullptr));
            for (int b = -1074; b <= 1023; ++b)
                around(std::ldexp(1.0, b));
            break;
        case 1: // 15 digits and a 16th of 5, at every magnitude, and either side of it
            for (int i = 0; i < 5000 * scale; ++i) {
                // Always 15 digits with no leading zero, so the "5" appended below is the 16th
                // significant digit. With e = 0, 123456789012345 becomes 1.234567890123455.
                const unsigned long long digits = 100000000000000ull + rng() % 900000000000000ull;
                // From -320 to 309, so some texts read as subnormals and some as infinity.
                const int e = int(rng() % 630) - 320;
                const std::string t = std::to_string(digits) + "5e" + std::to_string(e - 15);
                around(std::strtod(t.c_str(), nullptr));
            }
            break;
        case 2: // half cents, half tenths and half hundredths of a percent
            for (int i = 0; i < 5000 * scale; ++i) {
                // The random shift spreads the sizes; without it nearly all whole parts would have
                // 10 or 11 digits.
                const long long whole = (long long)(rng() % 100000000000ull) >> (rng() % 40);
                const int decimals = 1 + int(rng() % 4);
                std::string t = std::to_string(whole) + "." + std::to_string(rng() % 1000);
                t += std::string(size_t(decimals), '0') + "5";
                around(std::strtod(t.c_str(), nullptr));
                // Most of these have no exact double: 1.005 is stored slightly low, yet must show
                // as $1.01 because its 15 digits decide.
                around(std::strtod((std::to_string(whole) + ".005").c_str(), nullptr));
            }
            break;
        case 3:
            for (int i = 0; i < 40000 * scale; ++i) {
                // Raw bits reach every exponent, and NaN, infinities and subnormals among them.
                const uint64_t bits = rng();
                double v;
                std::memcpy(&v, &bits, sizeof v);
                compareValue(v, d);
            }
            break;
        case 4:
            for (int i = 0; i < 30000 * scale; ++i) {
                // Up to 17 digits, so some texts have more than the 15 a value is written with;
                // leading zeros occur too.
                const int digits = 1 + int(rng() % 17);
                std::string t;
                for (int k = 0; k < digits; ++k)
                    t += char('0' + rng() % 10);
                t += "e" + std::to_string(int(rng() % 40) - 25);
                compareText(QString::fromStdString(t), d);
            }
            break;
        case 5:
            for (int i = 0; i < 50000 * scale; ++i) {
                // Amounts in cents up to 99,999.99, divided by 1 to 1000, for quotients whose
                // digits do not end.
                const double a = double(rng() % 10000000) / 100.0;
                const double b = double(1 + rng() % 1000);
                compareValue(a / b, d);
                compareValue(a * b / 12.0, d);
            }
            break;
        }
        QVERIFY2(d.found.isEmpty(), qPrintable(d.found.join(u'\n')));
        qInfo("%ld compared", d.compared);
    }

    // Counts of ten-thousandths, as the fixed-point sums hold them, at every length and
    // around the 15-digit rounding.
    void tenThousandths() {
        Differences d;
        std::mt19937_64 rng(11);
        auto check = [&](long long count) {
            // LLONG_MIN cannot be negated, so it is simply checked twice.
            for (long long c : {count, count == LLONG_MIN ? count : -count}) {
                ++d.compared;
                if (!same(tenThousandthsValue(c), ref::tenThousandthsRead(c)))
                    d.note("tenThousandthsValue(" + std::to_string(c) +
                           ") = " + shown(tenThousandthsValue(c)));
            }
        };
        // Fifteen nines pass unrounded; of the two 16-digit counts of nines, the one ending in 5
        // carries through every digit and the one ending in 4 rounds down.
        for (long long c : {0LL, 1LL, 5LL, 9999LL, 10000LL, 999999999999999LL, 1000000000000000LL,
                            9999999999999995LL, 9999999999999994LL, LLONG_MAX, LLONG_MIN})
            check(c);
        for (int i = 0; i < 200000 * runScale(); ++i) {
            // The shift varies the length of the counts, and the halving below keeps them within
            // the signed range.
            const unsigned long long r = rng() >> (rng() % 64);
            check((long long)(r >> 1));
            // A 16th digit of 5 and either side of it.
            const unsigned long long five = (r % 100000000000000000ull) / 10 * 10 + 5;
            // five ends in 5 and has at most 17 digits, so its neighbours fit the cast.
            for (unsigned long long c : {five, five - 1, five + 1})
                check((long long)c);
        }
        QVERIFY2(d.found.isEmpty(), qPrintable(d.found.join(u'\n')));
        qInfo("%ld compared", d.compared);
    }

    // Texts: the fuzz corpus line by line, and generated numbers in every written form.
    void texts() {
        Differences d;
        // The directory comes from the build as a string literal macro. Files are taken from its
        // direct subdirectories.
        const QDir corpus(QStringLiteral(YB_FUZZ_CORPUS_DIR));
        int files = 0;
        for (const QString& sub : corpus.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            for (const QFileInfo& f : QDir(corpus.filePath(sub)).entryInfoList(QDir::Files)) {
                QFile file(f.filePath());
                QVERIFY(file.open(QIODevice::ReadOnly));
                const QString all = QString::fromUtf8(file.readAll());
                ++files;
                // The file is also read whole because line feeds are taken out by the leading
                // reading: "1\n2" is 12 here, but 1 and 2 as lines.
                compareText(all, d);
                for (const QString& line : all.split(u'\n'))
                    compareText(line, d);
            }
        // Without this an empty or missing corpus directory would pass unnoticed, as the loops
        // would just do nothing.
        QVERIFY(files > 20);
        const int scale = runScale();
        std::mt19937_64 rng(7);
        for (int i = 0; i < 20000 * scale; ++i) {
            std::string t = rng() % 4 == 0 ? "-" : "";
            // Up to 24 digits on either side of the point, well beyond what a double or a 64-bit
            // count can hold.
            const int whole = int(rng() % 25), fraction = int(rng() % 25);
            for (int k = 0; k < whole; ++k)
                t += char('0' + rng() % 10);
            // A text with no whole digits always gets its point, so ".5" and even a lone "." or
            // "-." come up.
            if (fraction || whole == 0) {
                t += ".";
                for (int k = 0; k < fraction; ++k)
                    t += char('0' + rng() % 10);
            }
            // Exponents from -350 to 349 reach both overflow and underflow, written with E or d.
            if (rng() % 3 == 0)
                t += (rng() % 2 ? "E" : "d") + std::to_string(int(rng() % 700) - 350);
            compareText(QString::fromStdString(t), d);
            // Blanks and a carriage return where the leading reading meets them.
            compareText(QString::fromStdString(t).insert(int(rng() % (t.size() + 1)),
                                                         rng() % 2 ? u' ' : u'\r'),
                        d);
        }
        // Digits that a 64-bit count would wrap to a small number, and long leading zeros.
        for (const char* t :
             {"18446744073709551616", "18446744073709551617.25", "36893488147419103232",
              "-18446744073709551616.5", "1844674407370955161600", "0000000000000000000000012.5",
              "000000000000000000001", "0.0000000000000000000000001", "."})
            compareText(QString::fromLatin1(t), d);
        QVERIFY2(d.found.isEmpty(), qPrintable(d.found.join(u'\n')));
        qInfo("%ld compared", d.compared);
    }
};

// No application object is created; the test needs none. The .moc include that follows is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_APPLESS_MAIN(TestNumberDiff)
#include "tst_numberdiff.moc"
