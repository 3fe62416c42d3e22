/*
 * Splits a frame's time into consecutive slots, using hooks at the edges of the runtime's phases.
 * One slot is open at a time: a mark charges the time since the last stamp to it and opens the
 * next. begin() must run before the frame to reset the stamps, and end() after it to close the
 * last slot.
 */
#include "bench/support/frame_phases.h"

#include <climits>

namespace benchsupport {

namespace {
double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }
}  // namespace

FramePhases::FramePhases(engine::Runtime& runtime) : runtime_(runtime) {
    using engine::FramePhase;
    // The hooks capture this, so the object must stay in place, and the runtime must outlive it
    // for the destructor to remove them.
    auto add = [this](FramePhase phase, int order, auto fn) {
        hooks_[static_cast<size_t>(hookCount_++)] = runtime_.addPhaseHook(phase, fn, order);
    };
    // A phase's time runs from the stamp that opens it to the one that opens the next.
    add(FramePhase::Input, INT_MAX, [this] { mark(PhaseTimes::Steps); });
    add(FramePhase::Physics, INT_MIN, [this] {
        physicsStart_ = Clock::now();
        physicsExcluded_ = excluded_;
    });
    add(FramePhase::Physics, INT_MAX, [this] {
        // Adds up over all steps of a frame. A hook of 5 ms with 2 ms excluded inside it adds 3
        // ms.
        times_.s[PhaseTimes::Physics] +=
            seconds(Clock::now() - physicsStart_) - (excluded_ - physicsExcluded_);
    });
    add(FramePhase::InputDispatch, INT_MIN, [this] { mark(PhaseTimes::Dispatch); });
    add(FramePhase::InputDispatch, INT_MAX, [this] { mark(PhaseTimes::Frame); });
    add(FramePhase::Animation, INT_MIN, [this] { mark(PhaseTimes::Animation); });
    add(FramePhase::Animation, INT_MAX, [this] { mark(PhaseTimes::Late); });
    add(FramePhase::Visibility, INT_MIN, [this] { mark(PhaseTimes::Render); });
    add(FramePhase::AfterGui, INT_MAX, [this] { mark(PhaseTimes::End); });
}

FramePhases::~FramePhases() {
    for (int i = 0; i < hookCount_; ++i) runtime_.removePhaseHook(hooks_[static_cast<size_t>(i)]);
}

void FramePhases::begin() {
    times_ = {};
    excluded_ = 0;
    slot_ = PhaseTimes::Input;
    start_ = last_ = Clock::now();
}

void FramePhases::mark(int slot) {
    const Clock::time_point now = Clock::now();
    times_.s[static_cast<size_t>(slot_)] += seconds(now - last_);
    last_ = now;
    slot_ = slot;
}

const PhaseTimes& FramePhases::end() {
    const Clock::time_point now = Clock::now();
    times_.s[static_cast<size_t>(slot_)] += seconds(now - last_);
    // Physics lies inside Steps and has already dropped its excluded share, so the deduction is
    // made here and in the total.
    times_.s[PhaseTimes::Steps] -= excluded_;
    times_.total = seconds(now - start_) - excluded_;
    return times_;
}

}  // namespace benchsupport
