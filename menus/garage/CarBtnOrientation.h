#pragma once

#include "menus/garage/SelectCarState.h"
#include "platform/base/ref.h"
#include "platform/base/vec.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component.h"
#include "platform/ui/pointer.h"

namespace game {

class ButtonBase_SelectCar;

// The edge pointer: while the chosen car's button is out of sight, a small copy of its picture stands at the
// screen edge on its side; a tap brings the strip back to the button and selects it.
class CarBtnOrientation : public engine::ComponentT<CarBtnOrientation>, public engine::ui::PointerHandler {
   public:
    static constexpr float kShownScale = 0.6f;
    static constexpr float kNoCarFrameScale = 0.824f;

    engine::Ref<engine::SceneObject> btnsMovePlane;
    engine::Ref<ButtonBase_SelectCar> lastBtnTrs;
    engine::Ref<engine::SpriteRenderer> shadowSpr;
    engine::Ref<engine::SpriteRenderer> kuangSpr;
    engine::Ref<engine::SpriteRenderer> carSpr;
    engine::Ref<engine::SceneObject> leftArrow;
    engine::Ref<engine::SceneObject> rightArrow;
    engine::Ref<engine::SpriteRenderer> spr;
    bool isVisible = true;
    SelectCarState curState = SelectCarState::changePanel;
    bool isCentering = false;
    engine::Vec3 edgePoint;

    static void declareFields(engine::Fields<CarBtnOrientation>& f);

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onClick() override { OnClick(); }

    void SetSprites(engine::SpriteRenderer* shadow, engine::SpriteRenderer* frame,
                    engine::SpriteRenderer* car, engine::Vec3 carLocalPos);
    void ShowPointer();
    void HidePointer();
    // Shows the pointer when the target's frame is out of sight; outside chooseCar (the rooms still coming
    // in) the per-frame check decides once the rooms take input.
    void RefreshPointer();
    // The pointer's collider is on only while it is fully shown, so a zero scale never reaches the physics.
    void SetTappable(bool on);
    void OnClick();
    void OnCentreDone();

   private:
    engine::SpriteRenderer* TargetFrame() const;
    void PlaceAtEdge();
};

}  // namespace game
