#pragma once

#include <string>

#include "platform/base/ref.h"
#include "platform/data/asset.h"
#include "platform/data/configured_event.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/pointer.h"

namespace game {

// The home button: a closed lock that opens on the first accepted click, then runs _Event (when it has
// listeners configured in the scene) or loads _NextLevel. Busy for 1 s after its first frame and 0.5 s after
// each accepted click, both in scaled time, so at time scale 0 it stays busy. It unlocks even when the scene
// load is refused; nothing locks it again.
class Home : public engine::ComponentT<Home>, public engine::ui::PointerHandler {
   public:
    engine::Ref<engine::SceneObject> _LockSprite;
    engine::Ref<engine::SceneObject> _UnlockSprite;
    std::string _NextLevel;
    engine::ConfiguredEvent _Event;
    bool isLocked = true;
    bool isBusy = true;

    static void declareFields(engine::Fields<Home>& f) {
        f("_LockSprite", &Home::_LockSprite);
        f("_UnlockSprite", &Home::_UnlockSprite);
        f("_NextLevel", &Home::_NextLevel).names(engine::NameKind::Scene);
        f("_Event", &Home::_Event);
        f("isLocked", &Home::isLocked);
        f("isBusy", &Home::isBusy);
    }

    bool IsLocked() const { return isLocked; }
    void SetLocked(bool locked);

    void OnPress(bool pressed);
    void OnClick();
    void onPress(bool down) override { OnPress(down); }
    void onClick() override { OnClick(); }

    void onStart() override;

   private:
    engine::SceneObject* Shown() const { return (isLocked ? _LockSprite : _UnlockSprite).get(); }
    void ClearBusyAfter(float seconds);
};

}  // namespace game
