#pragma once

#include <cstdint>
#include <string>

#include "core/scenes/SceneLoadMode.h"
#include "platform/base/ref.h"
#include "platform/data/asset.h"
#include "platform/data/configured_event.h"
#include "platform/physics/collider.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/pointer.h"

namespace game {

enum class CornerSide : int32_t { TopLeft, TopRight };

// A corner button: moves its hit area and picture into its corner on the first frame, then on a click runs
// _Event (listeners configured in the scene only) or loads _NextLevel. Busy for 1 s after its first frame and
// 0.5 s after each accepted click, in scaled time.
class AppUIButton : public engine::ComponentT<AppUIButton>, public engine::ui::PointerHandler {
   public:
    CornerSide _Side = CornerSide::TopLeft;
    SceneLoadMode _LoadType = SceneLoadMode::LoadingCacheStreamFadeAsync;
    engine::Ref<engine::SceneObject> back;
    std::string _NextLevel;
    engine::ConfiguredEvent _Event;
    bool isBusy = true;
    engine::Ref<engine::Collider> buttonCollider;

    static void declareFields(engine::Fields<AppUIButton>& f) {
        f("_Side", &AppUIButton::_Side);
        f("_LoadType", &AppUIButton::_LoadType);
        f("back", &AppUIButton::back);
        f("_NextLevel", &AppUIButton::_NextLevel).names(engine::NameKind::Scene);
        f("_Event", &AppUIButton::_Event);
        f("isBusy", &AppUIButton::isBusy);
    }

    void OnClick();
    void onClick() override { OnClick(); }

    void onStart() override;

   private:
    void ClearBusyAfter(float seconds);
};

}  // namespace game
