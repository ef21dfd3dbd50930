/*
 * Reads numbers out of text and writes doubles back as display text, keeping no state between
 * calls. One reader takes the number a text starts with and falls back to 0, while the other
 * accepts a text only if the whole of it is a well-formed number. Each public conversion first
 * tries its quick counterpart in yb::quick, and the exact code here runs only when that declines.
 * Both exact readers collect a cleaned ASCII string for one shared conversion to double. The
 * currency, percent and one-decimal writers share one rounding routine, and formatting a text
 * chains the strict reader with a writer, returning the text as it came when either gives nothing.
 */
#include "numbers.h"
#include "numbers_fast.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace yb {


namespace {

// Takes ASCII digits only, where QChar::isDigit would also take digits of other scripts. The
// readers narrow accepted characters to char, which relies on this.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Decimal exponent of the first significant digit of a cleaned number, used only
// to tell overflow from underflow when from_chars reports a value out of range.
long magnitude(const std::string& s) {
    long digitsBeforePoint = 0;
    long leadingZerosAfterPoint = 0;
    bool point = false, significant = false;
    size_t i = 0;
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        ++i;
    for (; i < s.size() && s[i] != 'e'; ++i) {
        char c = s[i];
        if (c == '.') {
            point = true;
        } else if (!significant && c == '0') {
            if (point)
                ++leadingZerosAfterPoint;
        } else {
            significant = true;
            if (!point)
                ++digitsBeforePoint;
        }
    }
    // A mantissa of zeros has no leading digit. The lowest value makes the caller choose zero, and
    // returning here means no exponent is added to it, which could overflow.
    if (!significant)
        return std::numeric_limits<long>::min();
    long exponent = 0;
    if (i < s.size()) {
        ++i;
        bool negative = false;
        if (i < s.size() && (s[i] == '-' || s[i] == '+'))
            negative = s[i++] == '-';
        for (; i < s.size(); ++i) {
            exponent = exponent * 10 + (s[i] - '0');
            // Stops before a long row of exponent digits can overflow a 32-bit long: from at most
            // 100000000, one more digit gives at most 1000000009.
            if (exponent > 100000000)
                break;
        }
        if (negative)
            exponent = -exponent;
    }
    // 123.4e400 gives 3 + 400 = 403, an overflow; 0.001e-400 gives -2 - 400 = -402, an underflow.
    return (digitsBeforePoint > 0 ? digitsBeforePoint : -leadingZerosAfterPoint) + exponent;
}

// Converts a cleaned number (sign, digits, point, 'e' exponent) to a double.
double toDouble(const std::string& s) {
    const char* first = s.data();
    const char* last = s.data() + s.size();
    bool negative = false;
    // from_chars does not accept a leading plus, so the sign is taken off here and put back at the
    // end, where it also applies to an infinity.
    if (first < last && (*first == '-' || *first == '+')) {
        negative = *first == '-';
        ++first;
    }
    if (first == last)
        return 0.0;
    double value = 0.0;
    auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    // from_chars leaves value untouched when the number is out of range, so the result is chosen
    // here: infinity for 1e400, zero for 1e-400.
    if (ec == std::errc::result_out_of_range) {
        value = magnitude(s) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (ec != std::errc()) {
        value = 0.0;
    }
    (void)ptr;
    return negative ? -value : value;
}

QString fromAscii(const char* first, const char* last) {
    return QString::fromLatin1(first, static_cast<qsizetype>(last - first));
}

// Digits of |value| with `decimals` decimals, rounded half away from zero as the
// value's 15-significant-digit decimal form reads (so 0.85 gives 0.9 and 1.005 gives
// 1.01, as a user expects), or an empty string if not finite.
std::string fixedDigits(double value, int decimals) {
    if (!std::isfinite(value))
        return {};
    char buf[64];
    // One digit before the point and 14 after it make the 15 significant digits. Rounding works on
    // these and not on the binary value, which for 1.005 lies slightly below it.
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, std::fabs(value),
                                   std::chars_format::scientific, 14);
    if (ec != std::errc())
        return {};
    // buf holds d.ddddddddddddddde[+-]XX
    std::string digits;
    const char* p = buf;
    for (; p < ptr && *p != 'e'; ++p)
        if (*p != '.')
            digits.push_back(*p);
    // to_chars writes no terminating zero: read the exponent within what it wrote.
    int exponent = 0;
    const char* e = p + 1;
    if (e < ptr && *e == '+')
        ++e;
    std::from_chars(e, ptr, exponent);
    // digits[k] stands for 10^(exponent - k); keep those down to 10^-decimals.
    long keep = long(exponent) + 1 + decimals;
    // The first digit lies more than one place below the last decimal kept, so the value rounds to
    // zero: 0.0004 with 2 decimals has exponent -4 and keep -1.
    if (keep < 0) {
        digits.assign(1, '0');
        keep = 0;
    } else if (keep < long(digits.size())) {
        // With keep at 0 the first digit alone decides: 0.006 with 2 decimals keeps no digits,
        // rounds up, and the carry below inserts the 1 that becomes 0.01.
        const bool up = digits[size_t(keep)] >= '5';
        digits.resize(size_t(keep));
        if (up) {
            // Carries through trailing nines. 9.996 with 2 decimals keeps 999, which turns to 000,
            // and the inserted 1 gives 1000, read as 10.00; keep grows with it because the number
            // is one digit longer.
            long i = keep - 1;
            for (; i >= 0 && digits[size_t(i)] == '9'; --i)
                digits[size_t(i)] = '0';
            if (i >= 0) {
                ++digits[size_t(i)];
            } else {
                digits.insert(digits.begin(), '1');
                ++keep;
            }
        }
    }
    // Scaled integer of the rounded value: digits followed by zeros up to `keep` places.
    std::string scaled = digits.substr(0, size_t(std::max(keep, 0L)));
    // Large values have more places than the 15 digits cover: 1e20 with 2 decimals needs 23, so 8
    // zeros are added.
    if (long(scaled.size()) < keep)
        scaled.append(size_t(keep - long(scaled.size())), '0');
    // Pads small values so that at least one digit stands before the point: 0.85 with 1 decimal
    // has become 9, then 09, then 0.9.
    if (scaled.size() <= size_t(decimals))
        scaled.insert(0, size_t(decimals) + 1 - scaled.size(), '0');
    size_t first = 0;
    while (first + size_t(decimals) + 1 < scaled.size() && scaled[first] == '0')
        ++first;
    scaled.erase(0, first);
    if (decimals > 0)
        scaled.insert(scaled.size() - size_t(decimals), 1, '.');
    return scaled;
}

// Tells whether rounding left nothing, so that the writers drop the sign of a small negative:
// -0.001 as currency is $0.00, not ($0.00).
bool isZeroText(const std::string& digits) {
    for (char c : digits)
        if (c >= '1' && c <= '9')
            return false;
    return true;
}

std::string grouped(const std::string& fixed) {
    size_t point = fixed.find('.');
    std::string integer = fixed.substr(0, point);
    std::string rest = point == std::string::npos ? std::string() : fixed.substr(point);
    std::string out;
    out.reserve(integer.size() + integer.size() / 3 + rest.size());
    for (size_t i = 0; i < integer.size(); ++i) {
        // A comma goes where the whole digits still to come are a multiple of three: 1234567 gets
        // one before the 2 and one before the 5.
        if (i > 0 && (integer.size() - i) % 3 == 0)
            out.push_back(',');
        out.push_back(integer[i]);
    }
    return out + rest;
}

} // namespace

