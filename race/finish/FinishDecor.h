#pragma once

#include <string>
#include <vector>

#include "platform/anim/particle_system.h"
#include "platform/anim/rotation_tween.h"
#include "platform/base/ref.h"
#include "platform/scene/component.h"

namespace game {

// Fireworks near the finish: a car body driving through fires them while they are stopped.
class FinallyParticleUse : public engine::ComponentT<FinallyParticleUse> {
   public:
    engine::Ref<engine::ParticleSystem> fireworks;
    std::vector<std::string> audios{"fireworks_1", "fireworks_2", "fireworks_3"};

    static void declareFields(engine::Fields<FinallyParticleUse>& f) {
        f("audios", &FinallyParticleUse::audios);
    }

    void onOverlap(engine::Phase phase, engine::Collider& other) override;
};

// A balloon: pops on a car's touch (trigger or collision) and sways while visible.
class QiqiuPS : public engine::ComponentT<QiqiuPS> {
   public:
    bool IsPlay = false;
    engine::Ref<engine::ParticleSystem> popParticles;
    std::vector<std::string> audios{"magic-hit-3", "magic-hit-2", "magic-hit-1"};
    std::vector<engine::Ref<engine::RotationTween>> swayTweens;

    static void declareFields(engine::Fields<QiqiuPS>& f) { f("audios", &QiqiuPS::audios); }

    void PlayPopSound();
    void StopPopEmission();
    // Shows the sprite and clears IsPlay.
    void Rearm();

    void onStart() override;
    void onOverlap(engine::Phase phase, engine::Collider& other) override;
    void onCollide(engine::Phase phase, const engine::Collision& collision) override;
    void onVisible() override;
    void onInvisible() override;

   private:
    // The common start of both pops; false when the balloon is already popped or the object is no car part.
    bool Pop(const engine::SceneObject& by);
};

// Re-arms its balloons once it is off every camera; destroyed balloons are skipped.
class EndGift : public engine::ComponentT<EndGift> {
   public:
    std::vector<engine::Ref<QiqiuPS>> EndGiftGms;

    static void declareFields(engine::Fields<EndGift>& f) { f("EndGiftGms", &EndGift::EndGiftGms); }

    void onInvisible() override;
};

}  // namespace game
