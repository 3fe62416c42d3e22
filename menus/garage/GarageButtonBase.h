#pragma once

#include "core/ui/DragObject.h"
#include "menus/garage/ICancelPress.h"
#include "platform/anim/tween.h"
#include "platform/base/ref.h"
#include "platform/scene/transform.h"

namespace game {

class LevelManager_SelectCar;

// What the car and driver buttons share: the slots after DragObject's, the scale tween of trans_Move and the
// click guard, which keeps the controller's canClickButton off for moveDuration + 0.1 s.
class GarageButtonBase : public engine::ComponentT<GarageButtonBase, DragObject>, public ICancelPress {
   public:
    engine::Tween pressTween;
    bool isClickDown = false;
    engine::Ref<engine::SceneObject> trans_Move;
    engine::Ref<engine::SceneObject> go_Selected;
    engine::Ref<engine::SceneObject> go_NotSelected;
    float moveDuration = 0.15f;
    float lastDragTime = 0;
    float lastDragDx = 0;

    void CancelPress() override = 0;
    virtual void ShowPressed() = 0;
    virtual void SelectOnRelease(bool waitForPressTween) = 0;
    virtual void RestoreOnDragStart() = 0;
    virtual void Deselect() = 0;
    virtual void SelectQuietly(bool save) = 0;

    // The scene's controller, found while the field is empty.
    LevelManager_SelectCar* LevelManager();
    void SetLevelManager(LevelManager_SelectCar* manager);

   protected:
    // trans_Move to a uniform scale in moveDuration, linear (kept in pressTween when keep is set).
    engine::Tween ScaleMove(float scale, bool keep = true);
    void SetSelectedLook(bool selected);
    void StartClickGuard();
    // The press steps both buttons share after their state check: cancel the last press, take the touch.
    bool BeginPress();
    // A press after the state check, as both buttons take it: down shows the press; up selects on a tap, or
    // flings the row with `fling` after a quick drag.
    void PressStep(bool pressed, void (LevelManager_SelectCar::*fling)(float));
    // The drag step: DragOffset plus lastDragTime (taken before the ray), y dropped, lastDragDx.
    bool DragStep(engine::Vec3& offset);
    bool IsPlaneClick() const;

    engine::Ref<LevelManager_SelectCar> levelManager_;
};

}  // namespace game
