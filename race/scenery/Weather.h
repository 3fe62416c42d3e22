#pragma once

#include <cstdint>
#include <string>

#include "platform/anim/particle_system.h"
#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/time/routine.h"

namespace engine {
class AlphaTween;
class ScaleTween;
class SpriteRenderer;
}  // namespace engine

namespace game {

// A snow storm that thickens while its object is inside [Left, Right] (world x) and thins out outside, with
// a wind sound. Outside, the wind loop fades on its own source (times VolumeRatio while lowered); once the
// snow has died out, ticks outside do nothing.
class SnowShows : public engine::ComponentT<SnowShows> {
   public:
    float Left = -12.36f;
    float Right = 245;
    int32_t Renderorder = -12;
    float MaxEmitRate = 150;
    engine::Ref<engine::ParticleSystem> snow;
    std::string BegionAudio = "wind_begin";
    std::string LoopAudio = "wind_loop";
    float Audiotime = 1.7f;
    // SnowLoop's state.
    float windTime = 0;
    float loopVolume = 1;

    static void declareFields(engine::Fields<SnowShows>& f);

    void onCreate() override;

   private:
    engine::Routine SnowLoop();
    void tick();
};

// A volcano whose particle system erupts at random intervals of 2 to 8 s, twice, around each eruption.
class FireMoutainMaterial : public engine::ComponentT<FireMoutainMaterial> {
   public:
    int32_t OrderDepth = -36;
    engine::Ref<engine::ParticleSystem> fire;
    float FireSpeed = 2.5f;

    static void declareFields(engine::Fields<FireMoutainMaterial>& f);

    void onCreate() override;

   private:
    engine::Routine EruptLoop();
};

// A glow that flashes at random intervals while it is on screen. An alpha duration of 5 s or more waits
// that duration; without both tweens it never flashes (one warning).
class CameraLight : public engine::ComponentT<CameraLight> {
   public:
    engine::Ref<engine::AlphaTween> alphaTween;
    engine::Ref<engine::ScaleTween> scaleTween;

    void onCreate() override;
    void onVisible() override;
    void onInvisible() override;
    bool flashing() const { return flash_ && !flash_.done(); }

   private:
    engine::Routine FlashLoop();
    engine::RoutineHandle flash_;
};

// A cloud drifting right at a random slow speed, wrapping within _MoveWidth around its parent's origin; a
// width of 0 or less never wraps (one warning).
class CloudMove : public engine::ComponentT<CloudMove> {
   public:
    int32_t _MoveWidth = 4096;
    float _MinSpeed = 0.01f;
    float _MaxSpeed = 0.05f;
    float speed = 0;

    static void declareFields(engine::Fields<CloudMove>& f);

    void onCreate() override;
    void onFrame() override;
};

// A cloud drifting right within a band around the camera, re-placed at the band's other edge when the camera
// leaves it behind, sometimes after a 3 s pause. Without a main camera it stays still (one warning).
class CloudSmartMove : public engine::ComponentT<CloudSmartMove> {
   public:
    float _MoveWidth = 80;
    float _MinSpeed = 0.1f;
    float _MaxSpeed = 0.5f;
    float speed = 0;
    engine::Ref<engine::SceneObject> viewCamera;
    float yOffset = 0;
    bool hidden = false;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

    static void declareFields(engine::Fields<CloudSmartMove>& f);

    void ShowAtLeft();
    void ShowAtRight();

    void onCreate() override;
    void onPhysicsStep() override;

   private:
    void place(bool leftEdge);
};

}  // namespace game
