#pragma once

#include <string>
#include <vector>

#include "platform/base/vec.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "tests/race/race_world.h"

namespace game {
class AutoCar;
class CarParent;
}  // namespace game

namespace racetest {

// A race world that loads a real level and moves its cars about: the props' in-level tests.
class PropsWorld : public RaceWorld {
   protected:
    static constexpr int kScreenW = 320, kScreenH = 180;

    void SetUp() override;

    // Loads the level scene and runs its first frames; fails the test when it does not load.
    void loadLevel(const std::string& scene);
    game::CarParent* player() const;
    std::vector<game::AutoCar*> rivals() const;
    // The object of that name, or a failure.
    static engine::SceneObject& named(const std::string& name);
    // Teleports the car's root to the marker (the object "Test_<kit>" or any named object), keeping its parts
    // in place around it, upright, and sets the velocity of all its bodies; the main camera moves along.
    static void place(engine::SceneObject& carRoot, engine::Vec2 at, engine::Vec2 velocity);
    void placePlayer(const std::string& marker, engine::Vec2 velocity);
    // Deactivates the rivals.
    void parkRivals();
    // No finger on the screen.
    void coast();
    // A finger held right of the car.
    void drive();
    // A 1 x 1 sprite renderer on the object.
    static engine::SpriteRenderer* addSprite(engine::SceneObject& object);
    // Whether the car's chassis ignores the collider.
    static bool carIgnores(engine::SceneObject& carRoot, const engine::Collider& collider);

   private:
    bool touching_ = false;
};

}  // namespace racetest
