#pragma once

#include <string>

#include "core/tools/Collider2DEvent.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/base/event.h"
#include "platform/base/ref.h"
#include "platform/scene/component.h"

namespace engine {
class Collision;
}

namespace game {

class AutoCar;
class CarParent;

// A car model drawn as a skeletal animation: it runs faster with the car's speed and plays its brake
// animation once when the player's car hits something hard, then loops normalAnim again; hits are ignored
// for 3 s after one. A missing skeleton is logged once and the part does nothing.
class CarAnim : public engine::ComponentT<CarAnim> {
   public:
    engine::Ref<engine::SkeletonAnimation> skeleton;
    engine::Ref<CarParent> _carParent;
    engine::Ref<AutoCar> _autoCar;
    bool responseCollision = true;
    bool busy = false;
    int _CollisonVelocity = 5;
    std::string normalAnim = "run";
    std::string brakeAnim = "brake";
    bool changeTimeScale = true;
    float timeScale_Min = 1;
    float timeScale_Max = 2;

    static void declareFields(engine::Fields<CarAnim>& f);

    void OnHit(const engine::Collision& collision);

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onDestroy() override;

   private:
    bool ready_ = false;
    engine::Ref<Collider2DEvent> relay_;
    engine::Event<>::Token token_ = 0;
};

}  // namespace game
