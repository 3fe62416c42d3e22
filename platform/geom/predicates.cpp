#include "platform/geom/predicates.h"

#include <cmath>
#include <limits>

#include "platform/geom/expansion.h"

namespace engine::geom {
namespace {

constexpr double kEpsilon = std::numeric_limits<double>::epsilon() / 2;  // 2^-53, half an ulp of 1
// Bounds on the rounding error of the floating-point determinants, relative to their permanents.
constexpr double kOrientBound = (3.0 + 16.0 * kEpsilon) * kEpsilon;
constexpr double kInCircleBound = (10.0 + 96.0 * kEpsilon) * kEpsilon;

// h = a * b as an expansion of at most 2 components.
int productOf(double a, double b, double* h) {
    double p, err;
    exact::twoProduct(a, b, p, err);
    int n = 0;
    if (err != 0) h[n++] = err;
    if (p != 0) h[n++] = p;
    return n;
}

// h = a - b as an expansion of at most 2 components.
int differenceOf(double a, double b, double* h) {
    double d, err;
    exact::twoDiff(a, b, d, err);
    int n = 0;
    if (err != 0) h[n++] = err;
    if (d != 0) h[n++] = d;
    return n;
}

// Returns the last (largest) component, which carries the sign of the whole expansion.
double topOf(const double* e, int len) { return len == 0 ? 0.0 : e[len - 1]; }

struct Expansion {
    double v[16];
    int n = 0;
};

double orientExact(Point a, Point b, Point c) {
    // (ax - cx)(by - cy) - (ay - cy)(bx - cx), expanded into six products of input coordinates.
    const double terms[6][2] = {{a.x, b.y}, {-a.x, c.y}, {-c.x, b.y}, {-a.y, b.x}, {a.y, c.x}, {c.y, b.x}};
    double acc[12];
    double next[12];
    int n = 0;
    for (const auto& t : terms) {
        double p[2];
        int m = productOf(t[0], t[1], p);
        int k = exact::sum(acc, n, p, m, next);
        for (int i = 0; i < k; ++i) acc[i] = next[i];
        n = k;
    }
    return topOf(acc, n);
}

// bx * cy - cx * by over exact differences, at most 16 components.
void crossOf(const Expansion& bx, const Expansion& cy, const Expansion& cx, const Expansion& by,
             Expansion& out) {
    double scratch[2 * 2 * 3];
    double left[8];
    double right[8];
    int l = exact::product(bx.v, bx.n, cy.v, cy.n, left, scratch);
    int r = exact::product(cx.v, cx.n, by.v, by.n, right, scratch);
    for (int i = 0; i < r; ++i) right[i] = -right[i];
    out.n = exact::sum(left, l, right, r, out.v);
}

// x * x + y * y over exact differences, at most 16 components.
void liftOf(const Expansion& x, const Expansion& y, Expansion& out) {
    double scratch[2 * 2 * 3];
    double xx[8];
    double yy[8];
    int a = exact::product(x.v, x.n, x.v, x.n, xx, scratch);
    int b = exact::product(y.v, y.n, y.v, y.n, yy, scratch);
    out.n = exact::sum(xx, a, yy, b, out.v);
}

double inCircleExact(Point a, Point b, Point c, Point d) {
    Expansion adx, ady, bdx, bdy, cdx, cdy;
    adx.n = differenceOf(a.x, d.x, adx.v);
    ady.n = differenceOf(a.y, d.y, ady.v);
    bdx.n = differenceOf(b.x, d.x, bdx.v);
    bdy.n = differenceOf(b.y, d.y, bdy.v);
    cdx.n = differenceOf(c.x, d.x, cdx.v);
    cdy.n = differenceOf(c.y, d.y, cdy.v);

    Expansion lift[3], cross[3];
    liftOf(adx, ady, lift[0]);
    liftOf(bdx, bdy, lift[1]);
    liftOf(cdx, cdy, lift[2]);
    crossOf(bdx, cdy, cdx, bdy, cross[0]);
    crossOf(cdx, ady, adx, cdy, cross[1]);
    crossOf(adx, bdy, bdx, ady, cross[2]);

    double scratch[2 * 16 * 17];
    double term[512];
    double acc[1536];
    double next[1536];
    int n = 0;
    for (int i = 0; i < 3; ++i) {
        int m = exact::product(lift[i].v, lift[i].n, cross[i].v, cross[i].n, term, scratch);
        int k = exact::sum(acc, n, term, m, next);
        for (int j = 0; j < k; ++j) acc[j] = next[j];
        n = k;
    }
    return topOf(acc, n);
}

}  // namespace

double orient2d(Point a, Point b, Point c) {
    double left = (a.x - c.x) * (b.y - c.y);
    double right = (a.y - c.y) * (b.x - c.x);
    double det = left - right;
    double detSum;
    if (left > 0) {
        if (right <= 0) return det;
        detSum = left + right;
    } else if (left < 0) {
        if (right >= 0) return det;
        detSum = -left - right;
    } else {
        return det;
    }
    double bound = kOrientBound * detSum;
    if (det >= bound || -det >= bound) return det;
    return orientExact(a, b, c);
}

double inCircle(Point a, Point b, Point c, Point d) {
    double adx = a.x - d.x, ady = a.y - d.y;
    double bdx = b.x - d.x, bdy = b.y - d.y;
    double cdx = c.x - d.x, cdy = c.y - d.y;

    double bdxcdy = bdx * cdy, cdxbdy = cdx * bdy;
    double cdxady = cdx * ady, adxcdy = adx * cdy;
    double adxbdy = adx * bdy, bdxady = bdx * ady;
    double alift = adx * adx + ady * ady;
    double blift = bdx * bdx + bdy * bdy;
    double clift = cdx * cdx + cdy * cdy;

    double det = alift * (bdxcdy - cdxbdy) + blift * (cdxady - adxcdy) + clift * (adxbdy - bdxady);
    double permanent = (std::fabs(bdxcdy) + std::fabs(cdxbdy)) * alift +
                       (std::fabs(cdxady) + std::fabs(adxcdy)) * blift +
                       (std::fabs(adxbdy) + std::fabs(bdxady)) * clift;
    double bound = kInCircleBound * permanent;
    if (det > bound || -det > bound) return det;
    return inCircleExact(a, b, c, d);
}

}  // namespace engine::geom
