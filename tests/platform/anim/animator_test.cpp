/*
 * Exercises the Animator state machine on a small controller built in code. Tests set parameters,
 * run frames of 0.25 s, and check the current state, the animated position and the events that
 * reached a Receiver on the same object. Parameter changes act on the next frame, whereas play()
 * switches at once, so the number of frames between calls matters.
 */
#include "platform/anim/animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "anim_test_support.h"
#include "platform/scene/world.h"

using namespace engine;

namespace {

// Takes animation events by name.
class Receiver : public ComponentT<Receiver> {
   public:
    std::vector<std::string> got;
    void play(const std::string& clip) { got.push_back(clip); }
    static void declareFields(Fields<Receiver>& f) { f.method("Play", &Receiver::play); }
};

using Mode = AnimatorConditionMode;
using Type = AnimatorParameterType;

// idle, the start state, loops for 1 s and fires events at 0, 0.25 and 0.5 s, the last naming a
// method that nothing offers. Death and jump last 0.5 s without looping. The table also leads to a
// state "nowhere" that doesn't exist, to test how a bad target is handled.
std::shared_ptr<const AnimatorController> controller() {
    std::vector<AnimatorStateData> states(4);
    states[0] = {"idle", 1, true, {}, {{0, "Play", "start"}, {0.25f, "Play", "step"}, {0.5f, "Nope", ""}},
                 {}};
    states[1] = {
        "Death",
        0.5f,
        false,
        {PoseTimeline("", {PoseKey(0).set(PoseChannel::X, 0), PoseKey(0.5f).set(PoseChannel::X, 1)})},
        {},
        {}};
    states[2] = {"jump", 0.5f, false, {}, {}, {}};
    states[3] = {"three", 1, true, {}, {}, {}};
    std::vector<AnimatorTransition> transitions = {
        {AnimatorTransition::kAny, "Death", {{"Death", Mode::If, 0}}, false},
        {"idle", "jump", {{"Jump", Mode::If, 0}}, false},
        {"jump", "idle", {}, true},
        {"idle", "three", {{"Number", Mode::Equals, 3}}, false},
        {"idle", "nowhere", {{"Speed", Mode::Greater, 10}}, false},
    };
    return std::make_shared<AnimatorController>(std::vector<AnimatorParameter>{{"Death", Type::Bool, 0},
                                                                               {"Jump", Type::Trigger, 0},
                                                                               {"Number", Type::Int, 0},
                                                                               {"Speed", Type::Float, 0}},
                                                std::move(states), "idle", std::move(transitions));
}

// Members are built in this order: the engine must exist before objects are created in it, and it
// is destroyed last.
struct Rig {
    animtest::Frames f;
    SceneObject* o = createObject("Cat");
    Receiver* receiver = o->add<Receiver>();
    Animator* a = o->add<Animator>();
    Rig() { a->setController(controller()); }
};

TEST(Animator, BoolTransitionAppliesTheNewStatesTimeline) {
    Rig r;
    r.f.run(1);
    r.a->setBool("Death", true);
    r.f.run(1);
    EXPECT_EQ(r.a->currentStateName(), "Death");
    // The state is entered and advanced in the same frame: 0.25 s of 0.5 s gives x = 0.5.
    EXPECT_NEAR(r.o->transform().localPosition().x, 0.5f, 1e-5);  // entered, then 0.25 s
    r.f.run(4);
    // The bool is still true, so a transition from Any that could re-enter would restart Death in
    // every frame and x would never settle at 1.
    EXPECT_EQ(r.a->currentStateName(), "Death");  // Any never re-enters the current state
    EXPECT_NEAR(r.o->transform().localPosition().x, 1, 1e-5);
}

TEST(Animator, ParametersSetWhileDisabledWaitForIt) {
    Rig r;
    r.a->setEnabled(false);
    r.a->setInteger("Number", 3);
    r.f.run(3);
    EXPECT_EQ(r.a->currentStateName(), "idle");
    // Not even the event at time 0 fires while the animator is disabled, yet the parameter is
    // stored and takes effect in the first enabled frame.
    EXPECT_EQ(r.receiver->got.size(), 0u);
    EXPECT_EQ(r.a->getInteger("Number"), 3);
    r.a->setEnabled(true);
    r.f.run(1);
    EXPECT_EQ(r.a->currentStateName(), "three");
}

TEST(Animator, TriggerIsConsumedOnce) {
    Rig r;
    r.a->setTrigger("Jump");
    r.f.run(1);
    EXPECT_EQ(r.a->currentStateName(), "jump");
    // Taking the transition resets the trigger. If it stayed set, the return to idle would lead
    // straight into another jump, which the last four frames would show.
    EXPECT_FALSE(r.a->getBool("Jump"));
    r.f.run(2);  // jump completes (0.5 s), then its exit-time transition
    r.f.run(1);
    EXPECT_EQ(r.a->currentStateName(), "idle");
    r.f.run(4);
    EXPECT_EQ(r.a->currentStateName(), "idle");
}

TEST(Animator, EventsFireOncePerCrossingByNameWithTheirText) {
    Rig r;
    r.f.run(9);  // 2.25 s of a looping 1 s state
    // Events at 0 and 0.25 s repeat with the loop, so they fall at 0, 0.25, 1, 1.25, 2 and 2.25 s:
    // six calls. "Nope" is crossed twice, at 0.5 and 1.5 s, but warned about once.
    EXPECT_EQ(r.receiver->got, (std::vector<std::string>{"start", "step", "start", "step", "start", "step"}));
    EXPECT_EQ(r.f.warnings("no component takes the animation event 'Nope'"), 1);
    r.receiver->setEnabled(false);
    // One more full loop, which would add two calls if the receiver were enabled.
    r.f.run(4);
    EXPECT_EQ(r.receiver->got.size(), 6u);  // disabled components get nothing
}

TEST(Animator, UnscaledTimeRunsAtTimeScaleZero) {
    for (AnimatorUpdateMode mode : {AnimatorUpdateMode::Normal, AnimatorUpdateMode::UnscaledTime}) {
        Rig r;
        r.a->updateMode = mode;
        Time::setTimeScale(0);
        r.f.run(2);
        // With scaled time frozen, Normal still fires the event at time 0 but gets no further.
        // Unscaled time covers 0.5 s and reaches "step" as well.
        EXPECT_EQ(r.receiver->got.size(), mode == AnimatorUpdateMode::Normal ? 1u : 2u);
    }
}

TEST(Animator, BadNamesWarnAndKeepTheState) {
    Rig r;
    r.a->play("Rotetion");
    EXPECT_EQ(r.a->currentStateName(), "idle");
    EXPECT_EQ(r.f.warnings("no state 'Rotetion'"), 1);
    r.a->setFloat("Sped", 1);
    r.a->setFloat("Sped", 2);
    EXPECT_EQ(r.f.warnings("no parameter 'Sped'"), 1);
    // An unknown parameter is warned about once but still stored, so the second value can be read
    // back.
    EXPECT_EQ(r.a->getFloat("Sped"), 2);
    // 20 > 10 meets the condition of the transition to "nowhere" in both frames; it gives one
    // warning and idle stays current.
    r.a->setFloat("Speed", 20);
    r.f.run(2);
    EXPECT_EQ(r.f.warnings("unknown state 'nowhere'"), 1);
    EXPECT_EQ(r.a->currentStateName(), "idle");
    r.a->play("jump");
    EXPECT_EQ(r.a->currentStateName(), "jump");

    // An animator with no controller keeps its parameters, reports an empty state name and must
    // get through a frame without one.
    Animator* inert = createObject("Dog")->add<Animator>();
    inert->setInteger("Number", 4);
    EXPECT_EQ(inert->getInteger("Number"), 4);
    EXPECT_EQ(inert->currentStateName(), "");
    r.f.run(1);
}

}  // namespace
