#pragma once

#include <vector>

#include "core/tools/Collider2DEvent.h"
#include "platform/base/event.h"
#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/time/routine.h"

namespace engine {
class Collision;
}

namespace game {

class CarParent;

// An animal part that trails behind the car's motion and is knocked back, bouncing, when the player's car
// hits something; new hits are ignored for 1 s. Two sets of three lamps swap every interval_light.
//
// Built differently from a plain reading of the design, on purpose: lamp lists shorter than three swap
// only the positions both have (one log line); a missing part or marker is logged once and the follow and
// knock-back do nothing.
class Car_Animal6 : public engine::ComponentT<Car_Animal6> {
   public:
    engine::Ref<CarParent> _carParent;
    engine::Ref<engine::SceneObject> _trans;
    engine::Ref<engine::SceneObject> trans_Target;
    engine::Ref<engine::SceneObject> trans_Min;
    engine::Ref<engine::SceneObject> trans_Max;
    float speed_Target = 0.1f;
    float speed_Main = 0.1f;
    float interval_light = 0.5f;
    std::vector<engine::Ref<engine::SceneObject>> lights1;
    std::vector<engine::Ref<engine::SceneObject>> lights2;

    static void declareFields(engine::Fields<Car_Animal6>& f);

    bool Busy() const { return busy_; }
    bool Following() const { return follow_; }
    void OnCarCollision();

    void onStart() override;
    void onFrame() override;
    void onDestroy() override;

   private:
    engine::Routine LampRoutine();
    engine::Routine KnockBack();
    void SwitchLamps();

    bool ready_ = false;
    bool busy_ = false;
    bool follow_ = true;
    bool lampPhase_ = true;
    engine::RoutineHandle knockBack_;
    engine::Ref<Collider2DEvent> relay_;
    engine::Event<>::Token token_ = 0;
};

}  // namespace game
