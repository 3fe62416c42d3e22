/*
 * Plays scripted touches into a headless engine and compares, as lines of text, the finger events
 * that the gesture recognizer delivers to detectors on scene objects. A script entry injects the
 * input for one frame, then the engine advances by a fixed step, which makes held times and event
 * order repeatable. Listener subscribes to the four detectors of one object and writes into a
 * single log, so the order between kinds of event is checked too. The other tests switch the
 * recognizer during a touch and check who is called first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/headless.h"
#include "platform/input/finger_down_detector.h"
#include "platform/input/finger_motion_detector.h"
#include "platform/input/finger_up_detector.h"
#include "platform/input/gesture_recognizer.h"
#include "platform/input/tap_detector.h"

using namespace engine;

namespace {

// Seconds per frame. Held times are multiples of it: a release 6 frames after the press is 0.30 s
// and is logged as 30.
constexpr double kDt = 0.05;

const char* phaseName(FingerMotionPhase p) {
    return p == FingerMotionPhase::Started  ? "started"
           : p == FingerMotionPhase::Moving ? "moving"
                                            : "stationary";
}

// Listens with all four detectors and writes what it hears.
struct Listener {
    std::vector<std::string> log;
    SceneObject* object;

    // The callbacks keep the this pointer, so a Listener must stay where it was built, and no
    // frame may run after it is gone.
    explicit Listener(const char* name = "Listener") : object(createObject(name)) {
        std::string tag = name;
        FingerDownDetector::of(*object).event.add([this, tag](const FingerEvent& e) {
            log.push_back(tag + " down " + std::to_string(e.fingerIndex));
        });
        FingerUpDetector::of(*object).event.add([this, tag](const FingerEvent& e) {
            // Hundredths of a second, rounded by the added 0.5 so that a summed 0.3499999 still
            // prints 35.
            log.push_back(tag + " up " + std::to_string(e.fingerIndex) + " " +
                          std::to_string(static_cast<int>(e.timeHeld * 100 + 0.5)));
        });
        FingerMotionDetector::of(*object).event.add(
            [this, tag](const FingerEvent& e) { log.push_back(tag + " motion " + phaseName(e.phase)); });
        TapDetector::of(*object).event.add([this, tag](const FingerEvent& e) {
            log.push_back(tag + " tap " + std::to_string(static_cast<int>(e.position.x)));
        });
    }
};

using Script = std::vector<std::function<void(Headless&)>>;  // one entry per frame

// The helpers use finger 0 at y 100 throughout, so the distance moved is simply the difference in
// x.
auto down(float x) {
    return [x](Headless& h) { h.touchDown(0, x, 100); };
}
auto move(float x) {
    return [x](Headless& h) { h.touchMove(0, x, 100); };
}
auto up(float x) {
    return [x](Headless& h) { h.touchUp(0, x, 100); };
}
auto idle() {
    return [](Headless&) {};
}

TEST(Gestures, DownUpMotionAndTapThresholds) {
    struct Case {
        const char* name;
        Script script;
        std::vector<std::string> heard;
        int screenHeight = 720;
    };
    // The press, then frames - 1 idle entries, then the release, so the hold lasts exactly that
    // many steps: 6 gives 0.30 s, 7 gives 0.35 s.
    auto holdThenUp = [](int frames) {
        Script s{down(10)};
        for (int i = 1; i < frames; ++i) s.push_back(idle());
        s.push_back(up(10));
        return s;
    };
    // At height 720 the distance limit lies between 14 and 15 px; at 1440 a move of 25 px still
    // taps. In the motion case the step from 30 to 30.4 is too small to be heard, so the move to
    // 40 starts a new motion. A release closes a running motion first, then come the up and the
    // tap.
    const Case cases[] = {
        {"tap", {down(10), up(10)}, {"L down 0", "L up 0 5", "L tap 10"}},
        {"held 0.3 s still taps", holdThenUp(6), {"L down 0", "L up 0 30", "L tap 10"}},
        {"held 0.35 s is no tap", holdThenUp(7), {"L down 0", "L up 0 35"}},
        {"moved 14 px still taps",
         {down(10), move(24), up(24)},
         {"L down 0", "L motion started", "L motion stationary", "L up 0 10", "L tap 24"}},
        {"moved 15 px is no tap",
         {down(10), move(25), up(25)},
         {"L down 0", "L motion started", "L motion stationary", "L up 0 10"}},
        {"the distance scales with the screen",
         {down(10), move(35), up(35)},
         {"L down 0", "L motion started", "L motion stationary", "L up 0 10", "L tap 35"},
         1440},
        {"motion phases",
         {down(10), move(20), move(30), idle(), idle(), move(30.4f), move(40), up(40)},
         {"L down 0", "L motion started", "L motion moving", "L motion stationary", "L motion started",
          "L motion stationary", "L up 0 35"}},
    };
    for (auto& c : cases) {
        EngineOptions o;
        o.device.screenHeight = c.screenHeight;
        Headless h(o);
        createObject("Gestures")->add<GestureRecognizer>();
        Listener l("L");
        for (auto& frame : c.script) {
            frame(h);
            h.runFrames(1, kDt);
        }
        // Two more frames, so that a late or repeated event would show up in the log.
        h.runFrames(2, kDt);
        EXPECT_EQ(l.log, c.heard) << c.name;
    }
}

TEST(Gestures, NothingWithoutAnEnabledRecognizerAndNoOrphanUps) {
    // An up is heard only if its down was heard and the recognizer is on at the release. In the
    // last case the jump from x 10 to 100 arrives with the release itself, so the motion starts in
    // that same frame.
    struct Case {
        const char* name;
        bool onAtDown, onAtUp;
        std::vector<std::string> heard;
    } cases[] = {
        {"off", false, false, {}},
        {"switched on while down", false, true, {}},
        {"switched off while down", true, false, {"L down 0"}},
        {"on", true, true, {"L down 0", "L motion started", "L up 0 10"}},
    };
    for (auto& c : cases) {
        Headless h;
        auto* recognizer = createObject("Gestures")->add<GestureRecognizer>();
        Listener l("L");
        recognizer->setEnabled(c.onAtDown);
        h.touchDown(0, 10, 10);
        h.runFrames(1, kDt);
        recognizer->setEnabled(c.onAtUp);
        h.runFrames(1, kDt);
        h.touchUp(0, 100, 10);  // far: no tap
        h.runFrames(1, kDt);
        // On again after the touch has ended: nothing that was missed may be delivered late.
        recognizer->setEnabled(true);
        h.runFrames(2, kDt);
        EXPECT_EQ(l.log, c.heard) << c.name;
    }
}

TEST(Gestures, DeliveryOrderAndDetectorsThatAreGone) {
    Headless h;
    createObject("Gestures")->add<GestureRecognizer>();
    std::vector<std::string> order;
    // "ui" has to come first in the list, so gesture events must be delivered after this hook has
    // run.
    h.engine().addPhaseHook(FramePhase::InputDispatch, [&] {
        if (Input::current().touchCount() > 0) order.push_back("ui");
    });
    auto* first = createObject("First");
    auto* gone = createObject("Gone");
    auto* hidden = createObject("Hidden");
    auto* second = createObject("Second");
    auto& d1 = FingerDownDetector::of(*first);
    d1.event.add([&](const FingerEvent&) { order.push_back("first a"); });
    d1.event.add([&](const FingerEvent&) { order.push_back("first b"); });
    FingerDownDetector::of(*gone).event.add([&](const FingerEvent&) { order.push_back("gone"); });
    FingerDownDetector::of(*hidden).event.add([&](const FingerEvent&) { order.push_back("hidden"); });
    FingerDownDetector::of(*second).event.add([&](const FingerEvent&) { order.push_back("second"); });
    EXPECT_EQ(&FingerDownDetector::of(*first), &d1);  // get-or-add
    // Both objects have subscribed but drop out before the touch, so neither may be called. The
    // remaining callbacks run in the order they were added.
    destroy(gone);
    hidden->setActive(false);
    h.touchDown(0, 10, 10);
    h.runFrames(1, kDt);
    EXPECT_EQ(order, (std::vector<std::string>{"ui", "first a", "first b", "second"}));
}

}  // namespace
