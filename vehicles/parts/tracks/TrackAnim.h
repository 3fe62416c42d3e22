#pragma once

#include <string>

#include "platform/anim/skeleton_animation.h"
#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "vehicles/AutoCar.h"
#include "vehicles/CarTypes.h"

namespace game {

class CarParent;

// Plays a track's tread animation by its car's move state: right, left or stopped, all looping on track 0.
// A direct change between right and left starts the new animation at the mirrored point of the old one.
//
// Built differently from a plain reading of the design, on purpose: a mirrored start from an animation of
// duration 0 reads t = 0, and the new track time is clamped to [0, new duration); a missing skeleton is
// logged once and the part does nothing.
class TrackAnim : public engine::ComponentT<TrackAnim> {
   public:
    engine::Ref<CarParent> m_carBase;
    CarMoveState m_preCarMoveState = CarMoveState::Idle;
    engine::Ref<AutoCar> autoCar;
    AutoCarMoveState autoCarMoveState = AutoCarMoveState::Normal;
    engine::Ref<engine::SkeletonAnimation> m_trackSkeletonAnim;
    std::string m_strMoveLeft = "move_left";
    std::string m_strMoveRight = "move_right";
    std::string m_strMoveStop = "stop";

    static void declareFields(engine::Fields<TrackAnim>& f);

    void ApplyCarMoveState();
    void ApplyAutoCarMoveState();

    void onStart() override;
    void onFrame() override;

   private:
    void Play(const std::string& name, bool mirrored);

    bool ready_ = false;
};

}  // namespace game
