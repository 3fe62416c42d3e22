/*
 * Shows the happy bubble on entry, hides it on exit and gives way to EmojBad when that mood is
 * requested.
 */
#include "vehicles/emotions/EmojHappy.h"

#include "vehicles/emotions/CarEmoj.h"
#include "vehicles/emotions/EmojBad.h"
#include "vehicles/emotions/EmojManager.h"

namespace game {

void EmojHappy::declareFields(engine::Fields<EmojHappy>& f) { declareRootFields(f); }

void EmojHappy::Enter() {
    EmojManager* m = manager.get();
    if (!m) return;
    m->playerEmojState = EmojState::happy;
    ShowHappy(EmojState::happy, m->randomSpr, m->sprIndex);
    m->randomSpr = true;
}

void EmojHappy::Tick() {
    EmojManager* m = manager.get();
    // A repeated happy request does not restart the bubble, since only bad is acted on here.
    if (m && m->playerEmojState == EmojState::bad) m->ChangeState<EmojBad>();
}

void EmojHappy::Exit() { HideHappy(); }

}  // namespace game
