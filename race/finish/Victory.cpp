/*
 * Books the whole finish display at once, in onStart, as delayed calls timed from the two tweens'
 * durations; a missing tween counts as 0.
 */
#include "race/finish/Victory.h"

#include "platform/base/log.h"
#include "platform/scene/scene_object.h"
#include "race/setup/RaceHelpers.h"

namespace game {

void Victory::onStart() {
    animator = object().getInChildren<engine::Animator>(true);
    if (engine::Animator* a = animator.get())
        a->setInteger("Number", Num);
    else
        engine::log::warning("Victory: no animator under '" + object().name() + "'");
    float d = BackAlpha ? BackAlpha->duration : 0;
    float s = JiangbeiScal ? JiangbeiScal->duration : 0;
    // The first two delayed calls may outlive this object, hence the Ref they test. With d = 0.5
    // and s = 1, the five calls come at 0.5, 1.5, 3.3, 3.8 and 4.3 s.
    engine::Ref<Victory> self = this;
    race::DelayCall(d, [self] {
        if (Victory* v = self.get())
            if (v->JiangbeiScal) v->JiangbeiScal->playForward();
    });
    race::DelayCall(s + d, [self] {
        if (Victory* v = self.get())
            if (v->animator) v->animator->setEnabled(true);
    });
    for (float extra : {1.8f, 2.3f, 2.8f})
        race::DelayCall(s + d + extra, [] { race::PlayMultAudio("coin_magic"); });
}

}  // namespace game
