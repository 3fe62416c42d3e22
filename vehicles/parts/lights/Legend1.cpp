/*
 * Runs two independent timed routines over lamp objects: one sets two groups to opposite states,
 * the other flips one lamp at a time. They share no state, so their intervals need not match.
 */
#include "vehicles/parts/lights/Legend1.h"

#include "vehicles/parts/CarRead.h"
#include "vehicles/parts/lights/LampSwitch.h"

namespace game {

void Legend1::declareFields(engine::Fields<Legend1>& f) {
    f("lights1", &Legend1::lights1);
    f("lights2", &Legend1::lights2);
    f("lights3", &Legend1::lights3);
    f("groupFlag", &Legend1::groupFlag);
    f("interval1", &Legend1::interval1);
    f("interval2", &Legend1::interval2);
}

void Legend1::onStart() {
    startRoutine(GroupSwap());
    if (lights3.empty())
        carread::warning(*this, "lights3 is empty; no running flip");
    else
        startRoutine(RunningFlip());
}

engine::Routine Legend1::GroupSwap() {
    for (;;) {
        co_await engine::wait::seconds(interval1);
        lamps::setAll(lights1, groupFlag);
        lamps::setAll(lights2, !groupFlag);
        groupFlag = !groupFlag;
    }
}

engine::Routine Legend1::RunningFlip() {
    size_t index = 0;
    for (;;) {
        co_await engine::wait::seconds(interval2);
        // A flipped lamp stays that way until the next pass flips it back. Five lamps at 0.2 s
        // take 1 s per pass, so the pattern repeats every 2 s.
        if (index < lights3.size()) lamps::flip(lights3[index]);
        if (++index >= lights3.size()) index = 0;
    }
}

}  // namespace game
