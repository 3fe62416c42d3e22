/*
 * Eases an object's scale and the size, speed and emission of its particle systems towards a
 * fraction k of their maximums. onStart zeroes these values and starts exactly one of three
 * endless routines. After each physics step that routine turns the car's move state and speed into
 * k and hands it to Step. DrivingK supplies k for a moving car, and an empty result skips the
 * step.
 */
#include "vehicles/parts/flames/MaxFire.h"

#include <cmath>

#include "platform/base/math.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/time/clock.h"
#include "vehicles/AutoCar.h"
#include "vehicles/CarParent.h"
#include "vehicles/parts/CarRead.h"

namespace game {

void MaxFire::declareFields(engine::Fields<MaxFire>& f) {
    f("playerBody", &MaxFire::playerBody);
    f("carParent", &MaxFire::carParent);
    f("autoCar", &MaxFire::autoCar);
    f("autoBody", &MaxFire::autoBody);
    f("MaxScal", &MaxFire::MaxScal);
    f("Ps", &MaxFire::Ps);
    f("MaxPsScal", &MaxFire::MaxPsScal);
    f("MaxPsSpeed", &MaxFire::MaxPsSpeed);
    f("MaxEmissate", &MaxFire::MaxEmissate);
    f("lerpRate", &MaxFire::lerpRate);
}

void MaxFire::onStart() {
    // A rival found on the root replaces the declared autoCar; otherwise the declared one stays
    // and still selects the rival's routine below.
    if (AutoCar* rival = carread::rivalOnRoot(*this)) autoCar = rival;
    // Step eases from the current values, so starting at zero makes the flame grow from nothing.
    transform().setLocalScale({0, 0, 0});
    for (auto& ref : Ps)
        if (engine::ParticleSystem* ps = ref.get()) {
            ps->startSize = 0;
            ps->startSpeed = 0;
            ps->emission.rateOverTime = 0;
        }
    if (AutoCar* rival = autoCar.get()) {
        autoBody = rival->CarBody;
        for (auto& ref : Ps)
            if (engine::ParticleSystem* ps = ref.get()) {
                // Halves both ends of the start colour's alpha range, so a rival's flame is
                // fainter. This multiplies the existing value and must run only once.
                ps->startColor.min.a *= 0.5f;
                ps->startColor.max.a *= 0.5f;
            }
        startRoutine(RivalRoutine());
        return;
    }
    carParent = carread::playerOnRoot(*this);
    CarParent* car = carParent.get();
    if (!car || !car->enabled()) {
        startRoutine(ShowcaseRoutine());
        return;
    }
    playerBody = car->object().get<engine::Body2D>();
    startRoutine(PlayerRoutine());
}

std::optional<float> MaxFire::DrivingK(const engine::Body2D* body, float maxSpeed) {
    auto v = carread::velocity(body);
    if (!v) return std::nullopt;
    // With maxSpeed 20 the limit is 12: speed 11 gives 1, and 12 or more gives 0.5. A maxSpeed of
    // 8 or less gives 0.5 at any speed.
    return std::fabs(v->x) < maxSpeed - 8 ? 1.f : 0.5f;
}

engine::Routine MaxFire::PlayerRoutine() {
    for (;;) {
        co_await engine::wait::nextPhysicsStep();
        CarParent* car = carParent.get();
        // The wait stands at the top of the loop, so this continue still yields until the next
        // physics step instead of spinning.
        if (!car) continue;
        CarMoveState s = car->carmovestate;
        // AutoMove counts as driving only while the car is in the title.
        bool on = s == CarMoveState::RightMove || s == CarMoveState::LeftMove ||
                  (s == CarMoveState::AutoMove && car->isInTitle);
        if (!on) {
            Step(0);
        } else if (auto k = DrivingK(playerBody.get(), car->MaxSpeed)) {
            Step(*k);
        }
    }
}

engine::Routine MaxFire::RivalRoutine() {
    for (;;) {
        co_await engine::wait::nextPhysicsStep();
        AutoCar* car = autoCar.get();
        if (!car) continue;
        if (!autoBody)
            autoBody = car->CarBody ? car->CarBody : engine::Ref(car->object().get<engine::Body2D>());
        AutoCarMoveState s = car->carmovestate;
        // Every state except these three counts as driving, so a newly added rival state would
        // light the flame by default.
        bool on = s != AutoCarMoveState::Idle && s != AutoCarMoveState::StartIdle &&
                  s != AutoCarMoveState::LoseControl;
        if (!on) {
            Step(0);
        } else if (auto k = DrivingK(autoBody.get(), car->MaxSpeed)) {
            Step(*k);
        }
    }
}

engine::Routine MaxFire::ShowcaseRoutine() {
    for (;;) {
        co_await engine::wait::nextPhysicsStep();
        Step(0.5f);
    }
}

void MaxFire::Step(float k) {
    // This is the share of the remaining distance covered per step. With lerpRate 3 and a step of
    // 0.02 s it is 0.06, so a scale going from 0 to 2 reaches 0.12, then about 0.23.
    const float t = lerpRate * static_cast<float>(engine::Time::fixedStep());
    const engine::Vec3 target{k * MaxScal, k * MaxScal, 0};
    transform().setLocalScale(engine::lerp(transform().localScale(), target, t));
    for (auto& ref : Ps)
        if (engine::ParticleSystem* ps = ref.get()) {
            ps->startSize = engine::lerp(ps->startSize.max, k * MaxPsScal, t);
            ps->startSpeed = engine::lerp(ps->startSpeed.max, k * MaxPsSpeed, t);
            ps->emission.rateOverTime = engine::lerp(ps->emission.rateOverTime, k * MaxEmissate, t);
        }
}

}  // namespace game
