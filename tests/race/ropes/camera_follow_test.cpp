/*
 * Drives a CameraFollow component on a small orthographic camera and checks where the camera ends
 * up. A shared helper sets target, bounds and smoothing on an inactive object and then activates
 * it, so both tests see the bounds as the component itself adjusted them.
 */
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/scene/world.h"
#include "race/scenery/CameraFollow.h"
#include "tests/race/ropes/rope_world.h"

namespace ropetest {
namespace {

using engine::SceneObject;

class CameraFollowTest : public RopeWorld {
   protected:
    game::CameraFollow* makeFollower(SceneObject* target, engine::Vec2 min, engine::Vec2 max,
                                     float xSmooth = 1) {
        SceneObject* o = engine::createObject("Follow Camera");
        // Inactive until the last field is set, so the component comes alive with its target and
        // bounds in place.
        o->setActive(false);
        o->transform().setPosition({0, 0, -10});
        auto* cam = o->add<engine::Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 5;
        auto* follow = o->add<game::CameraFollow>();
        follow->_Target = target;
        follow->_MinXAndY = min;
        follow->_MaxXAndY = max;
        follow->_XSmooth = xSmooth;
        follow->_YSmooth = xSmooth;
        follow->_XOffset = 1;
        o->setActive(true);
        return follow;
    }
};

TEST_F(CameraFollowTest, BoundsMoveInwardsForAWideScreen) {
    SceneObject* target = engine::createObject("Target");
    game::CameraFollow* follow = makeFollower(target, {-10, -1}, {10, 1});
    EXPECT_TRUE(follow->clampEnabled);
    // Half the view height times the gain in aspect over 4:3: (1.7778 - 1.3333) x 5 = 2.222, so
    // the x bounds become -7.778 and 7.778.
    float shift = (1280.f / 720.f - 1024.f / 768.f) * 5;
    EXPECT_NEAR(follow->_MaxXAndY.x, 10 - shift, 1e-3f);
    EXPECT_NEAR(follow->_MinXAndY.x, -10 + shift, 1e-3f);
    EXPECT_FLOAT_EQ(follow->_MaxXAndY.y, 1);

    target->transform().setPosition({30, -5, 0});
    runSeconds(1.1);
    EXPECT_NEAR(follow->transform().position().x, 10 - shift, 1e-3f);
    EXPECT_NEAR(follow->transform().position().y, -1, 1e-3f);
    EXPECT_FLOAT_EQ(follow->transform().position().z, -10);
}

TEST_F(CameraFollowTest, WithoutBoundsItSitsOnTheTargetPlusOffsetOnceTheFollowFactorIsFull) {
    SceneObject* target = engine::createObject("Target");
    target->transform().setPosition({4, 3, 0});
    // Zero bounds on both sides leave clamping off. The offset of 1 applies to x alone: 4 + 1 = 5,
    // while y stays 3.
    game::CameraFollow* follow = makeFollower(target, {0, 0}, {0, 0}, 0.5f);
    EXPECT_FALSE(follow->clampEnabled);
    h().setTimeSinceStart(0);
    runSeconds(2.1);
    EXPECT_NEAR(follow->transform().position().x, 5, 1e-3f);
    EXPECT_NEAR(follow->transform().position().y, 3, 1e-3f);
}

}  // namespace
}  // namespace ropetest
