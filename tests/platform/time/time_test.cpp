/*
 * Checks time, input, device facts and quitting on a headless engine where the test sets the
 * length of each frame. StepCounter counts fixed steps, and the ClockCase rows hold the step count
 * and clock values expected after a run. The driver tests push options or events in through
 * Headless and read them back through Time, Input and Device.
 */
#include <gtest/gtest.h>

#include "platform/engine/headless.h"

using namespace engine;

namespace {

class StepCounter : public ComponentT<StepCounter> {
   public:
    int steps = 0;
    double lastDelta = 0;
    void onPhysicsStep() override {
        ++steps;
        // Read inside a step, the delta must be the fixed 0.02 s, whatever the frame length or
        // time scale.
        lastDelta = Time::delta();
    }
};

struct ClockCase {
    double dt;
    double scale;
    int frames;
    int steps;
    // Follows the time scale and the cap on frame length; realNow follows neither.
    double now;
    double realNow;
};

TEST(Time, StepsAndClocksFollowDeltaScaleAndCap) {
    // Two frames of 0.5 s count as 0.666 s, which holds 33 steps of 0.02 s, while the real clock
    // reads 1.0. At scale 0.5 a 0.02 s frame adds 0.01 s, so a step runs every second frame.
    const ClockCase cases[] = {
        {0.02, 1, 10, 10, 0.2, 0.2},  {1.0 / 60, 1, 6, 5, 0.1, 0.1},
        {0.5, 1, 2, 33, 0.666, 1.0},  // each frame capped to 0.333 s
        {0.02, 0.5, 10, 5, 0.1, 0.2}, {0.02, 0, 10, 0, 0, 0.2},
    };
    for (const auto& c : cases) {
        Headless h;
        auto* s = createObject("S")->add<StepCounter>();
        Time::setTimeScale(c.scale);
        h.runFrames(c.frames, c.dt);
        EXPECT_EQ(s->steps, c.steps) << c.dt << " x" << c.scale;
        EXPECT_NEAR(Time::now(), c.now, 1e-4);
        EXPECT_NEAR(Time::realNow(), c.realNow, 1e-4);
        EXPECT_EQ(Time::frameCount(), c.frames);
        // Without a step lastDelta is still its initial 0, so there is nothing to compare.
        if (c.steps) {
            EXPECT_DOUBLE_EQ(s->lastDelta, 0.02);
        }
    }
}

TEST(Time, InjectedTimeSinceStartAndStartTime) {
    EngineOptions o;
    o.startTime = 10;
    Headless h(o);
    EXPECT_DOUBLE_EQ(Time::timeSinceStart(), 10);
    h.setTimeSinceStart(3);
    h.runFrames(1, 0.5);
    // The injected 3 replaces the start time of 10, and the 0.5 s frame adds the capped 0.333. The
    // real clock ignores both: 10 plus the full 0.5 gives 10.5.
    EXPECT_NEAR(Time::timeSinceStart(), 3.333, 1e-9);
    EXPECT_NEAR(Time::realTimeSinceStart(), 10.5, 1e-9);
}

TEST(Driver, InjectedInputAppearsAtTheInputPhaseOfTheNextFrame) {
    Headless h;
    std::vector<bool> seen;
    h.engine().addPhaseHook(FramePhase::Input,
                            [&] { seen.push_back(Input::current().keyDown(Key::Escape)); });
    h.keyDown(Key::Escape);
    h.touchDown(3, 100, 50);
    // Injected events wait for the next frame, so nothing shows yet.
    EXPECT_FALSE(Input::current().keyDown(Key::Escape));
    h.runFrames(1);
    EXPECT_EQ(seen, std::vector<bool>{true});
    ASSERT_NE(Input::current().touch(3), nullptr);
    EXPECT_EQ(Input::current().touch(3)->phase, TouchPhase::Began);
    h.touchMove(3, 110, 50);
    h.runFrames(1);
    // keyDown holds only for the frame of the press; keyHeld stays true until the key is released.
    EXPECT_FALSE(Input::current().keyDown(Key::Escape));
    EXPECT_TRUE(Input::current().keyHeld(Key::Escape));
    EXPECT_EQ(Input::current().touch(3)->phase, TouchPhase::Moved);
    // The delta is the movement since the frame before: from x = 100 to 110.
    EXPECT_EQ(Input::current().touch(3)->delta, (Vec2{10, 0}));
    h.touchUp(3, 110, 50);
    h.runFrames(2);
    EXPECT_EQ(Input::current().touch(3), nullptr);
}

TEST(Driver, DeviceFactsAreInjectedAndLocalesMap) {
    // The options have to be filled in before Headless is built, since they are handed to its
    // constructor.
    EngineOptions o;
    o.device.platform = DevicePlatform::Android;
    o.device.language = DeviceLanguage::Japanese;
    o.device.reachability = Reachability::NotReachable;
    Headless h(o);
    EXPECT_EQ(Device::platform(), DevicePlatform::Android);
    EXPECT_EQ(Device::language(), DeviceLanguage::Japanese);
    EXPECT_EQ(Device::reachability(), Reachability::NotReachable);
    // For Chinese the region picks the script, a suffix such as ".UTF-8" has no effect, both
    // Norwegian codes map to one language, and a code that is not known gives Unknown.
    const std::pair<const char*, DeviceLanguage> locales[] = {
        {"zh_TW.UTF-8", DeviceLanguage::ChineseTraditional},
        {"zh_HK", DeviceLanguage::ChineseTraditional},
        {"zh_CN", DeviceLanguage::ChineseSimplified},
        {"nb_NO", DeviceLanguage::Norwegian},
        {"nn", DeviceLanguage::Norwegian},
        {"it_IT", DeviceLanguage::Italian},
        {"en_US.UTF-8", DeviceLanguage::English},
        {"xx", DeviceLanguage::Unknown},
    };
    for (auto& [loc, lang] : locales) EXPECT_EQ(languageFromLocale(loc), lang) << loc;
}

TEST(Driver, QuitRaisesEventAndStopsRunning) {
    Headless h;
    int raised = 0;
    h.engine().quitting.add([&] { ++raised; });
    h.quit();
    h.quit();
    // The second quit() raises no further event.
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(quitRequested());
    h.runFrames(5);
    // Once quit is requested runFrames() runs no frame, so the count stays at 0.
    EXPECT_EQ(Time::frameCount(), 0);
}

}  // namespace
