#pragma once

#include <vector>

#include "platform/base/color.h"
#include "platform/base/ref.h"
#include "platform/base/vec.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/time/routine.h"

namespace game {

class AutoCar;
class CarParent;

// Two screws that bob faster with the car's speed, each with a lamp that grows and brightens towards the
// top of its travel, and a row of three lamps that steps along.
//
// Built differently from a plain reading of the design, on purpose:
// - a screw whose markers are at one height (amplitude 0) gives the lamp ratio 0.5;
// - lamp lists shorter than three are stepped only where both lists have an entry (one log line);
// - a missing screw, marker, lamp or lamp sprite is logged once and the part does nothing.
class Monster1 : public engine::ComponentT<Monster1> {
   public:
    engine::Ref<CarParent> carParent;
    engine::Ref<AutoCar> _autoCar;
    std::vector<engine::Ref<engine::SceneObject>> lights_open;
    std::vector<engine::Ref<engine::SceneObject>> lights_close;
    float lightInterval = 0.5f;
    engine::Ref<engine::SceneObject> trans_screw1;
    engine::Ref<engine::SceneObject> trans_screw2;
    float timer_screw1 = 0;
    float timer_screw2 = 0;
    float speed_Max = 360;
    float speed_Min = 90;
    engine::Ref<engine::SceneObject> trans_Min_Screw1;
    engine::Ref<engine::SceneObject> trans_Max_Screw1;
    engine::Ref<engine::SceneObject> trans_Min_Screw2;
    engine::Ref<engine::SceneObject> trans_Max_Screw2;
    engine::Ref<engine::SpriteRenderer> sprite_light1;
    engine::Ref<engine::SpriteRenderer> sprite_light2;
    engine::Ref<engine::SceneObject> trans_light1;
    engine::Ref<engine::SceneObject> trans_light2;

    static void declareFields(engine::Fields<Monster1>& f);

    // The lamp ratio for a screw offset: 0 at the bottom of the travel, 1 at the top.
    static float LampRatio(float offset, float amplitude);

    void onStart() override;
    void onFrame() override;

   private:
    struct Screw {
        engine::Vec3 base;
        float amplitude = 0;
    };
    engine::Routine LampRoutine();
    void MoveScrew(engine::SceneObject& screw, const Screw& s, float phase, engine::SceneObject& lamp,
                   engine::SpriteRenderer& sprite);

    bool ready_ = false;
    int lampPosition_ = 0;
    Screw screw1_, screw2_;
    float currentSpeed_ = 0, targetSpeed_ = 0;
    float lastOffset_ = 0, lastRatio_ = 0;
    engine::Color lampColor_{0, 1, 0.22f, 1};
};

}  // namespace game
