#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/anim/position_tween.h"
#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/time/routine.h"
#include "promo/AiAdIcon.h"
#include "promo/PromoRecords.h"

namespace game {

// The top strip: fetches "AdTopConfig.json" once, and when exactly three apps result drops in with their
// icons and wiggles them in turn. Stays hidden on any failure; never retries.
class AiAdPanel : public engine::ComponentT<AiAdPanel> {
   public:
    engine::Ref<engine::SceneObject> _Ad;
    std::vector<engine::Ref<AiAdIcon>> _Icons;
    engine::Ref<engine::SceneObject> _BG;
    std::optional<AiAdMessage> _AiAdMessage;
    engine::Ref<engine::PositionTween> _TweenPosition;
    std::vector<int32_t> appIds;
    std::vector<AdUnitMessage> UnitList;
    int32_t MaxNum = 0;
    int32_t UnitDis = 110;

    static void declareFields(engine::Fields<AiAdPanel>& f) {
        f("_Ad", &AiAdPanel::_Ad);
        f("_Icons", &AiAdPanel::_Icons);
        f("_BG", &AiAdPanel::_BG);
        f("_TweenPosition", &AiAdPanel::_TweenPosition);
        f("appIds", &AiAdPanel::appIds);
        f("MaxNum", &AiAdPanel::MaxNum);
        f("UnitDis", &AiAdPanel::UnitDis);
    }

    engine::Routine AdTopShow();
    engine::Routine IE_ShakeAni();

    void onStart() override;

   private:
    // The id list of the configuration for this build, changed in place as the strip uses it; null when none.
    std::vector<int32_t>* ChooseIds(AiAdMessage& message);
};

}  // namespace game
