/*
 * These are the steps the power-up effects share: Play resets the pose and starts the virtual
 * EffectRoutine, PushStep drives the car, and Remove clears away the effect and its sound. The
 * push time and curve are passed in by the derived effect.
 */
#include "vehicles/powerups/PropEffect.h"

#include "platform/physics/body2d.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "vehicles/CarParent.h"

namespace game {

void PropEffect::declareFields(engine::Fields<PropEffect>& f) { declareEffectFields(f); }

void PropEffect::Play(CarParent* car) {
    transform().setLocalPosition({0, 0, 0});
    transform().setLocalRotation(engine::Quat::identity());
    object().setActive(true);
    m_car = car;
    startRoutine(EffectRoutine());
}

engine::Routine PropEffect::EffectRoutine() { co_await engine::wait::nextFrame(); }

void PropEffect::PushStep(float& time, const engine::Curve& curve) {
    // Time advances before the checks, so the curve runs on while the push is held back: after 1 s
    // at the limit, the push resumes 1 s further along.
    time += static_cast<float>(engine::Time::fixedStep());
    CarParent* car = m_car.get();
    engine::Body2D* body = car ? car->CarBody.get() : nullptr;
    if (!body) return;
    if (m_ifUseLimit && body->velocity().length() >= m_limit) return;
    const engine::Vec2 direction = m_useVector3Right ? engine::Vec2{1, 0} : car->transform().right().xy();
    body->addForce(direction * (m_addForce * curve.evaluate(time)));
}

void PropEffect::Remove(engine::Component* audio) {
    if (audio) {
        audio->object().setActive(false);
        engine::destroy(&audio->object(), 1);
    }
    object().setActive(false);
    engine::destroy(&object(), 1);
}

}  // namespace game
