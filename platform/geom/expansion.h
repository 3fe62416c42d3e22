#pragma once

// Exact floating-point arithmetic on expansions: a value held as a sum of doubles, ordered by increasing
// magnitude and nonoverlapping, so that the sign of the sum is the sign of its last component. Exact as long
// as no product overflows or underflows.
namespace engine::geom::exact {

// a + b == sum + err exactly.
inline void twoSum(double a, double b, double& sum, double& err) {
    sum = a + b;
    double bv = sum - a;
    double av = sum - bv;
    err = (a - av) + (b - bv);
}

// a - b == diff + err exactly.
inline void twoDiff(double a, double b, double& diff, double& err) {
    diff = a - b;
    double bv = a - diff;
    double av = diff + bv;
    err = (a - av) + (bv - b);
}

// Splits a into two halves of 26 bits each (hi + lo == a).
inline void split(double a, double& hi, double& lo) {
    constexpr double kSplitter = 134217729.0;  // 2^27 + 1
    double c = kSplitter * a;
    double big = c - a;
    hi = c - big;
    lo = a - hi;
}

// a * b == prod + err exactly.
inline void twoProduct(double a, double b, double& prod, double& err) {
    prod = a * b;
    double ahi, alo, bhi, blo;
    split(a, ahi, alo);
    split(b, bhi, blo);
    double e1 = prod - ahi * bhi;
    double e2 = e1 - alo * bhi;
    double e3 = e2 - ahi * blo;
    err = alo * blo - e3;
}

// h = e + f; returns the length of h (at most elen + flen, zero components dropped).
int sum(const double* e, int elen, const double* f, int flen, double* h);

// h = e * b; returns the length of h (at most 2 * elen).
int scale(const double* e, int elen, double b, double* h);

// h = e * f; scratch needs room for 2 * elen * flen doubles, h as well; returns the length of h.
int product(const double* e, int elen, const double* f, int flen, double* h, double* scratch);

// Sign of an expansion: -1, 0 or 1.
inline int sign(const double* e, int len) {
    if (len == 0) return 0;
    double top = e[len - 1];
    return top > 0 ? 1 : (top < 0 ? -1 : 0);
}

}  // namespace engine::geom::exact
