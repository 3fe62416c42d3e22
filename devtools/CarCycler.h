#pragma once

#include <string>

#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/fields.h"
#include "vehicles/CarParent.h"

namespace game {

// The car test scene's cycler: key N replaces the player's car by the next car id (after the last, the
// first) at the same place, and the id shows in the top left.
class CarCycler : public engine::ComponentT<CarCycler> {
   public:
    engine::Ref<CarParent> car;  // the player's car; null: the first one in the scene
    std::string carId;           // shown; empty: the car's object name

    static void declareFields(engine::Fields<CarCycler>& f) { f("car", &CarCycler::car); }

    // Replaces the car by the next id; false (with a log line) when that car cannot be made.
    bool Next();

    void onStart() override;
    void onFrame() override;
    void onGui() override;
};

}  // namespace game
