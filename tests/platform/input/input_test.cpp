/*
 * Injects touches, mouse, keys, text and scroll into a headless engine and checks what the input
 * queries report. Events are queued, through the host or directly on Input, and take effect when
 * the next frame runs, so the tests inject, run a frame and then query. Some state lasts a single
 * frame, such as a key press or an ended touch, and has to be read before the following frame. The
 * input map test at the end needs no engine.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/headless.h"
#include "platform/input/input_query.h"

using namespace engine;

namespace {

TEST(Input, TouchesGoThroughTheirPhasesOverFrames) {
    Headless h;
    struct Step {
        std::function<void()> inject;
        TouchPhase phase;
        Vec2 position, delta;
    };
    // The steps continue one touch, so their order matters. Delta is the change since the previous
    // frame: (15, 18) minus (10, 20) is (5, -2), and a frame without movement brings it back to
    // zero.
    const Step steps[] = {
        {[&] { h.touchDown(2, 10, 20); }, TouchPhase::Began, {10, 20}, {0, 0}},
        {[&] { h.touchMove(2, 15, 18); }, TouchPhase::Moved, {15, 18}, {5, -2}},
        {[] {}, TouchPhase::Stationary, {15, 18}, {0, 0}},
        {[&] { h.touchUp(2, 16, 18); }, TouchPhase::Ended, {16, 18}, {1, 0}},
    };
    for (auto& s : steps) {
        s.inject();
        h.runFrames(1);
        ASSERT_EQ(input::touchCount(), 1);
        Touch t = input::touch(0);
        EXPECT_EQ(t.id, 2);
        EXPECT_EQ(t.phase, s.phase);
        EXPECT_EQ(t.position, s.position);
        EXPECT_EQ(t.delta, s.delta);
        EXPECT_FALSE(t.fromMouse);
    }
    h.runFrames(1);
    EXPECT_EQ(input::touchCount(), 0);
}

TEST(Input, WindowFingersTakeTheLowestFreeIds) {
    Headless h;
    Input& in = h.engine().input();
    // The window's finger ids are arbitrary numbers and are mapped in order of arrival: -50
    // becomes 0 and -90 becomes 1.
    in.push({InputEvent::Type::TouchDown, Key::Unknown, -50, {1, 1}});
    in.push({InputEvent::Type::TouchDown, Key::Unknown, -90, {2, 2}});
    h.runFrames(1);
    ASSERT_EQ(input::touchCount(), 2);
    EXPECT_EQ(input::touch(0).id, 0);
    EXPECT_EQ(input::touch(1).id, 1);
    in.push({InputEvent::Type::TouchUp, Key::Unknown, -50, {1, 1}});
    h.runFrames(1);
    EXPECT_EQ(in.touch(0)->phase, TouchPhase::Ended);  // listed in the frame it ends
    // Id 0 is free again, so -70 takes it, while -90 keeps 1: a finger's id does not shift when
    // another one leaves.
    in.push({InputEvent::Type::TouchDown, Key::Unknown, -70, {3, 3}});
    in.push({InputEvent::Type::TouchMove, Key::Unknown, -90, {4, 4}});
    h.runFrames(1);
    EXPECT_EQ(in.touch(0)->position, Vec2(3, 3));
    EXPECT_EQ(in.touch(1)->position, Vec2(4, 4));
}

TEST(Input, TheMouseIsTouchZeroWhileNoFingerIsDown) {
    Headless h;
    h.mouseDown(1, 5, 5);  // the right button makes no touch
    h.runFrames(1);
    EXPECT_EQ(input::touchCount(), 0);
    EXPECT_TRUE(input::mouseButtonDown(1));
    h.mouseDown(0, 10, 10);
    h.runFrames(1);
    ASSERT_EQ(input::touchCount(), 1);
    EXPECT_TRUE(input::touch(0).fromMouse);
    EXPECT_EQ(input::touch(0).phase, TouchPhase::Began);
    h.mouseMove(30, 10);
    h.runFrames(1);
    EXPECT_EQ(input::touch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input::touch(0).delta, Vec2(20, 0));
    EXPECT_EQ(input::mousePosition(), Vec2(30, 10));
    h.touchDown(1, 50, 50);  // a finger takes over
    h.runFrames(1);
    ASSERT_EQ(input::touchCount(), 2);
    // Canceled and not Ended, so that code waiting for a release does not take the interrupted
    // mouse touch for a finished one.
    EXPECT_EQ(input::touch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(input::touch(1).phase, TouchPhase::Began);
    // The button still reports its release, but the mouse touch is already gone and the finger is
    // the one touch left.
    h.mouseUp(0, 30, 10);
    h.runFrames(1);
    EXPECT_TRUE(input::mouseButtonUp(0));
    ASSERT_EQ(input::touchCount(), 1);
    EXPECT_FALSE(input::touch(0).fromMouse);
}

TEST(Input, AClickOrTapWithinOneFrameStillBeginsTheTouch) {
    const std::pair<const char*, std::function<void(Headless&)>> cases[] = {
        {"click",
         [](Headless& h) {
             h.mouseDown(0, 10, 10);
             h.mouseUp(0, 10, 10);
         }},
        {"tap",
         [](Headless& h) {
             h.engine().input().pushTap({10, 10});
         }},
    };
    // Press and release both arrive before the first frame. The release has to wait a frame, or
    // code that polls for Began would miss the touch: frame 1 shows Began, frame 2 Ended, frame 3
    // nothing.
    for (auto& [name, inject] : cases) {
        Headless h;
        inject(h);
        h.runFrames(1);
        ASSERT_EQ(input::touchCount(), 1) << name;
        EXPECT_EQ(input::touch(0).phase, TouchPhase::Began) << name;
        h.runFrames(1);
        ASSERT_EQ(input::touchCount(), 1) << name;
        EXPECT_EQ(input::touch(0).phase, TouchPhase::Ended) << name;
        h.runFrames(1);
        EXPECT_EQ(input::touchCount(), 0) << name;
    }
}

TEST(Input, KeysTextAndScroll) {
    Headless h;
    h.keyDown(Key::A);
    // The last two bytes are one UTF-8 character, which must come back whole. Text and scroll last
    // one frame and are empty in the next.
    h.engine().input().pushText("h\xc3\xa9");
    h.engine().input().pushScroll(2);
    h.runFrames(1);
    EXPECT_TRUE(input::keyDown(Key::A));
    EXPECT_TRUE(input::key(Key::A));
    EXPECT_EQ(input::textInput(), "h\xc3\xa9");
    EXPECT_EQ(input::mouseScroll(), Vec2(0, 2));
    h.keyDown(Key::A);  // a repeat while held is no new press
    h.runFrames(1);
    EXPECT_FALSE(input::keyDown(Key::A));
    EXPECT_TRUE(input::key(Key::A));
    EXPECT_TRUE(input::textInput().empty());
    EXPECT_EQ(input::mouseScroll(), Vec2(0, 0));
    h.keyUp(Key::A);
    h.runFrames(1);
    EXPECT_TRUE(input::keyUp(Key::A));
    EXPECT_FALSE(input::key(Key::A));
}

TEST(Input, EventsOfTouchesThatAreNotDownAreIgnored) {
    Headless h;
    h.touchMove(4, 1, 1);
    h.touchUp(5, 1, 1);
    h.runFrames(1);
    EXPECT_EQ(input::touchCount(), 0);
    // One warning for the move and one for the up.
    EXPECT_EQ(h.capture().count(log::Kind::Warning, "not down"), 2);
    // An index past the end is allowed and gives a touch whose phase is Canceled.
    EXPECT_EQ(input::touch(3).phase, TouchPhase::Canceled);
}

TEST(Input, AxesSmoothTowardTheRawValue) {
    Headless h;
    input::inputMap();  // the axes start stepping now
    struct Step {
        std::function<void()> inject;
        float raw, value;
    };
    // At 0.1 s a frame the value moves 0.3 per step and stops at its target, so 0.9 goes to 1.0
    // and not 1.2. On the reversal 0.7 is dropped to 0 first and then steps to -0.3; stepping
    // straight down would give 0.4. Steps build on the value before them, so a new one has to fit
    // its place.
    const Step steps[] = {
        {[&] { h.keyDown(Key::Right); }, 1, 0.3f},
        {[] {}, 1, 0.6f},
        {[] {}, 1, 0.9f},
        {[] {}, 1, 1.0f},
        {[&] { h.keyUp(Key::Right); }, 0, 0.7f},
        {[] {}, 0, 0.4f},
        {[&] { h.keyDown(Key::D); }, 1, 0.7f},
        {[&] { h.keyUp(Key::D), h.keyDown(Key::A); }, -1, -0.3f},  // reversing snaps to 0 first
        {[&] { h.keyDown(Key::Right); }, 0, 0.0f},                 // both held cancel: back toward 0
        {[&] { h.keyUp(Key::A), h.keyUp(Key::Right); }, 0, 0.0f},
    };
    int i = 0;
    for (auto& s : steps) {
        s.inject();
        h.runFrames(1, 0.1);
        EXPECT_EQ(input::axisRaw("Horizontal"), s.raw) << i;
        // A tolerance, because repeated float steps of 0.3 do not add up exactly.
        EXPECT_NEAR(input::axis("Horizontal"), s.value, 1e-5) << i;
        EXPECT_EQ(input::axis("Vertical"), 0) << i;
        ++i;
    }
}

TEST(Input, ButtonsAndUnknownNames) {
    Headless h;
    h.keyDown(Key::Space);
    h.runFrames(1);
    EXPECT_TRUE(input::buttonDown("Jump"));
    EXPECT_TRUE(input::button("Jump"));
    EXPECT_EQ(input::axis("Throttle"), 0);
    EXPECT_EQ(input::axisRaw("Throttle"), 0);
    EXPECT_FALSE(input::button("Fire"));
    // Asked for twice above, by axis and axisRaw, but an unknown name is warned about once.
    EXPECT_EQ(h.capture().count(log::Kind::Warning, "Throttle"), 1);
    EXPECT_EQ(h.capture().count(log::Kind::Warning, "Fire"), 1);
}

TEST(InputMap, MalformedMapsFallBackToTheDefaults) {
    log::Capture capture;
    auto custom = InputMap::parse(
        R"({"axes": [{"name": "Steer", "negative": ["Q"], "positive": ["E"]}], "buttons": []})", "custom");
    ASSERT_TRUE(custom.axis("Steer"));
    EXPECT_EQ(custom.axis("Steer")->negative, std::vector<Key>{Key::Q});
    // Empty text, an array at the top level, an unknown key name and axes of the wrong type. Each
    // logs one error under the given file name, 4 in all, and yields a map that still has the
    // default Horizontal axis and Jump button.
    const char* bad[] = {"", "[1, 2]", R"({"axes": [{"name": "X", "negative": ["Nope"], "positive": []}],
        "buttons": []})",
                         R"({"axes": "none", "buttons": []})"};
    for (const char* text : bad) {
        auto m = InputMap::parse(text, "broken.json");
        EXPECT_TRUE(m.axis("Horizontal")) << text;
        EXPECT_TRUE(m.button("Jump")) << text;
    }
    EXPECT_EQ(capture.count(log::Kind::Error, "broken.json"), 4);
}

}  // namespace
