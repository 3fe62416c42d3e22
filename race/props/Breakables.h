#pragma once

#include <string>
#include <vector>

#include "platform/anim/alpha_tween.h"
#include "platform/anim/scale_tween.h"
#include "platform/base/ref.h"
#include "platform/physics/body2d.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace game {

// A wooden box that a car bursts into debris that cars then drive through.
class WaterBoxSuilie : public engine::ComponentT<WaterBoxSuilie> {
   public:
    std::vector<engine::Ref<engine::SceneObject>> Bodys;
    std::vector<std::string> damageClips{"wooden_damage_3", "wooden_damage_2", "wooden_damage_1"};
    // Set by the first break: contacts of the same step (chassis and wheels) break it once.
    bool broken = false;

    static void declareFields(engine::Fields<WaterBoxSuilie>& f) {
        f("Bodys", &WaterBoxSuilie::Bodys);
        f("damageClips", &WaterBoxSuilie::damageClips);
    }

    void ReleaseDebris();
    // Deactivates the box.
    void Hide();

    void onCollide(engine::Phase phase, const engine::Collision& collision) override;

   private:
    bool warnedEmpty_ = false;
};

// A rock whose loose stones fall and whose snow puffs grow when a car enters its trigger.
class Stone : public engine::ComponentT<Stone> {
   public:
    std::vector<engine::Ref<engine::Body2D>> StoneRigiBodys;
    std::vector<engine::Ref<engine::ScaleTween>> SnowTws;
    float scaltime = 2;

    static void declareFields(engine::Fields<Stone>& f) {
        f("StoneRigiBodys", &Stone::StoneRigiBodys);
        f("SnowTws", &Stone::SnowTws);
        f("scaltime", &Stone::scaltime);
    }

    void onOverlap(engine::Phase phase, engine::Collider& other) override;
};

// A stack of three barrels: each clangs when a car hits it and fades away once it leaves its neighbours.
class Tong : public engine::ComponentT<Tong> {
   public:
    engine::Ref<engine::SceneObject> Tong1;
    engine::Ref<engine::SceneObject> Tong2;
    engine::Ref<engine::SceneObject> Tong3;
    engine::Ref<engine::AlphaTween> fade1;
    engine::Ref<engine::AlphaTween> fade2;
    engine::Ref<engine::AlphaTween> fade3;
    std::string ClipName = "gasoline_smash";

    static void declareFields(engine::Fields<Tong>& f) {
        f("Tong1", &Tong::Tong1);
        f("Tong2", &Tong::Tong2);
        f("Tong3", &Tong::Tong3);
        f("ClipName", &Tong::ClipName);
    }

    void HitFirst(const engine::Collision& collision) { Hit(0, collision); }
    void HitSecond(const engine::Collision& collision) { Hit(1, collision); }
    void HitThird(const engine::Collision& collision) { Hit(2, collision); }
    void FadeFirst(engine::Collider& other) { Fade(0, other); }
    void FadeSecond(engine::Collider& other) { Fade(1, other); }
    void FadeThird(engine::Collider& other) { Fade(2, other); }

    void onCreate() override;
    void onStart() override;

   private:
    void TakeFades();
    void Hit(int index, const engine::Collision& collision);
    void Fade(int index, engine::Collider& other);
    bool fading_[3] = {false, false, false};
};

// A single barrel on a plank named "Tong": it clangs when a car hits it and fades once it leaves the plank.
class SingTong : public engine::ComponentT<SingTong> {
   public:
    std::string audiomusic = "gasoline_smash";

    static void declareFields(engine::Fields<SingTong>& f) { f("audiomusic", &SingTong::audiomusic); }

    void onCollide(engine::Phase phase, const engine::Collision& collision) override;
    void onOverlap(engine::Phase phase, engine::Collider& other) override;

   private:
    bool fading_ = false;
};

// A heap of loose wheels: once a wheel named "CarWheels" leaves its trigger, the whole heap fades away.
class CarWheels : public engine::ComponentT<CarWheels> {
   public:
    std::vector<engine::Ref<engine::AlphaTween>> fades;

    static void declareFields(engine::Fields<CarWheels>&) {}

    void onCreate() override;
    void onStart() override;
    void onOverlap(engine::Phase phase, engine::Collider& other) override;

   private:
    bool fading_ = false;
};

}  // namespace game
