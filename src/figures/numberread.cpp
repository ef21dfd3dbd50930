// The number readings. A text read is taken apart into its digits and exponent and
// turned into the nearest double: by one exact multiplication or division where the
// digits and the power of ten are exact doubles, by from_chars otherwise.
#include "figures/numbers.h"
#include "figures/numbersteps.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace yb::figures {
namespace {

using detail::ExactPow10;
using detail::isDigit;

// The digits of a number as a text gives them: the first 19 significant ones as an
// integer, how many there are, and the exponent. Nothing is copied: where the integer
// cannot give the double exactly, the mantissa is taken again from the text itself.
class Scanned {
public:
    void digit(char c) {
        any_ = true;
        if (count_ == 0 && c == '0') { // leading zeros count for nothing
            if (point_)
                --scale_;
            return;
        }
        if (count_ < 19) {
            digits_ = digits_ * 10 + uint64_t(c - '0');
            if (point_)
                --scale_;
        } else {
            if (!point_)
                ++scale_; // a digit beyond the 19 kept, before the point
            if (c != '0')
                inexact_ = true;
        }
        ++count_;
    }
    void point() { point_ = true; }
    void exponent(long e, bool negative) { exponent_ = negative ? -e : e; }
    bool any() const { return any_; }

    // The nearest double to |number|, an infinity when it is too large for one.
    // `mantissa` is the text of the digits and the point, with anything else in it
    // (blanks, thousands separators) left out when it is read again.
    double magnitude(QStringView mantissa) const {
        if (count_ == 0)
            return 0.0;
        const long e = exponent_ + scale_;
        if (!inexact_ && digits_ <= (uint64_t(1) << 53) && e >= -22 && e <= 22)
            return e >= 0 ? double(digits_) * ExactPow10[e] : double(digits_) / ExactPow10[-e];
        std::string t;
        t.reserve(size_t(mantissa.size()) + 16);
        for (QChar c : mantissa)
            if (isDigit(c) || c == u'.')
                t.push_back(char(c.unicode()));
        t += 'e';
        t += std::to_string(exponent_);
        double value = 0.0;
        auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
        (void)ptr;
        if (ec == std::errc::result_out_of_range) {
            // The decimal exponent of the leading digit tells overflow from underflow.
            const long lead = long(count_ < 19 ? count_ : 19) - 1 + e;
            return lead > 0 ? std::numeric_limits<double>::infinity() : 0.0;
        }
        return ec == std::errc() ? value : 0.0;
    }

private:
    uint64_t digits_ = 0;
    long count_ = 0; // significant digits seen
    long scale_ = 0; // power of ten of the last kept digit, before the exponent
    long exponent_ = 0;
    bool point_ = false, any_ = false, inexact_ = false;
};

// The form most figures have, read in one tight pass: an optional minus, then up to 19
// digits with at most one point, and nothing else. Both readings take such a text the
// same way; false leaves any other text to them.
[[gnu::always_inline]] inline bool readPlain(QStringView text, double& value) {
    const char16_t* p = text.utf16();
    const char16_t* const end = p + text.size();
    const bool negative = p < end && *p == u'-';
    p += negative ? 1 : 0;
    const char16_t* const first = p;
    const char16_t* point = nullptr;
    uint64_t digits = 0;
    for (; p < end; ++p) {
        const unsigned d = unsigned(*p) - unsigned(u'0');
        if (d < 10)
            digits = digits * 10 + d;
        else if (*p == u'.' && !point)
            point = p;
        else
            return false;
    }
    // Leading zeros count here too: a text of more than 19 digits is left to the others.
    const long count = long(end - first) - (point ? 1 : 0);
    const long scale = point ? long(end - point) - 1 : 0; // digits after the point
    if (count == 0 || count > 19 || digits > (uint64_t(1) << 53) || scale > 22)
        return false;
    const double v = double(digits) / ExactPow10[scale];
    value = negative ? -v : v;
    return true;
}

// The display forms the formats write ("$1,234.50", "($1,234.50)", "85.00%", "-$5"),
// read in one pass for the strict reading: an optional parenthesis or minus, an optional
// dollar sign, digits in groups of three, a point and decimals, the closing parenthesis
// or a percent sign, and nothing else. False leaves any other text to the full reading,
// which takes these forms the same way.
bool readShown(QStringView text, double& value) {
    const char16_t* p = text.utf16();
    const char16_t* end = p + text.size();
    if (p == end)
        return false;
    const bool parens = *p == u'(';
    const bool negative = parens || *p == u'-';
    p += negative ? 1 : 0;
    const bool currency = p < end && *p == u'$';
    p += currency ? 1 : 0;
    bool percent = false;
    if (parens) {
        if (p == end || end[-1] != u')')
            return false;
        --end;
    } else if (!currency && p < end && end[-1] == u'%') {
        percent = true;
        --end;
    }
    const char16_t* const first = p;
    uint64_t digits = 0;
    long count = 0, scale = 0;
    int group = 0;
    bool grouped = false;
    for (; p < end; ++p) {
        const unsigned d = unsigned(*p) - unsigned(u'0');
        if (d < 10) {
            digits = digits * 10 + d;
            ++count;
            ++group;
        } else if (*p == u',') {
            if (grouped ? group != 3 : (group < 1 || group > 3 || *first == u'0'))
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
        for (++p; p < end; ++p, ++scale) {
            const unsigned d = unsigned(*p) - unsigned(u'0');
            if (d >= 10)
                return false;
            digits = digits * 10 + d;
            ++count;
        }
    }
    if (p != end || count == 0 || count > 19 || digits > (uint64_t(1) << 53) || scale > 22)
        return false;
    double v = double(digits) / ExactPow10[scale];
    if (percent)
        v /= 100.0;
    value = negative ? -v : v;
    return true;
}

// Reads exponent digits from text[i], saturating; returns the index after them.
template <typename Text> qsizetype exponentDigits(const Text& text, qsizetype i, long& e) {
    e = 0;
    for (; i < text.size() && isDigit(text[i]); ++i)
        if (e < 100000000)
            e = e * 10 + (text[i].unicode() - u'0');
    return i;
}

// The blanks a leading number may hold anywhere.
bool isLeadingBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n';
}

// The exponent after the exponent mark at `mark`: blanks, an optional sign, and digits
// with blanks between them. A mark without digits does not belong to the number.
void leadingExponent(QStringView text, qsizetype mark, Scanned& s) {
    const qsizetype n = text.size();
    qsizetype j = mark + 1;
    while (j < n && isLeadingBlank(text[j]))
        ++j;
    bool negativeExponent = false;
    if (j < n && (text[j] == u'-' || text[j] == u'+')) {
        negativeExponent = text[j] == u'-';
        ++j;
    }
    long e = 0;
    bool digits = false;
    for (; j < n; ++j) {
        if (isLeadingBlank(text[j]))
            continue;
        if (!isDigit(text[j]))
            break;
        digits = true;
        if (e < 100000000)
            e = e * 10 + (text[j].unicode() - u'0');
    }
    if (digits)
        s.exponent(e, negativeExponent);
}

} // namespace

