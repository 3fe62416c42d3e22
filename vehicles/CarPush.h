#pragma once

#include "platform/base/ref.h"
#include "platform/base/vec.h"
#include "platform/time/clock.h"
#include "platform/time/routine.h"

namespace game {

// Clears a car's pushActive when the push routine ends in any way, also when it is stopped early because
// the object running it was destroyed or deactivated.
template <class Car>
struct PushActiveGuard {
    engine::Ref<Car> car;
    ~PushActiveGuard() {
        if (Car* c = car.get()) c->pushActive = false;
    }
};

// The timed push of a car's chassis: once per physics step for `seconds`, one push at a time.
template <class Car>
engine::Routine carPushSteps(engine::Ref<Car> car, float seconds, engine::Vec2 force) {
    Car* c = car.get();
    if (!c || c->pushActive) co_return;
    if (seconds < 0) {
        c->pushActive = false;
        co_return;
    }
    PushActiveGuard<Car> guard{car};
    const float step = static_cast<float>(engine::Time::fixedStep());
    float elapsed = 0;
    do {
        c = car.get();
        if (!c) co_return;
        c->pushActive = true;
        elapsed += step;
        if (c->CarBody) c->CarBody->addForce(force);
        co_await engine::wait::nextPhysicsStep();
    } while (seconds >= elapsed);
}

}  // namespace game
