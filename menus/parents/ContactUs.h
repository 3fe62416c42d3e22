#pragma once

#include <string>

#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace game {

// A contact button: opens the in-game contact page ("contactus_cn" in Chinese, else "contactus_en") under
// the first UI root, at most once per 0.5 s (scaled). The page has no links, so no gate.
class ContactUs : public engine::ComponentT<ContactUs> {
   public:
    engine::Ref<engine::SceneObject> _Chinese;
    engine::Ref<engine::SceneObject> _English;
    engine::Ref<engine::SceneObject> _Button;
    engine::Ref<engine::SceneObject> _OK;
    engine::Ref<engine::SceneObject> _Center;
    bool canClick = true;

    static void declareFields(engine::Fields<ContactUs>& f) {
        f("_Chinese", &ContactUs::_Chinese);
        f("_English", &ContactUs::_English);
        f("_Button", &ContactUs::_Button);
        f("_OK", &ContactUs::_OK);
        f("_Center", &ContactUs::_Center);
        f("canClick", &ContactUs::canClick);
    }

    void onStart() override;
    void OnButtonClick(engine::SceneObject*);
    engine::SceneObject* OpenView(const std::string& name);
};

}  // namespace game
