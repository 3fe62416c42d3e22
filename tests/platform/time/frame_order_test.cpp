/*
 * Checks the order of events inside a frame by letting everything that runs append a word to
 * gTrace. PhaseProbe reports component callbacks, three endless routines report where they resume,
 * and installHooks() reports the engine's phases. expectedFrame() builds the same words from the
 * number of fixed steps, and the test compares three whole frames for several frame lengths and
 * time scales.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/time/headless.h"

using namespace engine;

namespace {

std::vector<std::string> gTrace;

class PhaseProbe : public ComponentT<PhaseProbe> {
   public:
    void onStart() override { gTrace.push_back("start"); }
    void onPhysicsStep() override { gTrace.push_back("physics-step"); }
    void onFrame() override { gTrace.push_back("frame"); }
    void onLateFrame() override { gTrace.push_back("late"); }
    void onGui() override { gTrace.push_back("gui"); }
};

// Waits before it writes, as the two routines below do, so starting it adds no word and each
// resume adds one.
Routine frameWaiter() {
    for (;;) {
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
    // The name is copied into a string that the hook owns, so it does not depend on this
    // function's locals.
    for (auto& [phase, name] : hooks) e.addPhaseHook(phase, [n = std::string(name)] { gTrace.push_back(n); });
}

// The documented order of one frame with the given number of fixed steps.
std::vector<std::string> expectedFrame(int steps) {
    std::vector<std::string> v{"input"};
    // Each step adds its three words together; a frame without steps goes straight from "input" to
    // "dispatch".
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
    // A step is 0.02 s, so 0.04 s holds two. At scale 0 no step runs, but the rest of the frame
    // does.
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
        // Cleared after the setup, so the trace begins with the first frame's "input".
        gTrace.clear();
        std::vector<std::string> expected;
        for (int f = 0; f < 3; ++f) {
            auto frame = expectedFrame(c.steps[f]);
            // The start callback runs once, right after "input" and ahead of any physics step,
            // even when the first frame has no step.
            if (f == 0) frame.insert(frame.begin() + 1, "start");
            expected.insert(expected.end(), frame.begin(), frame.end());
        }
        h.runFrames(3, c.dt);
        EXPECT_EQ(gTrace, expected) << "dt " << c.dt << " scale " << c.timeScale;
    }
}

}  // namespace
