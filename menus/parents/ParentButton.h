#pragma once

#include <cstdint>
#include <string>

#include "platform/base/ref.h"
#include "platform/physics/collider.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/pointer.h"

namespace game {

enum class ParentButtonSide : int32_t { TopLeft, TopRight };

// The corner button that opens the parents' area ("ParentInterface") under the first UI root. It reacts
// from 1 s after the scene's start and at most once per 0.5 s; it has no gate of its own (the area's
// entries have). The back key closes the area with gestures switched on again.
class ParentButton : public engine::ComponentT<ParentButton>, public engine::ui::PointerHandler {
   public:
    static constexpr const char* kView = "ParentInterface";

    ParentButtonSide _Side = ParentButtonSide::TopLeft;
    engine::Ref<engine::SceneObject> back;
    bool isBusy = true;
    engine::Ref<engine::Collider> buttonCollider;

    static void declareFields(engine::Fields<ParentButton>& f) {
        f("_Side", &ParentButton::_Side);
        f("back", &ParentButton::back);
        f("isBusy", &ParentButton::isBusy);
    }

    void onStart() override;
    void onClick() override { OnClick(); }
    void OnClick();
    // The view, or null when it could not be opened.
    engine::SceneObject* OpenView(const std::string& name);
};

}  // namespace game
