/*
 * Compares the signs of the orientation and in-circle predicates with reference signs computed in
 * exact integer arithmetic. The reference scales the coordinates of a query by one common power of
 * two, which turns them into integers, and evaluates the same determinant with BigInt. Inputs are
 * chosen to lie on or within a few ulps of the degenerate case, where rounding could flip a sign.
 * Where a test calls the exact variants in detail directly, it covers them even for inputs that a
 * filter would settle earlier. Random inputs use fixed seeds, so a failing index can be
 * reproduced.
 */
#include "platform/geom/predicates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace engine::geom {
namespace {

// A signed integer of any size, enough for exact reference determinants.
struct BigInt {
    // Zero has one form, sign 0 with no limbs. The operators return early on sign 0, so a zero
    // with another sign would break them.
    int sign = 0;                 // -1, 0, 1
    std::vector<uint32_t> limbs;  // magnitude, least significant first

    static BigInt of(int64_t v) {
        BigInt r;
        if (v == 0) return r;
        r.sign = v < 0 ? -1 : 1;
        // Negating in unsigned arithmetic also works for the smallest int64_t, whose magnitude
        // does not fit in the signed type.
        uint64_t m = v < 0 ? uint64_t(0) - uint64_t(v) : uint64_t(v);
        while (m) r.limbs.push_back(uint32_t(m)), m >>= 32;
        return r;
    }
};

int compareMagnitude(const BigInt& a, const BigInt& b) {
    // More limbs means a larger magnitude only while the top limb is nonzero, which is why
    // subtraction and multiplication end with trim.
    if (a.limbs.size() != b.limbs.size()) return a.limbs.size() < b.limbs.size() ? -1 : 1;
    for (size_t i = a.limbs.size(); i-- > 0;) {
        if (a.limbs[i] != b.limbs[i]) return a.limbs[i] < b.limbs[i] ? -1 : 1;
    }
    return 0;
}

void trim(BigInt& a) {
    while (!a.limbs.empty() && a.limbs.back() == 0) a.limbs.pop_back();
    if (a.limbs.empty()) a.sign = 0;
}

BigInt operator+(const BigInt& a, const BigInt& b) {
    if (a.sign == 0) return b;
    if (b.sign == 0) return a;
    BigInt r;
    if (a.sign == b.sign) {
        r.sign = a.sign;
        uint64_t carry = 0;
        // The loop runs on while a carry is left, so a sum can gain a limb: 0xFFFFFFFF + 1 gives
        // the limbs 0, 1.
        for (size_t i = 0; i < std::max(a.limbs.size(), b.limbs.size()) || carry; ++i) {
            uint64_t s =
                carry + (i < a.limbs.size() ? a.limbs[i] : 0) + (i < b.limbs.size() ? b.limbs[i] : 0);
            r.limbs.push_back(uint32_t(s));
            carry = s >> 32;
        }
        return r;
    }
    // With opposite signs the smaller magnitude is taken from the larger and the larger one's sign
    // is kept. That order guarantees that no borrow is left after the top limb.
    int c = compareMagnitude(a, b);
    if (c == 0) return r;
    const BigInt& big = c > 0 ? a : b;
    const BigInt& small = c > 0 ? b : a;
    r.sign = big.sign;
    int64_t borrow = 0;
    for (size_t i = 0; i < big.limbs.size(); ++i) {
        int64_t d = int64_t(big.limbs[i]) - borrow - (i < small.limbs.size() ? small.limbs[i] : 0);
        borrow = d < 0;
        // A negative digit borrows 2^32 from the next limb: 0 - 1 stores 0xFFFFFFFF and leaves
        // borrow = 1.
        r.limbs.push_back(uint32_t(d + (borrow << 32)));
    }
    trim(r);
    return r;
}

BigInt operator-(const BigInt& a) {
    BigInt r = a;
    r.sign = -r.sign;
    return r;
}
BigInt operator-(const BigInt& a, const BigInt& b) { return a + (-b); }

BigInt operator*(const BigInt& a, const BigInt& b) {
    BigInt r;
    if (a.sign == 0 || b.sign == 0) return r;
    r.sign = a.sign * b.sign;
    r.limbs.assign(a.limbs.size() + b.limbs.size(), 0);
    for (size_t i = 0; i < a.limbs.size(); ++i) {
        uint64_t carry = 0;
        for (size_t j = 0; j < b.limbs.size() || carry; ++j) {
            // This cannot overflow 64 bits: the largest case, (2^32 - 1)^2 + 2 * (2^32 - 1), is
            // exactly 2^64 - 1.
            uint64_t cur =
                r.limbs[i + j] + carry + (j < b.limbs.size() ? uint64_t(a.limbs[i]) * b.limbs[j] : 0);
            r.limbs[i + j] = uint32_t(cur);
            carry = cur >> 32;
        }
    }
    trim(r);
    return r;
}

// The exact value of x * 2^shift, where shift is large enough to make it an integer.
BigInt scaled(double x, int shift) {
    if (x == 0) return {};
    int e;
    double m = std::frexp(x, &e);  // x = m * 2^e, |m| in [0.5, 1)
    // A double has at most 53 significant bits, so m * 2^53 is an integer and the cast loses
    // nothing.
    BigInt r = BigInt::of(static_cast<int64_t>(std::ldexp(m, 53)));
    int up = e - 53 + shift;
    // A negative count would skip the doubling loop and return a value on the wrong scale, so the
    // shift has to come from commonShift over the same points.
    EXPECT_GE(up, 0);
    for (int i = 0; i < up; ++i) r = r * BigInt::of(2);
    return r;
}

int commonShift(const std::vector<Point>& pts) {
    int shift = 0;
    for (const Point& p : pts) {
        for (double v : {p.x, p.y}) {
            if (v == 0) continue;
            int e;
            std::frexp(v, &e);
            // For 0.5, e = 0 asks for a shift of 53; for 12, e = 4 asks for 49. The maximum, 53,
            // makes both integers: 2^52 and 12 * 2^53.
            shift = std::max(shift, 53 - e);
        }
    }
    return shift;
}

int signOf(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

int referenceOrient(Point a, Point b, Point c) {
    // One shift for all coordinates multiplies this determinant by 2^(2s), which is positive, so
    // its sign is that of the unscaled points.
    int s = commonShift({a, b, c});
    BigInt ax = scaled(a.x, s), ay = scaled(a.y, s), bx = scaled(b.x, s), by = scaled(b.y, s);
    BigInt cx = scaled(c.x, s), cy = scaled(c.y, s);
    return ((ax - cx) * (by - cy) - (ay - cy) * (bx - cx)).sign;
}

// Positive when d is inside the circle through a, b, c taken counter-clockwise, negative outside,
// zero on it. Reversing the three points flips the sign. The terms are of degree four, so the
// common shift again contributes only a positive factor.
int referenceInCircle(Point a, Point b, Point c, Point d) {
    int s = commonShift({a, b, c, d});
    BigInt dx = scaled(d.x, s), dy = scaled(d.y, s);
    BigInt adx = scaled(a.x, s) - dx, ady = scaled(a.y, s) - dy;
    BigInt bdx = scaled(b.x, s) - dx, bdy = scaled(b.y, s) - dy;
    BigInt cdx = scaled(c.x, s) - dx, cdy = scaled(c.y, s) - dy;
    BigInt det = (adx * adx + ady * ady) * (bdx * cdy - cdx * bdy) +
                 (bdx * bdx + bdy * bdy) * (cdx * ady - adx * cdy) +
                 (cdx * cdx + cdy * cdy) * (adx * bdy - bdx * ady);
    return det.sign;
}

// Steps to the k-th neighbouring double, upward for positive k and downward for negative k. Upward
// means toward +infinity, so for a negative v it shrinks the magnitude.
double ulpsFrom(double v, int k) {
    while (k > 0) v = std::nextafter(v, INFINITY), --k;
    while (k < 0) v = std::nextafter(v, -INFINITY), ++k;
    return v;
}

TEST(Predicates, OrientOnUlpGridAroundALine) {
    // (0.5 + i ulp, 0.5 + j ulp) against the line through (12, 12) and (24, 24): a naive evaluation gets many
    // of these signs wrong.
    int zero = 0, positive = 0, negative = 0;
    for (int i = 0; i < 16; ++i) {
        for (int j = 0; j < 16; ++j) {
            Point a{ulpsFrom(0.5, i), ulpsFrom(0.5, j)};
            Point b{12, 12}, c{24, 24};
            int want = referenceOrient(a, b, c);
            ASSERT_EQ(signOf(orient2d(a, b, c)), want) << i << "," << j;
            // Rotating the arguments must keep the sign and swapping two must negate it, whatever
            // order the predicate subtracts in.
            ASSERT_EQ(signOf(orient2d(b, c, a)), want);
            ASSERT_EQ(signOf(orient2d(b, a, c)), -want);
            (want == 0 ? zero : (want > 0 ? positive : negative))++;
        }
    }
    // The line is y = x, so the 16 points with i == j are on it and the other 240 split evenly
    // between the sides. These checks make sure that the grid exercises all three signs.
    EXPECT_GT(zero, 0);
    EXPECT_GT(positive, 0);
    EXPECT_GT(negative, 0);
}

TEST(Predicates, OrientOfPointsRoundedOntoRandomLines) {
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> coord(-1e3, 1e3), t(-2, 3);
    std::uniform_int_distribution<int> ulp(-2, 2);
    for (int n = 0; n < 2000; ++n) {
        Point a{coord(rng), coord(rng)}, b{coord(rng), coord(rng)};
        double s = t(rng);
        // s runs from -2 to 3, so c may fall beyond either end of ab. Rounding and the extra ulps
        // leave it on the line or just beside it.
        Point c{ulpsFrom(a.x + s * (b.x - a.x), ulp(rng)), ulpsFrom(a.y + s * (b.y - a.y), ulp(rng))};
        ASSERT_EQ(signOf(orient2d(a, b, c)), referenceOrient(a, b, c)) << n;
        ASSERT_EQ(signOf(detail::orient2dExact(a, b, c)), referenceOrient(a, b, c)) << n;
    }
}

TEST(Predicates, InCircleOfCocircularPointsAt1e5) {
    // Integer points on the circle of radius 1e5, and the fourth one moved by a few ulps.
    const Point a{60000, 80000}, b{-80000, 60000}, c{-60000, -80000};
    struct Case {
        int dx, dy;
    };
    for (Case k : {Case{0, 0}, Case{1, 0}, Case{-1, 0}, Case{0, 1}, Case{0, -1}, Case{3, -2}, Case{-2, 3}}) {
        // Offsets are in ulps toward +infinity: dx = 1 moves d away from the centre, but dy = 1
        // moves it from -60000 toward the centre.
        Point d{ulpsFrom(80000, k.dx), ulpsFrom(-60000, k.dy)};
        int want = referenceInCircle(a, b, c, d);
        EXPECT_EQ(signOf(inCircle(a, b, c, d)), want) << k.dx << "," << k.dy;
        EXPECT_EQ(signOf(inCircle(b, c, a, d)), want);
        EXPECT_EQ(signOf(inCircle(b, a, c, d)), -want);
    }
    EXPECT_EQ(inCircle(a, b, c, Point{80000, -60000}), 0.0);
    EXPECT_LT(inCircle(a, b, c, Point{ulpsFrom(80000, 1), -60000}), 0.0);
    EXPECT_GT(inCircle(a, b, c, Point{ulpsFrom(80000, -1), -60000}), 0.0);
}

TEST(Predicates, InCircleOfRoundedPointsNearACircleAt1e5) {
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> angle(0, 6.283185307179586);
    std::uniform_int_distribution<int> ulp(-1, 1);
    auto onCircle = [&] {
        double t = angle(rng);
        // The circle is centred at (1e5, 1e5), so its coordinates run from about 0 to 2e5 and
        // their ulps differ widely in size.
        return Point{ulpsFrom(1e5 + 1e5 * std::cos(t), ulp(rng)),
                     ulpsFrom(1e5 + 1e5 * std::sin(t), ulp(rng))};
    };
    for (int n = 0; n < 300; ++n) {
        Point a = onCircle(), b = onCircle(), c = onCircle(), d = onCircle();
        ASSERT_EQ(signOf(inCircle(a, b, c, d)), referenceInCircle(a, b, c, d)) << n;
        ASSERT_EQ(signOf(detail::inCircleExact(a, b, c, d)), referenceInCircle(a, b, c, d)) << n;
    }
}

TEST(Predicates, InCircleOnAnOffsetLattice) {
    // Lattice points (many cocircular quadruples) far from the origin, and one-ulp neighbours of them.
    std::mt19937_64 rng(3);
    std::uniform_int_distribution<int> cell(0, 5), ulp(-1, 1), nudge(0, 3);
    int zeros = 0;
    for (int n = 0; n < 3000; ++n) {
        Point q[4];
        // The offsets and 0.375 steps are exact in binary, so cocircular lattice points stay
        // exactly cocircular and the determinant is a true zero.
        for (Point& p : q) p = {1234.5 + 0.375 * cell(rng), -987.25 + 0.375 * cell(rng)};
        if (nudge(rng) == 0) q[3] = {ulpsFrom(q[3].x, ulp(rng)), ulpsFrom(q[3].y, ulp(rng))};
        int want = referenceInCircle(q[0], q[1], q[2], q[3]);
        ASSERT_EQ(signOf(inCircle(q[0], q[1], q[2], q[3])), want) << n;
        ASSERT_EQ(signOf(detail::inCircleExact(q[0], q[1], q[2], q[3])), want) << n;  // without the filter
        zeros += want == 0;
    }
    // Guards the test itself: without enough exact zeros the hardest case would hardly be covered.
    EXPECT_GT(zeros, 100);
}

TEST(Predicates, InCircleWithWidelySpreadMagnitudes) {
    // Coordinates from 2^-40 to 2^40 around the origin: differences stay exact, but their bits do not fit one
    // machine word.
    std::mt19937_64 rng(5);
    std::uniform_int_distribution<int> exponent(-40, 40);
    std::uniform_real_distribution<double> mantissa(-1, 1);
    auto coord = [&] { return std::ldexp(mantissa(rng), exponent(rng)); };
    for (int n = 0; n < 500; ++n) {
        Point a{coord(), coord()}, b{coord(), coord()}, c{coord(), coord()}, d{0, 0};
        ASSERT_EQ(signOf(detail::inCircleExact(a, b, c, d)), referenceInCircle(a, b, c, d)) << n;
        // This call leaves out d, so differences are between nonzero coordinates. Such a
        // difference can need more than 53 bits, as 2^40 - 2^-40 does.
        ASSERT_EQ(signOf(detail::orient2dExact(a, b, c)), referenceOrient(a, b, c)) << n;
    }
}

}  // namespace
}  // namespace engine::geom
