/*
 * Checks which clips the sound props play, for whom and how often. The level tests park the
 * rivals, then call a prop's receiver directly with a made-up touch or send the player's car
 * through it; the other tests build bare objects in a world without a level. Plays are counted
 * with playCount(), and clearAudio() drops what loading and placing the car have caused. Where a
 * prop has to be in view, the player is placed at its marker first, because the camera moves along
 * with the car.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/app/App.h"
#include "core/audio/MgrAudio.h"
#include "platform/anim/animator.h"
#include "platform/base/random.h"
#include "platform/physics/body2d.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "race/props/SoundTriggers.h"
#include "tests/race/props/props_world.h"
#include "vehicles/AutoCar.h"
#include "vehicles/CarParent.h"

namespace racetest {
namespace {

// Sound props met by the real cars of level_bridges.
class SoundLevelTest : public PropsWorld {
   protected:
    void SetUp() override {
        PropsWorld::SetUp();
        loadLevel("level_bridges");
        // Parking comes after the load, which brings the rivals in. Inactive rivals cannot drive
        // into a prop and add plays of their own, yet rivals() can still hand one out for a direct
        // call.
        parkRivals();
    }
    template <class T>
    engine::SceneObject& prop() {
        T* c = engine::findFirst<T>();
        EXPECT_NE(c, nullptr);
        return c->object();
    }
    // The player's car dropped on the prop from 2 m above it.
    void dropOn(engine::SceneObject& o, float dx = 0) {
        engine::Vec3 at = o.transform().position();
        place(player()->object(), {at.x + dx, at.y + 2.5f}, {0, 0});
    }
    // For props that play one of several clips: the sum counts the plays whichever clip was
    // picked.
    int allOf(std::initializer_list<const char*> clips) {
        int n = 0;
        for (const char* c : clips) n += playCount(c);
        return n;
    }
};

TEST_F(SoundLevelTest, ABallHitAgainWithinItsTimerIsHeardOnce) {
    engine::SceneObject& ball = prop<game::WaterBoxAudio>();
    auto* audio = ball.get<game::WaterBoxAudio>();
    // The ball is a child object, and its marker carries the parent's name.
    placePlayer("Test_" + ball.transform().parent()->object().name(), {0, 0});
    runFrames(3);
    clearAudio();
    // Two touches 0.3 s apart, then one after the timer.
    engine::Collision touch;
    touch.object = &player()->object();
    audio->onCollide(engine::Phase::Enter, touch);
    runSeconds(0.3);
    audio->onOverlap(engine::Phase::Enter, *player()->object().get<engine::Collider>());
    EXPECT_EQ(allOf({"ball_clip_1", "ball_clip_2", "ball_clip_3"}), 1);
    // The second touch comes 0.3 s after the first and the third 0.6 s after it. One play after
    // the second and two after the third put the end of the timer between those times, and show
    // that collisions and overlaps share it.
    runSeconds(0.3);
    audio->onCollide(engine::Phase::Enter, touch);
    EXPECT_EQ(allOf({"ball_clip_1", "ball_clip_2", "ball_clip_3"}), 2);
}

TEST_F(SoundLevelTest, ARivalSilencesTheBrickPileForEveryone) {
    engine::SceneObject& pile = prop<game::BrickAudio>();
    auto* audio = pile.get<game::BrickAudio>();
    placePlayer("Test_" + pile.name(), {0, 0});
    runSeconds(1);
    clearAudio();
    game::AutoCar* rival = rivals().front();
    // The rival is parked, so its collider is passed by hand. This single touch both plays the
    // clip and turns the pile's collider off, which leaves nothing for a later car to trigger.
    audio->onOverlap(engine::Phase::Enter, *rival->object().get<engine::Collider>());
    EXPECT_EQ(playCount("rocks_hit"), 1);
    EXPECT_FALSE(pile.get<engine::Collider>()->enabled());
    // The player's car drives through the pile afterwards: nothing more.
    placePlayer("Test_" + pile.name(), {8, 0});
    drive();
    runSeconds(2.5);
    // The car must have got past the pile, or the unchanged count below would prove nothing.
    EXPECT_GT(player()->transform().position().x, pile.transform().position().x);
    EXPECT_EQ(playCount("rocks_hit"), 1);
}

TEST_F(SoundLevelTest, ThePillarOffScreenPlaysOnlyTouchRocks) {
    engine::SceneObject& pillar = prop<game::zhuziAudio>();
    runFrames(2);
    // The silence of rocks_hit below is expected only out of view, so that condition is made sure
    // of first.
    ASSERT_FALSE(pillar.get<engine::SpriteRenderer>()->isVisible());
    clearAudio();
    pillar.get<game::zhuziAudio>()->onOverlap(engine::Phase::Enter,
                                              *player()->object().get<engine::Collider>());
    EXPECT_EQ(playCount("touch_rocks"), 1);
    EXPECT_EQ(playCount("rocks_hit"), 0);
    // On screen, a car driving in plays both.
    placePlayer("Test_" + pillar.name(), {8, 0});
    drive();
    clearAudio();
    runSeconds(2.5);
    // Lower bounds, because the physics decides how many touches the passing car makes.
    EXPECT_GE(playCount("touch_rocks"), 1);
    EXPECT_GE(playCount("rocks_hit"), 1);
}

TEST_F(SoundLevelTest, PadsAreSilentOffScreenAndPebblesFollowTheirDraws) {
    engine::SceneObject& pad = prop<game::CarBeDownAudio>();
    engine::SceneObject& pebbles = prop<game::WheelsAudio>();
    runFrames(2);
    engine::Collision wheel;
    // The touching object handed to both receivers is a wheel, not the car's root.
    wheel.object = &player()->transform().find("WheelLeft")->object();
    clearAudio();
    pad.get<game::CarBeDownAudio>()->onCollide(engine::Phase::Enter, wheel);
    pebbles.get<game::WheelsAudio>()->onCollide(engine::Phase::Enter, wheel);
    EXPECT_EQ(allOf({"car_impact_1", "car_impact_2", "car_impact_3", "car_impact_4", "car_impact_5"}), 0);
    EXPECT_EQ(allOf({"tire_impact_1", "tire_impact_2", "cartoon_squash_hit"}), 0);

    placePlayer("Test_" + pebbles.name(), {0, 0});
    runSeconds(1);
    ASSERT_TRUE(pebbles.get<engine::SpriteRenderer>()->isVisible());
    // The clips that ten touches play are the ones the seeded draws pick.
    engine::Random::seed(42);
    // Repeats the receiver's order of draws: one for squash or tyre, and a second only for a tyre.
    // Draws of 1 and 0 give tire_impact_1, while a first draw of 0 gives cartoon_squash_hit and
    // takes no second. A draw added to or removed from the receiver would shift the later picks,
    // so this loop must change with it.
    std::vector<std::string> expected;
    const std::vector<std::string> tyres{"tire_impact_1", "tire_impact_2"};
    for (int i = 0; i < 10; ++i)
        expected.push_back(engine::Random::range(0, 2) == 0
                               ? "cartoon_squash_hit"
                               : tyres[static_cast<size_t>(engine::Random::range(0, 2))]);
    engine::Random::seed(42);
    clearAudio();
    // No frame runs between the calls, so per-frame code cannot take draws from the reseeded
    // sequence. The clips are then compared by count, not by order.
    for (int i = 0; i < 10; ++i) pebbles.get<game::WheelsAudio>()->onCollide(engine::Phase::Enter, wheel);
    for (const char* clip : {"tire_impact_1", "tire_impact_2", "cartoon_squash_hit"})
        EXPECT_EQ(playCount(clip), std::count(expected.begin(), expected.end(), clip)) << clip;
}

TEST_F(SoundLevelTest, TheFirstWaterfallToLeaveStopsTheSharedLoop) {
    auto falls = engine::findAll<game::WaterFullAudio>();
    ASSERT_EQ(falls.size(), 2u);
    game::MgrAudio* audio = game::App::Audio();
    placePlayer("Test_" + falls[1]->object().name(), {0, 0});
    runSeconds(1.5);
    // One waterfall in view is enough, since both play the same loop.
    ASSERT_TRUE(falls[0]->object().get<engine::SpriteRenderer>()->isVisible() ||
                falls[1]->object().get<engine::SpriteRenderer>()->isVisible());
    EXPECT_TRUE(audio->IsAudioPlaying("water_fall_loop"));
    // Leave both behind, then come back.
    placePlayer("Test_" + engine::findFirst<game::AE_Audio>()->object().name(), {0, 0});
    runSeconds(1.5);
    EXPECT_FALSE(audio->IsAudioPlaying("water_fall_loop"));
    placePlayer("Test_" + falls[1]->object().name(), {0, 0});
    runSeconds(1.5);
    // The stop is not final: coming back into view starts the loop again.
    EXPECT_TRUE(audio->IsAudioPlaying("water_fall_loop"));
}

TEST_F(SoundLevelTest, TheBirdChirpsEveryTwoSecondsOnScreenOnly) {
    engine::SceneObject& bird = prop<game::AE_Audio>();
    // Four seconds would hold about two chirps if the bird ignored visibility.
    runSeconds(4);
    auto chirps = [&] { return allOf({"bird_chirp_1", "bird_chirp_2"}); };
    EXPECT_EQ(chirps(), 0) << "off screen";
    placePlayer("Test_" + bird.name(), {0, 0});
    runSeconds(1);
    ASSERT_TRUE(bird.get<engine::SpriteRenderer>()->isVisible());
    clearAudio();
    // At one chirp every 2 s, a window of 6 s holds 3, wherever in the period it starts.
    runSeconds(6);
    EXPECT_EQ(chirps(), 3);
}

// Each receiver called by name, as an animation event does.
struct ReceiverCase {
    const char* name;
    // Looked up by name at run time, so renaming the method in AE_Audio breaks the case without a
    // compile error.
    const char* method;
    const char* text;
    bool visible;
    const char* heard;  // the clip heard, "" for none
    bool looping;
};

class AEAudioTest : public PropsWorld, public ::testing::WithParamInterface<ReceiverCase> {};

TEST_P(AEAudioTest, ReceiverByName) {
    const ReceiverCase& c = GetParam();
    makeMainCamera(0, 0);
    engine::SceneObject* o = engine::createObject("Prop");
    // The camera sits at the origin, so 500 units to the side is out of view.
    o->transform().setPosition({c.visible ? 0.f : 500.f, 0, 0});
    addSprite(*o);
    o->add<game::AE_Audio>();
    runFrames(2);
    clearAudio();
    EXPECT_TRUE(engine::sendAnimationEvent(*o, c.method, c.text));
    if (std::string(c.heard).empty()) {
        // Both clips of the table are counted, since a one-of case could pick either.
        EXPECT_EQ(playCount("engine_rev") + playCount("spring_boing"), 0);
    } else {
        EXPECT_EQ(playCount(c.heard), 1);
        // For a looping case the clip must still be playing. With looping false both sides are
        // false, so a one-shot clip may have ended or not.
        EXPECT_EQ(game::App::Audio()->IsAudioPlaying(c.heard) && c.looping, c.looping);
    }
}

// Play and PlayOverlapped are heard with the prop out of view, as they do not depend on
// visibility. The one-of receiver appears only out of view, because in view its clip varies from
// call to call; the next test counts those.
INSTANTIATE_TEST_SUITE_P(
    Cases, AEAudioTest,
    ::testing::Values(
        ReceiverCase{"Play", "Play", "engine_rev", false, "engine_rev", false},
        ReceiverCase{"PlayOverlapped", "PlayOverlapped", "engine_rev", false, "engine_rev", false},
        ReceiverCase{"PlayIfVisibleOn", "PlayIfVisible", "engine_rev", true, "engine_rev", false},
        ReceiverCase{"PlayIfVisibleOff", "PlayIfVisible", "engine_rev", false, "", false},
        ReceiverCase{"OverlappedIfVisibleOn", "PlayOverlappedIfVisible", "engine_rev", true, "engine_rev",
                     false},
        ReceiverCase{"OverlappedIfVisibleOff", "PlayOverlappedIfVisible", "engine_rev", false, "", false},
        ReceiverCase{"PlayLooped", "PlayLooped", "spring_boing", false, "spring_boing", true},
        ReceiverCase{"OneOfIfVisibleOff", "PlayOneOfIfVisible", "engine_rev spring_boing", false, "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PropsWorld, AEAudioStopsSplitsAndGuards) {
    makeMainCamera(0, 0);
    engine::SceneObject* o = engine::createObject("Prop");
    addSprite(*o);
    auto* ae = o->add<game::AE_Audio>();
    runFrames(2);
    ae->PlayLooped("spring_boing");
    EXPECT_TRUE(game::App::Audio()->IsAudioPlaying("spring_boing"));
    ae->Stop("spring_boing");
    EXPECT_FALSE(game::App::Audio()->IsAudioPlaying("spring_boing"));
    // Both pieces come up over enough draws; a double space gives the empty name's warning.
    clearAudio();
    // Each call plays one piece, so the two counts add up to 20. At even odds, one of the pieces
    // would be missing from 20 draws about once in 500,000 runs.
    for (int i = 0; i < 20; ++i) ae->PlayOneOfIfVisible("engine_rev spring_boing");
    EXPECT_GT(playCount("engine_rev"), 0);
    EXPECT_GT(playCount("spring_boing"), 0);
    EXPECT_EQ(playCount("engine_rev") + playCount("spring_boing"), 20);
    h().clearLogs();
    for (int i = 0; i < 20; ++i) ae->PlayOneOfIfVisible("a  b");
    EXPECT_GT(logCount("There is no this audio clip : "), 0);
    // No sprite: one warning, nothing plays.
    auto* bare = engine::createObject("Bare")->add<game::AE_Audio>();
    // playCount() reads the logs as well as the audio events, so both are emptied.
    h().clearLogs();
    clearAudio();
    bare->PlayIfVisible("engine_rev");
    bare->PlayOneOfIfVisible("engine_rev");
    EXPECT_EQ(playCount("engine_rev"), 0);
    // Two calls but one warning: the component reports the missing renderer once and then stays
    // quiet.
    EXPECT_EQ(logCount("has no sprite renderer"), 1);
    // Empty lists play nothing, with one warning.
    engine::SceneObject* pile = engine::createObject("Pile");
    pile->setLayer(8);
    addSprite(*pile);
    auto* brick = pile->add<game::BrickAudio>();
    // Emptied before the first frame runs, so the component never has a clip to play.
    brick->Audio.clear();
    runFrames(1);
    h().clearLogs();
    brick->PlayHit();
    brick->PlayHit();
    EXPECT_EQ(logCount("Audio is empty"), 1);
}

}  // namespace
}  // namespace racetest
