/*
 * The figure is shown with tweens on scale and colour instead of start and end animations. Play
 * hides the car's tail flames and EffectRoutine brings them back, so a change to either must keep
 * the two calls paired.
 */
#include "vehicles/powerups/PropEffectHalloween.h"

#include "platform/anim/tween.h"
#include "platform/base/log.h"
#include "platform/scene/world.h"
#include "vehicles/CarParent.h"

namespace game {

void PropEffectHalloween::declareFields(engine::Fields<PropEffectHalloween>& f) {
    declareEffectFields(f);
    f("m_skeleton", &PropEffectHalloween::m_skeleton);
    f("m_duration", &PropEffectHalloween::m_duration);
    f("m_curveContinue", &PropEffectHalloween::m_curveContinue);
    f("m_time", &PropEffectHalloween::m_time);
}

void PropEffectHalloween::Play(CarParent* car) {
    PropEffect::Play(car);
    if (car) car->HideTailFlameEffects(true);
    // Zero is the size from which the tween in EffectRoutine grows the figure to 1.
    if (engine::SkeletonAnimation* skeleton = m_skeleton.get())
        skeleton->transform().setLocalScale({0, 0, 0});
}

engine::Routine PropEffectHalloween::EffectRoutine() {
    engine::SkeletonAnimation* skeleton = m_skeleton.get();
    if (!skeleton || !skeleton->state()) {
        if (!loggedNoState_)
            engine::log::warning("PropEffectHalloween on '" + object().name() +
                                 "': no animation state; the effect stays and the tail flames stay hidden");
        loggedNoState_ = true;
        co_await engine::wait::nextFrame();
        co_return;
    }
    engine::Tween::localScale(&skeleton->object(), {1, 1, 1}, 0.35f);
    // Growth runs inside this wait: with m_duration at 3, the figure is full size at 0.35 s,
    // starts fading at 3 s and is removed from view at 3.5 s.
    co_await engine::wait::seconds(m_duration);
    // The skeleton is fetched again because it may have gone during the wait; the tail flames
    // return below even if it has.
    if ((skeleton = m_skeleton.get())) {
        engine::Color c = skeleton->skeleton.color;
        engine::Tween::skeletonColor(skeleton, {c.r, c.g, c.b, 0}, 0.5f);
    }
    if (CarParent* car = m_car.get()) car->HideTailFlameEffects(false);
    // This matches the length of the colour tween; a shorter wait would cut the fade off.
    co_await engine::wait::seconds(0.5);
    object().setActive(false);
    engine::destroy(&object(), 1);
}

}  // namespace game
