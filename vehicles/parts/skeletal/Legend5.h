#pragma once

#include <vector>

#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace game {

// Lamp lists of its model; the component itself does nothing.
class Legend5 : public engine::ComponentT<Legend5> {
   public:
    std::vector<engine::Ref<engine::SceneObject>> lights1;
    std::vector<engine::Ref<engine::SceneObject>> lights2;

    static void declareFields(engine::Fields<Legend5>& f) {
        f("lights1", &Legend5::lights1);
        f("lights2", &Legend5::lights2);
    }
};

}  // namespace game
