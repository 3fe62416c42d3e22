// Button feedback of MgrTool: scale bounces, pulse, squash and the fly-to-parent move.
#include <algorithm>

#include "core/tools/MgrTool.h"
#include "platform/anim/position_tween.h"
#include "platform/anim/scale_tween.h"
#include "platform/anim/tween.h"
#include "platform/time/clock.h"
#include "platform/time/routine.h"

namespace game {
namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vec3;

// Each factor applies to the scale the object had when the bounce began, not to the previous step,
// so a list must end with 1 to restore that scale. These six steps take 0.45 s in all.
const std::vector<MgrTool::ScaleStep> kStrong = {{1.3f, 0.1f}, {0.9f, 0.09f},  {1.2f, 0.08f},
                                                 {1.f, 0.07f}, {1.05f, 0.06f}, {1.f, 0.05f}};
const std::vector<MgrTool::ScaleStep> kNormal = {{1.1f, 0.1f}, {0.9f, 0.09f}, {1.05f, 0.08f}, {1.f, 0.07f}};
const std::vector<MgrTool::ScaleStep> kSmall = {{1.1f, 0.1f}, {1.f, 0.1f}};
const std::vector<MgrTool::ScaleStep> kTiny = {{1.05f, 0.1f}, {1.f, 0.1f}};

struct SquashStep {
    Vec3 size;
    float seconds;
};
// Absolute scales, unlike the factors above: x and y swing in opposite directions around 1, by
// 0.12 twice, 0.07 twice and 0.03 once, and then settle.
const SquashStep kSquash[] = {{{1.12f, 0.88f, 0}, 0.1f},  {{0.88f, 1.12f, 0}, 0.09f},
                              {{1.07f, 0.93f, 0}, 0.08f}, {{0.93f, 1.07f, 0}, 0.07f},
                              {{1.03f, 0.97f, 0}, 0.06f}, {{1, 1, 0}, 0.05f}};

float gameNow() { return static_cast<float>(engine::Time::timeSinceStart()); }

engine::wait::Wait waitFor(float seconds, bool realTime) {
    return realTime ? engine::wait::realSeconds(seconds) : engine::wait::seconds(seconds);
}

void scaleTo(SceneObject* target, const Vec3& size, float seconds, bool realTime) {
    // The tween must follow the same clock as the caller's wait, or the next step would start too
    // early or too late.
    if (engine::ScaleTween* tween = engine::ScaleTween::begin(target, seconds, size))
        tween->ignoreTimeScale = realTime;
}

}  // namespace

bool MgrTool::IsShaking(const SceneObject* target) const {
    return std::any_of(_ShakeLists.begin(), _ShakeLists.end(),
                       [&](const Ref<SceneObject>& r) { return r.get() == target; });
}

void MgrTool::EndShake(const Ref<SceneObject>& target) {
    // Entries of destroyed objects leave with it.
    std::erase_if(_ShakeLists, [&](const Ref<SceneObject>& r) { return r == target || !r; });
}

namespace {

// The handles are weak because the component and the target can both go during a wait. endShake is
// passed in because EndShake is private: this free function cannot call it, but the lambda made in
// StartBounce can.
engine::Routine bounceRoutine(Ref<MgrTool> tool, Ref<SceneObject> target, float delay, bool realTime,
                              std::vector<MgrTool::ScaleStep> steps,
                              void (*endShake)(MgrTool&, const Ref<SceneObject>&)) {
    // Recorded before the delay, so the 0.5 s that StartBounce checks do not count from the first
    // scale change.
    tool->lastPunched = target;
    tool->lastPunchTime = gameNow();
    co_await waitFor(delay, realTime);
    if (SceneObject* o = target.get()) {
        // Read once, after the delay. From a base of 2, kSmall goes to 2.2 and back to 2.
        const Vec3 base = o->transform().localScale();
        for (const auto& step : steps) {
            SceneObject* live = target.get();
            // Leaves the loop, not the routine, so that endShake below still runs.
            if (!live) break;
            scaleTo(live, base * step.factor, step.seconds, realTime);
            co_await waitFor(step.seconds, realTime);
        }
    }
    if (MgrTool* t = tool.get()) endShake(*t, target);
}

engine::Routine squashRoutine(Ref<SceneObject> target, bool realTime) {
    for (const auto& step : kSquash) {
        SceneObject* live = target.get();
        // A squash has no entry in _ShakeLists, so there is nothing to clean up here.
        if (!live) co_return;
        scaleTo(live, step.size, step.seconds, realTime);
        co_await waitFor(step.seconds, realTime);
    }
}

engine::Routine flyRoutine(Ref<SceneObject> parent, Ref<SceneObject> item, Ref<SceneObject> hop,
                           float hopHeight, float duration, float delay, std::function<void()> onDone,
                           bool realTime) {
    co_await waitFor(delay, realTime);
    SceneObject* it = item.get();
    // Without an item or a parent only the move is left out; the hop, the waits and onDone still
    // follow.
    if (SceneObject* p = parent.get(); it && p) {
        it->transform().setParent(&p->transform(), true);
        if (engine::PositionTween* move = engine::PositionTween::begin(it, duration, Vec3::zero()))
            move->ignoreTimeScale = realTime;
    }
    const float half = duration * 0.5f;
    const struct {
        float sign;
        engine::Ease ease;
    } hops[] = {{1, engine::Ease::OutQuad}, {-1, engine::Ease::InCubic}};
    // Two relative moves of half the duration cancel out while the rotation stays the same:
    // hopHeight 40 and duration 0.6 give +40 in 0.3 s, then -40 in 0.3 s.
    for (const auto& h : hops) {
        if (SceneObject* o = hop.get()) {
            // Local positions are measured in the parent's axes, so the object's own rotation has
            // to be applied to find its up direction; an object turned by 90 degrees hops
            // sideways.
            Vec3 up = o->transform().localRotation().rotate({0, 1, 0});
            engine::Tween::localPosition(o, up * (h.sign * hopHeight), half).relative().ease(h.ease);
        }
        // Waited even when there is no object to hop, so onDone keeps its time of delay plus
        // duration.
        co_await waitFor(half, realTime);
    }
    if (onDone) onDone();
}

}  // namespace

