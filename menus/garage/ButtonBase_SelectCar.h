#pragma once

#include <string>
#include <vector>

#include "menus/garage/GarageButtonBase.h"
#include "platform/base/color.h"
#include "platform/render/sprite_renderer.h"

namespace game {

// One car button of a room: a tap selects the car (after the shrink), a drag moves the car strip, a flick
// glides it, and the button fades beyond the edge markers.
//
// Kept as they are: presses are taken in chooseDriver too; a release dropped in the wrong state keeps
// isPressed until a release of that touch or a press elsewhere; each drag step on the current button
// restarts the click guard.
class ButtonBase_SelectCar : public engine::ComponentT<ButtonBase_SelectCar, GarageButtonBase> {
   public:
    engine::Ref<engine::SceneObject> leftOrder;
    engine::Ref<engine::SceneObject> rightOrder;
    float distance = 2;
    std::vector<engine::Ref<engine::SpriteRenderer>> sprites;
    engine::Color tintColor = engine::Color::white();
    int32_t buttonId = 0;
    std::string carName;
    int32_t roomId = 0;
    float m_alpha = 1;
    std::string pressSound = "click_card_down";
    std::string releaseSound = "click_card_release";
    engine::Ref<engine::SpriteRenderer> iconShadow;
    engine::Ref<engine::SpriteRenderer> iconFrame;
    engine::Ref<engine::SpriteRenderer> iconCar;
    engine::Vec3 iconCarLocalPos;

    static void declareFields(engine::Fields<ButtonBase_SelectCar>& f);

    void onCreate() override;
    void onFrame() override { UpdateAlpha(); }

    void OnPress(bool pressed) override;
    void OnDrag(engine::Vec2 delta) override;
    void CancelPress() override;
    void ShowPressed() override;
    void SelectOnRelease(bool waitForPressTween) override;
    void RestoreOnDragStart() override;
    void Deselect() override;
    void SelectQuietly(bool save) override;

    void SelectCarButton();
    void SaveChoice();
    void SetAsPointerTarget();
    void UpdateAlpha();
    bool IsCurrent();

   private:
    bool StateTakesPress();
    void OnPressTweenDone();
    void ChangeRoomFor(ButtonBase_SelectCar* previous);
    void Select(bool withRoomChange);
    bool warnedDistance_ = false;
};

// The alpha of a button at world x between two markers fading over distance (not clamped); distance <= 0
// gives 1 inside and 0 beyond.
float EdgeAlpha(float x, float left, float right, float distance);

}  // namespace game
