#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/base/vec.h"
#include "platform/engine/headless.h"
#include "platform/scene/scene_object.h"
#include "vehicles/AutoCar.h"
#include "vehicles/CarParent.h"

namespace vehicletest {

// A headless engine at frame dt 0.02 (one physics step per frame) on the ground of the scene "cartest"
// (its cars, pickups and coins removed), with the root object, a seeded generator, the recording audio
// backend and touches injected in screen pixels.
class CarWorld : public ::testing::Test {
   protected:
    static constexpr double kDt = 0.02;

    void SetUp() override;
    void TearDown() override;

    // A copy of "Prefabs/tolvetechnology5" at (x, y), rolled by rollDeg.
    game::CarParent* spawnPlayer(float x, float y, float rollDeg = 0);
    game::AutoCar* spawnRival(float x, float y, float rollDeg = 0);
    // A finger goes down at the screen point and stays until release().
    void touchScreen(float x, float y);
    // A finger on the car's chassis.
    void tapCar();
    void release();
    void runSeconds(double t) { runFrames(static_cast<int>(t / kDt + 0.5)); }
    void runFrames(int n) { h().runFrames(n, kDt); }

    // A touch this many pixels right (positive) or left of the car on screen, at mid height.
    void touchBeside(float dx);
    engine::Vec2 screenOf(engine::Vec3 world) const;
    engine::Headless& h() { return *headless_; }
    static std::vector<engine::AudioEvent> audioEvents();
    // Clips started (Play events), in order.
    static std::vector<std::string> playedClips();
    static void clearAudio();
    int logCount(std::string_view needle) const;
    float vx() const;
    float roll() const { return car->GetRollAngle(); }
    float x() const { return car->transform().position().x; }

    game::CarParent* car = nullptr;

   private:
    std::string dir_;
    std::unique_ptr<engine::Headless> headless_;
    int nextFinger_ = 0;
    int downFinger_ = -1;
    engine::Vec2 downAt_;
};

}  // namespace vehicletest
