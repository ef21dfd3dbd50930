// The quick way of the number readings and formats (numbers.cpp has the exact one).
// Most figures are short plain decimals or the currency and percent forms written
// here, between 1e-4 and 1e15. For those the 15 significant digits that the exact code
// gets from to_chars are worked out on integers, and texts are read in place; whatever
// cannot be settled that way for certain (an exact tie, another range, another form) is
// left to the exact code.
#include "numbers_fast.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace yb::quick {
namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// 10^0 to 10^19, all that fit in 64 bits.
constexpr std::array<uint64_t, 20> Pow10 = [] {
    std::array<uint64_t, 20> p{};
    uint64_t v = 1;
    for (uint64_t& x : p) {
        x = v;
        v *= 10; // wraps once past the last entry, unused
    }
    return p;
}();

// Powers of ten that are exact doubles.
constexpr double ExactPow10[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// digits x 10^exponent, with digits below 10^15: at most 15 significant digits.
struct Decimal {
    uint64_t digits = 0;
    int exponent = 0;
    bool negative = false;
};

// Number of decimal digits of n > 0, from its bit length (x log10 2) and one compare.
int digitCount(uint64_t n) {
    const int guess = (int(std::bit_width(n)) * 1233) >> 12;
    return guess + (n >= Pow10[size_t(guess)] ? 1 : 0);
}

// Decimal exponent of the leading digit (0 for zero).
int leadExponent(const Decimal& d) {
    return d.digits == 0 ? 0 : digitCount(d.digits) - 1 + d.exponent;
}

// "00" to "99", for writing two digits at a time.
constexpr std::array<char, 200> DigitPairs = [] {
    std::array<char, 200> p{};
    for (int i = 0; i < 100; ++i) {
        p[size_t(2 * i)] = char('0' + i / 10);
        p[size_t(2 * i + 1)] = char('0' + i % 10);
    }
    return p;
}();

// Writes the digits of n, at least `minDigits` of them, so that they end just before
// `end`; returns where they start.
char* digitsBefore(char* end, uint64_t n, int minDigits) {
    char* p = end;
    while (n >= 100) {
        const size_t pair = size_t(n % 100) * 2;
        n /= 100;
        *--p = DigitPairs[pair + 1];
        *--p = DigitPairs[pair];
    }
    if (n >= 10) {
        *--p = DigitPairs[size_t(n) * 2 + 1];
        *--p = DigitPairs[size_t(n) * 2];
    } else {
        *--p = char('0' + n);
    }
    while (end - p < minDigits)
        *--p = '0';
    return p;
}

// A text in a simple form: 1500, -0.25, 1,234.5, $1,234.50, ($1,234.50), -$5, 85.00%,
// with no blanks, no exponent and at most 15 significant digits. `plainOnly` takes just
// what leadingNumber reads to the end: a minus sign, digits and a point.
struct SimpleText {
    Decimal number; // as written, before the percent sign's division by 100
    bool percent = false;
};

bool readSimple(QStringView text, SimpleText& r, bool plainOnly) {
    const QChar* p = text.data();
    const QChar* const end = p + text.size();
    bool parens = false, currency = false;
    if (!plainOnly && p < end && *p == u'(') {
        parens = true;
        ++p;
    }
    if (!parens && p < end && *p == u'-') {
        r.number.negative = true;
        ++p;
    }
    if (!plainOnly && p < end && *p == u'$') {
        currency = true;
        ++p;
    }
    uint64_t digits = 0;
    int count = 0, exponent = 0;
    bool any = false;
    // Digits after leading zeros, at most 19 so that they fit in 64 bits.
    auto take = [&](QChar c) {
        any = true;
        if (digits == 0 && c == u'0')
            return true;
        digits = digits * 10 + (c.unicode() - u'0');
        return ++count <= 19;
    };
    // The whole part, with thousands separators only in their places as strictNumber
    // takes them; anything else with a comma is left to it.
    int group = 0;
    bool grouped = false;
    const QChar* const wholeStart = p;
    for (; p < end; ++p) {
        if (isDigit(*p)) {
            if (!take(*p))
                return false;
            ++group;
        } else if (*p == u',' && !plainOnly) {
            if (grouped ? group != 3 : (group < 1 || group > 3 || *wholeStart == u'0'))
                return false;
            grouped = true;
            group = 0;
        } else {
            break;
        }
    }
    if (grouped && group != 3)
        return false;
    if (p < end && *p == u'.') {
        for (++p; p < end && isDigit(*p); ++p) {
            if (!take(*p))
                return false;
            --exponent;
        }
    }
    if (!any)
        return false;
    if (!plainOnly && !currency && p < end && *p == u'%') {
        r.percent = true;
        ++p;
    }
    if (parens) {
        if (p == end || *p != u')')
            return false;
        r.number.negative = true;
        ++p;
    }
    if (p != end)
        return false;
    while (digits != 0 && digits % 10 == 0) {
        digits /= 10;
        ++exponent;
    }
    if (digits >= Pow10[15] || exponent > 22 || exponent < -22)
        return false;
    r.number.digits = digits;
    r.number.exponent = digits == 0 ? 0 : exponent;
    return true;
}

// The value of a simple text. Digits below 2^53 and a power of ten up to 10^22 are exact
// doubles, so one multiplication or division rounds to the nearest double, as
// from_chars does; the percent form is then divided by 100 as strictNumber does.
double valueOf(const SimpleText& r) {
    const Decimal& d = r.number;
    double value = d.exponent >= 0 ? double(d.digits) * ExactPow10[d.exponent]
                                   : double(d.digits) / ExactPow10[-d.exponent];
    if (r.percent)
        value /= 100.0;
    return d.negative ? -value : value;
}

// The 15 significant digits of a double as to_chars(scientific, 14) rounds them, worked
// out exactly: |value| = m x 2^-s, and m x 10^k / 2^s is rounded to the nearest integer
// of 15 digits. Only for 0 and 1e-4 <= |value| < 1e15, and not on an exact tie.
bool decimalOf(double value, Decimal& d) {
#if defined(__SIZEOF_INT128__)
    using Wide = unsigned __int128;
    if (value == 0.0) {
        d = Decimal{};
        return true;
    }
    const double a = std::fabs(value);
    if (!(a >= 1e-4 && a < 1e15))
        return false;
    const uint64_t bits = std::bit_cast<uint64_t>(a);
    const uint64_t m = (bits & ((uint64_t(1) << 52) - 1)) | (uint64_t(1) << 52);
    const int s = 1075 - int(bits >> 52); // 3 to 66 in this range
    // The decimal exponent from the binary one (x log10 2), then corrected exactly.
    int e = ((52 - s) * 1233) >> 12;
    Wide scaled = 0, whole = 0;
    for (int tries = 0;; ++tries) {
        const int k = 14 - e;
        if (tries == 3 || k < 0 || k > 19)
            return false;
        scaled = Wide(m) * Pow10[size_t(k)];
        whole = scaled >> s;
        if (whole < Pow10[14])
            --e;
        else if (whole >= Pow10[15])
            ++e;
        else
            break;
    }
    const Wide rest = scaled & ((Wide(1) << s) - 1);
    const Wide half = Wide(1) << (s - 1);
    if (rest == half)
        return false;
    uint64_t digits = uint64_t(whole) + (rest > half ? 1 : 0);
    if (digits == Pow10[15]) {
        digits = Pow10[14];
        ++e;
    }
    d.digits = digits;
    d.exponent = e - 14;
    d.negative = value < 0;
    return true;
#else
    (void)value;
    (void)d;
    return false;
#endif
}

// |d| rounded half away from zero to `decimals` decimals, as fixedDigits rounds the 15
// digits, with at least one whole digit. Needs |d| <= 10^15. Returns the length.
int writeFixed(const Decimal& d, int decimals, char* out, bool& zero) {
    const int shift = d.exponent + decimals;
    uint64_t n = 0;
    if (shift >= 0) {
        n = d.digits * Pow10[size_t(shift)];
    } else if (-shift < 20) {
        const uint64_t unit = Pow10[size_t(-shift)];
        n = d.digits / unit + (d.digits % unit >= unit / 2 ? 1 : 0);
    }
    zero = n == 0;
    char buffer[24];
    char* const end = buffer + sizeof buffer;
    const char* p = digitsBefore(end, n, decimals + 1);
    int k = 0;
    while (p < end - decimals)
        out[k++] = *p++;
    out[k++] = '.';
    while (p < end)
        out[k++] = *p++;
    return k;
}

// $1,234.50, or ($1,234.50) for a negative that does not round to zero.
int writeCurrency(const Decimal& d, char* out) {
    char fixed[32];
    bool zero = true;
    const int n = writeFixed(d, 2, fixed, zero);
    const bool parens = d.negative && !zero;
    int k = 0;
    if (parens)
        out[k++] = '(';
    out[k++] = '$';
    const int whole = n - 3;
    for (int i = 0; i < whole; ++i) {
        if (i > 0 && (whole - i) % 3 == 0)
            out[k++] = ',';
        out[k++] = fixed[i];
    }
    for (int i = whole; i < n; ++i)
        out[k++] = fixed[i];
    if (parens)
        out[k++] = ')';
    return k;
}

// Fixed decimals with a leading minus for a negative that does not round to zero.
int writeSigned(const Decimal& d, int decimals, char* out) {
    bool zero = true;
    const int n = writeFixed(d, decimals, out + 1, zero);
    if (d.negative && !zero) {
        out[0] = '-';
        return n + 1;
    }
    std::memmove(out, out + 1, size_t(n));
    return n;
}

// "General Number" in fixed notation, as %.15g writes a leading digit from 10^-4 up to
// 10^14; 0 where it would write an exponent.
int writeGeneral(const Decimal& d, char* out) {
    if (d.digits == 0) {
        out[0] = '0';
        return 1;
    }
    char buffer[24];
    char* end = buffer + sizeof buffer;
    const char* p = digitsBefore(end, d.digits, 1);
    const int lead = int(end - p) - 1 + d.exponent;
    if (lead < -4 || lead >= 15)
        return 0;
    while (end[-1] == '0' && end - p > lead + 1) // trailing zeros of a fraction
        --end;
    int k = 0;
    if (d.negative)
        out[k++] = '-';
    if (lead < 0) {
        out[k++] = '0';
        out[k++] = '.';
        for (int z = lead + 1; z < 0; ++z)
            out[k++] = '0';
    } else {
        for (int place = lead; place >= 0; --place)
            out[k++] = p < end ? *p++ : '0';
        if (p < end)
            out[k++] = '.';
    }
    while (p < end)
        out[k++] = *p++;
    return k;
}

// The text written, sharing `text` where it is already that.
QString textOf(const char* s, int n, const QString& text) {
    if (text.size() == n) {
        const QChar* p = text.constData();
        int i = 0;
        while (i < n && p[i] == QLatin1Char(s[i]))
            ++i;
        if (i == n)
            return text;
    }
    return QString::fromLatin1(s, n);
}

} // namespace

