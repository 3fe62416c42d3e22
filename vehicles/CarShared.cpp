/*
 * Holds the steps both car kinds run on their shared fields. ReadWheels fills the wheel arrays,
 * and TorqueEachWheel later walks them, so it drives nothing until ReadWheels has run. UpdateAir
 * times a flight and passes a long one to AskEmotion, which only writes a request into the emotion
 * manager's fields.
 */
#include "vehicles/CarShared.h"

#include <algorithm>
#include <string>

#include "platform/base/log.h"
#include "platform/physics/circle_collider.h"
#include "platform/time/clock.h"
#include "vehicles/emotions/CarEmoj.h"
#include "vehicles/emotions/EmojManager.h"

namespace game {

bool CarShared::ReadWheels(const engine::SceneObject& car, const char* who) {
    wheelRadii.assign(Wheels.size(), 0.f);
    wheelBodies.assign(Wheels.size(), {});
    // A missing wheel keeps its slot with radius 0 and no body, so index i means the same wheel in
    // all three vectors.
    for (size_t i = 0; i < Wheels.size(); ++i) {
        engine::SceneObject* wheel = Wheels[i].get();
        if (!wheel) continue;
        if (auto* circle = wheel->get<engine::CircleCollider>()) wheelRadii[i] = circle->radius();
        if (auto* body = wheel->get<engine::Body2D>()) {
            wheelBodies[i] = body;
            body->setFreezeRotation(true);
        }
    }
    const bool ready = CarBody && Wheels.size() >= 2 && wheelBodies[0] && wheelBodies[1];
    if (!ready)
        engine::log::error(std::string(who) + ": '" + car.name() +
                           "' needs a Body2D and two Wheels with bodies; it rests as a plain body");
    return ready;
}

void CarShared::UpdateAir(bool resting, const engine::SceneObject& car, const char* who) {
    if (resting) {
        if (airborne) {
            airborne = false;
            airTime = 0;
            airEmotionShown = false;
        }
        return;
    }
    airborne = true;
    // Chassis contact pauses the flight clock without resetting it: after 1.5 s in the air,
    // airTime holds 1.5 until the chassis is free again or the car rests.
    if (bodyOnGround) return;
    airTime += static_cast<float>(engine::Time::delta());
    if (airTime > 2 && !airEmotionShown) {
        airEmotionShown = true;
        AskEmotion(EmojState::happy, 4, car, who);
    }
}

void CarShared::AskEmotion(EmojState state, int face, const engine::SceneObject& car, const char* who) {
    CarEmoj* holder = carEmoj.get();
    EmojManager* manager = holder ? holder->manager.get() : nullptr;
    if (!manager) {
        if (!loggedNoEmotion_)
            engine::log::warning(std::string(who) + ": '" + car.name() +
                                 "' has no emotion manager; request skipped");
        loggedNoEmotion_ = true;
        return;
    }
    manager->playerEmojState = state;
    manager->randomSpr = false;
    manager->sprIndex = face;
}

void CarShared::TorqueEachWheel(float force, const engine::SceneObject& car, const char* who) {
    for (size_t i = 0; i < wheelBodies.size(); ++i) {
        engine::Body2D* w = wheelBodies[i].get();
        if (!w) continue;
        w->setFreezeRotation(false);
        if (wheelRadii[i] > 0) {
            // A force of 10 on a radius of 0.5 gives a torque of 20.
            w->addTorque(force / wheelRadii[i]);
        } else if (!loggedRadius_) {
            engine::log::error(std::string(who) + ": a wheel of '" + car.name() +
                               "' has radius 0; it gets no torque");
            loggedRadius_ = true;
        }
        w->setAngularDrag(0);
    }
}

bool CarShared::LevelInAir(float n, float& torque) const {
    // The limits are exclusive: at the default 85, a roll of exactly 85 is refused. Within the
    // limits, a roll of 20 gives -20, 60 gives -50 and -60 gives 50. From -15 to 15 the result is
    // true but torque is left untouched, so the caller must set it beforehand.
    if (BackWheelInland || ForeWheelInland || n <= -reviseMaxAngel || n >= reviseMaxAngel) return false;
    if (n > 15)
        torque = -std::min(reviseAngleForce, n);
    else if (n < -15)
        torque = -std::max(-reviseAngleForce, n);
    return true;
}

}  // namespace game
