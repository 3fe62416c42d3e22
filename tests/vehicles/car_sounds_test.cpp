/*
 * Checks which car sounds start and stop, and when, from the events that the recording audio
 * backend keeps. A test spawns a player car, drives it with injected touches or lets it drop, and
 * then counts or times the events by clip name and kind. The event log grows until it is cleared,
 * so the tests clear it ahead of the action they measure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/audio/MgrAudio.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/world.h"
#include "tests/vehicles/car_world.h"
#include "vehicles/CameraFollowCar.h"

namespace vehicletest {
namespace {

using engine::AudioEvent;
using engine::AudioEventKind;

class CarSounds : public CarWorld {
   protected:
    // The first event of the clip and kind at or after the index, if any.
    static std::optional<AudioEvent> find(const std::vector<AudioEvent>& events, const std::string& clip,
                                          AudioEventKind kind = AudioEventKind::Play) {
        for (const AudioEvent& e : events)
            if (e.clip == clip && e.kind == kind) return e;
        return std::nullopt;
    }
    static int count(const std::string& clip, AudioEventKind kind = AudioEventKind::Play) {
        int n = 0;
        for (const AudioEvent& e : audioEvents()) n += e.clip == clip && e.kind == kind;
        return n;
    }
    // Three seconds in which a landing sound still playing is stopped every frame, so that a second
    // landing would be heard too.
    void landFrames() {
        for (int i = 0; i < 150; ++i) {
            runFrames(1);
            // The audio manager can be absent, hence the null test before the call.
            if (game::MgrAudio* audio = game::App::Audio()) audio->StopAudio("car_truck_lading");
        }
    }
    // Two seconds let the car land and its start-up sounds pass. Clearing the log after that, not
    // before, keeps those sounds out of the counts.
    void settled(float x = -100) {
        spawnPlayer(x, 1.5f);
        runSeconds(2);
        clearAudio();
    }
};

TEST_F(CarSounds, SetUpStartsTheEngineThenItsLoop) {
    spawnPlayer(-100, 1.5f);
    runSeconds(1);
    auto events = audioEvents();
    auto start = find(events, "engine_start_2");
    auto loop = find(events, "engine_loop_low");
    ASSERT_TRUE(start && loop);
    // The loop comes 0.3 s after the start clip. A frame is 0.02 s, so the tolerance allows one
    // frame either way.
    EXPECT_NEAR(loop->realTime - start->realTime, 0.3, 0.03);
    EXPECT_TRUE(loop->loop);
}

TEST_F(CarSounds, DriveStartThenTheLoopAfterTheClip) {
    settled();
    touchBeside(300);
    runSeconds(2);
    auto events = audioEvents();
    auto stop = find(events, "engine_loop_low", AudioEventKind::Stop);
    // Either of the two clips may be picked, so the test goes on with whichever was played.
    auto go1 = find(events, "monster_truck_go_1"), go2 = find(events, "monster_truck_go_2");
    auto loop = find(events, "monster_truck_go_loop");
    ASSERT_TRUE(stop && (go1 || go2) && loop);
    const AudioEvent& go = go1 ? *go1 : *go2;
    EXPECT_FALSE(go.loop);
    // The loop waits for the chosen clip to end, 1.0 s after the first one or 1.4 s after the
    // second.
    EXPECT_NEAR(loop->realTime - go.realTime, go1 ? 1.0 : 1.4, 0.05);
    EXPECT_TRUE(loop->loop);
    EXPECT_FLOAT_EQ(loop->volume, 0.8f);
}

TEST_F(CarSounds, WithoutDriveSoundsTheLoopStartsAtOnce) {
    settled();
    car->driveSounds.clear();
    touchBeside(300);
    runFrames(1);
    EXPECT_EQ(count("monster_truck_go_loop"), 1);
    EXPECT_EQ(count("monster_truck_go_1") + count("monster_truck_go_2"), 0);
}

TEST_F(CarSounds, FingerUpStopsTheLoopAndRestartsTheEngine) {
    settled();
    touchBeside(300);
    runSeconds(2);
    clearAudio();
    release();
    runFrames(1);
    EXPECT_EQ(count("monster_truck_go_loop", AudioEventKind::Stop), 1);
    EXPECT_EQ(count("engine_loop_low"), 1);
    EXPECT_EQ(car->carmovestate, game::CarMoveState::Normal);
    EXPECT_EQ(car->followCamera->_Zoffset, 0);
}

TEST_F(CarSounds, ABrakeTouchLeavesTheDriveLoopRunning) {
    settled();
    touchBeside(300);
    runSeconds(2.5);
    // The car has to be moving right, or a touch on its left would not be against the motion.
    ASSERT_GT(vx(), 1);
    clearAudio();
    engine::Vec2 at = screenOf(car->transform().position());
    // Sent straight to the harness, because touchScreen would first lift the finger that is
    // driving.
    h().touchDown(77, at.x - 300, 360);  // a second finger, against the motion
    runFrames(2);
    EXPECT_EQ(car->carmovestate, game::CarMoveState::DrafCar);
    EXPECT_EQ(count("monster_truck_go_loop", AudioEventKind::Stop), 0);
    EXPECT_EQ(count("engine_loop_low"), 1);
    h().touchUp(77, at.x - 300, 360);
}

TEST_F(CarSounds, LandingSoundOnTheFirstWheelOnlyAndNotOnStartOrSkyMove) {
    engine::SceneObject* sky = engine::createObject("SkyZone");
    sky->setTag("SkyMove");
    sky->setLayer(10);
    sky->transform().setPosition({-40, 2, 0});
    sky->add<engine::BoxCollider>()->setSize({8, 0.5f});
    struct Row {
        float x, y;
        int expected;
    };
    // Landing at -80 gives one sound, while the start at -150 and the sky zone at -40 give none.
    // The last row begins at 4.5 because the zone's box sits at y 2.
    for (const Row& r : {Row{-80, 3, 1}, Row{-150, 3, 0}, Row{-40, 4.5f, 0}}) {
        // The former car goes first, so its wheels cannot add events to this row.
        if (car) engine::destroyNow(&car->object());
        spawnPlayer(r.x, r.y, 8);  // the back wheel lands first
        clearAudio();
        landFrames();
        EXPECT_EQ(count("car_truck_lading"), r.expected) << "at x " << r.x;
    }
    car->m_canPlayAudio = false;
    engine::destroyNow(&car->object());
    spawnPlayer(-80, 3, 8);
    // Set before any frame runs, so the flag is already off when the first wheel lands.
    car->m_canPlayAudio = false;
    clearAudio();
    landFrames();
    EXPECT_EQ(count("car_truck_lading"), 0);
}

}  // namespace
}  // namespace vehicletest
