/*
 * The speed effect leaves its whole timed life to AnimatedLife and pushes separately from its
 * physics step; Play is the one inherited from PropEffect.
 */
#include "vehicles/powerups/PropEffect1.h"

#include "core/app/App.h"
#include "core/audio/MgrAudio.h"
#include "platform/base/log.h"
#include "vehicles/CarParent.h"
#include "vehicles/powerups/EffectAnimation.h"

namespace game {

void PropEffect1::declareFields(engine::Fields<PropEffect1>& f) {
    declareEffectFields(f);
    f("m_skeleton", &PropEffect1::m_skeleton);
    f("m_startAnim", &PropEffect1::m_startAnim);
    f("m_continueAnim", &PropEffect1::m_continueAnim);
    f("m_endAnim", &PropEffect1::m_endAnim);
    f("m_duration", &PropEffect1::m_duration);
    f("m_curveContinue", &PropEffect1::m_curveContinue);
    f("m_time", &PropEffect1::m_time);
    f("m_audio", &PropEffect1::m_audio);
}

engine::Routine PropEffect1::EffectRoutine() {
    // Passing a Ref instead of this lets AnimatedLife notice after its wait that the effect has
    // been destroyed.
    engine::Ref<PropEffect1> self(this);
    co_await AnimatedLife(self, "skill_speedup");
}

}  // namespace game
