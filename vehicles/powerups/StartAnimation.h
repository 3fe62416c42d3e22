#pragma once

#include "platform/anim/animator.h"
#include "platform/base/ref.h"
#include "platform/scene/component.h"

namespace game {

// A coin (or star) that any car collects: its collider switches off, "coin_magic" plays when its renderer (on
// it or below it) is on screen, its animator's "Death" is set and the object goes 0.7 s later.
class StartAnimation : public engine::ComponentT<StartAnimation> {
   public:
    engine::Ref<engine::Animator> m_animator;

    static void declareFields(engine::Fields<StartAnimation>& f) {
        f("m_animator", &StartAnimation::m_animator);
    }
    void onStart() override;
    void onOverlap(engine::Phase phase, engine::Collider& other) override;

   private:
    bool collected_ = false;  // several car colliders can enter in one step
};

}  // namespace game
