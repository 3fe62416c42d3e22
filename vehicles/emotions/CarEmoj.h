#pragma once

#include <memory>
#include <vector>

#include "platform/base/ref.h"
#include "platform/render/sprite.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace game {

class AutoCar;
class CarParent;
class EmojManager;

// The emotion holder on a car's root object: the two bubbles and their faces. On its first frame it adds
// the car's EmojManager; each frame it reacts to overtakes between the race's three cars.
class CarEmoj : public engine::ComponentT<CarEmoj> {
   public:
    engine::Ref<engine::SceneObject> happyObj;
    engine::Ref<engine::SceneObject> badObj;
    std::vector<std::shared_ptr<engine::Sprite>> happyEmojs;
    std::vector<std::shared_ptr<engine::Sprite>> badEmojs;
    engine::Ref<EmojManager> manager;
    engine::Ref<CarParent> carParent;
    engine::Ref<AutoCar> autoCar;

    static void declareFields(engine::Fields<CarEmoj>& f);
    void onStart() override;
    void onFrame() override;

    // The overtaking check of one frame (the six rows, this car's group only).
    void CheckOvertakes();
};

}  // namespace game
