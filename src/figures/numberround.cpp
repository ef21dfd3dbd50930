// A value rounded to 15 significant digits, exactly, on integers: from the binary
// mantissa and exponent, scaled by a power of ten in 128 bits where that is enough and
// in a wide integer otherwise; and the double that the rounded digits read back as.
#include "figures/numbersteps.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace yb::figures::detail {
namespace {

// An unsigned integer of up to 1,280 bits, enough for 2 x 2^53 x 10^338 and 2 x 2^1024.
class Wide {
public:
    explicit Wide(uint64_t v) {
        limb_[0] = uint32_t(v);
        limb_[1] = uint32_t(v >> 32);
        size_ = limb_[1] ? 2 : 1;
    }
    void multiply(uint32_t f) {
        uint64_t carry = 0;
        for (int i = 0; i < size_; ++i) {
            carry += uint64_t(limb_[i]) * f;
            limb_[i] = uint32_t(carry);
            carry >>= 32;
        }
        if (carry)
            limb_[size_++] = uint32_t(carry);
    }
    void shiftLeft(int bits) {
        const int whole = bits / 32, part = bits % 32;
        if (part) {
            uint32_t carry = 0;
            for (int i = 0; i < size_; ++i) {
                const uint32_t v = limb_[i];
                limb_[i] = (v << part) | carry;
                carry = v >> (32 - part);
            }
            if (carry)
                limb_[size_++] = carry;
        }
        if (whole) {
            std::memmove(limb_ + whole, limb_, sizeof(uint32_t) * size_t(size_));
            std::memset(limb_, 0, sizeof(uint32_t) * size_t(whole));
            size_ += whole;
        }
    }
    // Divides by d; true when a remainder was dropped.
    bool divide(uint32_t d) {
        uint64_t rest = 0;
        for (int i = size_ - 1; i >= 0; --i) {
            rest = (rest << 32) | limb_[i];
            limb_[i] = uint32_t(rest / d);
            rest %= d;
        }
        trim();
        return rest != 0;
    }
    // Shifts right; true when a set bit was dropped.
    bool shiftRight(int bits) {
        bool dropped = false;
        const int whole = bits / 32, part = bits % 32;
        for (int i = 0; i < whole && i < size_; ++i)
            dropped |= limb_[i] != 0;
        if (whole >= size_) {
            size_ = 1;
            limb_[0] = 0;
            return dropped;
        }
        std::memmove(limb_, limb_ + whole, sizeof(uint32_t) * size_t(size_ - whole));
        size_ -= whole;
        if (part) {
            dropped |= (limb_[0] & ((uint32_t(1) << part) - 1)) != 0;
            for (int i = 0; i < size_; ++i)
                limb_[i] = (limb_[i] >> part) | (i + 1 < size_ ? limb_[i + 1] << (32 - part) : 0);
        }
        trim();
        return dropped;
    }
    // The value, or UINT64_MAX when it does not fit in 64 bits.
    uint64_t low() const {
        if (size_ > 2)
            return UINT64_MAX;
        return uint64_t(limb_[0]) | (size_ > 1 ? uint64_t(limb_[1]) << 32 : 0);
    }

private:
    void trim() {
        while (size_ > 1 && limb_[size_ - 1] == 0)
            --size_;
    }
    uint32_t limb_[41] = {};
    int size_ = 1;
};

// floor(2 x m x 2^q x 10^k) and whether that was exact, for m < 2^53.
uint64_t twiceScaled(uint64_t m, int q, int k, bool& exact) {
#if defined(__SIZEOF_INT128__)
    using U128 = unsigned __int128;
    if (q < 0 && q >= -116 && k >= 0 && k <= 19) {
        const U128 x = (U128(m) * Pow10[k]) << 1; // below 2^118
        const int s = -q;
        exact = (x & ((U128(1) << s) - 1)) == 0;
        const U128 t = x >> s;
        return t > UINT64_MAX ? UINT64_MAX : uint64_t(t);
    }
    if (k < 0 && k >= -19 && q >= -1 && q <= 62) {
        const U128 x = q >= 0 ? U128(m) << (q + 1) : U128(m); // 2 x m x 2^q, below 2^117
        const U128 t = x / Pow10[-k];
        exact = t * Pow10[-k] == x;
        return t > UINT64_MAX ? UINT64_MAX : uint64_t(t);
    }
#endif
    Wide x(m);
    x.shiftLeft(1);
    if (q > 0)
        x.shiftLeft(q);
    for (int i = k; i > 0; i -= 9)
        x.multiply(uint32_t(Pow10[i > 9 ? 9 : i]));
    bool dropped = false;
    for (int i = -k; i > 0; i -= 9)
        dropped |= x.divide(uint32_t(Pow10[i > 9 ? 9 : i]));
    if (q < 0)
        dropped |= x.shiftRight(-q);
    exact = !dropped;
    return x.low();
}

} // namespace

Rounded round15(double value) {
    Rounded r;
    r.negative = std::signbit(value);
    if (value == 0.0)
        return r;
    const uint64_t bits = std::bit_cast<uint64_t>(std::fabs(value));
    const int biased = int(bits >> 52);
    uint64_t m = bits & ((uint64_t(1) << 52) - 1);
    int q = -1074;
    if (biased != 0) {
        m |= uint64_t(1) << 52;
        q = biased - 1075;
    }
    // floor(log10 |value|), from the binary exponent, then corrected by the digits.
    int e = ((int(std::bit_width(m)) - 1 + q) * 78913) >> 18; // x log10 2, rounded down
    bool exact = false;
    uint64_t t = twiceScaled(m, q, 14 - e, exact);
    if (t != UINT64_MAX && t / 2 >= Pow10[15]) {
        // The estimate was one too low (about a third of all values): a tenth of the
        // scaled value, floored, is the value scaled by one power less.
        exact = exact && t % 10 == 0;
        t /= 10;
        ++e;
    }
    for (;; t = twiceScaled(m, q, 14 - e, exact)) {
        const uint64_t floor = t / 2;
        if (floor >= Pow10[15]) {
            ++e;
            continue;
        }
        if (floor < Pow10[14]) {
            --e;
            continue;
        }
        uint64_t digits = floor;
        if ((t & 1) && (!exact || (floor & 1)))
            ++digits; // above half, or an exact half with an odd last digit
        if (digits == Pow10[15]) {
            digits = Pow10[14];
            ++e;
        }
        r.digits = digits;
        r.exponent = e;
        return r;
    }
}

double valueOf(const Rounded& r) {
    double v;
    const int e = r.exponent - 14;
    if (r.digits == 0) {
        return 0.0; // written "0", which reads back as +0
    } else if (e >= -22 && e <= 22) {
        v = e >= 0 ? double(r.digits) * ExactPow10[e] : double(r.digits) / ExactPow10[-e];
    } else {
        const std::string t = std::to_string(r.digits) + 'e' + std::to_string(e);
        v = 0.0;
        std::from_chars(t.data(), t.data() + t.size(), v);
    }
    return r.negative ? -v : v;
}

} // namespace yb::figures::detail
