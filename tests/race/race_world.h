#pragma once

#include <string>
#include <string_view>

#include "platform/base/vec.h"
#include "platform/data/asset.h"
#include "platform/data/resources.h"
#include "platform/engine/headless.h"
#include "platform/scene/scene_object.h"
#include "tests/support/world_fixture.h"

namespace game {
class AutoCar;
class CarParent;
class EmojManager;
class jirping;
}  // namespace game

namespace racetest {

// The game world (every type, the game's content and generated resources, the root object, a seeded
// generator, the null audio backend) with the race's own helpers.
class RaceWorld : public testsupport::WorldFixture {
   protected:
    RaceWorld() : WorldFixture({.name = "race_test"}) {}

    // Clips started (or asked for while missing) whose name is clip.
    int playCount(std::string_view clip);
    bool played(std::string_view clip) { return playCount(clip) > 0; }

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
};

}  // namespace racetest
