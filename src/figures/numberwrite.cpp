// The writing of figures: every display form is written from the 15 significant digits
// that a value is first rounded to (numberround.cpp).
#include "figures/numbers.h"
#include "figures/numbersteps.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace yb::figures {
namespace {

using detail::assign;
using detail::Buffer;
using detail::clampLargest;
using detail::ExactPow10;
using detail::Pow10;
using detail::round15;
using detail::Rounded;
using detail::valueOf;
using detail::write;

// "00" to "99", for writing two digits at a time.
constexpr struct DigitPairs {
    char p[200];
    constexpr DigitPairs() : p() {
        for (int i = 0; i < 100; ++i) {
            p[2 * i] = char('0' + i / 10);
            p[2 * i + 1] = char('0' + i % 10);
        }
    }
} Pairs;

// Writes the 15 digits of r into out[0..14]: the first 7 and the last 8 in two
// independent chains of 32-bit divisions, two digits at a time.
void fifteenDigits(uint64_t digits, char* out) {
    uint32_t high = uint32_t(digits / 100000000u);
    uint32_t low = uint32_t(digits % 100000000u);
    for (int i = 13; i >= 7; i -= 2) {
        std::memcpy(out + i, Pairs.p + 2 * (low % 100), 2);
        low /= 100;
    }
    for (int i = 5; i >= 1; i -= 2) {
        std::memcpy(out + i, Pairs.p + 2 * (high % 100), 2);
        high /= 100;
    }
    out[0] = char('0' + high);
}

// "General Number": %.15g with an upper-case E, at most 15 significant digits.
// The digits are copied 16 at a time; `p` points into a Buffer, which has room for the
// bytes written past the text's end.
char* writeGeneral(Rounded r, char* p) {
    if (r.digits == 0) {
        *p++ = '0';
        return p;
    }
    clampLargest(r);
    // The 15 digits, then zeros; n significant ones without trailing zeros.
    char d[32];
    fifteenDigits(r.digits, d);
    std::memset(d + 15, '0', 17);
    int n = 15;
    while (d[n - 1] == '0')
        --n;
    if (r.negative)
        *p++ = '-';
    const int e = r.exponent;
    if (e < -4 || e >= 15) {
        *p++ = d[0];
        if (n > 1) {
            *p++ = '.';
            std::memcpy(p, d + 1, 16);
            p += n - 1;
        }
        *p++ = 'E';
        *p++ = e < 0 ? '-' : '+';
        const int a = e < 0 ? -e : e;
        if (a >= 100)
            *p++ = char('0' + a / 100);
        *p++ = char('0' + a / 10 % 10);
        *p++ = char('0' + a % 10);
    } else if (e < 0) {
        *p++ = '0';
        *p++ = '.';
        for (int i = e + 1; i < 0; ++i)
            *p++ = '0';
        std::memcpy(p, d, 16);
        p += n;
    } else {
        // The whole digits (those past n are zeros), then the fraction if any.
        std::memcpy(p, d, 16);
        p += e + 1;
        if (n > e + 1) {
            *p = '.';
            std::memcpy(p + 1, d + e + 1, 16);
            p += n - e;
        }
    }
    return p;
}

// writeFixed where |r| x 10^decimals, rounded, is below 10^15 (every figure of a sheet):
// that integer is one 64-bit number, written from its last digit. Returns the end, or
// nullptr for a larger value, which writeFixed writes from its digits.
char* writeFixedSmall(const Rounded& r, int decimals, bool grouped, char* p, bool& zero) {
    const int shift = r.exponent - 14 + decimals;
    if (r.digits != 0 && shift > 0)
        return nullptr;
    uint64_t n = 0;
    if (r.digits != 0 && shift >= -15) {
        // The digits past the kept ones decide the rounding: up from a first one of 5.
        const uint64_t scale = Pow10[-shift];
        n = r.digits / scale;
        if (scale > 1 && r.digits % scale >= scale / 2)
            ++n;
    }
    zero = n == 0;
    uint64_t whole = n / Pow10[decimals];
    uint64_t fraction = n % Pow10[decimals];
    // The whole part from its last group of three digits, into the end of `t`.
    char t[32];
    char* q = t + sizeof t;
    auto three = [&q](unsigned g) {
        q -= 3;
        q[0] = char('0' + g / 100);
        std::memcpy(q + 1, Pairs.p + 2 * (g % 100), 2);
    };
    for (; whole >= 1000; whole /= 1000) {
        three(unsigned(whole % 1000));
        if (grouped)
            *--q = ',';
    }
    if (const unsigned g = unsigned(whole); g >= 100) {
        three(g);
    } else if (g >= 10) {
        q -= 2;
        std::memcpy(q, Pairs.p + 2 * g, 2);
    } else {
        *--q = char('0' + g);
    }
    std::memcpy(p, q, size_t(t + sizeof t - q));
    p += t + sizeof t - q;
    if (decimals > 0) {
        *p++ = '.';
        for (int i = decimals - 1; i >= 0; --i) {
            p[i] = char('0' + fraction % 10);
            fraction /= 10;
        }
        p += decimals;
    }
    return p;
}

// |r| with `decimals` decimals, rounded half away from zero from its 15 digits (so
// 0.85 gives 0.9 and 1.005 gives 1.01, as a user expects), thousands separators when
// `grouped`; `zero` tells whether the written value is zero. Returns the end.
char* writeFixed(const Rounded& r, int decimals, bool grouped, char* p, bool& zero) {
    if (char* end = writeFixedSmall(r, decimals, grouped, p, zero))
        return end;
    // The integer |r| x 10^decimals, rounded, as digits.
    char n[340];
    int len = 0;
    char d[15];
    fifteenDigits(r.digits, d);
    const int shift = r.exponent - 14 + decimals;
    if (r.digits == 0) {
        n[len++] = '0';
    } else if (shift >= 0) {
        std::memcpy(n, d, 15);
        std::memset(n + 15, '0', size_t(shift));
        len = 15 + shift;
    } else {
        const int keep = 15 + shift; // digits kept; the next one decides the rounding
        if (keep >= 0) {
            n[0] = '0'; // room for a carry
            std::memcpy(n + 1, d, size_t(keep));
            len = keep + 1;
            if (d[keep] >= '5') {
                int i = len - 1;
                for (; n[i] == '9'; --i)
                    n[i] = '0';
                ++n[i];
            }
        }
        int first = 0;
        while (first < len - 1 && n[first] == '0')
            ++first;
        if (len == 0)
            n[len++] = '0';
        std::memmove(n, n + first, size_t(len - first));
        len -= first;
    }
    zero = len == 1 && n[0] == '0';
    const int whole = len - decimals; // digits before the point
    if (whole <= 0) {
        *p++ = '0';
    } else {
        for (int i = 0; i < whole; ++i) {
            if (grouped && i > 0 && (whole - i) % 3 == 0)
                *p++ = ',';
            *p++ = n[i];
        }
    }
    if (decimals > 0) {
        *p++ = '.';
        for (int i = whole; i < 0; ++i)
            *p++ = '0';
        for (int i = whole < 0 ? 0 : whole; i < len; ++i)
            *p++ = n[i];
    }
    return p;
}

char* writeCurrency(const Rounded& r, char* p) {
    char digits[448];
    bool zero = true;
    const char* end = writeFixed(r, 2, true, digits, zero);
    const bool parens = r.negative && !zero;
    if (parens)
        *p++ = '(';
    *p++ = '$';
    std::memcpy(p, digits, size_t(end - digits));
    p += end - digits;
    if (parens)
        *p++ = ')';
    return p;
}

char* writeSigned(const Rounded& r, int decimals, char* p) {
    // Written one place to the right, to leave room for a minus sign.
    bool zero = true;
    char* end = writeFixed(r, decimals, false, p + 1, zero);
    if (r.negative && !zero) {
        *p = '-';
        return end;
    }
    std::memmove(p, p + 1, size_t(end - p - 1));
    return end - 1;
}

} // namespace

