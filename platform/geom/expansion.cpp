/*
 * Adds, scales and multiplies expansions without dropping rounding errors: what twoSum or
 * twoProduct leaves over becomes a component of its own. product rests on the other two, scaling e
 * by one component of f at a time and summing the partial results. Zero components are never
 * stored, so a value of zero comes back as length 0.
 */
#include "platform/geom/expansion.h"

#include <cmath>

namespace engine::geom::exact {

int sum(const double* e, int elen, const double* f, int flen, double* h) {
    // Merge both inputs by magnitude, then carry a running total through exact two-sums; the errors that fall
    // out come in increasing magnitude and do not overlap.
    int i = 0;
    int j = 0;
    int n = 0;
    auto next = [&]() {
        if (j >= flen || (i < elen && std::fabs(e[i]) < std::fabs(f[j]))) return e[i++];
        return f[j++];
    };
    if (elen + flen == 0) return 0;
    double q = next();
    while (i < elen || j < flen) {
        double g = next();
        double s, err;
        twoSum(q, g, s, err);
        if (err != 0) h[n++] = err;
        q = s;
    }
    if (q != 0) h[n++] = q;
    return n;
}

int scale(const double* e, int elen, double b, double* h) {
    if (elen == 0 || b == 0) return 0;
    int n = 0;
    double q, err;
    twoProduct(e[0], b, q, err);
    if (err != 0) h[n++] = err;
    for (int i = 1; i < elen; ++i) {
        double hi, lo;
        twoProduct(e[i], b, hi, lo);
        double s;
        twoSum(q, lo, s, err);
        if (err != 0) h[n++] = err;
        twoSum(hi, s, q, err);
        if (err != 0) h[n++] = err;
    }
    if (q != 0) h[n++] = q;
    return n;
}

int product(const double* e, int elen, const double* f, int flen, double* h, double* scratch) {
    int n = 0;
    double* scaled = scratch;
    // sum would overwrite parts of h it has yet to read, so it writes to a separate buffer behind
    // the at most 2 * elen components of scaled.
    double* merged = scratch + 2 * elen;
    for (int j = 0; j < flen; ++j) {
        int m = scale(e, elen, f[j], scaled);
        int k = sum(h, n, scaled, m, merged);
        for (int i = 0; i < k; ++i) h[i] = merged[i];
        n = k;
    }
    return n;
}

}  // namespace engine::geom::exact
