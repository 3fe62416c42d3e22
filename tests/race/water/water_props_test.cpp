/*
 * Checks the things around a water: splash detectors, entry sounds, the waterfall, the steam vent
 * and the random choice of splash clips. The scenes are built in code, and bodies are moved or
 * teleported through triggers, so each entry and exit happens at a known moment. Sounds are
 * checked in two ways: playCount keeps the history of what was played, while the children of the
 * water show which sounds still exist.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/anim/particle_system.h"
#include "platform/anim/position_tween.h"
#include "platform/audio/audio_source.h"
#include "platform/base/random.h"
#include "platform/physics/body2d.h"
#include "platform/physics/box_collider.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "race/water/FloatingObject.h"
#include "race/water/ShowAudio.h"
#include "race/water/Water.h"
#include "race/water/WaterFull.h"
#include "race/water/WaterSmoke.h"
#include "race/water/WaterSplashRandomAudio.h"
#include "tests/race/water/water_fixture.h"

namespace watertest {
namespace {

using WaterPropsTest = WaterWorld;

// Gives the object something to draw, which the components that react to being on screen depend on
// here.
void addSprite(engine::SceneObject& o) {
    o.add<engine::SpriteRenderer>()->sprite =
        engine::Sprite::whole(engine::Texture2D::solid(8, 8, engine::Color::white()));
}

// A weightless body that keeps its velocity.
engine::Body2D* makeMover(engine::Vec2 p, engine::Vec2 v, const std::string& tag = "") {
    // The box is only 0.05 wide, so a mover can pass through a single detector without touching
    // the next one.
    engine::Body2D* body = WaterWorld::makeBox(p, {0.05f, 0.05f}, 1, tag);
    body->setGravityScale(0);
    body->setVelocity(v);
    return body;
}

TEST_F(WaterPropsTest, ABodyPassingADetectorSplashesGoingInAndComingOut) {
    auto splash = splashTemplate();
    game::Water* water = makeWater([&](game::Water& w) {
        w._Splash = splash;
        // At a rate of 1 each splash leaves an effect, so the effects can be counted as splashes.
        w._SplashRate = 1;
    });
    runFrames(1);
    // Segment 10 spans x 0 to 0.5, so 0.25 is its middle. From 2.5 the body moves 5 x 0.25 = 1.25
    // down to 1.25, crossing the surface at 2 and leaving the detector below.
    makeMover({0.25f, 2.5f}, {0, -5});  // through the trigger of segment 10
    runSeconds(0.25);
    int effects = 0;
    for (engine::Transform* c : water->transform().children())
        if (c->object().get<engine::ParticleSystem>()) ++effects;
    EXPECT_EQ(effects, 2);
}

TEST_F(WaterPropsTest, ShowAudioGivesTheIntoWaterClipOnlyWhileOnScreen) {
    game::Water* water = makeWater();
    engine::SceneObject* reed = engine::createObject("Reed");
    addSprite(*reed);
    auto* show = reed->add<game::ShowAudio>();
    show->water = water;
    show->clip = clip("water_in");
    runFrames(2);
    EXPECT_TRUE(water->_IntoWaterAudio == show->clip);
    // Far outside the view of the camera at the origin; the clip must then be taken back from the
    // water.
    reed->transform().setPosition({300, 0, 0});
    runFrames(2);
    EXPECT_FALSE(water->_IntoWaterAudio);
}

TEST_F(WaterPropsTest, IntoWaterSoundsOverlapAndAreGoneAfterTheirClip) {
    game::Water* water = makeWater([&](game::Water& w) { w._IntoWaterAudio = clip("water_in"); });
    runFrames(1);
    for (float x : {-2.f, 2.f}) {
        // A box of height 1 centred at 2.6 has its bottom at 2.1, just above the surface, so both
        // boxes enter almost together.
        engine::Body2D* box = makeBox({x, 2.6f}, {1, 1}, 2);
        addFloater(*box, {1, 1}, 0.5f);
    }
    runSeconds(0.3);
    EXPECT_EQ(childrenNamed(*water, "Audio:water_in"), 2);
    EXPECT_EQ(playCount("water_in"), 2);
    runSeconds(1.0);
    // The sound objects must be gone, while the two plays stay in the history.
    EXPECT_EQ(childrenNamed(*water, "Audio:water_in"), 0);
}

// Sets up a waterfall at the origin with a 3 x 6 trigger, reaching from x -1.5 to 1.5. Its
// particle system is stopped and does not play on start, so when it plays, the waterfall has
// started it. The frame at the end lets the new components start before a test brings in a car.
class WaterFullTest : public WaterWorld {
   protected:
    void SetUp() override {
        WaterWorld::SetUp();
        engine::SceneObject* fall = engine::createObject("Waterfall");
        fall->add<engine::BoxCollider>()->setTrigger(true);
        fall->get<engine::BoxCollider>()->setSize({3, 6});
        auto* ps = fall->add<engine::ParticleSystem>();
        ps->playOnStart = false;
        ps->stop();
        full_ = fall->add<game::WaterFull>();
        full_->Ps = ps;
        runFrames(1);
    }
    engine::Body2D* car(const char* tag, float x) {
        engine::Body2D* body = makeMover({x, 0}, {0, 0}, tag);
        addSprite(body->object());
        return body;
    }
    game::WaterFull* full_ = nullptr;
};

TEST_F(WaterFullTest, ServesTheFirstCarOnlyAndStopsWhenThatCarLeaves) {
    engine::Body2D* first = car("Player", 5);  // seen on screen before it drives in
    runFrames(1);
    // Teleports into the trigger; the frames after it let physics report the entry.
    first->setPosition({0, 0});
    runFrames(2);
    ASSERT_TRUE(full_->Ps->isPlaying());
    EXPECT_EQ(full_->_Car.get(), &first->object());
    ASSERT_TRUE(full_->_Source);
    EXPECT_TRUE(full_->_Source->loop);
    EXPECT_EQ(playCount("water_splash_4"), 1);

    engine::Body2D* second = car("AutoPlayer", -5);
    runFrames(1);
    // Enters while the first car is still inside, so the waterfall has to keep the car it already
    // serves.
    second->setPosition({0.5f, 0});
    runFrames(2);
    EXPECT_EQ(full_->_Car.get(), &first->object());
    second->setPosition({50, 0});
    runFrames(2);
    EXPECT_TRUE(full_->Ps->isPlaying());
    EXPECT_TRUE(full_->_Source->isPlaying());

    // Only now does the served car leave, which must stop both the particles and the looping
    // sound.
    first->setPosition({60, 0});
    runFrames(2);
    EXPECT_FALSE(full_->Ps->isPlaying());
    EXPECT_FALSE(full_->_Source->isPlaying());
}

TEST_F(WaterPropsTest, WaterSmokeFiresAgainOnlyAfterItsRearmTime) {
    engine::SceneObject* vent = engine::createObject("SteamVent");
    auto* box = vent->add<engine::BoxCollider>();
    box->setTrigger(true);
    box->setSize({2, 2});
    auto* tween = vent->add<engine::PositionTween>();
    tween->from = {0, 0, 0};
    tween->to = {0, 0.5f, 0};
    tween->duration = 0.3f;
    // Starts disabled, so finding it enabled later shows that the smoke switched it on.
    tween->setEnabled(false);
    engine::SceneObject* steam = engine::createObject("Steam", vent);
    auto* ps = steam->add<engine::ParticleSystem>();
    ps->playOnStart = false;
    ps->stop();
    // Added last, because it already holds the tween and the child's particle system right after
    // add; both must exist by then.
    auto* smoke = vent->add<game::WaterSmoke>();
    ASSERT_EQ(smoke->_Particles.get(), ps);
    ASSERT_EQ(smoke->_Tween.get(), tween);

    // The wheel appears inside the trigger for two frames and is then destroyed. The extra frame
    // lets the removal take effect, so the next pass counts as a new entry.
    auto passWheel = [&] {
        engine::Body2D* wheel = makeMover({0, 0}, {0, 0}, "Wheel");
        runFrames(2);
        engine::destroy(&wheel->object());
        runFrames(1);
    };
    passWheel();
    EXPECT_FALSE(smoke->_Armed);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(tween->enabled());
    EXPECT_EQ(playCount("release_air"), 1);
    runSeconds(1.0);
    // About one second after the first pass the vent is not armed yet, so this wheel must stay
    // silent. Half a second later it is armed again.
    passWheel();
    EXPECT_EQ(playCount("release_air"), 1);
    runSeconds(0.5);
    EXPECT_TRUE(smoke->_Armed);
    passWheel();
    EXPECT_EQ(playCount("release_air"), 2);
}

TEST_F(WaterPropsTest, RandomSplashClipsAreDrawnPerWaterAndAnEmptyListChangesNothing) {
    // Six waters 10 wide stand 20 apart, so they do not overlap.
    std::vector<game::Water*> waters;
    for (int i = 0; i < 6; ++i)
        waters.push_back(
            makeWater([](game::Water&) {}, {20.f * static_cast<float>(i), 0, 0}, "W" + std::to_string(i)));
    engine::SceneObject* holder = engine::makePrototype("Splashes");
    auto* chooser = holder->add<game::WaterSplashRandomAudio>();
    for (const char* n : {"water_splash_1", "water_splash_2", "water_splash_3"})
        chooser->watersplashaudios.push_back(clip(n));
    for (game::Water* w : waters) chooser->waters.emplace_back(w);
    engine::Random::seed(21);
    // The prototype only holds the settings; the draw is made by the copy, and it is done by the
    // time instantiate returns, as no frame runs before the check.
    engine::instantiate(holder);
    std::set<const engine::AudioClip*> drawn;
    for (game::Water* w : waters) {
        ASSERT_TRUE(w->_SplashAudio);
        drawn.insert(w->_SplashAudio.get());
    }
    // One draw shared by all waters would leave a single clip in the set.
    EXPECT_GT(drawn.size(), 1u);

    engine::ClipRef kept = clip("water_in");
    for (game::Water* w : waters) w->_SplashAudio = kept;
    // Empties the prototype's list before the second copy is made, so that copy has waters but no
    // clips to choose from.
    chooser->watersplashaudios.clear();
    engine::instantiate(holder);
    for (game::Water* w : waters) EXPECT_TRUE(w->_SplashAudio == kept);
}

}  // namespace
}  // namespace watertest