namespace detail {

bool write(double value, DisplayFormat format, Buffer& b) {
    if (!std::isfinite(value))
        return false;
    char* p = b.data;
    switch (format) {
    case DisplayFormat::GeneralNumber:
        p = writeGeneral(round15(value), p);
        break;
    case DisplayFormat::Currency:
        p = writeCurrency(round15(value), p);
        break;
    case DisplayFormat::Percent: {
        const double scaled = value * 100.0;
        if (!std::isfinite(scaled))
            return false;
        p = writeSigned(round15(scaled), 2, p);
        *p++ = '%';
        break;
    }
    case DisplayFormat::Fixed1:
        p = writeSigned(round15(value), 1, p);
        break;
    case DisplayFormat::None:
        return false;
    }
    b.size = int(p - b.data);
    return true;
}

} // namespace detail

namespace {

QString written(double value, DisplayFormat format) {
    Buffer b;
    QString out;
    if (write(value, format, b))
        assign(out, b);
    return out;
}

} // namespace

QString generalNumber(double value) {
    return written(value, DisplayFormat::GeneralNumber);
}

double writeGeneralNumber(double value, QString& out) {
    if (!std::isfinite(value)) {
        out.clear();
        return value;
    }
    Rounded r = round15(value);
    clampLargest(r);
    Buffer b;
    b.size = int(writeGeneral(r, b.data) - b.data);
    assign(out, b);
    return valueOf(r);
}

