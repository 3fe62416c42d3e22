#pragma once

#include "vehicles/emotions/EmojRoot.h"

namespace game {

// The sad bubble, until it has run its course or a happy request comes.
class EmojBad : public engine::ComponentT<EmojBad, EmojRoot> {
   public:
    static void declareFields(engine::Fields<EmojBad>& f);
    void Enter() override;
    void Tick() override;
    void Exit() override;
};

}  // namespace game
