#pragma once

#include "platform/anim/particle_system.h"
#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "platform/time/routine.h"
#include "vehicles/ContactSet.h"

namespace game {

class CameraFollowCar;
class CarParent;

// Wheel dust: emits while the player's car drives on the ground, at a rate that follows the speed; none in
// water, on soil or in the air. The dust object's trigger reports the ground under it.
//
// Built differently from a plain reading of the design, on purpose:
// - onGround and inWaterOrSoil count the overlapping colliders, so a seam between two ground pieces is no
//   gap and the dust does not flicker;
// - without a CarParent among its parents it keeps emission off, and without a race camera it keeps its
//   template colour (one log line each);
// - a speedReference of 0 or less gives a rate of 0.
class CarMoveParticle : public engine::ComponentT<CarMoveParticle> {
   public:
    static constexpr int kGroundLayer = 10;

    engine::Ref<CarParent> carParent;
    engine::Ref<CameraFollowCar> cameraFollow;
    bool onGround = false;
    bool inWaterOrSoil = false;
    engine::Ref<engine::ParticleSystem> exhaustParticle;
    float speedReference = 20;
    int sortingOrder = 60;
    static inline float Rate = 60;

    static void declareFields(engine::Fields<CarMoveParticle>& f);

    void onStart() override;
    void onOverlap(engine::Phase phase, engine::Collider& other) override;

   private:
    engine::Routine DustRoutine();
    void Step();

    ContactSet ground_, waterOrSoil_;
    bool loggedNoCar_ = false;
};

}  // namespace game
