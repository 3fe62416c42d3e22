/*
 * Draws small named pictures into a rectangle of an image, using nothing but geometry. drawIcon
 * checks the name against iconKinds, then hands a Painter and a Box to one drawing function. That
 * function builds Shape2D tests from sizes given as fractions of the box and paints them back to
 * front, so the order of the paint calls decides what stays visible. Painter turns a test into
 * pixels by sampling it and blending the colour by coverage, which gives smooth edges. The image
 * is the one thing the paint calls share; the shapes are plain closures that hold their own
 * numbers.
 */
#include "content/tools/contentgen/icons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <utility>

namespace contentgen {
namespace {

// A point-in-shape test in the box's pixel space (y down).
using Shape2D = std::function<bool(double x, double y)>;

// Fixed colours for details that keep their look whatever fill and outline the caller passes.
constexpr Rgba kInk{58, 40, 28, 255};
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kGlass{190, 228, 255, 255};
constexpr Rgba kGold{255, 208, 48, 255};
constexpr Rgba kRed{224, 48, 72, 255};

// Scales the colour channels by f and keeps alpha. The clamp makes factors above 1 usable: 200 at
// f = 1.5 gives 300, stored as 255.
Rgba shade(Rgba c, double f) {
    auto ch = [f](uint8_t v) { return static_cast<uint8_t>(std::clamp(std::lround(v * f), 0L, 255L)); };
    return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

Rgba lighter(Rgba c, double t) {
    auto ch = [t](uint8_t v) { return static_cast<uint8_t>(std::lround(v + (255 - v) * t)); };
    return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

// Paints shapes with 3 x 3 samples a pixel, blended over what is there.
class Painter {
   public:
    Painter(Image& img, int x0, int y0, int w, int h) : img_(img), x0_(x0), y0_(y0), w_(w), h_(h) {}

    // Shapes get coordinates relative to the box, so a drawing function needs no knowledge of
    // where the icon sits in the image. The test runs nine times for each pixel that is drawn,
    // whatever the size of the shape, so the cost grows with the box area.
    void paint(const Shape2D& in, Rgba c) {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                // Pixels beyond the right or bottom edge of the image are skipped, so an icon
                // reaching over them is cut there and not scaled down.
                if (x0_ + x >= img_.width || y0_ + y >= img_.height) continue;
                int hits = 0;
                // The samples sit at 1/6, 1/2 and 5/6 of the pixel in both directions. Three hits
                // out of nine with an opaque colour give a blend weight of 0.333.
                for (int sy = 0; sy < 3; ++sy)
                    for (int sx = 0; sx < 3; ++sx) hits += in(x + (sx + 0.5) / 3, y + (sy + 0.5) / 3) ? 1 : 0;
                if (hits) blend(img_.at(x0_ + x, y0_ + y), c, hits / 9.0 * c.a / 255.0);
            }
    }

   private:
    static void blend(Rgba& d, Rgba s, double a) {
        auto mix = [a](uint8_t dv, uint8_t sv) {
            return static_cast<uint8_t>(std::lround(dv + (sv - dv) * a));
        };
        // A fully transparent pixel takes the new colour outright and carries the coverage in its
        // alpha. Mixing with its stored colour instead would tint the soft outer edge of an icon
        // with a colour that was not visible.
        if (d.a == 0) {
            d = {s.r, s.g, s.b, static_cast<uint8_t>(std::lround(255 * a))};
            return;
        }
        d.r = mix(d.r, s.r);
        d.g = mix(d.g, s.g);
        d.b = mix(d.b, s.b);
        // Coverage adds up towards 255 without passing it. A pixel with alpha 85 painted at weight
        // 2/3 ends at 85 + 170 * 2/3 = 198.
        d.a = static_cast<uint8_t>(std::lround(d.a + (255 - d.a) * a));
    }

    // Held by reference, so the image must outlive the Painter.
    Image& img_;
    int x0_, y0_, w_, h_;
};

// Compares squared distances, which saves a square root per sample. Points exactly on the rim
// count as inside.
Shape2D disc(double cx, double cy, double r) {
    return [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}
// Scales both axes to a unit circle first, so rx and ry must not be zero.
Shape2D ellipse(double cx, double cy, double rx, double ry) {
    return [=](double x, double y) {
        double u = (x - cx) / rx, v = (y - cy) / ry;
        return u * u + v * v <= 1;
    };
}
Shape2D box(double x0, double y0, double x1, double y1) {
    return [=](double x, double y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
}
// The radius is cut to half the shorter side, so the corner circles cannot overlap; a large r
// gives a pill shape.
Shape2D roundBox(double x0, double y0, double x1, double y1, double r) {
    r = std::min({r, (x1 - x0) / 2, (y1 - y0) / 2});
    return [=](double x, double y) {
        if (x < x0 || x > x1 || y < y0 || y > y1) return false;
        // dx and dy say how far the point lies inside a corner's zone and are 0 along the straight
        // parts, so the circle test matters just near corners. With x0 = y0 = 0 and r = 4, the
        // point (1, 1) gives 3 and 3; 18 is more than 16, so it is outside.
        double dx = std::max({x0 + r - x, 0.0, x - (x1 - r)}), dy = std::max({y0 + r - y, 0.0, y - (y1 - r)});
        return dx * dx + dy * dy <= r * r;
    };
}
// Even-odd test: a ray to the right flips the state at each edge it crosses, and an odd count
// means inside. The outline closes itself, because j starts at the last point. Concave outlines
// such as stars work, and the winding direction does not matter.
Shape2D polygon(std::vector<std::pair<double, double>> pts) {
    return [pts = std::move(pts)](double x, double y) {
        bool in = false;
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            auto [xi, yi] = pts[i];
            auto [xj, yj] = pts[j];
            // The first comparison lets through just the edges with ends on different sides of y.
            // That skips horizontal edges, which would divide by zero, and counts a corner shared
            // by two edges consistently.
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
        }
        return in;
    };
}
// Finds the nearest point on the line and compares its distance with half the width. Clamping t to
// 0..1 rounds both ends, so strokes meeting at a point join without a notch. When both ends
// coincide, t is 0 and the shape is a disc.
Shape2D segment(double ax, double ay, double bx, double by, double width) {
    return [=](double x, double y) {
        double vx = bx - ax, vy = by - ay, len2 = vx * vx + vy * vy;
        double t = len2 > 0 ? std::clamp(((x - ax) * vx + (y - ay) * vy) / len2, 0.0, 1.0) : 0;
        double dx = x - (ax + t * vx), dy = y - (ay + t * vy);
        return dx * dx + dy * dy <= width * width / 4;
    };
}
// Degrees, y down: 90 is straight below the centre.
Shape2D arc(double cx, double cy, double r, double fromDeg, double toDeg, double width) {
    return [=](double x, double y) {
        double d = std::hypot(x - cx, y - cy);
        if (std::fabs(d - r) > width / 2) return false;
        double a = std::atan2(y - cy, x - cx) * 180 / std::numbers::pi;
        // atan2 gives -180 to 180, so negative angles are shifted to match limits written as 0 to
        // 360.
        if (a < 0) a += 360;
        // A start larger than the end means the arc runs through 0: from 350 to 10 accepts 355 and
        // 5 but not 180. The limits 0 and 360 give a full ring.
        return fromDeg <= toDeg ? a >= fromDeg && a <= toDeg : a >= fromDeg || a <= toDeg;
    };
}
Shape2D both(Shape2D a, Shape2D b) {
    return [a = std::move(a), b = std::move(b)](double x, double y) { return a(x, y) && b(x, y); };
}
Shape2D either(Shape2D a, Shape2D b) {
    return [a = std::move(a), b = std::move(b)](double x, double y) { return a(x, y) || b(x, y); };
}
// Ten corners 36 degrees apart, switching between the outer and inner radius. The first points
// straight up, since y grows downwards.
std::vector<std::pair<double, double>> starPoints(double cx, double cy, double outer, double inner) {
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i < 10; ++i) {
        double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        double r = i % 2 ? inner : outer;
        pts.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    return pts;
}
// Two discs form the top and a triangle forms the tip. The shape reaches about 1.05 * s to either
// side of cx, so s is roughly half the width.
Shape2D heart(double cx, double cy, double s) {
    return either(
        either(disc(cx - s * 0.5, cy - s * 0.2, s * 0.55), disc(cx + s * 0.5, cy - s * 0.2, s * 0.55)),
        polygon({{cx - s * 1.02, cy}, {cx + s * 1.02, cy}, {cx, cy + s * 1.1}}));
}

// Size of the icon in pixels. Shapes that must stay round are measured with s(), the shorter side,
// so they do not stretch in a box that is not square.
struct Box {
    double w, h;
    double s() const { return std::min(w, h); }
};

// ---- faces ----

void face(Painter& p, Box b, Rgba skin, Rgba line, std::string_view mood) {
    // The line width has a floor of 1.5 pixels so that it does not fade in small icons. The floor
    // takes over when s is below 27.
    const double s = b.s(), cx = b.w / 2, cy = b.h / 2, t = std::max(1.5, s / 18);
    p.paint(disc(cx, cy, s * 0.47), line);
    // The smaller disc covers the middle of the first one and leaves a ring of width t as the
    // outline. Other drawings here make their outlines the same way.
    p.paint(disc(cx, cy, s * 0.47 - t), skin);
    const double ex = s * 0.17, ey = cy - s * 0.08, er = s * 0.06;
    auto eyes = [&](const std::function<void(double x)>& one) {
        one(cx - ex);
        one(cx + ex);
    };
    auto dotEye = [&](double x) {
        p.paint(disc(x, ey, er), kInk);
        p.paint(disc(x - er * 0.35, ey - er * 0.35, er * 0.35), kWhite);
    };
    // Angles 200 to 340 pass through 270, the top of the circle, so the lid bulges upwards. The
    // smile uses 25 to 155, through the bottom, and so curves the other way.
    auto closedEye = [&](double x) { p.paint(arc(x, ey + er * 0.6, er * 1.3, 200, 340, t), kInk); };
    auto smile = [&](double r) { p.paint(arc(cx, cy + s * 0.02, r, 25, 155, t * 1.2), kInk); };
    auto frown = [&]() { p.paint(arc(cx, cy + s * 0.34, s * 0.17, 215, 325, t * 1.2), kInk); };
    auto openMouth = [&](bool tongue) {
        // The box keeps just the lower half of the disc, which makes the flat upper lip. The
        // tongue is intersected with this same shape so that it cannot spill onto the skin.
        Shape2D mouth = both(disc(cx, cy + s * 0.07, s * 0.21), box(0, cy + s * 0.07, b.w, b.h));
        p.paint(mouth, kInk);
        if (tongue) p.paint(both(mouth, disc(cx, cy + s * 0.28, s * 0.11)), Rgba{240, 110, 130, 255});
    };
    auto brows = [&](double tilt) {  // > 0: inner ends up (sad); < 0: inner ends down (angry)
        for (int side : {-1, 1}) {
            // side mirrors the brow, so inner is the end nearer the nose for both eyes. A positive
            // tilt lowers the outer end and raises the inner one by the same amount.
            double outer = cx + side * (ex + er * 1.3), inner = cx + side * (ex - er * 1.3);
            p.paint(segment(outer, ey - er * 2.2 + tilt, inner, ey - er * 2.2 - tilt, t), kInk);
        }
    };
    if (mood == "smile") {
        eyes(dotEye);
        smile(s * 0.22);
    } else if (mood == "grin") {
        eyes(dotEye);
        openMouth(false);
        // The teeth go on after the mouth and must fit within it. The mouth starts at cy + 0.07 *
        // s, and at the lower edge of the teeth it is still about 0.2 * s wide to each side, more
        // than the 0.15 used here.
        p.paint(box(cx - s * 0.15, cy + s * 0.08, cx + s * 0.15, cy + s * 0.13), kWhite);
    } else if (mood == "laugh") {
        eyes(closedEye);
        openMouth(true);
    } else if (mood == "wink") {
        dotEye(cx - ex);
        p.paint(arc(cx + ex, ey + er * 0.6, er * 1.3, 200, 340, t), kInk);
        smile(s * 0.22);
        p.paint(disc(cx + s * 0.05, cy + s * 0.27, s * 0.06), Rgba{240, 110, 130, 255});
    } else if (mood == "love") {
        eyes([&](double x) { p.paint(heart(x, ey, er * 1.2), kRed); });
        smile(s * 0.22);
    } else if (mood == "star") {
        eyes([&](double x) {
            p.paint(polygon(starPoints(x, ey, er * 1.7, er * 0.75)), Rgba{255, 170, 0, 255});
        });
        openMouth(false);
    } else if (mood == "tongue") {
        eyes(dotEye);
        smile(s * 0.22);
        p.paint(ellipse(cx + s * 0.06, cy + s * 0.27, s * 0.08, s * 0.1), Rgba{240, 110, 130, 255});
    } else if (mood == "cool") {
        eyes([&](double x) {
            p.paint(roundBox(x - er * 2, ey - er * 1.3, x + er * 2, ey + er * 1.5, er), kInk);
        });
        p.paint(segment(cx - ex, ey - er * 0.5, cx + ex, ey - er * 0.5, t), kInk);
        smile(s * 0.2);
    } else if (mood == "surprised") {
        eyes([&](double x) {
            p.paint(disc(x, ey, er * 1.5), kWhite);
            p.paint(disc(x, ey, er * 0.8), kInk);
        });
        p.paint(ellipse(cx, cy + s * 0.22, s * 0.08, s * 0.11), kInk);
    } else if (mood == "sad") {
        eyes(dotEye);
        brows(er * 0.8);
        frown();
    } else if (mood == "cry") {
        eyes(closedEye);
        brows(er * 0.8);
        frown();
        for (int side : {-1, 1})
            p.paint(ellipse(cx + side * ex, ey + er * 3.2, er * 0.8, er * 1.4), Rgba{80, 160, 255, 255});
    } else {  // angry
        eyes(dotEye);
        brows(-er * 0.9);
        p.paint(segment(cx - s * 0.14, cy + s * 0.24, cx + s * 0.14, cy + s * 0.24, t * 1.3), kInk);
    }
}

// ---- vehicles ----

void wheel(Painter& p, Box b, Rgba tyre) {
    const double s = b.s(), cx = b.w / 2, cy = b.h / 2, r = s * 0.48;
    p.paint(disc(cx, cy, r), tyre);
    p.paint(disc(cx, cy, r * 0.64), Rgba{200, 200, 210, 255});
    p.paint(disc(cx, cy, r * 0.5), Rgba{150, 150, 162, 255});
    // Five spokes, 72 degrees apart, starting straight up. They are painted over the rim discs,
    // and the hub then hides the point where they meet.
    for (int i = 0; i < 5; ++i) {
        double a = -std::numbers::pi / 2 + i * 2 * std::numbers::pi / 5;
        p.paint(segment(cx, cy, cx + r * 0.6 * std::cos(a), cy + r * 0.6 * std::sin(a), r * 0.14),
                Rgba{225, 225, 232, 255});
    }
    p.paint(disc(cx, cy, r * 0.17), Rgba{70, 70, 80, 255});
    // One bright mark near the rim, so a turn shows.
    p.paint(disc(cx, cy - r * 0.56, r * 0.07), kRed);
}

// Paints the cabin first and the lower body second, so the body hides the cabin's bottom edge.
// That is why the inset leaves the cabin's base at h * 0.5: the body already starts at h * 0.42.
// The windows come after both. No wheels are drawn here.
void carBody(Painter& p, Box b, Rgba paint, Rgba line) {
    const double w = b.w, h = b.h, t = std::max(1.5, h / 22);
    auto cabin = [&](double inset) {
        return polygon({{w * 0.27 + inset, h * 0.5},
                        {w * 0.36 + inset, h * 0.04 + inset},
                        {w * 0.69 - inset, h * 0.04 + inset},
                        {w * 0.81 - inset, h * 0.5}});
    };
    p.paint(cabin(0), line);
    p.paint(cabin(t), paint);
    p.paint(roundBox(w * 0.01, h * 0.42, w * 0.99, h * 0.97, h * 0.2), line);
    // The corner radius shrinks by t together with the sides, which keeps the outline equally
    // thick around the corners.
    p.paint(roundBox(w * 0.01 + t, h * 0.42 + t, w * 0.99 - t, h * 0.97 - t, h * 0.2 - t), paint);
    p.paint(
        polygon({{w * 0.31, h * 0.44}, {w * 0.385, h * 0.12}, {w * 0.515, h * 0.12}, {w * 0.515, h * 0.44}}),
        kGlass);
    p.paint(
        polygon({{w * 0.545, h * 0.44}, {w * 0.545, h * 0.12}, {w * 0.67, h * 0.12}, {w * 0.765, h * 0.44}}),
        kGlass);
    // The driver's seat behind the front window.
    p.paint(roundBox(w * 0.56, h * 0.2, w * 0.6, h * 0.44, w * 0.012), Rgba{80, 60, 50, 255});
    p.paint(roundBox(w * 0.555, h * 0.14, w * 0.605, h * 0.2, w * 0.01), Rgba{80, 60, 50, 255});
    p.paint(segment(w * 0.53, h * 0.5, w * 0.53, h * 0.85, t * 0.8), shade(paint, 0.7));
    p.paint(ellipse(w * 0.955, h * 0.58, w * 0.025, h * 0.08), Rgba{255, 240, 140, 255});
    p.paint(roundBox(w * 0.02, h * 0.52, w * 0.05, h * 0.66, w * 0.008), kRed);
    p.paint(roundBox(w * 0.12, h * 0.5, w * 0.4, h * 0.54, h * 0.02), lighter(paint, 0.45));
}

void carSmall(Painter& p, Box b, Rgba paint) {
    const double w = b.w, h = b.h;
    p.paint(roundBox(w * 0.08, h * 0.42, w * 0.92, h * 0.72, h * 0.1), paint);
    p.paint(polygon({{w * 0.28, h * 0.45}, {w * 0.36, h * 0.2}, {w * 0.64, h * 0.2}, {w * 0.74, h * 0.45}}),
            paint);
    p.paint(polygon({{w * 0.36, h * 0.43}, {w * 0.4, h * 0.26}, {w * 0.6, h * 0.26}, {w * 0.66, h * 0.43}}),
            kGlass);
    // Wheel sizes depend on the height alone, so the wheels stay round when the box is wide.
    for (double x : {0.28, 0.72}) {
        p.paint(disc(w * x, h * 0.74, h * 0.13), Rgba{40, 40, 44, 255});
        p.paint(disc(w * x, h * 0.74, h * 0.05), Rgba{200, 200, 210, 255});
    }
}

// ---- race objects ----

void cup(Painter& p, Box b, Rgba gold, Rgba line) {
    const double w = b.w, h = b.h, cx = w / 2, t = std::max(1.5, b.s() / 30);
    // Both handles are full rings centred on the sides of the bowl; the box cuts away the half
    // that faces the cup.
    for (int side : {-1, 1})
        p.paint(both(arc(cx + side * w * 0.3, h * 0.3, w * 0.11, 0, 360, w * 0.05),
                     box(side < 0 ? 0 : cx + w * 0.3, 0, side < 0 ? cx - w * 0.3 : w, h)),
                line);
    // The lower half of an ellipse centred at h * 0.1, so the bowl ends at h * 0.55. The stem
    // starts at h * 0.52 and runs to h * 0.76, just past the top of the base, so the parts overlap
    // without a gap.
    Shape2D bowl = both(ellipse(cx, h * 0.1, w * 0.32, h * 0.45), box(0, h * 0.1, w, h));
    p.paint(either(bowl, ellipse(cx, h * 0.1, w * 0.32, h * 0.05)), line);
    p.paint(both(ellipse(cx, h * 0.1, w * 0.32 - t, h * 0.45 - t), box(0, h * 0.1, w, h)), gold);
    p.paint(ellipse(cx, h * 0.1, w * 0.32 - t, h * 0.05 - t * 0.5), shade(gold, 0.8));
    p.paint(box(cx - w * 0.05, h * 0.52, cx + w * 0.05, h * 0.76), shade(gold, 0.85));
    p.paint(roundBox(cx - w * 0.26, h * 0.75, cx + w * 0.26, h * 0.92, h * 0.03), line);
    p.paint(roundBox(cx - w * 0.26 + t, h * 0.75 + t, cx + w * 0.26 - t, h * 0.92 - t, h * 0.02),
            shade(gold, 0.9));
    p.paint(polygon(starPoints(cx, h * 0.3, w * 0.1, w * 0.045)), kWhite);
    p.paint(ellipse(cx - w * 0.2, h * 0.3, w * 0.03, h * 0.09), lighter(gold, 0.6));
}

// drawIcon passes its outline colour as the ribbon. The loops are not cut open: their middles are
// painted in the lid's colour, so a change to the lid's shade must be repeated there.
void gift(Painter& p, Box b, Rgba paper, Rgba ribbon) {
    const double w = b.w, h = b.h, cx = w / 2;
    p.paint(box(w * 0.12, h * 0.4, w * 0.88, h * 0.96), paper);
    p.paint(box(w * 0.06, h * 0.28, w * 0.94, h * 0.42), lighter(paper, 0.2));
    p.paint(box(cx - w * 0.07, h * 0.28, cx + w * 0.07, h * 0.96), ribbon);
    p.paint(box(w * 0.12, h * 0.62, w * 0.88, h * 0.7), ribbon);
    for (int side : {-1, 1}) {
        p.paint(ellipse(cx + side * w * 0.15, h * 0.19, w * 0.15, h * 0.09), ribbon);
        p.paint(ellipse(cx + side * w * 0.15, h * 0.19, w * 0.07, h * 0.04), lighter(paper, 0.2));
    }
    p.paint(disc(cx, h * 0.25, w * 0.06), shade(ribbon, 0.85));
}

void fireworkPost(Painter& p, Box b, Rgba tube) {
    const double w = b.w, h = b.h;
    // The post reaches up behind the tube, from h * 0.45 to the tube's end at h * 0.5, so it must
    // be painted before the tube.
    p.paint(box(w * 0.42, h * 0.45, w * 0.58, h), Rgba{140, 90, 43, 255});
    p.paint(polygon({{w * 0.1, h * 0.5}, {w * 0.2, h * 0.38}, {w * 0.2, h * 0.5}}), kRed);
    p.paint(polygon({{w * 0.9, h * 0.5}, {w * 0.8, h * 0.38}, {w * 0.8, h * 0.5}}), kRed);
    p.paint(roundBox(w * 0.18, h * 0.12, w * 0.82, h * 0.5, w * 0.08), tube);
    for (double y : {0.2, 0.3, 0.4}) p.paint(box(w * 0.18, h * y, w * 0.82, h * (y + 0.03)), kWhite);
    p.paint(polygon({{w * 0.16, h * 0.13}, {w * 0.5, h * 0.01}, {w * 0.84, h * 0.13}}), kRed);
}

void camera(Painter& p, Box b, Rgba back) {
    const double s = b.s(), cx = b.w / 2, cy = b.h / 2;
    p.paint(disc(cx, cy, s * 0.48), back);
    const Rgba body{64, 72, 80, 255};
    p.paint(roundBox(cx - s * 0.14, cy - s * 0.27, cx + s * 0.08, cy - s * 0.12, s * 0.03), body);
    p.paint(roundBox(cx - s * 0.32, cy - s * 0.17, cx + s * 0.32, cy + s * 0.24, s * 0.06), body);
    p.paint(disc(cx, cy + s * 0.03, s * 0.16), Rgba{220, 225, 235, 255});
    p.paint(disc(cx, cy + s * 0.03, s * 0.11), Rgba{30, 40, 60, 255});
    p.paint(disc(cx - s * 0.04, cy - s * 0.01, s * 0.035), kWhite);
    p.paint(box(cx + s * 0.17, cy - s * 0.13, cx + s * 0.27, cy - s * 0.07), Rgba{255, 240, 150, 255});
    p.paint(disc(cx - s * 0.23, cy - s * 0.2, s * 0.04), kRed);
}

void star(Painter& p, Box b, Rgba fill, Rgba line) {
    // The centre sits below the middle because a star reaches further up than down: its lower
    // points lie at about 0.81 of the outer radius. In a square box this leaves margins of about
    // 0.04 above and 0.07 below.
    const double s = b.s(), cx = b.w / 2, cy = b.h * 0.53;
    p.paint(polygon(starPoints(cx, cy, s * 0.49, s * 0.21)), line);
    p.paint(polygon(starPoints(cx, cy, s * 0.42, s * 0.18)), fill);
    p.paint(ellipse(cx - s * 0.08, cy - s * 0.08, s * 0.05, s * 0.08), lighter(fill, 0.7));
}

void coin(Painter& p, Box b, Rgba gold, Rgba line) {
    const double s = b.s(), cx = b.w / 2, cy = b.h / 2;
    p.paint(disc(cx, cy, s * 0.48), line);
    p.paint(disc(cx, cy, s * 0.44), gold);
    p.paint(arc(cx, cy, s * 0.33, 0, 360, s * 0.04), shade(gold, 0.75));
    p.paint(polygon(starPoints(cx, cy, s * 0.18, s * 0.08)), shade(gold, 0.8));
    p.paint(ellipse(cx - s * 0.2, cy - s * 0.18, s * 0.05, s * 0.1), lighter(gold, 0.7));
}

void balloon(Painter& p, Box b, Rgba rubber) {
    const double w = b.w, h = b.h, cx = w / 2;
    // Drawn from the bottom up: the knot covers the start of the string, and the rubber, which
    // ends at h * 0.82, covers the tip of the knot.
    p.paint(segment(cx, h * 0.8, cx + w * 0.05, h, std::max(1.0, w / 40)), Rgba{90, 90, 90, 255});
    p.paint(polygon({{cx - w * 0.07, h * 0.84}, {cx + w * 0.07, h * 0.84}, {cx, h * 0.76}}),
            shade(rubber, 0.8));
    p.paint(ellipse(cx, h * 0.42, w * 0.44, h * 0.4), rubber);
    p.paint(ellipse(cx - w * 0.17, h * 0.28, w * 0.07, h * 0.1), lighter(rubber, 0.6));
}

// A chequered strip down the left with a chequered flag on a post at the top.
void finishLine(Painter& p, Box b) {
    // The strip is two cells wide. With w = 100 it takes 30 pixels and a cell is 15, for the flag
    // as well. Cells depend on the width alone, so a taller box gets more rows and not longer
    // cells.
    const double w = b.w, h = b.h, strip = w * 0.3, cell = strip / 2;
    const Rgba black{20, 20, 20, 255};
    auto checker = [cell](double ox, double oy) {
        // The inner lambda copies ox, oy and cell, so it stays valid after checker returns. A
        // sample is black when column plus row is even: with 15-pixel cells from 0, the point (20,
        // 5) is in column 1, row 0 and stays white.
        return [=](double x, double y) {
            return (static_cast<int>(std::floor((x - ox) / cell)) +
                    static_cast<int>(std::floor((y - oy) / cell))) %
                       2 ==
                   0;
        };
    };
    p.paint(box(0, 0, strip, h), kWhite);
    p.paint(both(box(0, 0, strip, h), checker(0, 0)), black);
    p.paint(box(strip, 0, strip + w * 0.06, h * 0.45), Rgba{150, 150, 160, 255});
    Shape2D flag = box(strip + w * 0.06, h * 0.01, w * 0.98, h * 0.01 + (w - strip) * 0.6);
    p.paint(flag, kWhite);
    p.paint(both(flag, checker(strip + w * 0.06, h * 0.01)), black);
}

void arrowLeft(Painter& p, Box b, Rgba back) {
    const double s = b.s(), cx = b.w / 2, cy = b.h / 2;
    p.paint(disc(cx, cy, s * 0.47), back);
    p.paint(polygon({{cx - s * 0.28, cy}, {cx - s * 0.02, cy - s * 0.24}, {cx - s * 0.02, cy + s * 0.24}}),
            kWhite);
    // The shaft starts 0.02 * s inside the head. If the two just touched, the partly covered
    // pixels along the join could let the background show through.
    p.paint(box(cx - s * 0.04, cy - s * 0.09, cx + s * 0.26, cy + s * 0.09), kWhite);
}

void arrowUp(Painter& p, Box b, Rgba back) {
    const double s = b.s(), cx = b.w / 2, cy = b.h / 2;
    p.paint(disc(cx, cy, s * 0.47), back);
    p.paint(polygon({{cx, cy - s * 0.3}, {cx - s * 0.24, cy - s * 0.02}, {cx + s * 0.24, cy - s * 0.02}}),
            kWhite);
    for (double y : {0.04, 0.14, 0.24})
        p.paint(segment(cx - s * 0.14, cy + s * y, cx + s * 0.14, cy + s * y, s * 0.06), kWhite);
}

void chevrons(Painter& p, Box b, Rgba back) {
    const double s = b.s(), cx = b.w / 2, cy = b.h / 2;
    p.paint(disc(cx, cy, s * 0.47), back);
    // Each chevron is two strokes meeting at the right-hand tip, where their round ends close the
    // corner.
    for (double dx : {-0.14, 0.08}) {
        p.paint(segment(cx + s * dx, cy - s * 0.2, cx + s * (dx + 0.16), cy, s * 0.1), kWhite);
        p.paint(segment(cx + s * (dx + 0.16), cy, cx + s * dx, cy + s * 0.2, s * 0.1), kWhite);
    }
}

void flame(Painter& p, Box b, Rgba back) {
    const double s = b.s(), cx = b.w / 2, cy = b.h / 2;
    p.paint(disc(cx, cy, s * 0.47), back);
    // Scales the whole flame about the centre by k, so the 0.6 copy lies within the first. The
    // larger one must be painted first.
    auto tongue = [&](double k, Rgba c) {
        p.paint(either(disc(cx, cy + s * 0.12 * k, s * 0.2 * k),
                       polygon({{cx - s * 0.19 * k, cy + s * 0.08 * k},
                                {cx, cy - s * 0.34 * k},
                                {cx + s * 0.19 * k, cy + s * 0.08 * k}})),
                c);
    };
    tongue(1, Rgba{255, 120, 30, 255});
    tongue(0.6, Rgba{255, 220, 80, 255});
}

void pumpkin(Painter& p, Box b, Rgba skin) {
    const double s = b.s(), cx = b.w / 2, cy = b.h * 0.55;
    p.paint(box(cx - s * 0.04, cy - s * 0.45, cx + s * 0.04, cy - s * 0.3), Rgba{90, 140, 50, 255});
    // The darker side lobes go under the middle one, so their visible parts read as ribs.
    for (double dx : {-0.2, 0.2}) p.paint(ellipse(cx + s * dx, cy, s * 0.24, s * 0.36), shade(skin, 0.85));
    p.paint(ellipse(cx, cy, s * 0.26, s * 0.38), skin);
    const Rgba dark{60, 30, 10, 255};
    for (int side : {-1, 1})
        p.paint(polygon({{cx + side * s * 0.2, cy - s * 0.02},
                         {cx + side * s * 0.07, cy - s * 0.02},
                         {cx + side * s * 0.13, cy - s * 0.14}}),
                dark);
    p.paint(both(ellipse(cx, cy + s * 0.1, s * 0.22, s * 0.12), box(0, cy + s * 0.1, b.w, b.h)), dark);
}

void tree(Painter& p, Box b, Rgba needles) {
    const double w = b.w, h = b.h, cx = w / 2;
    p.paint(box(cx - w * 0.08, h * 0.82, cx + w * 0.08, h), Rgba{120, 80, 40, 255});
    // Tiers from bottom to top, each overlapping the next: they span 0.43 to 0.85, 0.23 to 0.65
    // and 0.03 to 0.45 of the height. The factor 0.5 + y narrows them upwards, from a half width
    // of about 0.47 * w to 0.29 * w.
    for (double y : {0.55, 0.35, 0.15})
        p.paint(polygon({{cx - w * 0.45 * (0.5 + y), h * (y + 0.3)},
                         {cx, h * (y - 0.12)},
                         {cx + w * 0.45 * (0.5 + y), h * (y + 0.3)}}),
                needles);
    p.paint(polygon(starPoints(cx, h * 0.05, w * 0.1, w * 0.045)), kGold);
    for (auto [x, y] :
         std::initializer_list<std::pair<double, double>>{{-0.15, 0.4}, {0.12, 0.55}, {-0.05, 0.72}})
        p.paint(disc(cx + w * x, h * y, w * 0.05), kRed);
}

// A mood added here also needs a branch in face, whose final else draws the angry face for any
// name it does not match.
const std::vector<std::string_view> kFaceMoods = {"smile",  "grin", "laugh",     "wink", "love", "star",
                                                  "tongue", "cool", "surprised", "sad",  "cry",  "angry"};

}  // namespace

// The joined "face_" names need storage of their own, so one static vector owns the strings and a
// second holds views into them. The first must not change afterwards, or the views would dangle.
// Both are built once, on the first call.
const std::vector<std::string_view>& iconKinds() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (std::string_view m : kFaceMoods) n.push_back("face_" + std::string(m));
        for (const char* s :
             {"wheel", "car_body", "car_small", "cup", "gift", "firework_post", "camera", "star", "coin",
              "balloon", "finish_line", "arrow_left", "arrow_up", "chevrons", "flame", "pumpkin", "tree"})
            n.emplace_back(s);
        return n;
    }();
    static const std::vector<std::string_view> kinds(names.begin(), names.end());
    return kinds;
}

// Returns false, with nothing painted, for a name that is not in iconKinds. The name is checked
// before the size, so a wrong name is reported even for an empty box, while a known name with an
// empty box counts as success. Kinds whose function takes no line or ribbon colour ignore outline,
// and finish_line ignores fill too.
bool drawIcon(Image& img, int x0, int y0, int w, int h, std::string_view kind, Rgba fill, Rgba outline) {
    if (std::find(iconKinds().begin(), iconKinds().end(), kind) == iconKinds().end()) return false;
    if (w <= 0 || h <= 0) return true;
    Painter p(img, x0, y0, w, h);
    Box b{static_cast<double>(w), static_cast<double>(h)};
    // substr(5) drops the "face_" prefix and leaves the mood. The last branch of this chain has no
    // test of its own, so a name added to iconKinds without a branch here would be drawn as a
    // tree.
    if (kind.starts_with("face_"))
        face(p, b, fill, outline, kind.substr(5));
    else if (kind == "wheel")
        wheel(p, b, fill);
    else if (kind == "car_body")
        carBody(p, b, fill, outline);
    else if (kind == "car_small")
        carSmall(p, b, fill);
    else if (kind == "cup")
        cup(p, b, fill, outline);
    else if (kind == "gift")
        gift(p, b, fill, outline);
    else if (kind == "firework_post")
        fireworkPost(p, b, fill);
    else if (kind == "camera")
        camera(p, b, fill);
    else if (kind == "star")
        star(p, b, fill, outline);
    else if (kind == "coin")
        coin(p, b, fill, outline);
    else if (kind == "balloon")
        balloon(p, b, fill);
    else if (kind == "finish_line")
        finishLine(p, b);
    else if (kind == "arrow_left")
        arrowLeft(p, b, fill);
    else if (kind == "arrow_up")
        arrowUp(p, b, fill);
    else if (kind == "chevrons")
        chevrons(p, b, fill);
    else if (kind == "flame")
        flame(p, b, fill);
    else if (kind == "pumpkin")
        pumpkin(p, b, fill);
    else
        tree(p, b, fill);
    return true;
}

}  // namespace contentgen
