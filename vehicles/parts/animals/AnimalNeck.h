#pragma once

#include "platform/base/ref.h"
#include "platform/physics/body2d.h"
#include "platform/physics/spring_joint.h"
#include "platform/scene/component.h"

namespace game {

// A neck on two springs that go soft as the head moves fast, down to 5 % of their frequency at rest.
//
// Built differently from a plain reading of the design, on purpose: a speed_reference of 0 or less keeps
// the springs at their maximum; a head without a body or joint is logged once and the part does nothing.
class AnimalNeck : public engine::ComponentT<AnimalNeck> {
   public:
    engine::Ref<engine::Body2D> selfRigid;
    engine::Ref<engine::SpringJoint> springJoint1;
    engine::Ref<engine::SpringJoint> springJoint2;
    float maxFrequency1 = 4;
    float maxFrequency2 = 3;
    float targetFrequency1 = 0;
    float targetFrequency2 = 0;
    float speed_reference = 100;

    static void declareFields(engine::Fields<AnimalNeck>& f);

    // The share of the maximum frequency for a squared speed q.
    float Softness(float q) const;

    void onStart() override;
    void onPhysicsStep() override;

   private:
    bool ready_ = false;
};

}  // namespace game
