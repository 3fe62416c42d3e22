/*
 * Starts both animations once, and only if both skeletons are set; with one missing, neither
 * starts.
 */
#include "vehicles/parts/skeletal/Technology4.h"

#include "vehicles/parts/CarRead.h"

namespace game {

void Technology4::declareFields(engine::Fields<Technology4>& f) {
    f("skeleton1", &Technology4::skeleton1);
    f("skeleton2", &Technology4::skeleton2);
}

void Technology4::onStart() {
    if (!carread::require(*this, {{"skeleton1", static_cast<bool>(skeleton1)},
                                  {"skeleton2", static_cast<bool>(skeleton2)}}))
        return;
    // A skeleton can be set and still have no state; it is then skipped and the other one still
    // starts.
    if (engine::AnimationState* state = skeleton1->state()) state->setAnimation(0, "gun_idle", true);
    if (engine::AnimationState* state = skeleton2->state()) state->setAnimation(0, "idle", true);
}

}  // namespace game
