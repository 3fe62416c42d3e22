#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "tests/vehicles/car_world.h"
#include "platform/time/engine.h"
#include "platform/physics/physics.h"

namespace vehicletest {
namespace {

class PlayerCar : public CarWorld {};

TEST_F(PlayerCar, Probe) {
    spawnPlayer(-118, 1.5);
    runFrames(2);
    std::printf("scale=%f steps=%lld insim=%d kind=%d mass=%f\n", engine::Time::timeScale(),
                (long long)engine::Engine::current().clock().physicsSteps, car->CarBody->inSimulation(),
                (int)car->CarBody->kind(), car->CarBody->mass());
    std::printf("g=%f,%f bodyy=%f awake=%d\n", engine::Physics::gravity().x, engine::Physics::gravity().y, car->CarBody->position().y, car->CarBody->isAwake());
    for (int i = 0; i < 20; ++i) {
        runSeconds(0.1);
        std::printf("t=%.1f x=%.3f y=%.3f roll=%.2f vx=%.3f state=%d bi=%d fi=%d bg=%d fg=%d\n",
                    0.1 * (i + 1), x(), car->transform().position().y, roll(), vx(), (int)car->carmovestate,
                    car->BackWheelInland, car->ForeWheelInland, car->backOnGround, car->frontOnGround);
    }
    touchBeside(200);
    for (int i = 0; i < 40; ++i) {
        runSeconds(0.1);
        std::printf("t=%.1f x=%.3f vx=%.3f w=%.1f state=%d\n", 0.1 * (i + 1), x(), vx(),
                    car->wheelBodies[0]->angularVelocity(), (int)car->carmovestate);
    }
    for (auto& c : playedClips()) std::printf("%s\n", c.c_str());
    for (auto& l : h().logs()) std::printf("log: %s\n", l.text.c_str());
}

}  // namespace
}  // namespace vehicletest
