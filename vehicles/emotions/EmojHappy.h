#pragma once

#include "vehicles/emotions/EmojRoot.h"

namespace game {

// The happy bubble, until it has run its course or a sad request comes.
class EmojHappy : public engine::ComponentT<EmojHappy, EmojRoot> {
   public:
    static void declareFields(engine::Fields<EmojHappy>& f);
    void Enter() override;
    void Tick() override;
    void Exit() override;
};

}  // namespace game