QString currencyText(double value) {
    return written(value, DisplayFormat::Currency);
}

QString percentText(double value) {
    return written(value, DisplayFormat::Percent);
}

QString fixed1Text(double value) {
    return written(value, DisplayFormat::Fixed1);
}

void writeDisplayForm(double value, DisplayFormat format, QString& out) {
    Buffer b;
    if (format != DisplayFormat::None && write(value, format, b))
        assign(out, b);
}

double writeFormattedNumber(double value, DisplayFormat format, QString& out) {
    if (!std::isfinite(value)) {
        out.clear();
        return value;
    }
    Rounded r = round15(value);
    clampLargest(r);
    const double back = valueOf(r);
    Buffer b;
    char* p = b.data;
    switch (format) {
    case DisplayFormat::None:
    case DisplayFormat::GeneralNumber:
        p = writeGeneral(r, p);
        break;
    case DisplayFormat::Currency:
    case DisplayFormat::Fixed1: {
        // 15 digits of a normal double read back as themselves; only near the ends of
        // the range (and for zero, written without its sign) is the value rounded anew.
        const Rounded again =
            r.digits != 0 && r.exponent >= -290 && r.exponent <= 290 ? r : round15(back);
        p = format == DisplayFormat::Currency ? writeCurrency(again, p) : writeSigned(again, 1, p);
        break;
    }
    case DisplayFormat::Percent:
        // A value too large for a percentage keeps its plain text, as formatText does.
        p = write(back, format, b) ? b.data + b.size : writeGeneral(r, b.data);
        break;
    }
    b.size = int(p - b.data);
    assign(out, b);
    return back;
}

double plainValue(double value) {
    const double a = std::fabs(value);
    if (a < 1e15) {
        // A whole number below 10^15 is its own 15 digits ("-0" is written "0").
        if (const double whole = double(int64_t(value)); whole == value)
            return value + 0.0;
#if defined(__SIZEOF_INT128__)
        // Most figures: the same rounding as round15 and valueOf, in one pass. From 10^-4
        // up the scale 10^k has k <= 19 and the binary exponent is below 0.
        if (a >= 1e-4) {
            using U128 = unsigned __int128;
            const uint64_t bits = std::bit_cast<uint64_t>(a);
            const uint64_t m = (bits & ((uint64_t(1) << 52) - 1)) | (uint64_t(1) << 52);
            const int shift = 1075 - int(bits >> 52);    // a = m x 2^-shift, shift >= 3
            int k = 14 - (((52 - shift) * 78913) >> 18); // 14 - floor(log10 a), or one more
            U128 x = U128(m) * Pow10[k];
            uint64_t whole = uint64_t(x >> shift);
            if (whole >= Pow10[15]) { // the estimate was one too low
                x = U128(m) * Pow10[--k];
                whole = uint64_t(x >> shift);
            }
            const U128 rest = x & ((U128(1) << shift) - 1), half = U128(1) << (shift - 1);
            if (rest > half || (rest == half && (whole & 1)))
                ++whole; // above half, or an exact half with an odd last digit
            const double v = double(whole) / ExactPow10[k];
            return value < 0 ? -v : v;
        }
#endif
    }
    if (!std::isfinite(value))
        return value;
    Rounded r = round15(value);
    clampLargest(r);
    return valueOf(r);
}

