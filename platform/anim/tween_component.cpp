/*
 * Moves a tween's factor over time and passes the eased result to applyAt. Components join the
 * runner's list in onCreate, and the runner's animation-phase hook calls advance on the active
 * ones. advance spends the delay first, then moves the factor according to style, applies it, and
 * switches a finished Once tween off. The play methods only set direction and enable, so the value
 * itself changes on a later advance.
 */
#include "platform/anim/tween_component.h"

#include <cmath>

#include "platform/anim/component_list.h"
#include "platform/base/log.h"
#include "platform/base/math.h"
#include "platform/scene/scene_object.h"
#include "platform/time/runtime.h"

namespace engine {
namespace {

// Per-engine list of tween components, updated after the value tweens.
class TweenComponentRunner {
   public:
    TweenComponentRunner() {
        hook_ = Runtime::current().addPhaseHook(
            FramePhase::Animation, [this] { update(); }, hook_order::kTweenComponents);
    }
    ~TweenComponentRunner() { Runtime::current().removePhaseHook(hook_); }
    TweenComponentRunner(const TweenComponentRunner&) = delete;
    TweenComponentRunner& operator=(const TweenComponentRunner&) = delete;

    ComponentList<TweenComponent> list;

   private:
    void update() {
        const auto scaled = static_cast<float>(Time::delta());
        const auto real = static_cast<float>(Time::realDelta());
        list.forEach([&](TweenComponent& t) {
            if (t.isActiveAndEnabled()) t.advance(t.ignoreTimeScale ? real : scaled);
        });
    }
    Runtime::HookToken hook_ = 0;
};

}  // namespace

void TweenComponent::onCreate() { Runtime::current().service<TweenComponentRunner>().list.add(this); }

void TweenComponent::playForward() {
    direction = 1;
    setEnabled(true);
}

void TweenComponent::playReverse() {
    direction = -1;
    setEnabled(true);
}

void TweenComponent::resetToBeginning() {
    factor = direction < 0 ? 1.f : 0.f;
    delayStarted_ = false;
    applyFactor();
}

// A negative, infinite or NaN duration is overwritten with 0, so later calls take the first
// return; the warning is given once per component.
float TweenComponent::checkedDuration() {
    if (std::isfinite(duration) && duration >= 0) return duration;
    if (!warnedDuration_) {
        warnedDuration_ = true;
        log::warning(typeName() + " on " + object().name() + ": duration " + std::to_string(duration) +
                     " is not valid; using 0");
    }
    duration = 0;
    return 0;
}

void TweenComponent::advance(float dt) {
    if (!delayStarted_) {
        delayStarted_ = true;
        delayLeft_ = std::isfinite(delay) && delay > 0 ? delay : 0.f;
    }
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return;
        // Time left over after the delay goes into the motion: with 0.1 s of delay left and dt
        // 0.25, the tween moves by 0.15 s in this same update.
        dt = -delayLeft_;
        delayLeft_ = 0;
    }
    const float d = checkedDuration();
    if (direction == 0) direction = 1;
    if (d <= 0) {
        factor = direction > 0 ? 1.f : 0.f;
        if (style != TweenStyle::Once && !warnedZeroLoop_) {
            warnedZeroLoop_ = true;
            log::warning(typeName() + " on " + object().name() +
                         ": a looping tween of duration 0 plays one loop per frame");
        }
    } else if (style == TweenStyle::PingPong) {
        // Unfold the back-and-forth into a line, move along it, fold again.
        float x = (direction > 0 ? factor : 2 - factor) + dt / d;
        // Forward at 0.9 with a step of 0.3 gives 1.2, folded to 0.8 in reverse; the next update
        // unfolds that to 2 - 0.8 = 1.2 again.
        float p = math::wrap(x, 2.f);
        if (p <= 1) {
            factor = p;
            direction = 1;
        } else {
            factor = 2 - p;
            direction = -1;
        }
    } else {
        factor += static_cast<float>(direction) * dt / d;
        // Works both ways: 1.25 wraps to 0.25, and -0.25 in reverse to 0.75.
        if (style == TweenStyle::Loop && (factor > 1 || factor < 0)) factor -= std::floor(factor);
    }
    if (style != TweenStyle::Once) {
        applyFactor();
        // Flips after applying, so successive updates show opposite ends.
        if (d <= 0 && style == TweenStyle::PingPong) direction = -direction;
        return;
    }
    bool done = direction > 0 ? factor >= 1 : factor <= 0;
    if (done) factor = direction > 0 ? 1.f : 0.f;
    applyFactor();
    if (!done) return;
    // Disabled before the event, so a handler that calls playForward() or playReverse() leaves the
    // tween enabled.
    setEnabled(false);
    onFinished();
}

}  // namespace engine
