#pragma once

#include <vector>

#include "platform/base/ref.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/time/routine.h"

namespace game {

// lights1 fade to 0.3 and back every 0.5 s; a running flip along lights2 every 0.15 s and a blink of
// lights3 every 0.5 s, both starting in the first frame. Without lights2 (one log line) the running flip
// does not start.
class Legend2 : public engine::ComponentT<Legend2> {
   public:
    std::vector<engine::Ref<engine::SpriteRenderer>> lights1;
    std::vector<engine::Ref<engine::SceneObject>> lights2;
    std::vector<engine::Ref<engine::SceneObject>> lights3;

    static void declareFields(engine::Fields<Legend2>& f);

    void onStart() override;

   private:
    engine::Routine RunningFlip();
    engine::Routine Blink();
};

}  // namespace game
