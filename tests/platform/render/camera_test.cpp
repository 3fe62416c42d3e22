/*
 * Checks camera conversions between viewport, screen and world space, the choice of the main
 * camera, and the handling of bad lens settings. Expected values are worked out by hand from the
 * field of view or orthographic size and the 1280 x 720 aspect. The fixture's camera looks at z =
 * 0 from a distance of 10, so a point at depth 10 lands on that plane.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/platform/render/render_fixture.h"

using namespace engine;

namespace {

// Half of the 60 degree field of view is 30 degrees, so the half height is 10 * tan(30 degrees),
// about 5.77.
const float kHalfHeight60 = 10 * std::tan(30 * 3.14159265f / 180);  // at depth 10
const float kAspect = 1280.f / 720.f;

TEST(CameraConversions, RoundTripsAndKnownPoints) {
    struct Case {
        const char* name;
        bool orthographic;
        Vec3 viewportAtDepth10;  // viewport (1, 1) at depth 10 -> world
        float halfWidthAt10;
    };
    const Case cases[] = {
        {"perspective fov 60", false, {kHalfHeight60 * kAspect, kHalfHeight60, 0}, kHalfHeight60 * kAspect},
        {"orthographic size 5", true, {5 * kAspect, 5, 0}, 5 * kAspect},
    };
    for (const auto& c : cases) {
        test::RenderFixture fx;
        Camera* cam = fx.camera("cam", c.orthographic);
        EXPECT_NEAR(cam->aspect(), 1.78f, 0.005f) << c.name;
        EXPECT_TRUE(approxEqual(cam->viewportToWorldPoint({1, 1, 10}), c.viewportAtDepth10, 1e-3f)) << c.name;
        EXPECT_NEAR(cam->viewportToWorldPoint({1, 0.5f, 10}).x, c.halfWidthAt10, 1e-3f) << c.name;
        // The z of a screen point is its depth, so the round trip is tried at several depths and
        // not just on the z = 0 plane.
        for (Vec3 sp : {Vec3{0, 0, 10}, Vec3{640, 360, 10}, Vec3{1280, 720, 4}, Vec3{100, 600, 25}}) {
            Vec3 w = cam->screenToWorldPoint(sp);
            EXPECT_TRUE(approxEqual(cam->worldToScreenPoint(w), sp, 1e-2f))
                << c.name << " " << sp.x << "," << sp.y;
        }
        // Rays from the screen meet z = 0 where the screen point at depth 10 lies.
        for (Vec2 sp : {Vec2{640, 360}, Vec2{1280, 720}, Vec2{0, 100}}) {
            Ray r = cam->screenPointToRay(sp);
            ASSERT_GT(std::fabs(r.direction.z), 1e-6f);
            // Solves origin.z + t * direction.z = 0 for t; the assertion above keeps the divisor
            // away from zero.
            Vec3 hit = r.point(-r.origin.z / r.direction.z);
            EXPECT_TRUE(approxEqual(hit, cam->screenToWorldPoint({sp.x, sp.y, 10}), 1e-3f)) << c.name;
            EXPECT_NEAR(cam->worldToScreenPoint(r.origin).z, 0.3f, 1e-4f) << c.name;  // on the near plane
        }
    }
}

TEST(CameraConversions, TemporaryCameraConvertsAtOnceAndStaysOutOfTheFrame) {
    test::RenderFixture fx;
    fx.camera("Main");
    fx.headless.runFrames(1);
    SceneObject* tmp = createObject("tmp");
    tmp->setTag("MainCamera");
    tmp->transform().setPosition({0, 0, -10});
    auto* cam = tmp->add<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 7.68f;
    // Asked before any frame has run with this camera, so the conversion may not depend on state
    // set up by rendering. The corner is 7.68 * 16 / 9, about 13.65.
    Vec3 corner = cam->viewportToWorldPoint({1, 1, 10});
    destroy(tmp);
    EXPECT_NEAR(corner.x, 13.65f, 0.01f);
    EXPECT_NEAR(corner.y, 7.68f, 1e-4f);
    EXPECT_NEAR(corner.z, 0, 1e-4f);
    EXPECT_EQ(Camera::main()->object().name(), "Main");
    fx.headless.runFrames(1);
    const auto& cams = fx.rs().recorder().last()->cameras;
    ASSERT_EQ(cams.size(), 1u);
    EXPECT_EQ(cams[0].camera, "Main");
}

TEST(CameraConversions, MainIsTheFirstTaggedEnabledCameraInListingOrder) {
    test::RenderFixture fx;
    Camera* a = fx.camera("a");
    Camera* b = fx.camera("b");
    fx.camera("untagged")->object().setTag("Untagged");
    EXPECT_EQ(Camera::main(), a);
    a->setEnabled(false);
    EXPECT_EQ(Camera::main(), b);
    b->object().setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // Only the untagged camera is left: disabled cameras and those on inactive objects are not
    // listed.
    EXPECT_EQ(Camera::all().size(), 1u);
}

TEST(CameraConversions, BadSettingsAreClampedWithOneWarning) {
    test::RenderFixture fx;
    Camera* cam = fx.camera("bad", false);
    cam->fieldOfView = 0;
    cam->nearClip = 5;
    cam->farClip = 1;
    log::Capture logs;
    // Three conversions and two frames all meet the same bad values, yet one warning in total is
    // allowed.
    for (int i = 0; i < 3; ++i) {
        Vec3 p = cam->viewportToWorldPoint({0.5f, 0.5f, 10});
        EXPECT_TRUE(isFinite(p));
    }
    fx.headless.runFrames(2);
    EXPECT_EQ(logs.count(log::Kind::Warning, "clamped"), 1);
}

}  // namespace
