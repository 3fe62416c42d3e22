#pragma once

#include "platform/anim/particle_system.h"
#include "platform/base/ref.h"
#include "platform/physics/body2d.h"
#include "platform/scene/component.h"

namespace game {

class AutoCar;
class CarParent;

// Exhaust bubbles whose emission rate follows the speed while the player's car drives, and sinks to
// MinEmitSpeed otherwise. It reads the first CarParent of the scene, also when it sits on a rival.
//
// Built differently from a plain reading of the design, on purpose:
// - with no CarParent in the scene (one log line) it follows the not-driving rule;
// - a car MaxSpeed of 1 or less, or a referenceSpeed of 0 or less, gives a speed rate of 0 before the clamp;
// - without exhaustParticle it takes the particle system of its own object, or logs and does nothing.
class PaoPaoFire : public engine::ComponentT<PaoPaoFire> {
   public:
    engine::Ref<CarParent> carParent;
    engine::Ref<engine::Body2D> playerBody;
    int Depth = 33;
    engine::Ref<engine::ParticleSystem> exhaustParticle;
    float MaxEmitSpeed = 10;
    float MinEmitSpeed = 3;
    bool useSpecialReferenceSpeed = false;
    float referenceSpeed = 12;
    float minPercent = 0.5f;
    bool useLowerSpeedLimit = false;
    float lowerSpeed = 0;
    engine::Ref<AutoCar> autoCar;

    static void declareFields(engine::Fields<PaoPaoFire>& f);

    // The emission rate for a driving car at horizontal speed vx.
    float DrivingRate(float vx, float carMaxSpeed) const;

    void onStart() override;
    void onPhysicsStep() override;

   private:
    bool ready_ = false;
    bool loggedNoCar_ = false;
};

}  // namespace game
