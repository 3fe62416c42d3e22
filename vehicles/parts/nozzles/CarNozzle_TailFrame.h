#pragma once

#include "platform/base/ref.h"
#include "platform/scene/scene_object.h"
#include "vehicles/parts/nozzles/CarNozzle.h"

namespace game {

// A nozzle whose scale drops to scale_Min at once whenever the flame object below it (its first child) is
// hidden. Without a child (one log line) it is a plain nozzle.
class CarNozzle_TailFrame : public engine::ComponentT<CarNozzle_TailFrame, CarNozzle> {
   public:
    engine::Ref<engine::SceneObject> flame;

    static void declareFields(engine::Fields<CarNozzle_TailFrame>& f) { declareBaseFields(f); }

    void StartNozzle() override;
    void UpdateNozzle() override;

    void onCreate() override;
};

}  // namespace game
