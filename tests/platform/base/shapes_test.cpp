/*
 * Checks the small geometry and colour types: Rect, Bounds, Plane with Ray, and the conversion
 * between Color and Color32. The expected values show which edges are inclusive and where values
 * are clamped.
 */
#include <gtest/gtest.h>

#include "platform/base/bounds.h"
#include "platform/base/color.h"
#include "platform/base/log.h"
#include "platform/base/ray.h"
#include "platform/base/rect.h"

namespace engine {
namespace {

TEST(RectTest, NegativeSizesKeepTheirOrder) {
    // yMin is simply y and yMax is y + height, so a negative height leaves yMin above yMax.
    Rect r{2, 5, 4, -3};  // top at y = 5, bottom at y = 2
    EXPECT_EQ(r.xMin(), 2.f);
    EXPECT_EQ(r.xMax(), 6.f);
    EXPECT_EQ(r.yMin(), 5.f);
    EXPECT_EQ(r.yMax(), 2.f);
    EXPECT_EQ(r.center(), Vec2(4, 3.5f));
    EXPECT_EQ(r.size(), Vec2(4, -3));

    struct Row {
        Rect rect;
        Vec2 p;
        bool inside;
    };
    // Edges count as inside on all sides, whichever way the size points; an empty rect still
    // contains its own corner.
    for (const Row& row :
         {Row{r, {3, 3}, true}, Row{r, {2, 5}, true}, Row{r, {6, 2}, true}, Row{r, {3, 6}, false},
          Row{r, {3, 1.9f}, false}, Row{{0, 0, -2, -2}, {-1, -1}, true}, Row{{0, 0, -2, -2}, {1, -1}, false},
          Row{{0, 0, 2, 2}, {1, 1}, true}, Row{{0, 0, 0, 0}, {0, 0}, true}}) {
        SCOPED_TRACE(testing::Message() << row.p.x << "," << row.p.y);
        EXPECT_EQ(row.rect.contains(row.p), row.inside);
    }
}

TEST(BoundsTest, GrowExpandAndTests) {
    // The arguments are centre and half size, which gives a box from 0 to 2.
    Bounds b{{1, 1, 1}, {1, 1, 1}};
    EXPECT_EQ(b.min(), Vec3(0, 0, 0));
    EXPECT_EQ(b.max(), Vec3(2, 2, 2));
    EXPECT_EQ(b.size(), Vec3(2, 2, 2));

    b.grow(Vec3{-2, 1, 1});  // inside on y and z, outside on x
    EXPECT_EQ(b.min(), Vec3(-2, 0, 0));
    EXPECT_EQ(b.max(), Vec3(2, 2, 2));
    b.grow(Bounds{{0, 5, 0}, {0.5f, 0.5f, 0.5f}});
    EXPECT_EQ(b.max(), Vec3(2, 5.5f, 2));
    // The amount is added to the whole size, so each side moves by 1. The box now runs from (-3,
    // -1, -1.5) to (3, 6.5, 3).
    b.expand(2);
    EXPECT_EQ(b.min(), Vec3(-3, -1, -1.5f));

    EXPECT_TRUE(b.contains({3, 6.5f, 3}));  // edge
    EXPECT_FALSE(b.contains({3.1f, 0, 0}));
    // This box starts at x = 3, exactly where b ends; the next one starts at 3.5 and misses.
    EXPECT_TRUE(b.intersects(Bounds{{4, 0, 0}, {1, 1, 1}}));  // touching
    EXPECT_FALSE(b.intersects(Bounds{{4.5f, 0, 0}, {1, 1, 1}}));
}

TEST(PlaneTest, RaycastHitsInFrontOnly) {
    Plane ground = Plane::fromNormalAndPoint({0, 0, -2}, {0, 0, 5});  // z = 5
    struct Row {
        Ray ray;
        std::optional<float> distance;
    };
    // Distances are in world units whatever the length of the direction: (0, 0, 3) reaches z = 5
    // after 5, not 5/3. The plane can be hit from either side, and a ray that starts on it gives
    // 0.
    for (const Row& r : {Row{Ray({1, 2, 0}, {0, 0, 3}), 5.f}, Row{Ray({0, 0, 10}, {0, 0, -1}), 5.f},
                         Row{Ray({0, 0, 0}, {0, 0, -1}), std::nullopt},  // points away
                         Row{Ray({0, 0, 0}, {1, 0, 0}), std::nullopt},   // parallel
                         Row{Ray({0, 0, 5}, {0, 1, 1}), 0.f}}) {
        std::optional<float> got = ground.raycast(r.ray);
        ASSERT_EQ(got.has_value(), r.distance.has_value());
        if (got) {
            EXPECT_NEAR(*got, *r.distance, 1e-5f);
            EXPECT_NEAR(r.ray.point(*got).z, 5.f, 1e-5f);
        }
    }
    log::Capture capture;
    // A zero normal defines no plane: it costs one warning in total, and no ray hits it.
    Plane none = Plane::fromNormalAndPoint({0, 0, 0}, {1, 1, 1});
    EXPECT_FALSE(none.raycast(Ray({0, 0, 0}, {0, 0, 1})).has_value());
    EXPECT_EQ(capture.count(log::Kind::Warning), 1);
}

TEST(ColorTest, Color32ClampsAndRoundsHalvesUp) {
    struct Row {
        float v;
        uint8_t byte;
    };
    // Scaled by 255, 0.5 becomes 127.5 and rounds up to 128. NaN becomes 0.
    for (Row r : {Row{0, 0}, Row{1, 255}, Row{-3, 0}, Row{7, 255}, Row{0.5f, 128}, Row{1.5f / 255.f, 2},
                  Row{0.49f / 255.f, 0}, Row{std::nanf(""), 0}}) {
        SCOPED_TRACE(r.v);
        EXPECT_EQ(Color32(Color{r.v, 0, 0, 0}).r, r.byte);
    }
    Color32 c{10, 20, 30, 40};
    EXPECT_EQ(Color32(c.toColor()), c);
    EXPECT_EQ(Color32(Color(2, -1, 0.2f, 1)), Color32(255, 0, 51, 255));
}

TEST(ColorTest, ArithmeticIsUnclamped) {
    Color a{1, 0.5f, 0, 1}, b{0, 0.5f, 2, 0};
    // Sums may leave the 0 to 1 range, and alpha is treated like the other channels. Clamping is
    // left to Color32.
    EXPECT_EQ(a + b, Color(1, 1, 2, 1));
    EXPECT_EQ(a * 2.f, Color(2, 1, 0, 2));
    EXPECT_EQ(a - b, Color(1, 0, -2, 1));
    EXPECT_EQ(lerp(a, b, 0.5f), Color(0.5f, 0.5f, 1, 0.5f));
    // Only the factor of lerp is clamped, so 3 gives b unchanged.
    EXPECT_EQ(lerp(a, b, 3.f), b);
}

}  // namespace
}  // namespace engine
