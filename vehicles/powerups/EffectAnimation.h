/*
 * A coroutine takes a skeleton effect through start, loop, timed wait, end and removal. It is a
 * template because the members it reads, such as m_skeleton and m_duration, belong to each Effect
 * type and not to PropEffect.
 */
#pragma once

#include <string>

#include "core/app/App.h"
#include "core/audio/MgrAudio.h"
#include "platform/anim/animation_state.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/base/log.h"
#include "vehicles/powerups/PropEffect.h"

namespace game {

template <class Effect>
engine::Routine PropEffect::AnimatedLife(engine::Ref<Effect> self, std::string sound) {
    Effect* e = self.get();
    if (!e) co_return;
    engine::SkeletonAnimation* skeleton = e->m_skeleton.get();
    engine::AnimationState* state = skeleton ? skeleton->state() : nullptr;
    if (!state) {
        if (!e->loggedNoState_)
            engine::log::warning(e->typeName() + " on '" + e->object().name() +
                                 "': no animation state; the effect stays and keeps pushing");
        e->loggedNoState_ = true;
        co_await engine::wait::nextFrame();
        co_return;
    }
    state->setAnimation(0, e->m_startAnim, false);
    // The loop is queued on the same track behind the start animation, while the wait below begins
    // now, so m_duration includes the start: 5 s with a 1 s start leaves about 4 s of loop.
    state->addAnimation(0, e->m_continueAnim, true, 0);
    if (!sound.empty())
        if (MgrAudio* audio = App::Audio()) e->m_audio = audio->PlayMultAudio(sound, 1.f, 1.f, false);
    co_await engine::wait::seconds(e->m_duration);
    // The effect or its skeleton can be destroyed during the wait, so the earlier raw pointers
    // must not be reused.
    e = self.get();
    if (!e) co_return;
    skeleton = e->m_skeleton.get();
    state = skeleton ? skeleton->state() : nullptr;
    engine::TrackEntry end = state ? state->setAnimation(0, e->m_endAnim, false) : engine::TrackEntry{};
    if (end.empty()) {
        engine::log::warning(e->typeName() + " on '" + e->object().name() + "': no end animation '" +
                             e->m_endAnim + "'; removed at once");
        e->Remove(e->m_audio.get());
        co_return;
    }
    // The callback captures the Ref, not e, because the effect may be gone when the animation
    // completes.
    end.onComplete([self](engine::TrackEntry) {
        if (Effect* effect = self.get()) effect->Remove(effect->m_audio.get());
    });
}

}  // namespace game
