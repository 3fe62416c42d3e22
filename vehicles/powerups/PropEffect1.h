#pragma once

#include <string>

#include "platform/anim/curve.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/audio/audio_source.h"
#include "vehicles/powerups/PropEffect.h"

namespace game {

// The speed effect: start animation, looped continue animation for m_duration seconds with
// "skill_speedup", end animation, then removal; it pushes the car every physics step while active.
//
// Built differently from a plain reading of the design, on purpose: an end animation the skeleton does not
// know (no entry, so no completion would ever come) logs a warning and removes the effect at once.
class PropEffect1 : public engine::ComponentT<PropEffect1, PropEffect> {
   public:
    engine::Ref<engine::SkeletonAnimation> m_skeleton;
    std::string m_startAnim;
    std::string m_continueAnim;
    std::string m_endAnim;
    float m_duration = 0;
    engine::Curve m_curveContinue;
    float m_time = 0;
    engine::Ref<engine::AudioSource> m_audio;

    static void declareFields(engine::Fields<PropEffect1>& f);
    engine::Routine EffectRoutine() override;
    void onPhysicsStep() override { PushStep(m_time, m_curveContinue); }
};

}  // namespace game
