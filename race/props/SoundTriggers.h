#pragma once

#include <string>
#include <vector>

#include "platform/base/ref.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component.h"
#include "platform/time/routine.h"

namespace game {

// Level sound triggers. Most play only while their own renderer is visible, so that props far from the
// camera stay silent.

// A bouncy prop: a car touching it or entering its trigger plays a random ball clip, at most once per timer.
class WaterBoxAudio : public engine::ComponentT<WaterBoxAudio> {
   public:
    std::vector<std::string> audios{"ball_clip_3", "ball_clip_2", "ball_clip_1"};
    bool busy = false;
    float timer = 0.5f;

    static void declareFields(engine::Fields<WaterBoxAudio>& f) {
        f("audios", &WaterBoxAudio::audios);
        f("busy", &WaterBoxAudio::busy);
        f("timer", &WaterBoxAudio::timer);
    }

    void PlayRandomHit();
    engine::Routine Touch(int layer);

    void onCollide(engine::Phase phase, const engine::Collision& collision) override;
    void onOverlap(engine::Phase phase, engine::Collider& other) override;

   private:
    bool warnedEmpty_ = false;
};

// A brick pile: the first car entry plays a hit, then its collider goes off for good.
class BrickAudio : public engine::ComponentT<BrickAudio> {
   public:
    std::vector<std::string> Audio{"rocks_hit"};

    static void declareFields(engine::Fields<BrickAudio>& f) { f("Audio", &BrickAudio::Audio); }

    void PlayHit();
    void onOverlap(engine::Phase phase, engine::Collider& other) override;

   private:
    bool warnedEmpty_ = false;
};

// A pillar: every car entry plays "touch_rocks" (on screen or not), then a hit while visible.
class zhuziAudio : public engine::ComponentT<zhuziAudio> {
   public:
    std::vector<std::string> Audio{"rocks_hit"};

    static void declareFields(engine::Fields<zhuziAudio>& f) { f("Audio", &zhuziAudio::Audio); }

    void PlayHit();
    void onOverlap(engine::Phase phase, engine::Collider& other) override;

   private:
    bool warnedEmpty_ = false;
};

// A landing pad: a car touching it plays a random impact while visible.
class CarBeDownAudio : public engine::ComponentT<CarBeDownAudio> {
   public:
    std::vector<std::string> impactClips{"car_impact_1", "car_impact_2", "car_impact_3", "car_impact_4",
                                         "car_impact_5"};

    static void declareFields(engine::Fields<CarBeDownAudio>& f) {
        f("impactClips", &CarBeDownAudio::impactClips);
    }

    void onCollide(engine::Phase phase, const engine::Collision& collision) override;

   private:
    bool warnedEmpty_ = false;
};

// Pebbles: a car touching them plays a tyre clip at half volume while visible; with IsReduceStone half of
// the touches play aduioname instead.
class WheelsAudio : public engine::ComponentT<WheelsAudio> {
   public:
    std::vector<std::string> impactClips{"tire_impact_1", "tire_impact_2"};
    bool IsReduceStone = false;
    std::string aduioname;

    static void declareFields(engine::Fields<WheelsAudio>& f) {
        f("impactClips", &WheelsAudio::impactClips);
        f("IsReduceStone", &WheelsAudio::IsReduceStone);
        f("aduioname", &WheelsAudio::aduioname);
    }

    void onCollide(engine::Phase phase, const engine::Collision& collision) override;

   private:
    bool warnedEmpty_ = false;
};

// A waterfall: its loop plays while it is on screen (one shared source for every waterfall).
class WaterFullAudio : public engine::ComponentT<WaterFullAudio> {
   public:
    static void declareFields(engine::Fields<WaterFullAudio>&) {}

    void onVisible() override;
    void onInvisible() override;
};

// Receivers of a prop's animation events, called by name with one text argument.
class AE_Audio : public engine::ComponentT<AE_Audio> {
   public:
    engine::Ref<engine::SpriteRenderer> _Sprite;

    static void declareFields(engine::Fields<AE_Audio>& f) {
        f.method("Play", &AE_Audio::Play);
        f.method("PlayOverlapped", &AE_Audio::PlayOverlapped);
        f.method("PlayIfVisible", &AE_Audio::PlayIfVisible);
        f.method("PlayOverlappedIfVisible", &AE_Audio::PlayOverlappedIfVisible);
        f.method("Stop", &AE_Audio::Stop);
        f.method("PlayLooped", &AE_Audio::PlayLooped);
        f.method("PlayOneOfIfVisible", &AE_Audio::PlayOneOfIfVisible);
    }

    void Play(std::string name);
    void PlayOverlapped(std::string name);
    void PlayIfVisible(std::string name);
    void PlayOverlappedIfVisible(std::string name);
    void Stop(std::string name);
    void PlayLooped(std::string name);
    // Splits at every space and plays one piece at random.
    void PlayOneOfIfVisible(std::string names);

    void onCreate() override;

   private:
    bool Visible();
    bool warnedSprite_ = false;
};

// The race music marker; it does nothing.
class BGM : public engine::ComponentT<BGM> {
   public:
    static void declareFields(engine::Fields<BGM>&) {}
};

}  // namespace game
