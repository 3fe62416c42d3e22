#pragma once

#include <vector>

#include "platform/base/ref.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace game {

// Sprites that fade out and in and parts that shrink to 0.35 and grow back, every 0.5 s, for ever.
class Animal7 : public engine::ComponentT<Animal7> {
   public:
    std::vector<engine::Ref<engine::SpriteRenderer>> sprites;
    std::vector<engine::Ref<engine::SceneObject>> targets;

    static void declareFields(engine::Fields<Animal7>& f);

    void onStart() override;
};

}  // namespace game
