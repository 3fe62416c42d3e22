/*
 * Polls the move state of the player's car and of a rival, and changes the tread animation when a
 * state differs from the stored one. The start step finds the cars among the parents, the frame
 * step detects changes, the two Apply methods choose the animation, and Play sets it on track 0.
 * The stored states also tell the Apply methods which way the tread ran before, so they may be
 * updated only after those calls.
 */
#include "vehicles/parts/tracks/TrackAnim.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/scene_object.h"
#include "vehicles/CarParent.h"
#include "vehicles/parts/CarRead.h"

namespace game {

void TrackAnim::declareFields(engine::Fields<TrackAnim>& f) {
    f("m_carBase", &TrackAnim::m_carBase);
    f("m_preCarMoveState", &TrackAnim::m_preCarMoveState);
    f("autoCar", &TrackAnim::autoCar);
    f("autoCarMoveState", &TrackAnim::autoCarMoveState);
    f("m_trackSkeletonAnim", &TrackAnim::m_trackSkeletonAnim);
    f("m_strMoveLeft", &TrackAnim::m_strMoveLeft);
    f("m_strMoveRight", &TrackAnim::m_strMoveRight);
    f("m_strMoveStop", &TrackAnim::m_strMoveStop);
}

void TrackAnim::onStart() {
    // Two separate checks, because the second dereferences the skeleton; && stops before it when
    // the first fails.
    ready_ = carread::require(*this, {{"m_trackSkeletonAnim", static_cast<bool>(m_trackSkeletonAnim)}}) &&
             carread::require(
                 *this, {{"m_trackSkeletonAnim (skeleton data)", m_trackSkeletonAnim->state() != nullptr}});
    if (!ready_) return;
    // Only a car found here gets a first animation at once. With m_carBase already set, nothing
    // plays for it until its state differs from m_preCarMoveState.
    if (!m_carBase)
        if (CarParent* car = object().getInParents<CarParent>()) {
            m_carBase = car;
            m_preCarMoveState = car->carmovestate;
            switch (m_preCarMoveState) {
                case CarMoveState::Idle:
                    Play(m_strMoveStop, false);
                    break;
                case CarMoveState::RightMove:
                    Play(m_strMoveRight, false);
                    break;
                case CarMoveState::LeftMove:
                    Play(m_strMoveLeft, false);
                    break;
                default:
                    break;
            }
        }
    if (!autoCar)
        if (AutoCar* rival = object().getInParents<AutoCar>()) {
            // For a rival only the state is recorded; its first animation comes with the next
            // change of state.
            autoCar = rival;
            autoCarMoveState = rival->carmovestate;
        }
}

void TrackAnim::onFrame() {
    if (!ready_) return;
    if (CarParent* car = m_carBase.get(); car && car->carmovestate != m_preCarMoveState) {
        // The old state must still be stored during this call, since it decides whether the start
        // is mirrored.
        ApplyCarMoveState();
        m_preCarMoveState = car->carmovestate;
    }
    if (AutoCar* rival = autoCar.get(); rival && rival->carmovestate != autoCarMoveState) {
        ApplyAutoCarMoveState();
        autoCarMoveState = rival->carmovestate;
    }
}

void TrackAnim::ApplyCarMoveState() {
    CarParent* car = m_carBase.get();
    if (!ready_ || !car) return;
    switch (car->carmovestate) {
        case CarMoveState::RightMove:
            // Mirrored only on a direct reversal; after a stop the animation begins at 0.
            Play(m_strMoveRight, m_preCarMoveState == CarMoveState::LeftMove);
            break;
        case CarMoveState::LeftMove:
            Play(m_strMoveLeft, m_preCarMoveState == CarMoveState::RightMove);
            break;
        case CarMoveState::Idle:
        case CarMoveState::LoseControl:
            Play(m_strMoveStop, false);
            break;
        default:
            break;
    }
}

void TrackAnim::ApplyAutoCarMoveState() {
    AutoCar* rival = autoCar.get();
    if (!ready_ || !rival) return;
    const AutoCarMoveState was = autoCarMoveState;
    // These three states share the right-hand animation, so going from any of them to LeftMove
    // counts as a reversal.
    const bool wasForward = was == AutoCarMoveState::Normal || was == AutoCarMoveState::AddSpeed ||
                            was == AutoCarMoveState::ReduceSpeed;
    switch (rival->carmovestate) {
        case AutoCarMoveState::Normal:
        case AutoCarMoveState::AddSpeed:
        case AutoCarMoveState::ReduceSpeed:
            Play(m_strMoveRight, was == AutoCarMoveState::LeftMove);
            break;
        case AutoCarMoveState::LeftMove:
            Play(m_strMoveLeft, wasForward);
            break;
        case AutoCarMoveState::Idle:
        case AutoCarMoveState::LoseControl:
            Play(m_strMoveStop, false);
            break;
        default:
            break;
    }
}

void TrackAnim::Play(const std::string& name, bool mirrored) {
    engine::SkeletonAnimation* skeleton = m_trackSkeletonAnim.get();
    engine::AnimationState* state = skeleton ? skeleton->state() : nullptr;
    if (!state) return;
    float t = 0;
    // The old entry must be read before setAnimation replaces it on track 0.
    if (mirrored)
        if (engine::TrackEntry old = state->getCurrent(0)) {
            const float d = old.animationDuration();
            // Track time keeps growing while an animation loops, so fmod folds it into one pass:
            // 4.5 s on a 2 s animation gives t = 0.5, and a new animation of 2 s then starts at
            // 1.5.
            if (d > 0) t = std::fmod(old.trackTime(), d);
        }
    engine::TrackEntry entry = state->setAnimation(0, name, true);
    if (!mirrored || !entry) return;
    const float d = entry.animationDuration();
    float time = d - t;
    // With t = 0 the mirrored time equals the full duration, so the largest float below it is used
    // to stay inside the pass. If the new animation is shorter than t, the time is negative and
    // the last line raises it to 0: a duration of 1 with t = 1.5 gives -0.5, then 0.
    if (d <= 0)
        time = 0;
    else if (time >= d)
        time = std::nextafter(d, 0.f);
    entry.setTrackTime(std::max(time, 0.f));
}

}  // namespace game
