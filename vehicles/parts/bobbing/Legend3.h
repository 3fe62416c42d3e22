#pragma once

#include <vector>

#include "platform/anim/skeleton_animation.h"
#include "platform/base/ref.h"
#include "platform/base/vec.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/time/routine.h"

namespace game {

class AutoCar;
class CarParent;

// Claws that sink and a lamp that grows with the car's speed; two lamps that fade in turn and a group that
// flips every 0.5 s. The lamp grows from scale zero after creation.
//
// Built differently from a plain reading of the design, on purpose: with no animation on track 0 the start
// time is not set (one log line); a missing claw or lamp is logged once and the speed-driven part does
// nothing; lights1 with fewer than two sprites fades the ones there are.
class Legend3 : public engine::ComponentT<Legend3> {
   public:
    engine::Ref<CarParent> _carParent;
    engine::Ref<AutoCar> _autoCar;
    std::vector<engine::Ref<engine::SpriteRenderer>> lights1;
    std::vector<engine::Ref<engine::SceneObject>> lights2;
    engine::Ref<engine::SceneObject> trans_light;
    engine::Ref<engine::SceneObject> claw1;
    engine::Ref<engine::SceneObject> claw2;
    engine::Ref<engine::SkeletonAnimation> skeleton;

    static void declareFields(engine::Fields<Legend3>& f);

    void onCreate() override;
    void onStart() override;
    void onFrame() override;

   private:
    engine::Routine FlipRoutine();

    bool ready_ = false;
    engine::Vec3 targetClaw_, currentClaw_;
    engine::Vec3 minLampScale_{1, 1, 1}, maxLampScale_{2, 2, 1};
    engine::Vec3 targetLampScale_, currentLampScale_;
};

}  // namespace game
