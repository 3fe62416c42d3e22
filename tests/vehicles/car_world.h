#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/base/vec.h"
#include "platform/engine/headless.h"
#include "platform/scene/scene_object.h"
#include "tests/support/world_fixture.h"
#include "vehicles/AutoCar.h"
#include "vehicles/CarParent.h"

namespace vehicletest {

// The game world on the ground of the scene "cartest" (its cars, pickups and coins removed), with
// visibility passes, the recording audio backend and touches injected in screen pixels.
class CarWorld : public testsupport::WorldFixture {
   protected:
    CarWorld() : WorldFixture({.name = "vehicles_test", .renderSystem = true}) {}
    void SetUp() override;

    // A copy of "Prefabs/tolvetechnology5" at (x, y), rolled by rollDeg.
    game::CarParent* spawnPlayer(float x, float y, float rollDeg = 0);
    game::AutoCar* spawnRival(float x, float y, float rollDeg = 0);
    // A finger goes down at the screen point and stays until release().
    void touchScreen(float x, float y);
    // A finger on the car's chassis.
    void tapCar();
    void release();

    // A touch this many pixels right (positive) or left of the car on screen, at mid height.
    void touchBeside(float dx);
    engine::Vec2 screenOf(engine::Vec3 world) const;
    // Clips started (Play events), in order.
    static std::vector<std::string> playedClips();
    float vx() const;
    float roll() const { return car->GetRollAngle(); }
    float x() const { return car->transform().position().x; }

    game::CarParent* car = nullptr;

   private:
    int nextFinger_ = 0;
    int downFinger_ = -1;
    engine::Vec2 downAt_;
};

}  // namespace vehicletest
