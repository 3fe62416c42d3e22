/*
 * Shows the sad bubble on entry, hides it on exit and gives way to EmojHappy when that mood is
 * requested.
 */
#include "vehicles/emotions/EmojBad.h"

#include "vehicles/emotions/CarEmoj.h"
#include "vehicles/emotions/EmojHappy.h"
#include "vehicles/emotions/EmojManager.h"

namespace game {

void EmojBad::declareFields(engine::Fields<EmojBad>& f) { declareRootFields(f); }

void EmojBad::Enter() {
    EmojManager* m = manager.get();
    if (!m) return;
    m->playerEmojState = EmojState::bad;
    ShowBad(m->randomSpr, m->sprIndex);
    // A chosen face serves one showing; without this, later entries would repeat sprIndex.
    m->randomSpr = true;
}

void EmojBad::Tick() {
    EmojManager* m = manager.get();
    if (m && m->playerEmojState == EmojState::happy) m->ChangeState<EmojHappy>();
}

void EmojBad::Exit() { HideBad(); }

}  // namespace game
