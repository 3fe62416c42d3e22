/*
 * Waits for a mood request and fills the time with laughs. Tick adds up frame time while the
 * request field reads idle, and hands over to EmojHappy or EmojBad when it reads otherwise.
 */
#include "vehicles/emotions/EmojIdle.h"

#include "platform/base/random.h"
#include "platform/time/clock.h"
#include "vehicles/emotions/CarEmoj.h"
#include "vehicles/emotions/EmojBad.h"
#include "vehicles/emotions/EmojHappy.h"
#include "vehicles/emotions/EmojManager.h"

namespace game {

void EmojIdle::declareFields(engine::Fields<EmojIdle>& f) {
    declareRootFields(f);
    f("idleTimer", &EmojIdle::idleTimer);
    f("idleInterval", &EmojIdle::idleInterval);
}

void EmojIdle::Enter() {
    idleTimer = 0;
    // Drawn once per entry, so laughs within one stay are evenly spaced: a draw of 9.5 gives one
    // about every 9.5 s.
    idleInterval = engine::Random::range(8.f, 12.f);
    if (EmojManager* m = manager.get()) {
        // Overwrites the mood that has just ended; left at happy, it would send the next Tick
        // straight back to EmojHappy.
        m->playerEmojState = EmojState::idle;
        m->randomSpr = true;
    }
}

void EmojIdle::Tick() {
    EmojManager* m = manager.get();
    if (!m) return;
    switch (m->playerEmojState) {
        case EmojState::idle:
            idleTimer += static_cast<float>(engine::Time::delta());
            if (idleTimer > idleInterval) {
                idleTimer = 0;
                ShowHappy(EmojState::idle, true, 0);
            }
            break;
        case EmojState::happy:
            m->ChangeState<EmojHappy>();
            break;
        case EmojState::bad:
            m->ChangeState<EmojBad>();
            break;
        case EmojState::none:
            break;
    }
}

void EmojIdle::Exit() {
    idleTimer = 0;
    // A laugh may still be showing when a mood request ends the idling.
    HideHappy();
}

}  // namespace game
