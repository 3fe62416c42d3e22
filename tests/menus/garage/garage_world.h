/*
 * Gives the garage tests a fixture that opens the scene, steps time and taps objects through the
 * simulated touch device. open() comes first, since the manager and the buttons can be found once
 * the scene is loaded; the other helpers then move the same world on by whole frames.
 */
#pragma once

// The real garage "selectcarnew2" on the race's headless world, 1280x720, with taps at objects.
#include <gtest/gtest.h>

#include "core/app/App.h"
#include "core/scenes/MgrLevel.h"
#include "menus/garage/LevelManager_SelectCar.h"
#include "platform/data/scenes.h"
#include "platform/device/device.h"
#include "platform/render/camera.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "tests/race/race_world.h"

namespace garagetest {

using game::LevelManager_SelectCar;
using game::SelectCarState;

constexpr double kDt = 1.0 / 60;

class GarageTest : public racetest::RaceWorld {
   protected:
    void SetUp() override {
        RaceWorld::SetUp();
        engine::Device::setScreenSize(1280, 720);
    }
    void TearDown() override {
        // Runs even when a test ended early on a failed assertion, so an observer that refers to
        // the test's locals is gone before the world is torn down.
        if (game::MgrLevel* level = game::App::Level()) level->SetStepObserver({});
        RaceWorld::TearDown();
    }

    // Returns null when the scene holds no manager, so callers check the result. Otherwise it
    // waits up to 5 s for the driver row.
    LevelManager_SelectCar* open() {
        engine::LoadOp op = engine::Scenes::load("selectcarnew2");
        h().runFrames(1, kDt);
        EXPECT_TRUE(op->done() && !op->failed()) << op->error();
        LevelManager_SelectCar* m = engine::findFirst<LevelManager_SelectCar>();
        if (m) waitFor(m, SelectCarState::chooseDriver, 5);
        return m;
    }
    void waitFor(LevelManager_SelectCar* m, SelectCarState state, double seconds) {
        h().runUntil([m, state] { return m->curState == state; }, seconds, kDt);
        EXPECT_EQ(m->curState, state);
    }
    // Rounds to whole frames: 0.3 s gives 18 even if the division lands just below that.
    void frames(double seconds) { h().runFrames(static_cast<int>(seconds / kDt + 0.5), kDt); }
    engine::Vec2 screenOf(const engine::SceneObject& o) {
        return engine::Camera::main()->worldToScreenPoint(o.transform().position()).xy();
    }
    // A frame runs between down and up so that the press is seen before the release; a tap takes
    // two frames.
    void tap(const engine::SceneObject& o) {
        engine::Vec2 at = screenOf(o);
        h().touchDown(1, at.x, at.y);
        h().runFrames(1, kDt);
        h().touchUp(1, at.x, at.y);
        h().runFrames(1, kDt);
    }
    engine::SceneObject* nextButton() { return engine::findByName("NextButton"); }
};

}  // namespace garagetest
