/*
 * A flame is moved from the car's anchor to a wheel's parent, keeping the anchor's local position
 * as its offset. Each physics step then places it at the wheel plus that offset and eases its
 * scale towards the target for ground or air.
 */
#include "vehicles/powerups/PropEffect2.h"

#include "platform/base/log.h"
#include "platform/base/math.h"
#include "vehicles/CarParent.h"
#include "vehicles/powerups/EffectAnimation.h"

namespace game {

void PropEffect2::declareFields(engine::Fields<PropEffect2>& f) {
    declareEffectFields(f);
    f("m_skeleton", &PropEffect2::m_skeleton);
    f("m_startAnim", &PropEffect2::m_startAnim);
    f("m_continueAnim", &PropEffect2::m_continueAnim);
    f("m_endAnim", &PropEffect2::m_endAnim);
    f("m_duration", &PropEffect2::m_duration);
    f("m_wheel", &PropEffect2::m_wheel);
    f("m_wheelOffset", &PropEffect2::m_wheelOffset);
    f("m_isLeft", &PropEffect2::m_isLeft);
    f("m_curveContinue", &PropEffect2::m_curveContinue);
    f("m_time", &PropEffect2::m_time);
    f("m_targetScale", &PropEffect2::m_targetScale);
    f("m_scale", &PropEffect2::m_scale);
    f("m_scaleLerp", &PropEffect2::m_scaleLerp);
    f("m_scaleVector", &PropEffect2::m_scaleVector);
    f("m_audio", &PropEffect2::m_audio);
}

void PropEffect2::Play(CarParent* car) {
    // Slot 0 has to be the back wheel and slot 1 the front one, to agree with WheelGrounded.
    // Without a wheel Play returns early, so the flame is neither activated nor started.
    const size_t index = m_isLeft ? 0 : 1;
    engine::SceneObject* wheel = car && index < car->Wheels.size() ? car->Wheels[index].get() : nullptr;
    if (!wheel) {
        engine::log::error("找不到轮胎");
        return;
    }
    m_wheel = wheel;
    transform().setLocalRotation(engine::Quat::identity());
    object().setActive(true);
    m_car = car;
    startRoutine(EffectRoutine());
    // The offset must be read before setParent below replaces the anchor as parent.
    engine::Transform* anchor = transform().parent();
    m_wheelOffset = anchor ? anchor->localPosition() : engine::Vec3{};
    // As a sibling of the wheel, the flame shares its local space, so positions can be copied
    // directly and the wheel's spin is not inherited.
    transform().setParent(wheel->transform().parent(), true);
    // WheelGrounded reads m_car and answers false without it, so m_car has to be set before this.
    const float s = WheelGrounded() ? 2.f : 1.5f;
    transform().setLocalScale({s, s, s});
}

engine::Routine PropEffect2::EffectRoutine() {
    engine::Ref<PropEffect2> self(this);
    // An empty name makes AnimatedLife skip the sound, so m_audio is not assigned there.
    co_await AnimatedLife(self, m_isLeft ? "skill_fire" : "");
}

bool PropEffect2::WheelGrounded() const {
    CarParent* car = m_car.get();
    if (!car) return false;
    return m_isLeft ? car->BackWheelInland : car->ForeWheelInland;
}

void PropEffect2::onPhysicsStep() {
    if (engine::SceneObject* wheel = m_wheel.get()) {
        transform().setLocalPosition(wheel->transform().localPosition() + m_wheelOffset);
        transform().setLocalRotation(engine::Quat::identity());
    }
    if (m_isLeft) PushStep(m_time, m_curveContinue);
    m_targetScale = WheelGrounded() ? 2.f : 1.5f;
    // Each step covers the fraction m_scaleLerp of what remains: at 0.3, going from 1.5 to 2 gives
    // 1.65, then 1.755.
    m_scale = engine::math::lerp(transform().localScale().x, m_targetScale, m_scaleLerp);
    transform().setLocalScale({m_scale, m_scale, 0});
}

}  // namespace game
