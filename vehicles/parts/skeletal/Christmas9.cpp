/*
 * Sets two track times once at start and leaves skeleton1 at its own time; the two calls are
 * independent, so skipping one skeleton does not stop the other.
 */
#include "vehicles/parts/skeletal/Christmas9.h"

#include "vehicles/parts/skeletal/TrackZero.h"

namespace game {

void Christmas9::declareFields(engine::Fields<Christmas9>& f) {
    f("skeleton1", &Christmas9::skeleton1);
    f("skeleton2", &Christmas9::skeleton2);
    f("skeleton3", &Christmas9::skeleton3);
}

void Christmas9::onStart() {
    setTrackZeroTime(*this, skeleton2.get(), "skeleton2", 0.1f);
    setTrackZeroTime(*this, skeleton3.get(), "skeleton3", 0.2f);
}

}  // namespace game
