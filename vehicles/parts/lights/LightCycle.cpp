/*
 * Animates a list of lamps in one of four patterns. onStart chooses by type, checks that the list
 * is long enough, lights the first lamp where the pattern needs it, and starts a single endless
 * routine. Each routine waits delay once and then interval between steps. currentIndex is used by
 * Chase alone; the other patterns keep their position in local variables.
 */
#include "vehicles/parts/lights/LightCycle.h"

#include "vehicles/parts/CarRead.h"
#include "vehicles/parts/lights/LampSwitch.h"

namespace game {

void LightCycle::declareFields(engine::Fields<LightCycle>& f) {
    f("sprites", &LightCycle::sprites);
    f("interval", &LightCycle::interval);
    f("delay", &LightCycle::delay);
    f("currentIndex", &LightCycle::currentIndex);
    f("type", &LightCycle::type);
}

// Stores an index and wraps anything out of range to 0: with 4 lamps, 3 is kept and 4 becomes 0.
// The size is cast to int before the subtraction, so an empty list gives -1 and not a huge
// unsigned number.
void LightCycle::CurrentIndex(int value) {
    currentIndex = value < 0 || value > static_cast<int>(sprites.size()) - 1 ? 0 : value;
}

void LightCycle::onStart() {
    switch (type) {
        case LightCycleType::type1:
            if (sprites.empty()) {
                carread::warning(*this, "type1 needs a lamp; nothing starts");
                return;
            }
            lamps::set(sprites[0], true);
            startRoutine(Chase());
            return;
        case LightCycleType::type2:
            if (sprites.empty()) {
                carread::warning(*this, "type2 needs a lamp; nothing starts");
                return;
            }
            startRoutine(FillAndEmpty());
            return;
        case LightCycleType::type3:
            // No length check is needed here, because flipping an empty list does nothing.
            startRoutine(BlinkAll());
            return;
        case LightCycleType::type4:
            if (sprites.size() < 2) {
                carread::warning(*this, "type4 needs two lamps; nothing starts");
                return;
            }
            lamps::set(sprites[0], true);
            startRoutine(FillOverBase());
            return;
    }
}

engine::Routine LightCycle::Chase() {
    co_await engine::wait::seconds(delay);
    for (;;) {
        co_await engine::wait::seconds(interval);
        const int lit = currentIndex;
        CurrentIndex(lit + 1);
        // The old lamp goes off before the new one goes on. With a single lamp both are index 0,
        // and this order leaves it lit.
        lamps::setAt(sprites, static_cast<size_t>(lit), false);
        lamps::setAt(sprites, static_cast<size_t>(currentIndex), true);
    }
}

// Lights the lamps one by one, then switches them off in the same order. Three lamps make a cycle
// of six intervals.
engine::Routine LightCycle::FillAndEmpty() {
    co_await engine::wait::seconds(delay);
    for (;;) {
        for (size_t i = 0; i < sprites.size(); ++i) {
            lamps::setAt(sprites, i, true);
            co_await engine::wait::seconds(interval);
        }
        for (size_t i = 0; i < sprites.size(); ++i) {
            lamps::setAt(sprites, i, false);
            co_await engine::wait::seconds(interval);
        }
    }
}

engine::Routine LightCycle::BlinkAll() {
    co_await engine::wait::seconds(delay);
    for (;;) {
        // Flips each lamp on its own, so lamps that start in different states keep alternating.
        lamps::flipAll(sprites);
        co_await engine::wait::seconds(interval);
    }
}

engine::Routine LightCycle::FillOverBase() {
    co_await engine::wait::seconds(delay);
    for (;;) {
        // onStart guarantees at least two lamps; with none, this unsigned subtraction would wrap.
        const size_t last = sprites.size() - 1;
        for (size_t i = 1; i <= last; ++i) {
            lamps::setAt(sprites, i, true);
            // Lamp 0 is lit whenever the others are all off. With three lamps the lit sets run 0
            // and 1, then 1 and 2, then 2, then 0 again.
            if (i == last) lamps::setAt(sprites, 0, false);
            co_await engine::wait::seconds(interval);
        }
        for (size_t i = 1; i <= last; ++i) {
            lamps::setAt(sprites, i, false);
            if (i == last) lamps::setAt(sprites, 0, true);
            co_await engine::wait::seconds(interval);
        }
    }
}

}  // namespace game
