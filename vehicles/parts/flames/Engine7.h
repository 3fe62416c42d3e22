#pragma once

#include <vector>

#include "core/tools/Collider2DEvent.h"
#include "platform/anim/particle_system.h"
#include "platform/base/event.h"
#include "platform/base/ref.h"
#include "platform/scene/component.h"

namespace engine {
class Collision;
}

namespace game {

class CarParent;

// Engine sparks: a burst when the player's car bumps into something hard, re-armed 3 s later. The bursts
// are not stopped. With _CarParent unset it does nothing.
class Engine7 : public engine::ComponentT<Engine7> {
   public:
    engine::Ref<CarParent> _CarParent;
    std::vector<engine::Ref<engine::ParticleSystem>> bursts;
    bool burstArmed = true;

    static void declareFields(engine::Fields<Engine7>& f);

    void OnCarCollision(const engine::Collision& collision);

    void onStart() override;
    void onDestroy() override;

   private:
    engine::Ref<Collider2DEvent> relay_;
    engine::Event<>::Token token_ = 0;
};

}  // namespace game