double leadingNumber(QStringView text) {
    if (double plain = 0.0; readPlain(text, plain))
        return plain;
    Scanned s;
    bool negative = false, started = false, point = false;
    qsizetype i = 0, mantissaStart = -1, mantissaEnd = 0;
    const qsizetype n = text.size();
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (isLeadingBlank(c))
            continue;
        if (!started) {
            started = true;
            if (c == u'-' || c == u'+') {
                negative = c == u'-';
                continue;
            }
        }
        if (isDigit(c) || (c == u'.' && !point)) {
            if (c == u'.') {
                point = true;
                s.point();
            } else {
                s.digit(char(c.unicode()));
            }
            if (mantissaStart < 0)
                mantissaStart = i;
            mantissaEnd = i + 1;
        } else {
            if (s.any() && (c == u'E' || c == u'e' || c == u'D' || c == u'd'))
                leadingExponent(text, i, s);
            break;
        }
    }
    if (!s.any())
        return 0.0;
    const double v = s.magnitude(text.sliced(mantissaStart, mantissaEnd - mantissaStart));
    return negative ? -v : v;
}

namespace {

// A place in the text strictNumber reads.
struct Cursor {
    QStringView text;
    qsizetype i = 0;

    bool at(char16_t c) const { return i < text.size() && text[i] == c; }
    bool atSign() const { return at(u'-') || at(u'+'); }
    void skipBlanks() {
        while (i < text.size() && text[i].isSpace())
            ++i;
    }
};

struct Lead {
    bool negative = false;
    bool parens = false;
    bool currency = false;
};

// What may stand before the digits: an opening parenthesis, a sign, a dollar sign and a
// sign after it (but not two signs, nor a sign inside the parentheses).
bool strictLead(Cursor& c, Lead* lead) {
    c.skipBlanks();
    if (c.at(u'(')) {
        lead->parens = lead->negative = true;
        ++c.i;
        c.skipBlanks();
    }
    if (c.atSign()) {
        if (lead->parens)
            return false;
        lead->negative = c.text[c.i] == u'-';
        ++c.i;
        c.skipBlanks();
    }
    if (c.at(u'$')) {
        lead->currency = true;
        ++c.i;
        c.skipBlanks();
        if (!lead->parens && c.atSign()) {
            if (lead->negative)
                return false;
            lead->negative = c.text[c.i] == u'-';
            ++c.i;
        }
    }
    return true;
}

// The whole part and the fraction. A thousands separator stands only in its place: a
// first group of one to three digits that does not begin with 0, then groups of exactly
// three. Any other comma ("3,5", "0,85", "1234,567") makes the text not a number.
bool strictDigits(Cursor& c, Scanned& s, QStringView* mantissa) {
    const QStringView text = c.text;
    const qsizetype n = text.size();
    const qsizetype wholeStart = c.i;
    qsizetype group = 0;
    bool grouped = false;
    for (; c.i < n; ++c.i) {
        const QChar ch = text[c.i];
        if (isDigit(ch)) {
            s.digit(char(ch.unicode()));
            ++group;
        } else if (ch == u',') {
            if (grouped ? group != 3 : (group < 1 || group > 3 || text[wholeStart] == u'0'))
                return false;
            grouped = true;
            group = 0;
        } else {
            break;
        }
    }
    if (grouped && group != 3)
        return false;
    if (c.at(u'.')) {
        s.point();
        for (++c.i; c.i < n && isDigit(text[c.i]); ++c.i)
            s.digit(char(text[c.i].unicode()));
    }
    if (!s.any())
        return false;
    *mantissa = text.sliced(wholeStart, c.i - wholeStart);
    return true;
}

// An exponent, when there is one, has digits.
bool strictExponent(Cursor& c, Scanned& s) {
    if (!c.at(u'E') && !c.at(u'e'))
        return true;
    qsizetype j = c.i + 1;
    bool negativeExponent = false;
    if (j < c.text.size() && (c.text[j] == u'-' || c.text[j] == u'+'))
        negativeExponent = c.text[j++] == u'-';
    long e = 0;
    const qsizetype end = exponentDigits(c.text, j, e);
    if (end == j)
        return false;
    s.exponent(e, negativeExponent);
    c.i = end;
    return true;
}

// What may stand after the digits: a percent sign (not with a dollar sign), the closing
// parenthesis of an opening one, blanks; nothing else.
bool strictTail(Cursor& c, const Lead& lead, bool* percent) {
    c.skipBlanks();
    if (c.at(u'%')) {
        if (lead.currency)
            return false;
        *percent = true;
        ++c.i;
        c.skipBlanks();
    }
    if (lead.parens) {
        if (!c.at(u')'))
            return false;
        ++c.i;
        c.skipBlanks();
    }
    return c.i == c.text.size();
}

} // namespace

std::optional<double> strictNumber(QStringView text) {
    if (double plain = 0.0; readPlain(text, plain) || readShown(text, plain))
        return plain;
    Cursor c{text};
    Lead lead;
    Scanned s;
    QStringView mantissa;
    bool percent = false;
    if (!strictLead(c, &lead) || !strictDigits(c, s, &mantissa) || !strictExponent(c, s) ||
        !strictTail(c, lead, &percent))
        return std::nullopt;
    double value = s.magnitude(mantissa);
    if (!std::isfinite(value))
        return std::nullopt;
    if (percent)
        value /= 100.0;
    return lead.negative ? -value : value;
}

} // namespace yb::figures
