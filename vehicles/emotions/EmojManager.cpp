/*
 * Builds the three mood states at start, begins in idle and then ticks only the current one, which
 * itself asks for the next change.
 */
#include "vehicles/emotions/EmojManager.h"

#include "vehicles/AutoCar.h"
#include "vehicles/CarParent.h"
#include "vehicles/emotions/CarEmoj.h"
#include "vehicles/emotions/EmojBad.h"
#include "vehicles/emotions/EmojHappy.h"
#include "vehicles/emotions/EmojIdle.h"

namespace game {

void EmojManager::declareFields(engine::Fields<EmojManager>& f) {
    f("currentState", &EmojManager::currentState);
    f("playerEmojState", &EmojManager::playerEmojState);
    f("randomSpr", &EmojManager::randomSpr);
    f("sprIndex", &EmojManager::sprIndex);
    f("carParent", &EmojManager::carParent);
    f("autoCar", &EmojManager::autoCar);
}

void EmojManager::onStart() {
    AddState<EmojIdle>();
    AddState<EmojHappy>();
    AddState<EmojBad>();
    // The states must be added first: Find returns null for an unknown class, and ChangeTo would
    // then leave no current state.
    ChangeState<EmojIdle>();
}

void EmojManager::onFrame() {
    if (EmojRoot* s = currentState.get()) s->Tick();
}

EmojRoot* EmojManager::Find(std::type_index type) const {
    for (auto& [t, s] : states)
        if (t == type) return s.get();
    return nullptr;
}

void EmojManager::ChangeTo(EmojRoot* next) {
    // Exit has to come first because idle and happy share a bubble: idle's Exit after happy's
    // Enter would hide what was just shown.
    if (EmojRoot* current = currentState.get()) current->Exit();
    currentState = next;
    if (next) next->Enter();
}

}  // namespace game
