/*
 * Makes paths for terrain runs: smooth shapes sampled from a seeded sum of sines, and a list of
 * awkward hand-made cases. The shape functions all draw on the same wobble, so the point count and
 * seed alone decide a shape. The points, closed flag and fill of a shape come from separate
 * functions and fit together only when asked for the same enumerator. Each corpus case carries its
 * own path and a function that adjusts the terrain settings.
 */
#include "bench/terrain/terrain_inputs.h"

#include <cmath>

#include "bench/support/lcg.h"

namespace terrainbench {

using engine::Vec2;
using game::FillKind;

namespace {

using benchsupport::kTau;
using benchsupport::Lcg;

// Smooth wobble: a few sines with seeded phases.
struct Wobble {
    double phase[4];
    explicit Wobble(uint32_t seed) {
        Lcg r{seed};
        for (double& p : phase) p = r.next() * kTau;
    }
    // The weights 0.5, 0.3, 0.15 and 0.05 add up to 1, so the result stays within -1 to 1. The
    // callers scale it on that assumption.
    double at(double t) const {
        return 0.5 * std::sin(t * 1.0 + phase[0]) + 0.3 * std::sin(t * 2.3 + phase[1]) +
               0.15 * std::sin(t * 5.1 + phase[2]) + 0.05 * std::sin(t * 11.7 + phase[3]);
    }
};

Points ring(int n, uint32_t seed, double squash) {
    Wobble w(seed);
    double radius = n / kTau;  // points about 1 unit apart
    Points out;
    out.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        // The index stops at n - 1, so the first point is not repeated at the end; the closing
        // edge is left to the closed flag.
        double a = -kTau * i / n;  // clockwise
        // The radius stays between 0.85 and 1.15 times the base and the angle only falls, so the
        // ring goes round once without crossing itself.
        double r = radius * (1 + 0.15 * w.at(a * 3));
        out.push_back({static_cast<float>(r * std::cos(a)), static_cast<float>(squash * r * std::sin(a))});
    }
    return out;
}

}  // namespace

Points heightField(int n, uint32_t seed) {
    Wobble w(seed);
    Points out;
    out.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        double x = i;
        out.push_back({static_cast<float>(x), static_cast<float>(3 * w.at(x * 0.05))});
    }
    return out;
}

Points blob(int n, uint32_t seed) { return ring(n, seed, 1.0); }

Points cave(int n, uint32_t seed) {
    // A wide hollow with a flat floor: a gently wobbling arch on top (points about 1 unit apart), the floor
    // straight.
    Wobble w(seed);
    // The floor takes what integer division leaves, so the two parts always add up to n: 10 points
    // give 7 and 3.
    int arch = n * 3 / 4, floor = n - arch;
    double width = n * 0.7;
    Points out;
    out.reserve(static_cast<size_t>(n));
    for (int i = 0; i < arch; ++i) {
        // Dividing by arch - 1 puts the last arch point exactly at the right end. It needs two
        // arch points, so n must be at least 3.
        double t = static_cast<double>(i) / (arch - 1);
        double x = -width / 2 + width * t;
        // The half sine is zero at both ends and width / 8 in the middle, 7 for n = 80. The added
        // 1 offsets the lowest wobble, so the arch does not dip below the floor at 0.
        double y = (width / 8) * std::sin(kTau / 2 * t) + 1 + w.at(t * 40);
        out.push_back({static_cast<float>(x), static_cast<float>(y)});
    }
    for (int i = 0; i < floor; ++i) {
        // Dividing by the full count stops the floor one step short of the left end. With n = 80
        // the step is 2.8 and the last x is -25.2, and the closing edge covers the rest.
        double t = static_cast<double>(i) / floor;
        out.push_back({static_cast<float>(width / 2 - width * t), 0.f});
    }
    return out;
}

const char* shapeName(Shape s) {
    switch (s) {
        case Shape::HeightField:
            return "skirt";
        case Shape::Blob:
            return "blob";
        case Shape::Cave:
            return "cave";
    }
    return "?";
}

Points shapePoints(Shape s, int n) {
    return s == Shape::HeightField ? heightField(n) : s == Shape::Blob ? blob(n) : cave(n);
}
bool shapeClosed(Shape s) { return s != Shape::HeightField; }
FillKind shapeFill(Shape s) {
    return s == Shape::HeightField ? FillKind::Skirt
           : s == Shape::Blob      ? FillKind::Closed
                                   : FillKind::InvertedClosed;
}

