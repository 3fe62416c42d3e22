#pragma once

#include <string>

#include "platform/anim/curve.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/audio/audio_source.h"
#include "platform/base/vec.h"
#include "platform/scene/scene_object.h"
#include "vehicles/powerups/PropEffect.h"

namespace game {

// A burning-wheel flame, one per wheel: it follows its wheel (without turning), grows towards scale 2 on
// the ground and 1.5 in the air; only the back wheel's flame pushes and plays "skill_fire".
class PropEffect2 : public engine::ComponentT<PropEffect2, PropEffect> {
   public:
    engine::Ref<engine::SkeletonAnimation> m_skeleton;
    std::string m_startAnim;
    std::string m_continueAnim;
    std::string m_endAnim;
    float m_duration = 0;
    engine::Ref<engine::SceneObject> m_wheel;
    engine::Vec3 m_wheelOffset;
    bool m_isLeft = false;
    engine::Curve m_curveContinue;
    float m_time = 0;
    float m_targetScale = 1;
    float m_scale = 1;
    float m_scaleLerp = 0.3f;
    engine::Vec3 m_scaleVector;
    engine::Ref<engine::AudioSource> m_audio;

    static void declareFields(engine::Fields<PropEffect2>& f);
    void Play(CarParent* car) override;
    engine::Routine EffectRoutine() override;
    void onPhysicsStep() override;

   private:
    bool WheelGrounded() const;
};

}  // namespace game
