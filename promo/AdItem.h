#pragma once

#include <cstdint>
#include <optional>

#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/time/routine.h"
#include "platform/ui/label.h"
#include "platform/ui/texture.h"
#include "promo/PromoRecords.h"

namespace game {

// One icon of the promotion view's grid, with its caption: loads its picture (at most four requests), then
// opens the app's store page on a tap.
class AdItem : public engine::ComponentT<AdItem> {
   public:
    static constexpr float kSize = 100;

    engine::Ref<engine::SceneObject> _Empty;
    engine::Ref<engine::SceneObject> _Loading;
    engine::Ref<engine::ui::Label> _IconName;
    std::optional<AdItemMessage> message;
    engine::Ref<engine::ui::Texture> texture;
    int32_t attempts = 0;

    static void declareFields(engine::Fields<AdItem>& f) {
        f("_Empty", &AdItem::_Empty);
        f("_Loading", &AdItem::_Loading);
        f("_IconName", &AdItem::_IconName);
        f("texture", &AdItem::texture);
        f("attempts", &AdItem::attempts);
    }

    void Load(const AdItemMessage& item);
    void OnTap(engine::SceneObject* tile);

    void onStart() override;

   private:
    engine::Routine LoadPicture();
};

}  // namespace game
