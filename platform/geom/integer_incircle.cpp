#include "platform/geom/integer_incircle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine::geom::exact {
namespace {

// 256-bit two's complement integers, enough for the determinant of 62-bit integer differences.
struct Int256 {
    uint64_t w[4] = {0, 0, 0, 0};  // least significant first
};

Int256 add(const Int256& a, const Int256& b) {
    Int256 r;
    unsigned __int128 carry = 0;
    for (int i = 0; i < 4; ++i) {
        carry += static_cast<unsigned __int128>(a.w[i]) + b.w[i];
        r.w[i] = static_cast<uint64_t>(carry);
        carry >>= 64;
    }
    return r;
}

Int256 negate(const Int256& a) {
    Int256 r;
    unsigned __int128 carry = 1;
    for (int i = 0; i < 4; ++i) {
        carry += static_cast<uint64_t>(~a.w[i]);
        r.w[i] = static_cast<uint64_t>(carry);
        carry >>= 64;
    }
    return r;
}

// a * b for magnitudes below 2^126, negated when negative is set.
Int256 signedProduct(unsigned __int128 a, unsigned __int128 b, bool negative) {
    const uint64_t a0 = static_cast<uint64_t>(a), a1 = static_cast<uint64_t>(a >> 64);
    const uint64_t b0 = static_cast<uint64_t>(b), b1 = static_cast<uint64_t>(b >> 64);
    const unsigned __int128 p00 = static_cast<unsigned __int128>(a0) * b0;
    const unsigned __int128 p01 = static_cast<unsigned __int128>(a0) * b1;
    const unsigned __int128 p10 = static_cast<unsigned __int128>(a1) * b0;
    const unsigned __int128 p11 = static_cast<unsigned __int128>(a1) * b1;
    Int256 r;
    r.w[0] = static_cast<uint64_t>(p00);
    unsigned __int128 mid = (p00 >> 64) + static_cast<uint64_t>(p01) + static_cast<uint64_t>(p10);
    r.w[1] = static_cast<uint64_t>(mid);
    unsigned __int128 high = (mid >> 64) + (p01 >> 64) + (p10 >> 64) + static_cast<uint64_t>(p11);
    r.w[2] = static_cast<uint64_t>(high);
    r.w[3] = static_cast<uint64_t>((high >> 64) + (p11 >> 64));
    return negative ? negate(r) : r;
}

}  // namespace

// When all differences, scaled by one power of two, are integers below 2^26, the determinant fits 128-bit
// integers (grid points usually do). Returns false when they do not.
bool inCircleOfSmallIntegers(const double (&d)[6], double& sign) {
    double largest = 0;
    for (double v : d) largest = std::max(largest, std::fabs(v));
    if (largest == 0) {
        sign = 0;
        return true;
    }
    // largest < 2^exponent; the scale 2^(26 - exponent) is built from its bits (exact, no rounding).
    uint64_t bits;
    std::memcpy(&bits, &largest, sizeof bits);
    const int exponent = static_cast<int>((bits >> 52) & 0x7ff) - 1022;
    if (exponent < -900 || exponent > 900) return false;
    const uint64_t scaleBits = static_cast<uint64_t>(26 - exponent + 1023) << 52;
    double scale;
    std::memcpy(&scale, &scaleBits, sizeof scale);
    int64_t n[6];
    for (int i = 0; i < 6; ++i) {
        double scaled = d[i] * scale;  // |scaled| < 2^26
        n[i] = static_cast<int64_t>(scaled);
        if (static_cast<double>(n[i]) != scaled || (scaled == 0 && d[i] != 0)) return false;
    }
    const int64_t adx = n[0], ady = n[1], bdx = n[2], bdy = n[3], cdx = n[4], cdy = n[5];
    __int128 det = static_cast<__int128>(adx * adx + ady * ady) * (bdx * cdy - cdx * bdy) +
                   static_cast<__int128>(bdx * bdx + bdy * bdy) * (cdx * ady - adx * cdy) +
                   static_cast<__int128>(cdx * cdx + cdy * cdy) * (adx * bdy - bdx * ady);
    sign = det > 0 ? 1.0 : (det < 0 ? -1.0 : 0.0);
    return true;
}

// When the differences share a binary exponent range of at most 62 bits, they are integers times one power
// of two, and the determinant is evaluated exactly in 256-bit integers. Returns false otherwise.
bool inCircleOfScaledIntegers(const double (&d)[6], double& sign) {
    int64_t mantissa[6];
    int exponent[6];
    int lowest = 1 << 30;
    for (int i = 0; i < 6; ++i) {
        uint64_t bits;
        std::memcpy(&bits, &d[i], sizeof bits);
        const int field = static_cast<int>((bits >> 52) & 0x7ff);
        uint64_t m = bits & ((uint64_t{1} << 52) - 1);
        if (field == 0x7ff) return false;
        if (field != 0) m |= uint64_t{1} << 52;
        exponent[i] = (field == 0 ? 1 : field) - 1075;  // |d| = m * 2^exponent
        if (m == 0) {
            mantissa[i] = 0;
            continue;
        }
        const int zeros = __builtin_ctzll(m);
        m >>= zeros;
        exponent[i] += zeros;
        mantissa[i] = static_cast<int64_t>(m);
        lowest = std::min(lowest, exponent[i]);
    }
    if (lowest == 1 << 30) {
        sign = 0;
        return true;
    }
    int64_t n[6];
    for (int i = 0; i < 6; ++i) {
        if (mantissa[i] == 0) {
            n[i] = 0;
            continue;
        }
        const int shift = exponent[i] - lowest;
        const int width = 64 - __builtin_clzll(static_cast<uint64_t>(mantissa[i]));
        if (width + shift > 62) return false;
        n[i] = mantissa[i] << shift;
        if (d[i] < 0) n[i] = -n[i];
    }
    using I128 = __int128;
    using U128 = unsigned __int128;
    auto lift = [](int64_t x, int64_t y) {
        return static_cast<U128>(static_cast<I128>(x) * x + static_cast<I128>(y) * y);
    };
    auto cross = [](int64_t x, int64_t y, int64_t z, int64_t w) {
        return static_cast<I128>(x) * y - static_cast<I128>(z) * w;
    };
    auto term = [&](U128 l, I128 c) { return signedProduct(l, static_cast<U128>(c < 0 ? -c : c), c < 0); };
    const int64_t adx = n[0], ady = n[1], bdx = n[2], bdy = n[3], cdx = n[4], cdy = n[5];
    Int256 det = add(
        add(term(lift(adx, ady), cross(bdx, cdy, cdx, bdy)), term(lift(bdx, bdy), cross(cdx, ady, adx, cdy))),
        term(lift(cdx, cdy), cross(adx, bdy, bdx, ady)));
    if (det.w[3] >> 63) {
        sign = -1;
    } else {
        sign = (det.w[0] | det.w[1] | det.w[2] | det.w[3]) ? 1 : 0;
    }
    return true;
}

}  // namespace engine::geom::exact