// Reads as far as the text makes sense and ignores the rest: "12abc" gives 12, and a text with no
// leading number gives 0. The result can be infinite, as for "1e400", which strictNumber refuses.
double leadingNumber(QStringView text) {
    if (double quickValue = 0.0; quick::read(text, true, quickValue))
        return quickValue;
    std::string s;
    s.reserve(static_cast<size_t>(text.size()));
    enum { Sign, Mantissa, ExponentSign, ExponentDigits } state = Sign;
    bool point = false;
    bool mantissaDigits = false;
    size_t beforeExponent = 0;
    for (QChar c : text) {
        // Blanks are skipped wherever they stand, even between digits, so "1 234" reads as 1234.
        if (c == u' ' || c == u'\t' || c == u'\n')
            continue;
        if (state == Sign) {
            // The sign can only be the first non-blank character. Any other character goes on to
            // the mantissa test in the same pass.
            state = Mantissa;
            if (c == u'-' || c == u'+') {
                s.push_back(static_cast<char>(c.unicode()));
                continue;
            }
        }
        if (state == Mantissa) {
            if (isDigit(c)) {
                s.push_back(static_cast<char>(c.unicode()));
                mantissaDigits = true;
            } else if (c == u'.' && !point) {
                s.push_back('.');
                point = true;
            } else if (mantissaDigits && (c == u'E' || c == u'e' || c == u'D' || c == u'd')) {
                // Remembers the length without the mark, so that it can be cut off again. A
                // mantissa digit has been stored by now, so the length is above 0 and 0 can mean
                // that nothing is to be cut. D is stored as e too, and "1D3" reads as 1000.
                beforeExponent = s.size();
                s.push_back('e');
                state = ExponentSign;
            } else {
                break;
            }
        } else if (state == ExponentSign) {
            if (c == u'-' || c == u'+') {
                s.push_back(static_cast<char>(c.unicode()));
                state = ExponentDigits;
            } else if (isDigit(c)) {
                s.push_back(static_cast<char>(c.unicode()));
                state = ExponentDigits;
                beforeExponent = 0;
            } else {
                break;
            }
        } else if (isDigit(c)) {
            s.push_back(static_cast<char>(c.unicode()));
            beforeExponent = 0;
        } else {
            break;
        }
    }
    // An exponent mark without digits does not belong to the number.
    if (beforeExponent > 0)
        s.resize(beforeExponent);
    if (!mantissaDigits)
        return 0.0;
    return toDouble(s);
}

