/*
 * Runs three separate lamp effects from onStart: endless alpha tweens on sprites, a flip that
 * walks along one list, and a blink of a whole list.
 */
#include "vehicles/parts/lights/Legend2.h"

#include "platform/anim/tween.h"
#include "vehicles/parts/CarRead.h"
#include "vehicles/parts/lights/LampSwitch.h"

namespace game {

void Legend2::declareFields(engine::Fields<Legend2>& f) {
    f("lights1", &Legend2::lights1);
    f("lights2", &Legend2::lights2);
    f("lights3", &Legend2::lights3);
}

void Legend2::onStart() {
    for (auto& light : lights1)
        if (light)
            engine::Tween::alpha(light.get(), 0.3f, 0.5f)
                .ease(engine::Ease::Linear)
                .loops(-1, engine::LoopType::Yoyo);
    if (lights2.empty())
        carread::warning(*this, "lights2 is empty; no running flip");
    else
        startRoutine(RunningFlip());
    startRoutine(Blink());
}

// Needs a non-empty lights2, which onStart checks before starting it, because the first lamp is
// flipped without a bounds test.
engine::Routine Legend2::RunningFlip() {
    size_t index = 0;
    lamps::flip(lights2[0]);
    for (;;) {
        co_await engine::wait::seconds(0.15);
        // The index moves on before the flip, since lamp 0 was already flipped ahead of the loop.
        if (++index >= lights2.size()) index = 0;
        lamps::flip(lights2[index]);
    }
}

engine::Routine Legend2::Blink() {
    for (;;) {
        lamps::flipAll(lights3);
        co_await engine::wait::seconds(0.5);
    }
}

}  // namespace game
