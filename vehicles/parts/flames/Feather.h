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

// Feathers: a few fly while the player's car drives, and a burst flies when the car bumps into something
// hard, at most one burst per 3 s. With _CarParent unset (rival templates) it logs once and does nothing.
class Feather : public engine::ComponentT<Feather> {
   public:
    engine::Ref<CarParent> _CarParent;
    engine::Ref<engine::ParticleSystem> _idle;
    std::vector<engine::Ref<engine::ParticleSystem>> _outBurst;
    int _CollisonVelocity = 5;
    int _IdleParticleCount = 8;
    bool burstBusy = false;

    static void declareFields(engine::Fields<Feather>& f);

    void OnCarCollision(const engine::Collision& collision);

    void onStart() override;
    void onFrame() override;
    void onDestroy() override;

   private:
    engine::Ref<Collider2DEvent> relay_;
    engine::Event<>::Token token_ = 0;
    bool loggedNoCar_ = false;
};

}  // namespace game
