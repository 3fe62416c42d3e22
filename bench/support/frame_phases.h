#pragma once

#include <array>
#include <chrono>
#include <cstdint>

#include "platform/time/runtime.h"

namespace benchsupport {

// Where one frame's time went, in seconds, from stamps taken by phase hooks at the first and last order of
// each phase. logic() is the frame less the render side (visibility, draw lists and the GUI pass).
struct PhaseTimes {
    enum Phase {
        Input,     // clocks, raw input
        Steps,     // fixed steps: onPhysicsStep, the physics hook, routines waiting for a step
        Physics,   // the physics hook alone (inside Steps)
        Dispatch,  // UI and gesture dispatch
        Frame,     // onStart, onFrame, routines due
        Animation,
        Late,    // onLateFrame, scene swap
        Render,  // visibility, render hooks, onGui, after-GUI hooks
        End,     // end-of-frame hooks and routines, present, destroy phase
        Count
    };
    static constexpr const char* kNames[Count] = {"input",     "steps", "physics", "dispatch", "callbacks",
                                                  "animation", "late",  "render",  "end"};
    std::array<double, Count> s{};
    double total = 0;
    double logic() const { return total - s[Render]; }
};

// Adds the hooks to a runtime and keeps the current frame's times. Call begin() just before a frame and
// end() just after it. Work the benchmark does inside the physics hook for itself (the twin) is taken out
// with exclude().
class FramePhases {
   public:
    explicit FramePhases(engine::Runtime& runtime);
    ~FramePhases();
    FramePhases(const FramePhases&) = delete;
    FramePhases& operator=(const FramePhases&) = delete;

    void begin();
    const PhaseTimes& end();
    void exclude(double seconds) { excluded_ += seconds; }

   private:
    using Clock = std::chrono::steady_clock;
    void mark(int slot);
    engine::Runtime& runtime_;
    std::array<engine::Runtime::HookToken, 16> hooks_{};
    int hookCount_ = 0;
    Clock::time_point start_, last_, physicsStart_;
    int slot_ = 0;
    double excluded_ = 0, physicsExcluded_ = 0;
    PhaseTimes times_;
};

}  // namespace benchsupport