// Accepts a sign, a dollar sign, parentheses for a negative, thousands separators, an exponent and
// a percent sign, each in its place. Anything left over gives nullopt, so a caller can tell a text
// that is no number from a zero.
std::optional<double> strictNumber(QStringView text) {
    if (double quickValue = 0.0; quick::read(text, false, quickValue))
        return quickValue;
    qsizetype i = 0, n = text.size();
    auto skipBlanks = [&] {
        while (i < n && text[i].isSpace())
            ++i;
    };
    skipBlanks();
    bool negative = false, parens = false, currency = false;
    if (i < n && text[i] == u'(') {
        parens = negative = true;
        ++i;
        skipBlanks();
    }
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        // Parentheses already mean negative, so "(-5)" is refused.
        if (parens)
            return std::nullopt;
        negative = text[i] == u'-';
        ++i;
        skipBlanks();
    }
    if (i < n && text[i] == u'$') {
        currency = true;
        ++i;
        skipBlanks();
        // The minus may also follow the dollar sign, as in "$-5", but "-$-5" is refused.
        if (!parens && i < n && (text[i] == u'-' || text[i] == u'+')) {
            if (negative)
                return std::nullopt;
            negative = text[i] == u'-';
            ++i;
        }
    }
    std::string s;
    bool digits = false;
    // A thousands separator stands only in its place: a first group of one to three
    // digits that does not begin with 0, then groups of exactly three. Any other comma
    // ("3,5", "0,85", "1234,567") makes the text not a number.
    qsizetype group = 0;
    bool grouped = false;
    while (i < n) {
        QChar c = text[i];
        if (isDigit(c)) {
            s.push_back(static_cast<char>(c.unicode()));
            digits = true;
            ++group;
        } else if (c == u',') {
            // A later group must be full when the next comma comes. The first group is checked for
            // its length and its first digit, which is found by counting back from the end of s.
            if (grouped ? group != 3
                        : (group < 1 || group > 3 || s[s.size() - size_t(group)] == '0'))
                return std::nullopt;
            grouped = true;
            group = 0;
        } else {
            break;
        }
        ++i;
    }
    // The last group has no comma after it to trigger the check, so "1,234,5" is caught here.
    if (grouped && group != 3)
        return std::nullopt;
    if (i < n && text[i] == u'.') {
        s.push_back('.');
        ++i;
        while (i < n && isDigit(text[i])) {
            s.push_back(static_cast<char>(text[i].unicode()));
            digits = true;
            ++i;
        }
    }
    if (!digits)
        return std::nullopt;
    if (i < n && (text[i] == u'E' || text[i] == u'e')) {
        qsizetype j = i + 1;
        std::string e = "e";
        if (j < n && (text[j] == u'-' || text[j] == u'+'))
            e.push_back(static_cast<char>(text[j++].unicode()));
        bool expDigits = false;
        while (j < n && isDigit(text[j])) {
            e.push_back(static_cast<char>(text[j++].unicode()));
            expDigits = true;
        }
        // An exponent mark without digits refuses the whole text, whereas leadingNumber drops the
        // mark and keeps the number before it.
        if (!expDigits)
            return std::nullopt;
        s += e;
        i = j;
    }
    skipBlanks();
    bool percent = false;
    if (i < n && text[i] == u'%') {
        // An amount cannot be both money and a percentage, so "$5%" is refused.
        if (currency)
            return std::nullopt;
        percent = true;
        ++i;
        skipBlanks();
    }
    if (parens) {
        // The closing parenthesis comes after any percent sign: "(5%)" reads as -0.05, and "(5)%"
        // is refused.
        if (i >= n || text[i] != u')')
            return std::nullopt;
        ++i;
        skipBlanks();
    }
    if (i != n)
        return std::nullopt;
    double value = toDouble(s);
    // A number too large for a double is refused, while one too small has become 0 and is
    // accepted.
    if (!std::isfinite(value))
        return std::nullopt;
    if (percent)
        value /= 100.0;
    return negative ? -value : value;
}

