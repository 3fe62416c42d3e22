/*
 * An endless loop starts a pair of independent sweeps every period; a list of n lamps takes 2n
 * steps, so lights1 overruns 4.2 s from 6 lamps (4.8 s) and lights2 from 5 (5 s).
 */
#include "vehicles/parts/lights/Monster7.h"

#include "vehicles/parts/lights/LampSwitch.h"

namespace game {

void Monster7::declareFields(engine::Fields<Monster7>& f) {
    f("lights1", &Monster7::lights1);
    f("lights2", &Monster7::lights2);
}

void Monster7::onStart() { startRoutine(Sweeps()); }

engine::Routine Monster7::Sweeps() {
    for (;;) {
        startRoutine(Sweep(lights1, 0.4f));
        startRoutine(Sweep(lights2, 0.5f));
        co_await engine::wait::seconds(4.2);
    }
}

// The list is taken by value, so the routine keeps its own copy across its waits.
engine::Routine Monster7::Sweep(std::vector<engine::Ref<engine::SceneObject>> list, float step) {
    for (auto& lamp : list) {
        lamps::set(lamp, true);
        co_await engine::wait::seconds(step);
    }
    for (auto& lamp : list) {
        lamps::set(lamp, false);
        co_await engine::wait::seconds(step);
    }
}

}  // namespace game
