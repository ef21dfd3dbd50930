#pragma once
// The steps that the number readings (numberread.cpp), the rounding to 15 digits
// (numberround.cpp), the writing of figures (numberwrite.cpp) and the formats that do
// both (numbers.cpp) share. Private to src/figures.

#include "figures/numbers.h"

#include <QChar>
#include <QString>
#include <cstdint>

namespace yb::figures::detail {

inline bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

inline constexpr uint64_t Pow10[20] = {1ull,
                                       10ull,
                                       100ull,
                                       1000ull,
                                       10000ull,
                                       100000ull,
                                       1000000ull,
                                       10000000ull,
                                       100000000ull,
                                       1000000000ull,
                                       10000000000ull,
                                       100000000000ull,
                                       1000000000000ull,
                                       10000000000000ull,
                                       100000000000000ull,
                                       1000000000000000ull,
                                       10000000000000000ull,
                                       100000000000000000ull,
                                       1000000000000000000ull,
                                       10000000000000000000ull};

inline constexpr double ExactPow10[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                          1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// A text being written, in a buffer long enough for any display form of a double. The
// writers take and return the position as a plain pointer, which stays in a register.
struct Buffer {
    char data[448];
    int size = 0;
};

// A value rounded to 15 significant digits: digits x 10^(exponent - 14), digits from
// 10^14 to 10^15 - 1 (0 for zero).
struct Rounded {
    uint64_t digits = 0;
    int exponent = 0;
    bool negative = false;
};

// |value| to 15 significant digits, round half to even on an exact tie, as
// to_chars(scientific, 14) writes them.
Rounded round15(double value);

// The double that a rounded value's text reads back as.
double valueOf(const Rounded& r);

// The largest doubles round up past the largest double at 15 digits; they are written
// as the largest 15-digit number below it, so that the text reads back.
inline void clampLargest(Rounded& r) {
    if (r.exponent == 308 && r.digits > 179769313486231ull)
        r.digits = 179769313486231ull;
}

// Writes the value in the display format into `b`; false for a value that is not finite
// (or whose percentage is not) and for a format of None, with `b` left as it was.
bool write(double value, DisplayFormat format, Buffer& b);

// Puts the text into `out`, keeping out's own string where it already holds it, and
// writing into out's own storage where that is not shared and large enough.
inline void assign(QString& out, const Buffer& b) {
    const qsizetype n = b.size;
    if (out.isDetached() && out.capacity() >= n) {
        // Only out holds its storage: the same characters written again change nothing.
        out.resize(n);
        char16_t* d = reinterpret_cast<char16_t*>(out.data());
        for (qsizetype i = 0; i < n; ++i)
            d[i] = uchar(b.data[i]);
        return;
    }
    if (out.size() == n) {
        const QChar* p = out.constData();
        qsizetype i = 0;
        while (i < n && p[i].unicode() == uchar(b.data[i]))
            ++i;
        if (i == n)
            return;
    }
    out = QString::fromLatin1(b.data, n);
}

} // namespace yb::figures::detail