QString generalNumber(double value) {
    if (QString quickText; quick::general(value, quickText))
        return quickText;
    if (!std::isfinite(value))
        return {};
    // Negative zero also compares equal to 0.0, so it is written without a sign.
    if (value == 0.0)
        return QStringLiteral("0");
    // The largest doubles round up past the largest double at 15 digits; they are
    // written as the largest 15-digit number below it, so that the text reads back.
    constexpr double Largest15 = 1.79769313486231e308;
    if (std::fabs(value) > Largest15)
        return value < 0 ? QStringLiteral("-1.79769313486231E+308")
                         : QStringLiteral("1.79769313486231E+308");
    char buf[64];
    // Fifteen significant digits hide binary noise, so 0.1 + 0.2 is written as 0.3. Trailing zeros
    // are left out, and 1e15 comes out in exponent form, as 1E+15 after the loop below.
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    if (ec != std::errc())
        return {};
    for (char* p = buf; p < ptr; ++p)
        if (*p == 'e')
            *p = 'E';
    return fromAscii(buf, ptr);
}

QString currencyText(double value) {
    if (QString quickText; quick::currency(value, quickText))
        return quickText;
    std::string digits = fixedDigits(value, 2);
    if (digits.empty())
        return {};
    // Appended piece by piece: GCC 12 reports a false -Wrestrict on "(" + text + ")".
    const bool parens = value < 0 && !isZeroText(digits);
    std::string text;
    text.reserve(digits.size() + digits.size() / 3 + 3);
    if (parens)
        text += '(';
    text += '$';
    text += grouped(digits);
    if (parens)
        text += ')';
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QString percentText(double value) {
    if (QString quickText; quick::percent(value, quickText))
        return quickText;
    // The product can overflow although value is finite, as for 1e307. fixedDigits then returns
    // nothing, and formatText keeps the text as it was.
    double scaled = value * 100.0;
    std::string digits = fixedDigits(scaled, 2);
    if (digits.empty())
        return {};
    if (scaled < 0 && !isZeroText(digits))
        digits.insert(digits.begin(), '-');
    digits.push_back('%');
    return QString::fromLatin1(digits.data(), static_cast<qsizetype>(digits.size()));
}

QString fixed1Text(double value) {
    if (QString quickText; quick::fixed1(value, quickText))
        return quickText;
    std::string digits = fixedDigits(value, 1);
    if (digits.empty())
        return {};
    if (value < 0 && !isZeroText(digits))
        digits.insert(digits.begin(), '-');
    return QString::fromLatin1(digits.data(), static_cast<qsizetype>(digits.size()));
}

QString formatText(const QString& text, DisplayFormat format) {
    if (format == DisplayFormat::None)
        return text;
    if (QString quickText; quick::format(text, format, quickText))
        return quickText;
    std::optional<double> value = strictNumber(text);
    // A text that is not a number, an empty one included, comes back unchanged, so formatting does
    // not lose what was entered.
    if (!value)
        return text;
    QString out;
    switch (format) {
    case DisplayFormat::Currency:
        out = currencyText(*value);
        break;
    case DisplayFormat::Percent:
        out = percentText(*value);
        break;
    case DisplayFormat::GeneralNumber:
        out = generalNumber(*value);
        break;
    case DisplayFormat::Fixed1:
        out = fixed1Text(*value);
        break;
    case DisplayFormat::None:
        break;
    }
    // An empty result means the value could not be written in this format, so the original text
    // stands.
    return out.isEmpty() ? text : out;
}

// Takes the display marks off a number: "$1,234.50" becomes 1234.5 and "85.00%" becomes 0.85.
// Other texts stay as they are.
QString plainText(const QString& text) { return formatText(text, DisplayFormat::GeneralNumber); }

} // namespace yb
