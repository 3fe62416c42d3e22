#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/base/vec.h"
#include "platform/data/asset.h"
#include "platform/data/resources.h"
#include "platform/engine/headless.h"
#include "platform/scene/scene_object.h"

namespace game {
class AutoCar;
class CarParent;
class EmojManager;
class jirping;
}  // namespace game

namespace racetest {

// A headless engine at frame dt 0.02 (one physics step per frame) with every type registered, the game's
// content and generated resources, the root object, a seeded generator and the null audio backend.
class RaceWorld : public ::testing::Test {
   protected:
    static constexpr double kDt = 0.02;

    void SetUp() override;
    void TearDown() override;

    engine::Headless& h() { return *headless_; }
    void runFrames(int n) { h().runFrames(n, kDt); }
    void runSeconds(double t) { runFrames(static_cast<int>(t / kDt + 0.5)); }

    // Clips started (or asked for while missing) whose name is clip.
    int playCount(std::string_view clip) const;
    bool played(std::string_view clip) const { return playCount(clip) > 0; }
    static void clearAudio();
    int logCount(std::string_view needle) const;

    // An object with a camera tagged "MainCamera" at (x, y, -10).
    static engine::SceneObject* makeMainCamera(float x = 0, float y = 0);
    // A bare car for logic tests: a disabled CarParent (or AutoCar), a trigger box collider with the tag, and
    // a disabled emotion holder whose manager (disabled too) is returned through manager.
    static game::CarParent* makePlayer(float x, game::EmojManager** manager = nullptr);
    static game::AutoCar* makeRival(float x, game::EmojManager** manager = nullptr);
    // A template made in code from a prototype.
    static engine::AssetRef<engine::TemplateAsset> codeTemplate(const std::string& name,
                                                                engine::SceneObject* root);
    // A photo wall as the level generator makes it: "UI Root" (UI camera) with "PhotoWall".
    static game::jirping* makePhotoWall();

   private:
    std::string dir_;
    std::unique_ptr<engine::Headless> headless_;
};

}  // namespace racetest
