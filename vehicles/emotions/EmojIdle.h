#pragma once

#include "vehicles/emotions/EmojRoot.h"

namespace game {

// No mood: now and then (every 8 to 12 s) a laugh in the happy bubble with a random face.
class EmojIdle : public engine::ComponentT<EmojIdle, EmojRoot> {
   public:
    float idleTimer = 0;
    float idleInterval = 8;

    static void declareFields(engine::Fields<EmojIdle>& f);
    void Enter() override;
    void Tick() override;
    void Exit() override;
};

}  // namespace game
