#pragma once

#include <cstdint>

#include "platform/anim/alpha_tween.h"
#include "platform/anim/animator.h"
#include "platform/anim/scale_tween.h"
#include "platform/base/ref.h"
#include "platform/scene/component.h"

namespace game {

// The victory object shown in front of the camera at the player's finish: the number of the place at
// once, the trophy's scale tween after the backdrop's fade, then the number animation and three coin sounds.
class Victory : public engine::ComponentT<Victory> {
   public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::ScaleTween> JiangbeiScal;
    engine::Ref<engine::AlphaTween> BackAlpha;
    int32_t Num = 1;

    static void declareFields(engine::Fields<Victory>& f) {
        f("JiangbeiScal", &Victory::JiangbeiScal);
        f("BackAlpha", &Victory::BackAlpha);
        f("Num", &Victory::Num);
    }

    void onStart() override;
};

}  // namespace game
