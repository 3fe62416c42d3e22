/*
 * Drives the follow camera, the gauge scaling and the collider setup of one car through simulated
 * frames and compares the results with numbers worked out by hand. The camera tests use the
 * scene's own camera with a movable target object, or add fresh camera components where start-up
 * behaviour matters. The gauge tests build a bare car per case and set its body's velocity
 * directly. Settings have to be written before the frames that should see them, since the
 * components react while frames run. A frame lasts 0.02 s, which is the base of the step sizes
 * expected here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/device/device.h"
#include "platform/physics/body2d.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/scene/world.h"
#include "tests/vehicles/car_world.h"
#include "vehicles/CameraFollowCar.h"
#include "vehicles/Gauges.h"
#include "vehicles/PlayerCar_Monster2Medium.h"

namespace vehicletest {
namespace {

class Camera : public CarWorld {
   protected:
    void SetUp() override {
        CarWorld::SetUp();
        follow = engine::findByName("Main Camera")->get<game::CameraFollowCar>();
        target = engine::createObject("Target");
        runFrames(1);
        h().setTimeSinceStart(10);  // x and y follow at once
    }
    void place(float x) {
        target->transform().setPosition({x, 0, 0});
        follow->Target = target;
    }
    engine::Vec3 at() const { return follow->transform().position(); }
    static int count(const std::string& prefix) {
        int n = 0;
        // rfind with position 0 can match at the start of the name and nowhere else, so this is a
        // prefix test, and each match adds 1.
        for (const std::string& c : playedClips()) n += c.rfind(prefix, 0) == 0;
        return n;
    }

    game::CameraFollowCar* follow = nullptr;
    engine::SceneObject* target = nullptr;
};

TEST_F(Camera, LeftLimitByAspect) {
    struct Row {
        int w, h;
        float limit;
    };
    // The limit depends on width over height: 1280x720 gives about 1.78 and -129, while 1.33 and
    // 1.7 both give -133, so the switch lies above 1.7.
    for (const Row& r : {Row{1280, 720, -129}, Row{1024, 768, -133}, Row{1700, 1000, -133}}) {
        engine::DeviceFacts facts = engine::Device::facts();
        facts.screenWidth = r.w;
        facts.screenHeight = r.h;
        engine::Device::setFacts(facts);
        // Each size gets a new component, added after the facts are set, because the limit is
        // checked after that component's first frame.
        auto* c = engine::createObject("Probe")->add<game::CameraFollowCar>();
        c->m_needPlayBackMusic = false;
        runFrames(1);
        EXPECT_FLOAT_EQ(c->leftLimit, r.limit) << r.w << "x" << r.h;
    }
}

TEST_F(Camera, FollowLimitAndZoomTable) {
    struct Row {
        float targetX;
        float cameraX;  // where it ends
        float z;
    };
    // A target at -140 is left of the limit, so the camera ends at -129. At -127 it follows but
    // stays at z -10, while at -100 the offset of 4 applies and z becomes -10 - 4 = -14.
    for (const Row& r : {Row{-140, -129, -10}, Row{-127, -127, -10}, Row{-100, -100, -14}}) {
        place(r.targetX);
        follow->_Zoffset = 4;
        runSeconds(3);
        EXPECT_NEAR(at().x, r.cameraX, 1e-3f) << r.targetX;
        EXPECT_NEAR(at().z, r.z, 0.01f) << r.targetX;
    }
}

TEST_F(Camera, ZMovesByZSmoothTimesTheFixedStepAndYSmoothZeroMovesByTheOffsetOnly) {
    place(-100);
    runSeconds(3);
    follow->_Zoffset = 4;
    const float z0 = at().z;
    runFrames(1);
    // One step covers 10 * 0.02 = 0.2 of the remaining way: from z -10 towards -14 that is -0.8.
    EXPECT_NEAR(at().z - z0, (-14 - z0) * 10 * 0.02f, 1e-4f);

    follow->YSmooth = 0;
    follow->_YOffset = 0.5f;
    // The target is put far above so that any following left in y would show. Two frames with an
    // offset of 0.5 have to add up to 1.0 and no more.
    target->transform().setPosition({-100, 30, 0});
    const float y0 = at().y;
    runFrames(2);
    EXPECT_NEAR(at().y - y0, 1.0f, 1e-4f);
}

TEST_F(Camera, MusicStopsPickingAfterStopFollowAndGivesUpOnMissingTracks) {
    runFrames(2);
    EXPECT_EQ(count("bgm_ingame_"), 1);
    ASSERT_TRUE(follow->backAudio);
    follow->StopFollow();
    engine::destroyNow(&follow->backAudio->object());  // as if the track had ended
    runSeconds(1);
    EXPECT_EQ(count("bgm_ingame_"), 1);

    auto* silent = engine::createObject("Silent")->add<game::CameraFollowCar>();
    silent->bgmNames = {"no_such_track"};
    runSeconds(0.5);
    EXPECT_EQ(logCount("no race music could be played"), 1);
    // Another half second shows that the failed search is not repeated, as a retry would log a
    // second time.
    runSeconds(0.5);
    EXPECT_EQ(logCount("no race music could be played"), 1);

    auto* none = engine::createObject("None")->add<game::CameraFollowCar>();
    none->bgmNames.clear();
    runFrames(2);
    EXPECT_EQ(logCount("no race music names"), 1);
}

TEST_F(Camera, FadesCopyTheVolumeAndSurviveAReleasedTrack) {
    runFrames(2);
    ASSERT_TRUE(follow->backAudio);
    follow->FadeInBackgroundMusic();
    runSeconds(0.6);
    EXPECT_NEAR(follow->backAudio->volume(), 0.8f, 1e-4f);
    follow->FadeOutBackgroundMusic();
    // The track is destroyed 0.1 s into the fade, and the fader still has to arrive at 0 without
    // it.
    runFrames(5);
    engine::destroyNow(&follow->backAudio->object());
    runSeconds(0.6);
    EXPECT_NEAR(follow->bgmFader->volume(), 0, 1e-4f);
}

class Gauges : public CarWorld {
   protected:
    // A bare car (its own steps off) whose chassis speed the test sets.
    game::Battery* gauge(float speed) {
        engine::SceneObject* carObject = engine::createObject("Car");
        body = carObject->add<engine::Body2D>();
        // Without gravity no vertical speed builds up beside the velocity that the test sets.
        body->setGravityScale(0);
        auto* carComponent = carObject->add<game::CarParent>();
        carComponent->setEnabled(false);
        carComponent->CarBody = body;
        engine::SceneObject* g = engine::createObject("Gauge", carObject);
        auto* b = g->add<game::Battery>();
        b->_CarParent = carComponent;
        b->_Min = 0;
        b->_Max = 1;
        b->_Speed = speed;
        return b;
    }
    engine::Body2D* body = nullptr;
};

TEST_F(Gauges, SixIsSlowAboveGrowsAndTheLimitIsExact) {
    struct Row {
        float vx;
        bool grows;
    };
    // Speed counts without its sign, and exactly 6 is still slow: the gauge stays at 0, while 6.1
    // in either direction makes it grow.
    for (const Row& r : {Row{6, false}, Row{-6, false}, Row{6.1f, true}, Row{-6.1f, true}}) {
        game::Battery* b = gauge(10);
        body->setVelocity({r.vx, 0});
        runFrames(2);
        EXPECT_EQ(b->transform().localScale().x > 0, r.grows) << r.vx;
        // The gauge is a child of the car, so destroying the parent removes both before the next
        // row.
        engine::destroyNow(&b->transform().parent()->object());
    }
    game::Battery* b = gauge(10);
    body->setVelocity({8, 0});
    runFrames(1);
    // A _Speed of 10 adds 10 * 0.02 = 0.2 per frame, so five frames fill the range from 0 to 1.
    EXPECT_NEAR(b->transform().localScale().x, 0.2f, 1e-5f);
    runFrames(4);
    EXPECT_NEAR(b->transform().localScale().x, 1, 1e-4f);  // about 0.1 s
    // Two frames beyond full have to leave x at exactly _Max, and y and z untouched.
    runFrames(2);
    EXPECT_EQ(b->transform().localScale(), engine::Vec3(1, 3.68f, 1));
}

TEST_F(Gauges, NoCarKeepsTheScaleAndANegativeSpeedCountsAsZero) {
    game::Battery* b = gauge(-5);
    body->setVelocity({8, 0});
    runFrames(3);
    EXPECT_EQ(b->transform().localScale(), engine::Vec3(0, 3.68f, 1));
    b->_CarParent = nullptr;
    // A scale unlike any the gauge produces, so that a write without a car would be noticed.
    b->transform().setLocalScale({0.5f, 2, 1});
    runFrames(3);
    EXPECT_EQ(b->transform().localScale(), engine::Vec3(0.5f, 2, 1));
}

TEST_F(Gauges, Monster2MediumIgnoresEveryPairOfItsColliders) {
    for (int n : {0, 1, 3}) {
        engine::SceneObject* o = engine::createObject("Monster");
        auto* m = o->add<game::PlayerCar_Monster2Medium>();
        std::vector<engine::Collider*> cs;
        for (int i = 0; i < n; ++i) {
            auto* c = engine::createObject("Part", o)->add<engine::BoxCollider>();
            cs.push_back(c);
            m->m_colliders.emplace_back(c);
        }
        runFrames(1);
        int ignored = 0;
        // Starting j after i visits each pair once: three colliders give 3 * 2 / 2 = 3 pairs, and
        // none or one gives 0.
        for (size_t i = 0; i < cs.size(); ++i)
            for (size_t j = i + 1; j < cs.size(); ++j)
                ignored += engine::Physics::isPairIgnored(cs[i], cs[j]);
        EXPECT_EQ(ignored, n == 3 ? 3 : 0);
    }
}

}  // namespace
}  // namespace vehicletest
