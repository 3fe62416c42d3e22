#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/vec.h"
#include "platform/data/asset.h"
#include "platform/data/resources.h"
#include "platform/input/input.h"
#include "platform/scene/scene_object.h"
#include "race/ropes/RuntimeRope.h"
#include "tests/race/race_world.h"

namespace ropetest {

// The race's headless world (dt 0.02) with helpers for ropes: kinematic end points, the real link
// templates, a rope component made inactive so that its fields are set before its creation, and screen
// points for an orthographic main camera of size 5 at the origin (1280 x 720: 72 pixels per metre).
class RopeWorld : public racetest::RaceWorld {
   protected:
    void SetUp() override;

    static engine::AssetRef<engine::TemplateAsset> linkTemplate(const std::string& path = "Prefabs/RopeLink");
    static engine::SceneObject* makePoint(const std::string& name, float x, float y,
                                          engine::SceneObject* parent = nullptr);
    // A RuntimeRope between a and b; configure runs before the component's creation.
    static game::RuntimeRope* makeRope(engine::SceneObject* a, engine::SceneObject* b,
                                       const std::function<void(game::RuntimeRope&)>& configure = {},
                                       const std::string& linkPath = "Prefabs/RopeLink");
    // Presses C and runs until the build has had time to finish.
    void buildRopes(int frames = 40);
    void press(engine::Key key);
    // Objects under the object named parent (direct children), in order.
    static std::vector<engine::SceneObject*> childrenOf(const engine::SceneObject* parent);
    static std::vector<engine::SceneObject*> allNamed(const std::string& name);
    static engine::Vec2 screenOf(float x, float y) { return {640 + 72 * x, 360 + 72 * y}; }
    static engine::SceneObject* makeOrthoCamera();
};

}  // namespace ropetest
