#include "platform/geom/predicates.h"

#include "platform/geom/expansion.h"
#include "platform/geom/integer_incircle.h"

namespace engine::geom {
namespace {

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

// x * y - z * w for exact doubles, at most 4 components.
int crossOfDoubles(double x, double y, double z, double w, double* h) {
    double l[2], r[2];
    int ln = productOf(x, y, l);
    int rn = productOf(-z, w, r);
    return exact::sum(l, ln, r, rn, h);
}

// (x * x + y * y) * cross, at most 32 components.
int liftedTerm(double x, double y, const double* cross, int n, double* h) {
    double t1[8], t2[16], u1[8], u2[16];
    int a = exact::scale(cross, n, x, t1);
    a = exact::scale(t1, a, x, t2);
    int b = exact::scale(cross, n, y, u1);
    b = exact::scale(u1, b, y, u2);
    return exact::sum(t2, a, u2, b, h);
}

// The exact determinant when the differences to d are exact doubles (the usual case of nearby points).
double inCircleOfExactDifferences(double adx, double ady, double bdx, double bdy, double cdx, double cdy) {
    double sign;
    if (exact::inCircleOfSmallIntegers({adx, ady, bdx, bdy, cdx, cdy}, sign)) return sign;
    if (exact::inCircleOfScaledIntegers({adx, ady, bdx, bdy, cdx, cdy}, sign)) return sign;
    double bc[4], ca[4], ab[4];
    int bcn = crossOfDoubles(bdx, cdy, cdx, bdy, bc);
    int can = crossOfDoubles(cdx, ady, adx, cdy, ca);
    int abn = crossOfDoubles(adx, bdy, bdx, ady, ab);
    double ta[32], tb[32], tc[32], tab[64], all[96];
    int na = liftedTerm(adx, ady, bc, bcn, ta);
    int nb = liftedTerm(bdx, bdy, ca, can, tb);
    int nc = liftedTerm(cdx, cdy, ab, abn, tc);
    int nab = exact::sum(ta, na, tb, nb, tab);
    return topOf(all, exact::sum(tab, nab, tc, nc, all));
}

double inCircleOfPoints(Point a, Point b, Point c, Point d) {
    Expansion adx, ady, bdx, bdy, cdx, cdy;
    adx.n = differenceOf(a.x, d.x, adx.v);
    ady.n = differenceOf(a.y, d.y, ady.v);
    bdx.n = differenceOf(b.x, d.x, bdx.v);
    bdy.n = differenceOf(b.y, d.y, bdy.v);
    cdx.n = differenceOf(c.x, d.x, cdx.v);
    cdy.n = differenceOf(c.y, d.y, cdy.v);
    if (adx.n <= 1 && ady.n <= 1 && bdx.n <= 1 && bdy.n <= 1 && cdx.n <= 1 && cdy.n <= 1) {
        return inCircleOfExactDifferences(a.x - d.x, a.y - d.y, b.x - d.x, b.y - d.y, c.x - d.x, c.y - d.y);
    }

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

double detail::orient2dExact(Point a, Point b, Point c) { return orientExact(a, b, c); }

double detail::inCircleExact(Point a, Point b, Point c, Point d) { return inCircleOfPoints(a, b, c, d); }

}  // namespace engine::geom
