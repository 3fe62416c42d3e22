#pragma once

#include <optional>
#include <vector>

#include "platform/anim/particle_system.h"
#include "platform/base/ref.h"
#include "platform/physics/body2d.h"
#include "platform/scene/component.h"
#include "platform/time/routine.h"

namespace game {

class AutoCar;
class CarParent;

// An exhaust flame that grows while its car drives and drops to half size near top speed. On the first
// frame it picks its routine: the rival's with an AutoCar on the root, the player's with an enabled
// CarParent there, otherwise the showcase (half size for ever). Each routine runs after every physics step.
//
// Built differently from a plain reading of the design, on purpose:
// - a rival whose CarBody was not set yet on the flame's first frame is read once it is set (or from the
//   rival's own body), since the cars set themselves up on the same first frame;
// - a step whose car body is missing or reads NaN leaves every value as it is.
class MaxFire : public engine::ComponentT<MaxFire> {
   public:
    engine::Ref<engine::Body2D> playerBody;
    engine::Ref<CarParent> carParent;
    engine::Ref<AutoCar> autoCar;
    engine::Ref<engine::Body2D> autoBody;
    float MaxScal = 2;
    std::vector<engine::Ref<engine::ParticleSystem>> Ps;
    float MaxPsScal = 0.15f;
    float MaxPsSpeed = 4;
    float MaxEmissate = 15;
    float lerpRate = 3;

    static void declareFields(engine::Fields<MaxFire>& f);

    void onStart() override;

   private:
    engine::Routine PlayerRoutine();
    engine::Routine RivalRoutine();
    engine::Routine ShowcaseRoutine();
    // Moves every controlled value towards k times its maximum.
    void Step(float k);
    // k for a driving car: 1 below maxSpeed - 8, else 0.5; nothing when the speed cannot be read.
    static std::optional<float> DrivingK(const engine::Body2D* body, float maxSpeed);
};

}  // namespace game
