#pragma once

#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace game {

// A rate button: each tap plays the sound and bounces; an accepted tap (at most one per 0.5 s) opens the
// channel's rate page, behind the parental gate while the kid lock is on.
class Rate : public engine::ComponentT<Rate> {
   public:
    engine::Ref<engine::SceneObject> OK;
    engine::Ref<engine::SceneObject> _Chinese;
    engine::Ref<engine::SceneObject> _English;
    bool canClick = true;

    static void declareFields(engine::Fields<Rate>& f) {
        f("OK", &Rate::OK);
        f("_Chinese", &Rate::_Chinese);
        f("_English", &Rate::_English);
        f("canClick", &Rate::canClick);
    }

    void onStart() override;
    void OnOkClick(engine::SceneObject* button);
    // The channel's rate page; nothing for a channel outside the seven.
    static void OpenRateUrl();
};

}  // namespace game
