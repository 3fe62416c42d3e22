#pragma once

#include "platform/base/ref.h"
#include "platform/scene/component.h"

namespace engine {
class ParticleSystem;
class PositionTween;
}  // namespace engine

namespace game {

// A steam vent: a car's body or wheel entering puffs steam, lifts the vent and hisses; it re-arms 1.5 s
// later.
class WaterSmoke : public engine::ComponentT<WaterSmoke> {
   public:
    static constexpr float kRearmSeconds = 1.5f;

    engine::Ref<engine::PositionTween> _Tween;
    engine::Ref<engine::ParticleSystem> _Particles;
    bool _Armed = true;

    static void declareFields(engine::Fields<WaterSmoke>& f) { f("_Armed", &WaterSmoke::_Armed); }

    void Rearm() { _Armed = true; }

    void onCreate() override;
    void onOverlap(engine::Phase phase, engine::Collider& other) override;
};

}  // namespace game
