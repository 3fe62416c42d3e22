/*
 * Steps the weather and scenery components through a small test world frame by frame and compares
 * positions, flags and log counts with values worked out beforehand. WeatherTest adds a main
 * camera to RaceWorld; the fixtures built on it add a light builder and a fixed screen size. Where
 * start-up must see finished settings, the object is built inactive, filled in and then activated.
 * Random timing is handled by replaying a seeded generator or by loops that step one frame at a
 * time until the event shows.
 */
#include "race/scenery/Weather.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/alpha_tween.h"
#include "platform/anim/particle_renderer.h"
#include "platform/anim/particle_system.h"
#include "platform/anim/scale_tween.h"
#include "platform/base/random.h"
#include "platform/device/device.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "tests/race/race_world.h"

namespace racetest {
namespace {

void addSprite(engine::SceneObject& o) {
    o.add<engine::SpriteRenderer>()->sprite =
        engine::Sprite::whole(engine::Texture2D::solid(8, 8, engine::Color::white()));
}

class WeatherTest : public RaceWorld {
   protected:
    void SetUp() override {
        RaceWorld::SetUp();
        camera_ = makeMainCamera();
    }
    engine::SceneObject* camera_ = nullptr;
};

TEST_F(WeatherTest, LavaEruptsAfterTwoRandomWaitsAndHalfASecond) {
    engine::SceneObject* o = engine::createObject("Volcano");
    // Kept inactive while it is put together, so the component's start-up, and with it the first
    // random draw, waits for setActive(true) below.
    o->setActive(false);
    auto* ps = o->add<engine::ParticleSystem>();
    ps->loop = false;
    ps->duration = 0.2f;
    ps->playOnStart = false;
    o->add<engine::ParticleRenderer>();
    o->add<game::FireMoutainMaterial>();
    engine::Random::seed(99);
    // The three waits are drawn ahead and the generator state is put back, so the component draws
    // the same numbers once it is activated. An extra draw between the restore and the activation
    // would shift the sequence and break the expected times.
    engine::RandomState state = engine::Random::state();
    float first = engine::Random::range(2.f, 8.f);
    float second = engine::Random::range(2.f, 8.f);
    float third = engine::Random::range(2.f, 8.f);
    engine::Random::setState(state);
    o->setActive(true);
    const double created = engine::Time::timeSinceStart();
    EXPECT_EQ(o->get<engine::ParticleRenderer>()->sortingOrder, -36);
    std::vector<double> eruptions;
    // 30 seconds cover the slowest case: a first wait of up to 8 s, then a gap of up to 0.5 + 8 +
    // 8 = 16.5 s, puts the second eruption at 24.5 s at the latest.
    for (int frame = 0; frame < static_cast<int>(30 / kDt); ++frame) {
        bool before = ps->isPlaying();
        runFrames(1);
        // Counts the change from stopped to playing, not the playing frames. The system lasts 0.2
        // s without looping, so it has stopped again well before the next eruption.
        if (!before && ps->isPlaying()) eruptions.push_back(engine::Time::timeSinceStart());
    }
    ASSERT_GE(eruptions.size(), 2u);
    EXPECT_NEAR(eruptions[0] - created, first, 0.05);
    // The first eruption follows one wait, but later ones follow the half second plus two waits:
    // draws of 3 and 4 would give a gap of 7.5 s.
    EXPECT_NEAR(eruptions[1] - eruptions[0], 0.5 + second + third, 0.08);
}

class CameraLightTest : public WeatherTest {
   protected:
    // The tweens start disabled, so a tween found enabled later means that a flash has begun. They
    // are added before the object goes active, so CameraLight can find them at start-up; with
    // tweens set to false it finds none.
    game::CameraLight* makeLight(float alphaDuration, bool tweens = true) {
        engine::SceneObject* o = engine::createObject("Light");
        o->setActive(false);
        addSprite(*o);
        if (tweens) {
            auto* alpha = o->add<engine::AlphaTween>();
            alpha->from = 0;
            alpha->to = 1;
            alpha->duration = alphaDuration;
            alpha->setEnabled(false);
            auto* scale = o->add<engine::ScaleTween>();
            scale->from = {0.5f, 0.5f, 1};
            scale->to = {1.5f, 1.5f, 1};
            scale->duration = alphaDuration;
            scale->setEnabled(false);
        }
        auto* light = o->add<game::CameraLight>();
        o->setActive(true);
        return light;
    }
};

TEST_F(CameraLightTest, ALightLeavingMidFlashStopsAndStartsAnewWithOneLoopAtMost) {
    game::CameraLight* light = makeLight(0.3f);
    runFrames(2);
    ASSERT_TRUE(light->flashing());
    light->onVisible();  // a second visibility call starts no second loop
    EXPECT_TRUE(light->flashing());
    // Wait for a flash to begin (both tweens running), then leave the screen.
    bool started = false;
    // The bound of 400 frames makes a light that never flashes fail at the assertion below instead
    // of hanging the run.
    for (int i = 0; i < 400 && !started; ++i) {
        runFrames(1);
        started = light->alphaTween->enabled();
    }
    ASSERT_TRUE(started);
    // 500 units to the side is far out of the camera's view. The light is not told directly: the
    // two frames let the change of visibility reach it, and the same holds for the way back.
    light->transform().setPosition({500, 0, 0});
    runFrames(2);
    EXPECT_FALSE(light->flashing());
    light->transform().setPosition({0, 0, 0});
    runFrames(2);
    EXPECT_TRUE(light->flashing());
}

TEST_F(CameraLightTest, AFlashPlaysBothTweensThenResetsAndHidesTheGlow) {
    game::CameraLight* light = makeLight(0.3f);
    runFrames(2);
    for (int i = 0; i < 400 && !light->alphaTween->enabled(); ++i) runFrames(1);
    ASSERT_TRUE(light->scaleTween->enabled());
    // A local scale of zero marks the end of the flash, so the frames counted up to it, times kDt,
    // give its length, which must match the 0.3 s of the tweens.
    int frames = 0;
    while (light->transform().localScale() != engine::Vec3(0, 0, 0) && frames < 50) runFrames(1), ++frames;
    EXPECT_NEAR(frames * kDt, 0.3, 0.05) << light->transform().localScale().x;
    EXPECT_FLOAT_EQ(light->alphaTween->factor, 0);
    EXPECT_FLOAT_EQ(light->scaleTween->factor, 0);
}

TEST_F(CameraLightTest, WithoutTweensThereIsNoFlashAndOneWarning) {
    game::CameraLight* light = makeLight(0.3f, false);
    runSeconds(1);
    EXPECT_FALSE(light->flashing());
    // A count of exactly 1 after a whole second shows that the warning does not repeat with each
    // frame.
    EXPECT_EQ(logCount("needs an alpha and a scale tween"), 1);
}

TEST_F(WeatherTest, CloudMoveWrapsToTheLeftEdgeWithZZero) {
    engine::SceneObject* sky = engine::createObject("Sky");
    engine::SceneObject* o = engine::createObject("Cloud", sky);
    // Starts 0.01 short of 2048, so one frame at speed 1 has to carry it over the edge to -2048.
    // The wrap keeps y at 3 but sets z from 5 to 0.
    o->transform().setLocalPosition({2047.99f, 3, 5});
    auto* cloud = o->add<game::CloudMove>();
    cloud->speed = 1;  // a world unit per second
    runFrames(1);
    EXPECT_EQ(o->transform().localPosition(), engine::Vec3(-2048, 3, 0));
    EXPECT_GE(cloud->speed, cloud->_MinSpeed);
    EXPECT_LE(cloud->speed, cloud->_MaxSpeed);
}

TEST_F(WeatherTest, CloudMoveWithoutWidthNeverWraps) {
    engine::SceneObject* o = engine::createObject("Cloud");
    o->setActive(false);
    auto* cloud = o->add<game::CloudMove>();
    cloud->_MoveWidth = 0;
    o->setActive(true);
    cloud->speed = 100;
    runSeconds(1);
    EXPECT_GT(o->transform().localPosition().x, 90);
    EXPECT_EQ(logCount("never wraps"), 1);
}

class CloudSmartMoveTest : public WeatherTest {
   protected:
    void SetUp() override {
        // Set before the base set-up, because the camera is made there and the tests depend on its
        // 16:9 aspect.
        engine::Device::setScreenSize(1600, 900);
        WeatherTest::SetUp();
    }
};

TEST_F(CloudSmartMoveTest, TheBandFollowsTheAspectAndAHiddenCloudReturnsAtTheRightEdge) {
    ASSERT_NEAR(engine::Camera::main()->aspect(), 16.f / 9, 1e-3f);
    engine::SceneObject* o = engine::createObject("SmartCloud");
    o->setActive(false);
    addSprite(*o);
    auto* cloud = o->add<game::CloudSmartMove>();
    o->setActive(true);
    // 106.67 is 60 times 16/9, so a change of screen size or aspect changes this number too.
    EXPECT_NEAR(cloud->_MoveWidth, 106.67f, 0.01f);
    ASSERT_GE(cloud->yOffset, -6);
    ASSERT_LE(cloud->yOffset, 11);

    // Leave clouds behind until one hides; it comes back 3 s later at the right edge of the moved camera.
    for (int attempt = 0; attempt < 50 && !cloud->hidden; ++attempt) {
        engine::Vec3 c = camera_->transform().position();
        camera_->transform().setPosition({c.x + 60, c.y, c.z});
        runFrames(1);
    }
    ASSERT_TRUE(cloud->hidden);
    EXPECT_FALSE(cloud->spriteRenderer->enabled());
    camera_->transform().setPosition({1000, 4, -10});
    int frames = 0;
    while (cloud->hidden && frames < 400) runFrames(1), ++frames;
    EXPECT_NEAR(frames * kDt, 3, 0.05);
    EXPECT_FALSE(cloud->hidden);
    EXPECT_TRUE(cloud->spriteRenderer->enabled());
    engine::Vec3 p = o->transform().position();
    // The return point comes from where the camera is now, not from where it was when the cloud
    // hid: x is about 1000 + 53.3 and y is 4 plus the cloud's own offset.
    EXPECT_NEAR(p.x, 1000 + cloud->_MoveWidth / 2, 0.6f);
    EXPECT_NEAR(p.y, 4 + cloud->yOffset, 1e-3f);
    float s = o->transform().localScale().x;
    EXPECT_GE(s, 0.8f);
    EXPECT_LE(s, 1.2f);
}

TEST_F(WeatherTest, CloudSmartMoveWithoutACameraStaysStill) {
    // Destroyed before the cloud is added, so the component finds no camera from its very first
    // frame.
    engine::destroyNow(camera_);
    engine::SceneObject* o = engine::createObject("SmartCloud");
    o->transform().setPosition({1, 2, 3});
    o->add<game::CloudSmartMove>();
    runSeconds(1);
    EXPECT_EQ(o->transform().position(), engine::Vec3(1, 2, 3));
    EXPECT_EQ(logCount("no main camera"), 1);
}

}  // namespace
}  // namespace racetest
