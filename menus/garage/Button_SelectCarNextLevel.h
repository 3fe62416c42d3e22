#pragma once

#include <string>

#include "platform/base/ref.h"
#include "platform/input/finger_event.h"
#include "platform/physics/physics.h"
#include "platform/scene/component.h"

namespace game {

class LevelManager_SelectCar;

// The confirm button at the right of the garage: from the driver row into the rooms, from the rooms to the
// map. It acts once per hit of the finger's ray on its own colliders (kept as it is).
class Button_SelectCarNextLevel : public engine::ComponentT<Button_SelectCarNextLevel> {
   public:
    engine::Ref<LevelManager_SelectCar> levelManager;
    engine::LayerMask layerMask;
    std::string enterCarsSound = "click_factory_down";
    std::string startSound = "button_playgame";

    static void declareFields(engine::Fields<Button_SelectCarNextLevel>& f);

    void onCreate() override;
    void OnFingerDown(const engine::FingerEvent& finger);
};

}  // namespace game