std::vector<CorpusCase> corpus() {
    std::vector<CorpusCase> out;
    auto add = [&](std::string name, Points p, bool closed, FillKind fill,
                   std::function<void(game::Tarn2DT_PathTerrain&)> tweak = {}) {
        out.push_back({std::move(name), std::move(p), closed, fill, std::move(tweak), false});
    };
    // The height is captured by value because the returned function is called long after skirtAt
    // has returned.
    auto skirtAt = [](float y) { return [y](game::Tarn2DT_PathTerrain& t) { t.fillY = y; }; };
    Points square{{0, 0}, {4, 0}, {4, -4}, {0, -4}};

    add("exact duplicates", {{0, 0}, {1, 0}, {1, 0}, {2, 0}, {2, -2}, {0, -2}, {0, 0}}, true,
        FillKind::Closed);
    // The literal rounds to the next float above 1, so the two points differ by the smallest step
    // there is and an equality test still tells them apart.
    add("near duplicates 1e-7", {{0, 0}, {1, 0}, {1.0000001f, 0}, {2, 0}, {2, -2}, {0, -2}}, true,
        FillKind::Closed);
    add("near duplicates 1e-4", {{0, 0}, {1, 0}, {1.0001f, 0.0001f}, {2, 0}, {2, -2}, {0, -2}}, true,
        FillKind::Closed);
    Points collinear;
    for (int i = 0; i <= 200; ++i) collinear.push_back({static_cast<float>(i) * 0.5f, 0});
    add("long collinear run", collinear, false, FillKind::Skirt, skirtAt(-3));
    Points zigzag;
    for (int i = 0; i <= 40; ++i) zigzag.push_back({static_cast<float>(i), (i % 2) ? 1.f : 0.f});
    add("exact 45 degree zig-zag", zigzag, false, FillKind::Skirt, skirtAt(-4));
    add("zig-zag cave", zigzag, false, FillKind::InvertedClosed);
    add("grid point exactly on an edge", {{0, 0}, {12, 0}, {12, -12}, {0, -12}}, true, FillKind::Closed,
        [](game::Tarn2DT_PathTerrain& t) {
            t.fillSplit = true;
            t.fillSplitDistance = 4;
        });
    add("hairpin spike", {{0, 0}, {5, 0}, {5.01f, 6}, {5.02f, 0}, {10, 0}}, false, FillKind::Skirt,
        skirtAt(-2));
    // The points (3, -6) and (3, -3) appear twice: the path enters the triangular hole and leaves
    // it along the same zero-width slit.
    add("keyhole", {{0, 0}, {6, 0}, {6, -6}, {3, -6}, {3, -3}, {2, -2}, {4, -2}, {3, -3}, {3, -6}, {0, -6}},
        true, FillKind::Closed);
    // The fill level 1 lies above both ends and below the peak at 3, so the path crosses it twice.
    add("skirt above the path", {{0, 0}, {5, 3}, {10, 0}}, false, FillKind::Skirt, skirtAt(1));
    Points tiny, huge;
    for (Vec2 p : blob(40)) {
        tiny.push_back(p * 1e-3f);
        // Floats near 1e5 are 1/128 apart, so the shape is rounded to steps of about 0.008.
        huge.push_back(p + Vec2{1e5f, -1e5f});
    }
    add("coordinates of 1e-3", tiny, true, FillKind::Closed);
    add("coordinates near 1e5", huge, true, FillKind::Closed);
    add("zero splitDist", heightField(60), false, FillKind::Skirt, [](game::Tarn2DT_PathTerrain& t) {
        t.fillY = -6;
        t.splitDist = 0;
        t.smoothPath = true;
    });
    add("negative splitDist", blob(60), true, FillKind::Closed, [](game::Tarn2DT_PathTerrain& t) {
        t.splitDist = -1;
        t.smoothPath = true;
    });
    add("pixelsPerUnit 0", square, true, FillKind::Closed,
        [](game::Tarn2DT_PathTerrain& t) { t.pixelsPerUnit = 0; });
    // Pushed directly because add writes false for emptyBody.
    out.push_back({"empty body array", square, true, FillKind::Closed, {}, true});
    add("two points closed", {{0, 0}, {3, 0}}, true, FillKind::Closed);
    add("one point", {{1, 1}}, false, FillKind::Skirt);
    // The diagonals cross at (2, -2) and the two loops cancel, so the signed area is 0 and its
    // sign gives no winding.
    add("crossing path", {{0, 0}, {4, -4}, {4, 0}, {0, -4}}, true, FillKind::Closed);
    add("sharp corners with offsets", square, true, FillKind::Closed, [](game::Tarn2DT_PathTerrain& t) {
        t.sharpCorners = true;
        t.surfaceOffset = {0.3f, -0.2f, 0.1f, 0.5f};
    });
    add("line ring without offsets", zigzag, false, FillKind::None);
    add("edge collider line", zigzag, false, FillKind::None, [](game::Tarn2DT_PathTerrain& t) {
        t.useEdgeCollider = true;
        t.surfaceOffset = {0.2f, 0, 0, 0.2f};
    });
    add("trigger cave", cave(80), true, FillKind::InvertedClosed, [](game::Tarn2DT_PathTerrain& t) {
        t.isTrigger = true;
        t.fillSplit = true;
    });
    return out;
}

}  // namespace terrainbench