namespace {

// |count| rounded half away from zero to 15 significant digits: digits x 10^dropped.
struct CountDigits {
    uint64_t digits = 0;
    int dropped = 0;
    bool negative = false;
};

CountDigits roundCount(long long count) {
    CountDigits c;
    c.negative = count < 0;
    const uint64_t m = c.negative ? 0ull - uint64_t(count) : uint64_t(count);
    c.digits = m;
    if (m < Pow10[15])
        return c;
    int n = 16;
    while (n < 20 && m >= Pow10[n])
        ++n;
    c.dropped = n - 15;
    c.digits = m / Pow10[c.dropped];
    if ((m / Pow10[c.dropped - 1]) % 10 >= 5)
        ++c.digits; // at most 10^15, still exact in a double
    return c;
}

} // namespace

std::optional<double> currencyValue(double value) {
    if (!std::isfinite(value))
        return std::nullopt;
    Rounded r = round15(value);
    clampLargest(r);
    // The digits the currency text is written from, as writeFormattedNumber takes them.
    const Rounded c =
        r.digits != 0 && r.exponent >= -290 && r.exponent <= 290 ? r : round15(valueOf(r));
    if (c.digits == 0)
        return 0.0;
    const int shift = c.exponent - 14 + 2; // the digits' place in cents
    if (shift >= 0)
        return valueOf(c); // whole dollars: the 15 digits and zeros
    const int k = -shift;
    if (k > 15)
        return 0.0;
    uint64_t cents = c.digits / Pow10[k];
    if ((c.digits / Pow10[k - 1]) % 10 >= 5)
        ++cents;
    if (cents == 0)
        return 0.0; // "$0.00", without parentheses
    const double v = double(cents) / 100.0;
    return c.negative ? -v : v;
}

namespace {

std::optional<long long> tenThousandthsOf(const Rounded& r) {
    if (r.digits == 0)
        return 0;
    const int shift = r.exponent - 14 + 4; // count = digits x 10^shift
    uint64_t count = 0;
    if (shift >= 0) {
        if (shift > 4) // at least 10^14 x 10^5, beyond 2^63
            return std::nullopt;
        count = r.digits * Pow10[shift];
    } else {
        const int k = -shift;
        if (k > 19)
            return 0;
        count = r.digits / Pow10[k];
        if ((r.digits / Pow10[k - 1]) % 10 >= 5)
            ++count;
    }
    if (count > uint64_t(std::numeric_limits<long long>::max()))
        return std::nullopt;
    return r.negative ? -static_cast<long long>(count) : static_cast<long long>(count);
}

} // namespace

std::optional<long long> plainTenThousandths(double value) {
    double plain = 0.0;
    return plainTenThousandths(value, plain);
}

std::optional<long long> plainTenThousandths(double value, double& plain) {
    plain = value;
    if (!std::isfinite(value))
        return std::nullopt;
    Rounded r = round15(value);
    clampLargest(r);
    plain = valueOf(r);
    return tenThousandthsOf(r);
}

double tenThousandthsValue(long long count) {
    const CountDigits c = roundCount(count);
    if (c.digits == 0)
        return 0.0;
    const double v = double(c.digits) / ExactPow10[4 - c.dropped];
    return c.negative ? -v : v;
}

} // namespace yb::figures