void MgrTool::StartBounce(SceneObject* target, float delay, bool realTime,
                          const std::vector<ScaleStep>& steps) {
    if (!target || target->destroyed()) return;
    // SquashScale writes this record as well, so a bounce requested within 0.5 s of a squash of
    // the same object is dropped too.
    if (lastPunched.get() == target && gameNow() - lastPunchTime < 0.5f) return;
    if (IsShaking(target)) return;
    // Listed before the routine starts, and taken off at the routine's end. StopAll ends routines
    // before they get that far, which is why it clears the list itself.
    _ShakeLists.emplace_back(target);
    startRoutine(bounceRoutine(Ref<MgrTool>(this), Ref<SceneObject>(target), delay, realTime, steps,
                               [](MgrTool& t, const Ref<SceneObject>& o) { t.EndShake(o); }));
}

void MgrTool::PunchScaleStrong(SceneObject* target, float delay, bool realTime) {
    StartBounce(target, delay, realTime, kStrong);
}
void MgrTool::PunchScale(SceneObject* target, float delay, bool realTime) {
    StartBounce(target, delay, realTime, kNormal);
}
void MgrTool::PunchScaleSmall(SceneObject* target, float delay, bool realTime) {
    StartBounce(target, delay, realTime, kSmall);
}
void MgrTool::PunchScaleTiny(SceneObject* target, float delay, bool realTime) {
    StartBounce(target, delay, realTime, kTiny);
}

void MgrTool::PulseScale(SceneObject* target, float duration, float factor) {
    if (!target || target->destroyed()) return;
    // Removed before the new tween begins, so that no older one keeps writing the scale beside it.
    // The base is whatever scale the object has at this moment.
    engine::ScaleTween::remove(target);
    const Vec3 base = target->transform().localScale();
    scaleTo(target, base * factor, duration, false);
    Ref<SceneObject> ref(target);
    // The way back starts at 0.1 s and takes the full duration again: with duration 0.3 it ends at
    // about 0.4 s.
    DelayCall(
        0.1f,
        [ref, base, duration] {
            if (SceneObject* o = ref.get()) scaleTo(o, base, duration, false);
        },
        false);
}

void MgrTool::SquashScale(SceneObject* target, bool realTime) {
    if (!target || target->destroyed()) return;
    lastPunched = target;
    lastPunchTime = gameNow();
    // The steps of kSquash are sizes around 1, so the first one starts from there as well.
    target->transform().setLocalScale(Vec3::one());
    startRoutine(squashRoutine(Ref<SceneObject>(target), realTime));
}

void MgrTool::FlyToParent(engine::Transform* parent, SceneObject* item, SceneObject* hopObject,
                          float hopHeight, float duration, float delay, std::function<void()> onDone,
                          bool realTime) {
    startRoutine(flyRoutine(Ref<SceneObject>(parent ? &parent->object() : nullptr), Ref<SceneObject>(item),
                            Ref<SceneObject>(hopObject), hopHeight, duration, delay, std::move(onDone),
                            realTime));
}

}  // namespace game
