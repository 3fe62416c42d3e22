#pragma once

#include <cstdint>
#include <optional>

#include "platform/base/ref.h"
#include "platform/base/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/time/routine.h"
#include "platform/ui/texture.h"
#include "promo/PosterMove.h"
#include "promo/PromoRecords.h"

namespace game {

// One poster of the promotion view: loads its picture (at most four requests), then opens the app's store
// page on a tap. Horizontal drags step the carousel.
class AdPoster : public engine::ComponentT<AdPoster> {
   public:
    static constexpr float kWidth = 556;
    static constexpr float kHeight = 268;

    engine::Ref<engine::SceneObject> _Empty;
    engine::Ref<engine::SceneObject> _Loading;
    std::optional<AdItemMessage> message;
    engine::Ref<PosterMove> posterMove;
    engine::Ref<engine::ui::Texture> texture;
    int32_t attempts = 0;

    static void declareFields(engine::Fields<AdPoster>& f) {
        f("_Empty", &AdPoster::_Empty);
        f("_Loading", &AdPoster::_Loading);
        f("posterMove", &AdPoster::posterMove);
        f("texture", &AdPoster::texture);
        f("attempts", &AdPoster::attempts);
    }

    void Load(const AdItemMessage& item);
    void OnTap(engine::SceneObject* tile);
    void OnDrag(engine::SceneObject* tile, engine::Vec2 delta);

    void onStart() override;

   private:
    engine::Routine LoadPicture();
};

}  // namespace game
