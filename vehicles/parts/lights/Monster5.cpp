/*
 * One endless routine lights the lamps in list order, then puts them out in the same order; a full
 * cycle takes 2 x size x interval seconds.
 */
#include "vehicles/parts/lights/Monster5.h"

#include "vehicles/parts/CarRead.h"
#include "vehicles/parts/lights/LampSwitch.h"

namespace game {

void Monster5::declareFields(engine::Fields<Monster5>& f) {
    f("lights", &Monster5::lights);
    f("interval", &Monster5::interval);
}

void Monster5::onStart() {
    // Without this check an empty list would make the endless loop spin, since neither inner loop
    // would reach a co_await.
    if (lights.empty()) {
        carread::warning(*this, "lights is empty; nothing starts");
        return;
    }
    startRoutine(FillAndEmpty());
}

engine::Routine Monster5::FillAndEmpty() {
    for (;;) {
        for (size_t i = 0; i < lights.size(); ++i) {
            lamps::setAt(lights, i, true);
            co_await engine::wait::seconds(interval);
        }
        for (size_t i = 0; i < lights.size(); ++i) {
            lamps::setAt(lights, i, false);
            co_await engine::wait::seconds(interval);
        }
    }
}

}  // namespace game
