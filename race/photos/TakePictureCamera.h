#pragma once

#include <cstdint>

#include "platform/anim/scale_tween.h"
#include "platform/base/ref.h"
#include "platform/scene/component.h"

namespace game {

// A camera pickup: the player's car driving through it takes a photo; rivals do not count. Its pulse runs
// only while it is visible.
//
// Built differently from a plain reading of the design, on purpose: with no photo wall in the scene the
// pickup is consumed without a photo, with one log line.
class TakePictureCamera : public engine::ComponentT<TakePictureCamera> {
   public:
    engine::Ref<engine::ScaleTween> mTs;
    int32_t triggerCount = 0;

    static void declareFields(engine::Fields<TakePictureCamera>& f) { f("mTs", &TakePictureCamera::mTs); }

    void onStart() override;
    void onVisible() override;
    void onInvisible() override;
    void onOverlap(engine::Phase phase, engine::Collider& other) override;
};

}  // namespace game
