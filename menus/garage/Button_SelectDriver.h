#pragma once

#include <string>
#include <vector>

#include "menus/garage/GarageButtonBase.h"
#include "platform/base/color.h"
#include "platform/render/sprite_renderer.h"

namespace game {

// One button of the driver row: a tap selects its driver (after the shrink) and plays its special voice, a
// drag moves the row, a flick glides it.
//
// Kept as it is: presses are taken during a room slide too.
class Button_SelectDriver : public engine::ComponentT<Button_SelectDriver, GarageButtonBase> {
   public:
    int32_t driverId = 0;
    std::string driverName;
    engine::Ref<engine::SceneObject> leftOrder;
    engine::Ref<engine::SceneObject> rightOrder;
    float distance = 2;
    std::vector<engine::Ref<engine::SpriteRenderer>> sprites;
    engine::Color tintColor = engine::Color::white();
    std::string pressSound = "click_card_down";
    std::string releaseSound = "click_card_release";
    bool m_needSpecialAudio = false;
    std::string m_strSpecialAudio;

    static void declareFields(engine::Fields<Button_SelectDriver>& f);

    void onFrame() override;

    void OnPress(bool pressed) override;
    void OnDrag(engine::Vec2 delta) override;
    void CancelPress() override;
    void ShowPressed() override;
    void SelectOnRelease(bool waitForPressTween) override;
    void RestoreOnDragStart() override;
    void Deselect() override;
    void SelectQuietly(bool save) override;

    void SaveChoice();
    void UpdateAlpha();
    bool IsCurrent();

   private:
    void OnPressTweenDone();
    void PlaySpecialVoice();
};

}  // namespace game
