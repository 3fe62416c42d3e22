#pragma once

#include "core/ui/DragObject.h"
#include "menus/garage/ICancelPress.h"
#include "platform/base/ref.h"

namespace game {

class LevelManager_SelectCar;

// The surface behind the garage's buttons: drags starting anywhere else move the driver row or the car strip,
// and a quick flick at release glides them on.
class DragPanel : public engine::ComponentT<DragPanel, DragObject>, public ICancelPress {
   public:
    engine::Ref<LevelManager_SelectCar> levelManager;
    float lastDragTime = 0;
    float lastDragDx = 0;

    static void declareFields(engine::Fields<DragPanel>& f);

    void onCreate() override;
    void OnPress(bool pressed) override;
    void OnDrag(engine::Vec2 delta) override;
    void CancelPress() override;

   private:
    LevelManager_SelectCar* Manager();
};

}  // namespace game
