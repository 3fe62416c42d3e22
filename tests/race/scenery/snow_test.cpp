/*
 * Drives a snow area by hand and checks its particle rate and wind sounds tick by tick. While the
 * object is between Left and Right the rate climbs by 5 per tick to 150 and the start clip gives
 * way to a loop; outside, the rate falls by the same step while the loop fades. Tests call
 * makeSnow first, which also sets the particle system that rate() reads, then move the object and
 * advance with tick().
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/app/App.h"
#include "core/audio/MgrAudio.h"
#include "platform/anim/particle_renderer.h"
#include "platform/anim/particle_system.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "race/scenery/Weather.h"
#include "tests/race/race_world.h"

namespace racetest {
namespace {

// Snow over Left 0 ... Right 10, moved across by hand; one tick is 0.1 s (5 frames).
class SnowTest : public RaceWorld {
   protected:
    void SetUp() override {
        RaceWorld::SetUp();
        makeMainCamera();
    }
    game::SnowShows* makeSnow(float x) {
        engine::SceneObject* o = engine::createObject("Snow");
        // Inactive until the limits are set, so the component does not start with other values.
        o->setActive(false);
        o->transform().setPosition({x, 0, 0});
        auto* ps = o->add<engine::ParticleSystem>();
        ps->emission.rateOverTime = 0;
        o->add<engine::ParticleRenderer>();
        auto* snow = o->add<game::SnowShows>();
        snow->Left = 0;
        snow->Right = 10;
        o->setActive(true);
        ps_ = ps;
        runFrames(1);  // checks fall one frame after each tick
        return snow;
    }
    void tick(int n = 1) { runFrames(5 * n); }
    float rate() const { return ps_->emission.rateOverTime; }
    // Looked up afresh on each call, and null until the loop has first been played.
    engine::AudioSource* loop() const { return game::App::Audio()->GetAudioSource("wind_loop"); }
    engine::ParticleSystem* ps_ = nullptr;
};

TEST_F(SnowTest, EnteringPlaysTheStartClipForTheFirstSixteenTicksThenTheLoopAndBuildsUp) {
    game::SnowShows* snow = makeSnow(5);
    EXPECT_EQ(ps_->object().get<engine::ParticleRenderer>()->sortingOrder, -12);
    for (int t = 1; t <= 16; ++t) {
        tick();
        if (t == 1) {
            auto* begin = game::App::Audio()->GetAudioSource("wind_begin");
            ASSERT_NE(begin, nullptr);
            EXPECT_FLOAT_EQ(begin->volume(), 0.8f);
            EXPECT_FALSE(begin->loop);
        }
        EXPECT_EQ(loop(), nullptr) << "tick " << t;
        // The rate is 5 after one tick and 80 after sixteen, with no loop source yet.
        EXPECT_NEAR(rate(), 5.f * static_cast<float>(t), 1e-3f);
    }
    tick();
    ASSERT_NE(loop(), nullptr);
    EXPECT_TRUE(loop()->loop);
    EXPECT_FLOAT_EQ(loop()->volume(), 1);
    // 17 + 13 = 30 ticks, and 30 * 5 = 150, the top rate.
    tick(13);
    EXPECT_FLOAT_EQ(rate(), 150);
    EXPECT_TRUE(ps_->emission.enabled);
    tick(3);
    EXPECT_FLOAT_EQ(rate(), 150);
    // 33 ticks of 0.1 s: the time runs on although the rate has stopped at 150.
    EXPECT_NEAR(snow->windTime, 3.3f, 1e-3f);
}

TEST_F(SnowTest, LeavingFadesTheLoopStopsAtRateZeroAndThenStaysQuiet) {
    game::SnowShows* snow = makeSnow(5);
    tick(30);
    ASSERT_FLOAT_EQ(rate(), 150);
    ASSERT_NE(loop(), nullptr);
    snow->transform().setPosition({20, 0, 0});
    for (int k = 1; k <= 29; ++k) {
        tick();
        EXPECT_NEAR(rate(), 150 - 5.f * static_cast<float>(k), 1e-3f);
        // Each tick multiplies the volume by 0.8: 0.8, 0.64, 0.512 and so on, down to about 0.0015
        // at tick 29, where the loop is still playing.
        EXPECT_NEAR(loop()->volume(), std::pow(0.8f, static_cast<float>(k)), 1e-4f) << "tick " << k;
        EXPECT_TRUE(loop()->isPlaying());
    }
    tick();
    EXPECT_FLOAT_EQ(rate(), 0);
    EXPECT_FALSE(ps_->emission.enabled);
    EXPECT_FALSE(loop()->isPlaying());
    // Forgets the sounds of the build-up, so the checks below see just what is played from here
    // on.
    clearAudio();
    h().clearLogs();
    runSeconds(10);
    EXPECT_FALSE(loop()->isPlaying());
    EXPECT_FALSE(played("wind_loop"));
    EXPECT_FALSE(played("wind_begin"));
}

TEST_F(SnowTest, ReEnteringMidFadeRestoresTheLoopVolume) {
    game::SnowShows* snow = makeSnow(5);
    tick(30);
    snow->transform().setPosition({20, 0, 0});
    tick(5);
    // Five ticks of fading leave 0.8^5, about 0.33.
    ASSERT_LT(loop()->volume(), 0.5f);
    snow->transform().setPosition({5, 0, 0});
    tick();
    // One tick inside brings back full volume at once, not in steps.
    EXPECT_FLOAT_EQ(loop()->volume(), 1);
    EXPECT_FLOAT_EQ(snow->loopVolume, 1);
}

TEST_F(SnowTest, StartingOutsidePlaysNothing) {
    makeSnow(-5);
    // As long as the 30 ticks that a full build-up takes inside.
    runSeconds(3);
    EXPECT_FALSE(played("wind_begin"));
    EXPECT_FALSE(played("wind_loop"));
    EXPECT_FLOAT_EQ(rate(), 0);
}

TEST_F(SnowTest, WhileLoweredTheFadingLoopIsScaledByTheVolumeRatio) {
    game::SnowShows* snow = makeSnow(5);
    tick(30);
    game::MgrAudio* audio = game::App::Audio();
    audio->SetLowered(true);
    snow->transform().setPosition({20, 0, 0});
    tick();
    // The first fade step, 0.8, times the manager's ratio, which is read from it and not written
    // here as a number.
    EXPECT_NEAR(loop()->volume(), 0.8f * audio->VolumeRatio, 1e-4f);
}

}  // namespace
}  // namespace racetest
