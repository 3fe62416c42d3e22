/*
 * Sets the emission rate of one particle system after each physics step. onStart resolves the car,
 * its body and the particle system, and ready_ blocks the step if the particle system is missing.
 * While the car drives left or right, DrivingRate turns its speed into a rate that applies at
 * once; in other states the rate eases down or up to MinEmitSpeed.
 */
#include "vehicles/parts/flames/PaoPaoFire.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/particle_renderer.h"
#include "platform/base/math.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "vehicles/AutoCar.h"
#include "vehicles/CarParent.h"
#include "vehicles/parts/CarRead.h"

namespace game {

void PaoPaoFire::declareFields(engine::Fields<PaoPaoFire>& f) {
    f("carParent", &PaoPaoFire::carParent);
    f("playerBody", &PaoPaoFire::playerBody);
    f("Depth", &PaoPaoFire::Depth);
    f("exhaustParticle", &PaoPaoFire::exhaustParticle);
    f("MaxEmitSpeed", &PaoPaoFire::MaxEmitSpeed);
    f("MinEmitSpeed", &PaoPaoFire::MinEmitSpeed);
    f("useSpecialReferenceSpeed", &PaoPaoFire::useSpecialReferenceSpeed);
    f("referenceSpeed", &PaoPaoFire::referenceSpeed);
    f("minPercent", &PaoPaoFire::minPercent);
    f("useLowerSpeedLimit", &PaoPaoFire::useLowerSpeedLimit);
    f("lowerSpeed", &PaoPaoFire::lowerSpeed);
    f("autoCar", &PaoPaoFire::autoCar);
}

void PaoPaoFire::onStart() {
    carParent = engine::findFirst<CarParent>();
    if (CarParent* car = carParent.get()) playerBody = car->object().get<engine::Body2D>();
    if (AutoCar* rival = carread::rivalOnRoot(*this)) autoCar = rival;
    if (!exhaustParticle) exhaustParticle = object().get<engine::ParticleSystem>();
    ready_ = carread::require(*this, {{"exhaustParticle", static_cast<bool>(exhaustParticle)}});
    if (!ready_) return;
    if (auto* r = exhaustParticle->object().get<engine::ParticleRenderer>()) r->sortingOrder = Depth;
    // A rival on the root only halves the alpha here; the emission rate still follows carParent.
    if (autoCar) {
        exhaustParticle->startColor.min.a *= 0.5f;
        exhaustParticle->startColor.max.a *= 0.5f;
    }
}

float PaoPaoFire::DrivingRate(float vx, float carMaxSpeed) const {
    const float speed = std::fabs(vx);
    float rate = 0;
    if (useSpecialReferenceSpeed) {
        float ratio = referenceSpeed > 0 ? speed / referenceSpeed : 0;
        // std::clamp needs its low bound not to exceed its high one, hence the min with 1. With
        // the defaults, speed 3 gives 3 / 12 = 0.25, raised to 0.5, so the rate is 5.
        rate = std::clamp(ratio, std::min(minPercent, 1.f), 1.f) * MaxEmitSpeed;
    } else if (carMaxSpeed - 1 > 0) {
        // Full rate is reached 1 unit per second below the car's top speed: with MaxSpeed 21 and
        // MaxEmitSpeed 10, speed 10 gives 10 * 10 / 20 = 5.
        rate = MaxEmitSpeed * speed / (carMaxSpeed - 1);
    }
    // MinEmitSpeed is applied last, so it wins if it is set above MaxEmitSpeed.
    rate = std::max(std::min(rate, MaxEmitSpeed), MinEmitSpeed);
    // This has to follow the clamp, which would otherwise lift the 0 back to MinEmitSpeed.
    if (useLowerSpeedLimit && speed < lowerSpeed) rate = 0;
    return rate;
}

void PaoPaoFire::onPhysicsStep() {
    if (!ready_) return;
    engine::ParticleSystem* ps = exhaustParticle.get();
    if (!ps) return;
    CarParent* car = carParent.get();
    if (!car) carread::warnOnce(loggedNoCar_, *this, "no CarParent in the scene; the bubbles stay low");
    bool driving =
        car && (car->carmovestate == CarMoveState::RightMove || car->carmovestate == CarMoveState::LeftMove);
    if (driving) {
        auto v = carread::velocity(playerBody.get());
        // An unreadable velocity keeps the last rate rather than falling into the not-driving
        // rule.
        if (!v) return;
        ps->emission.rateOverTime = DrivingRate(v->x, car->MaxSpeed);
    } else {
        // With a physics step of 0.02 s this is 0.1, so a rate of 10 heading for 3 drops to 9.3 in
        // one step.
        const float t = 5 * static_cast<float>(engine::Time::fixedStep());
        ps->emission.rateOverTime = engine::lerp(ps->emission.rateOverTime, MinEmitSpeed, t);
    }
}

}  // namespace game
