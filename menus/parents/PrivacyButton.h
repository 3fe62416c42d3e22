#pragma once

#include <string>

#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace game {

// A privacy button: opens the in-game privacy page ("privacy_chinese" in Chinese, else "privacy_english")
// under the first UI root, in every channel, at most once per 0.5 s (scaled). Only the current language's
// look is switched on and listened to; nothing is switched off.
class PrivacyButton : public engine::ComponentT<PrivacyButton> {
   public:
    engine::Ref<engine::SceneObject> _OK;
    engine::Ref<engine::SceneObject> _Center;
    engine::Ref<engine::SceneObject> _Chinese;
    engine::Ref<engine::SceneObject> _English;
    bool canClick = true;

    static void declareFields(engine::Fields<PrivacyButton>& f) {
        f("_OK", &PrivacyButton::_OK);
        f("_Center", &PrivacyButton::_Center);
        f("_Chinese", &PrivacyButton::_Chinese);
        f("_English", &PrivacyButton::_English);
        f("canClick", &PrivacyButton::canClick);
    }

    void onStart() override;
    void OnButtonClick(engine::SceneObject*);
    engine::SceneObject* OpenView(const std::string& name);
};

}  // namespace game
