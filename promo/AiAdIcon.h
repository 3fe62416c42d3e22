#pragma once

#include <cstdint>
#include <optional>

#include "platform/anim/animator.h"
#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/time/routine.h"
#include "platform/ui/texture.h"
#include "promo/PromoRecords.h"

namespace game {

// One icon of the top strip: loads its picture (at most four requests), wiggles once it is there, and
// opens the app's store page on a tap.
class AiAdIcon : public engine::ComponentT<AiAdIcon> {
   public:
    static constexpr float kSize = 82;
    static constexpr const char* kShakeState = "Rotetion";

    engine::Ref<engine::SceneObject> _Empty;
    engine::Ref<engine::SceneObject> _Loading;
    engine::Ref<engine::ui::Texture> texture;
    std::optional<AdUnitMessage> message;
    engine::Ref<engine::Animator> animator;
    int32_t attempts = 0;

    static void declareFields(engine::Fields<AiAdIcon>& f) {
        f("_Empty", &AiAdIcon::_Empty);
        f("_Loading", &AiAdIcon::_Loading);
        f("texture", &AiAdIcon::texture);
        f("animator", &AiAdIcon::animator);
        f("attempts", &AiAdIcon::attempts);
    }

    void Load(const AdUnitMessage& unit);
    void Shake();
    void OnTap(engine::SceneObject* icon);

   private:
    engine::Routine LoadPicture();
};

}  // namespace game
