/*
 * Pins down the order of work inside one frame by letting every participant append its name to
 * gTrace and comparing the whole list. Component callbacks, routines and phase hooks all write
 * there, so the test sees how they interleave. The first test varies the time step to change the
 * number of physics steps. The second checks that the table of hook orders agrees with itself and
 * that hooks run by order, not by the sequence in which they were added.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/frame_hooks.h"
#include "platform/engine/headless.h"

using namespace engine;

namespace {

// Shared by all tests in this file, so each run clears it before its frames.
std::vector<std::string> gTrace;

class PhaseProbe : public ComponentT<PhaseProbe> {
   public:
    void onStart() override { gTrace.push_back("start"); }
    void onPhysicsStep() override { gTrace.push_back("physics-step"); }
    void onFrame() override { gTrace.push_back("frame"); }
    void onLateFrame() override { gTrace.push_back("late"); }
    void onGui() override { gTrace.push_back("gui"); }
};

Routine frameWaiter() {
    for (;;) {
        // The wait comes before the entry, so each entry marks a resumption and starting the
        // routine adds none.
        co_await wait::nextFrame();
        gTrace.push_back("routine");
    }
}
Routine endWaiter() {
    for (;;) {
        co_await wait::endOfFrame();
        gTrace.push_back("end-of-frame");
    }
}
Routine stepWaiter() {
    for (;;) {
        co_await wait::nextPhysicsStep();
        gTrace.push_back("after-step");
    }
}

void installHooks(Engine& e) {
    const std::pair<FramePhase, const char*> hooks[] = {
        {FramePhase::Input, "input"},
        {FramePhase::Physics, "physics"},
        {FramePhase::InputDispatch, "dispatch"},
        {FramePhase::Animation, "animation"},
        {FramePhase::SceneSwap, "swap"},
        {FramePhase::Visibility, "visibility"},
        {FramePhase::Render, "render"},
        {FramePhase::Present, "present"},
        {FramePhase::Destroy, "destroy"},
    };
    for (auto& [phase, name] : hooks) e.addPhaseHook(phase, [n = std::string(name)] { gTrace.push_back(n); });
}

// The documented order of one frame with the given number of fixed steps.
std::vector<std::string> expectedFrame(int steps) {
    // The step entries repeat as a group: two steps give physics-step, physics, after-step, then
    // the same three again, before "dispatch". A frame without steps goes straight from "input" to
    // "dispatch".
    std::vector<std::string> v{"input"};
    for (int i = 0; i < steps; ++i) {
        v.push_back("physics-step");
        v.push_back("physics");
        v.push_back("after-step");
    }
    for (const char* s : {"dispatch", "frame", "routine", "animation", "late", "swap", "visibility", "render",
                          "gui", "end-of-frame", "present", "destroy"})
        v.push_back(s);
    return v;
}

struct OrderCase {
    double dt;
    double timeScale;
    std::vector<int> steps;  // fixed steps in each of the three frames
};

TEST(FrameOrder, PhasesMatchTheDocumentedOrder) {
    // The rows fit a fixed step of 20 ms. At 1/60 s the first frame has 16.7 ms and takes no step,
    // the second has 33.3 ms, takes one and keeps 13.3 ms, and the third has 30 ms and takes one.
    // A time scale of 0 gives no steps, but the rest of the frame still runs.
    const OrderCase cases[] = {
        {0.02, 1.0, {1, 1, 1}},
        {1.0 / 60, 1.0, {0, 1, 1}},  // 16.7, 33.3, 50 ms accumulated
        {0.04, 1.0, {2, 2, 2}},
        {0.02, 0.0, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        Headless h;
        SceneObject* o = createObject("Probe");
        o->add<PhaseProbe>();
        o->get<PhaseProbe>()->startRoutine(frameWaiter());
        o->get<PhaseProbe>()->startRoutine(endWaiter());
        o->get<PhaseProbe>()->startRoutine(stepWaiter());
        installHooks(h.engine());
        Time::setTimeScale(c.timeScale);
        // Cleared after the setup, so the trace holds only what the three frames add.
        gTrace.clear();
        std::vector<std::string> expected;
        for (int f = 0; f < 3; ++f) {
            auto frame = expectedFrame(c.steps[f]);
            // onStart runs once, in the first frame, right after the input phase and before any
            // physics step.
            if (f == 0) frame.insert(frame.begin() + 1, "start");
            expected.insert(expected.end(), frame.begin(), frame.end());
        }
        h.runFrames(3, c.dt);
        EXPECT_EQ(gTrace, expected) << "dt " << c.dt << " scale " << c.timeScale;
    }
}

// The hooks of frame_order.md, phase by phase in the order listed there, with their table constants.
struct TableHook {
    FramePhase phase;
    int order;
    const char* name;
};
// Rows of one phase must stay together and in run order, because both halves of the test below
// compare neighbours.
const TableHook kTable[] = {
    {FramePhase::Input, hook_order::kQuitSignals, "quit signals"},
    {FramePhase::Input, hook_order::kInputAxes, "input axes"},
    {FramePhase::Input, hook_order::kWindowEvents, "window events"},
    {FramePhase::Input, hook_order::kAudioAdvance, "audio advance"},
    {FramePhase::Input, hook_order::kReviewComplete, "review complete"},
    {FramePhase::Physics, hook_order::kPhysicsStep, "physics step"},
    {FramePhase::InputDispatch, hook_order::kWebPoll, "web poll"},
    {FramePhase::InputDispatch, hook_order::kUiDispatch, "ui dispatch"},
    {FramePhase::InputDispatch, hook_order::kGestureDispatch, "gesture dispatch"},
    {FramePhase::InputDispatch, hook_order::kBundleFinish, "bundle finish"},
    {FramePhase::Animation, hook_order::kTweens, "tweens"},
    {FramePhase::Animation, hook_order::kTweenComponents, "tween components"},
    {FramePhase::Animation, hook_order::kSkeletons, "skeletons"},
    {FramePhase::Animation, hook_order::kAnimators, "animators"},
    {FramePhase::Animation, hook_order::kParticles, "particles"},
    {FramePhase::SceneSwap, hook_order::kSceneSwap, "scene swap"},
    {FramePhase::Visibility, hook_order::kVisibility, "visibility"},
    {FramePhase::Render, hook_order::kRender, "render"},
    {FramePhase::AfterGui, hook_order::kRenderOverlay, "render overlay"},
    {FramePhase::AfterGui, hook_order::kGuiFinish, "gui finish"},
    {FramePhase::Present, hook_order::kAudioSync, "audio sync"},
    {FramePhase::Present, hook_order::kPresent, "present"},
};

TEST(FrameOrder, HookTableRunsInTheDocumentedOrder) {
    // Within a phase the listed order never goes down, so the documented order is the run order.
    for (size_t i = 1; i < std::size(kTable); ++i) {
        // Order values are compared within a phase only; a new phase may start again from a lower
        // value.
        if (kTable[i].phase != kTable[i - 1].phase) continue;
        EXPECT_LE(kTable[i - 1].order, kTable[i].order) << kTable[i - 1].name << " then " << kTable[i].name;
    }

    // Hooks added at the table's orders, the strictly later ones first, run phase by phase as listed.
    Headless h;
    gTrace.clear();
    // Adding from the end means that a listed order in the trace can only come from the order
    // values. The check happens before the decrement, so the unsigned index visits 0 and then
    // stops.
    for (size_t i = std::size(kTable); i-- > 0;) {
        size_t first = i;  // equal orders run in the order added: add a run of ties in listing order
        while (first > 0 && kTable[first - 1].phase == kTable[i].phase &&
               kTable[first - 1].order == kTable[i].order)
            --first;
        // With orders 1, 2, 2 in one phase, the loop starts at index 2, steps first back to 1,
        // adds rows 1 and 2, and then adds row 0.
        for (size_t k = first; k <= i; ++k)
            h.engine().addPhaseHook(
                kTable[k].phase, [n = std::string(kTable[k].name)] { gTrace.push_back(n); }, kTable[k].order);
        // Skips the ties just added; the loop's own decrement then moves to the row before them.
        i = first;
    }
    h.runFrames(1, 0.02);
    std::vector<std::string> expected;
    for (const TableHook& t : kTable) expected.push_back(t.name);
    EXPECT_EQ(gTrace, expected);
}

}  // namespace
