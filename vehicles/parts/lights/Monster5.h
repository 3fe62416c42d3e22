#pragma once

#include <vector>

#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/time/routine.h"

namespace game {

// Fills and empties its lamps one by one every interval, the first lamp at once. Without lamps (one log
// line) nothing starts.
class Monster5 : public engine::ComponentT<Monster5> {
   public:
    std::vector<engine::Ref<engine::SceneObject>> lights;
    float interval = 0.5f;

    static void declareFields(engine::Fields<Monster5>& f);

    void onStart() override;

   private:
    engine::Routine FillAndEmpty();
};

}  // namespace game