bool read(QStringView text, bool plainOnly, double& value) {
    SimpleText r;
    if (!readSimple(text, r, plainOnly))
        return false;
    value = valueOf(r);
    return true;
}

bool general(double value, QString& out) {
    Decimal d;
    char s[32];
    if (!decimalOf(value, d))
        return false;
    const int n = writeGeneral(d, s);
    if (n == 0)
        return false;
    out = QString::fromLatin1(s, n);
    return true;
}

bool currency(double value, QString& out) {
    Decimal d;
    char s[48];
    if (!decimalOf(value, d))
        return false;
    out = QString::fromLatin1(s, writeCurrency(d, s));
    return true;
}

bool percent(double value, QString& out) {
    Decimal d;
    char s[32];
    if (!decimalOf(value * 100.0, d))
        return false;
    const int n = writeSigned(d, 2, s);
    s[n] = '%';
    out = QString::fromLatin1(s, n + 1);
    return true;
}

bool fixed1(double value, QString& out) {
    Decimal d;
    char s[32];
    if (!decimalOf(value, d))
        return false;
    out = QString::fromLatin1(s, writeSigned(d, 1, s));
    return true;
}

// A simple text's digits are those of the double it reads as, at 15 digits: with the
// percent form's division and the Percent format's x 100 the double stays well within
// half a unit of the 15th digit. So it is formatted straight from its digits.
bool format(const QString& text, DisplayFormat format, QString& out) {
    SimpleText r;
    if (!readSimple(text, r, false))
        return false;
    Decimal d = r.number;
    if (r.percent)
        d.exponent -= 2;
    const int lead = leadExponent(d);
    char s[48];
    int n = 0;
    switch (format) {
    case DisplayFormat::Currency:
        if (lead < 15)
            n = writeCurrency(d, s);
        break;
    case DisplayFormat::Percent:
        d.exponent += 2;
        if (lead + 2 < 15) {
            n = writeSigned(d, 2, s);
            s[n++] = '%';
        }
        break;
    case DisplayFormat::GeneralNumber:
        n = writeGeneral(d, s);
        break;
    case DisplayFormat::Fixed1:
        if (lead < 15)
            n = writeSigned(d, 1, s);
        break;
    case DisplayFormat::None:
        break;
    }
    if (n == 0)
        return false;
    out = textOf(s, n, text);
    return true;
}

} // namespace yb::quick
