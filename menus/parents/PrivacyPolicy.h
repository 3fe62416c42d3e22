#pragma once

#include <string>

#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace game {

// An in-game page (privacy or contact): its close button or a tap on the mask around it removes it; its
// link button, when there is one, opens _Url (empty: the build's privacy page) on finger down, behind the
// parental gate while the kid lock is on. Mended: while the link's gate stands, and for 0.6 s of real time
// after a press, further presses do nothing.
class PrivacyPolicy : public engine::ComponentT<PrivacyPolicy> {
   public:
    engine::Ref<engine::SceneObject> _CloseButton;
    engine::Ref<engine::SceneObject> _Mask;
    engine::Ref<engine::SceneObject> _UrlButton;
    std::string _Url;

    static void declareFields(engine::Fields<PrivacyPolicy>& f) {
        f("_CloseButton", &PrivacyPolicy::_CloseButton);
        f("_Mask", &PrivacyPolicy::_Mask);
        f("_UrlButton", &PrivacyPolicy::_UrlButton);
        f("_Url", &PrivacyPolicy::_Url);
    }

    void onStart() override;
    void OnClose(engine::SceneObject*);
    void OnUrlPress(engine::SceneObject*, bool pressed);

   private:
    engine::Ref<engine::SceneObject> gate_;
    double lastPress_ = -1;
};

}  // namespace game
