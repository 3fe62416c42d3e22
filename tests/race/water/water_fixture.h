#pragma once

#include <functional>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/base/vec.h"
#include "platform/data/asset.h"
#include "platform/data/resources.h"
#include "platform/scene/scene_object.h"
#include "race/water/Water.h"
#include "tests/race/race_world.h"

namespace engine {
class Body2D;
}

namespace game {
class FloatingObject;
}

namespace watertest {

// A race world with a main camera at the origin and code-built waters (10 x 4, 20 segments by default).
class WaterWorld : public racetest::RaceWorld {
   public:
    using Setup = std::function<void(game::Water&)>;

    void SetUp() override;

    // A water built at load from its settings; setup runs on the prototype before the copy is created.
    game::Water* makeWater(const Setup& setup = {}, engine::Vec3 at = {0, 0, 0},
                           const std::string& name = "Lake");
    // A splash effect template: a non-looping cone burst with a particle renderer.
    static engine::AssetRef<engine::TemplateAsset> splashTemplate();
    static engine::ClipRef clip(const std::string& name);
    // A dynamic box body with a box collider (size) at p; a floater when floaterSize.y > 0 or density given.
    static engine::Body2D* makeBox(engine::Vec2 p, engine::Vec2 size, float mass,
                                   const std::string& tag = "");
    static game::FloatingObject* addFloater(engine::Body2D& body, engine::Vec2 size, float density,
                                            float sinkDepth = 0, bool fixRotation = false);
    // Children of the water whose name starts with prefix.
    static int childrenNamed(const game::Water& water, const std::string& prefix);

    engine::SceneObject* camera_ = nullptr;
};

}  // namespace watertest
