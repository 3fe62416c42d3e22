/*
 * Switches a particle system on and off and sets its rate from the car's motion. Trigger events
 * keep two contact sets up to date, and the flags derived from them are read by Step. DustRoutine,
 * started at the end of onStart, runs Step once per physics step.
 */
#include "vehicles/parts/flames/CarMoveParticle.h"

#include <cmath>

#include "platform/anim/particle_renderer.h"
#include "platform/physics/body2d.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "vehicles/CameraFollowCar.h"
#include "vehicles/CarParent.h"
#include "vehicles/parts/CarRead.h"

namespace game {

void CarMoveParticle::declareFields(engine::Fields<CarMoveParticle>& f) {
    f("carParent", &CarMoveParticle::carParent);
    f("cameraFollow", &CarMoveParticle::cameraFollow);
    f("onGround", &CarMoveParticle::onGround);
    f("inWaterOrSoil", &CarMoveParticle::inWaterOrSoil);
    f("exhaustParticle", &CarMoveParticle::exhaustParticle);
    f("speedReference", &CarMoveParticle::speedReference);
    f("sortingOrder", &CarMoveParticle::sortingOrder);
}

void CarMoveParticle::onStart() {
    carParent = object().getInParents<CarParent>();
    cameraFollow = engine::findFirst<CameraFollowCar>();
    exhaustParticle = object().getInChildren<engine::ParticleSystem>();
    // Without a particle system the routine is not started. The missing car or camera below does
    // not stop it, since Step handles a null car by turning emission off.
    if (!carread::require(*this, {{"exhaustParticle", static_cast<bool>(exhaustParticle)}})) return;
    if (CarParent* car = carParent.get())
        speedReference = car->MaxSpeed;
    else
        carread::warnOnce(loggedNoCar_, *this, "no CarParent among the parents; no dust");
    if (auto* r = exhaustParticle->object().get<engine::ParticleRenderer>()) r->sortingOrder = sortingOrder;
    if (CameraFollowCar* camera = cameraFollow.get())
        exhaustParticle->startColor = camera->moveSmokeColor;
    else
        carread::warning(*this, "no CameraFollowCar in the scene; the dust keeps its colour");
    startRoutine(DustRoutine());
}

void CarMoveParticle::onOverlap(engine::Phase phase, engine::Collider& other) {
    // Only Enter and Exit change the sets, so the remaining phases can be read as a plain yes or
    // no.
    if (phase == engine::Phase::Stay) return;
    const engine::SceneObject& o = other.object();
    const bool enter = phase == engine::Phase::Enter;
    if (o.layer() == kGroundLayer) enter ? ground_.add(&other) : ground_.remove(&other);
    // This test is separate from the layer test, so a ground collider tagged as water counts in
    // both sets, and the water then wins in Step.
    if (o.compareTag("Water") || o.compareTag("Soil"))
        enter ? waterOrSoil_.add(&other) : waterOrSoil_.remove(&other);
    onGround = !ground_.empty();
    inWaterOrSoil = !waterOrSoil_.empty();
}

engine::Routine CarMoveParticle::DustRoutine() {
    for (;;) {
        Step();
        co_await engine::wait::nextPhysicsStep();
    }
}

void CarMoveParticle::Step() {
    engine::ParticleSystem* ps = exhaustParticle.get();
    if (!ps) return;
    CarParent* car = carParent.get();
    bool on = false;
    if (car && onGround && !inWaterOrSoil) {
        CarMoveState s = car->carmovestate;
        on = s == CarMoveState::RightMove || s == CarMoveState::LeftMove || s == CarMoveState::AutoMove;
    }
    if (!on) {
        ps->emission.enabled = false;
        return;
    }
    engine::Body2D* body = car->CarBody ? car->CarBody.get() : car->object().get<engine::Body2D>();
    auto v = carread::velocity(body);
    // Without a velocity the emission stays as the last step left it.
    if (!v) return;
    ps->emission.enabled = true;
    // The absolute value gives both directions the same dust. At speed 10 with a reference of 20
    // the rate is 60 * 10 / 20 = 30. Rate is static, so changing it affects every instance.
    ps->emission.rateOverTime = speedReference > 0 ? Rate * std::fabs(v->x) / speedReference : 0.f;
}

}  // namespace game
