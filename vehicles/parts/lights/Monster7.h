#pragma once

#include <vector>

#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/time/routine.h"

namespace game {

// Every 4.2 s, starting at once, a sweep of lights1 (0.4 s a step) and of lights2 (0.5 s a step): each lamp
// on in order, then each off in order. Sweeps are not waited for, so long lists overlap.
class Monster7 : public engine::ComponentT<Monster7> {
   public:
    std::vector<engine::Ref<engine::SceneObject>> lights1;
    std::vector<engine::Ref<engine::SceneObject>> lights2;

    static void declareFields(engine::Fields<Monster7>& f);

    void onStart() override;

   private:
    engine::Routine Sweeps();
    static engine::Routine Sweep(std::vector<engine::Ref<engine::SceneObject>> lamps, float step);
};

}  // namespace game
