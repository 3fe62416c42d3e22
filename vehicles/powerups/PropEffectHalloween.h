#pragma once

#include "platform/anim/curve.h"
#include "platform/anim/skeleton_animation.h"
#include "vehicles/powerups/PropEffect.h"

namespace game {

// The Halloween figure: it grows in 0.35 s, holds for m_duration, fades out in 0.5 s and is removed; the
// car's tail flames are off from its start until its fade begins. It pushes while active; no sound.
class PropEffectHalloween : public engine::ComponentT<PropEffectHalloween, PropEffect> {
   public:
    engine::Ref<engine::SkeletonAnimation> m_skeleton;
    float m_duration = 0;
    engine::Curve m_curveContinue;
    float m_time = 0;

    static void declareFields(engine::Fields<PropEffectHalloween>& f);
    void Play(CarParent* car) override;
    engine::Routine EffectRoutine() override;
    void onPhysicsStep() override { PushStep(m_time, m_curveContinue); }
};

}  // namespace game
