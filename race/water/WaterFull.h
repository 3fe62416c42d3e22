#pragma once

#include "platform/anim/particle_system.h"
#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace engine {
class AudioSource;
}  // namespace engine

namespace game {

// A waterfall: a car standing in it starts the fall's particles and a looped splash; only that car leaving
// stops them. A second car is ignored.
class WaterFull : public engine::ComponentT<WaterFull> {
   public:
    static constexpr const char* kLoopClip = "water_splash_4";

    engine::Ref<engine::ParticleSystem> Ps;
    engine::Ref<engine::AudioSource> _Source;
    engine::Ref<engine::SceneObject> _Car;

    static void declareFields(engine::Fields<WaterFull>& f) { f("Ps", &WaterFull::Ps); }

    void onOverlap(engine::Phase phase, engine::Collider& other) override;
};

}  // namespace game
