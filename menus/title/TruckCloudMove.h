#pragma once

#include <vector>

#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace game {

// A row of title clouds that drifts right and wraps from RightBorder back to LeftBorder (local x).
class TruckCloudMove : public engine::ComponentT<TruckCloudMove> {
   public:
    float LeftBorder = 0;
    float RightBorder = 0;
    float Smooth = 0.5f;
    std::vector<engine::Ref<engine::SceneObject>> Clouds;

    static void declareFields(engine::Fields<TruckCloudMove>& f) {
        f("LeftBorder", &TruckCloudMove::LeftBorder);
        f("RightBorder", &TruckCloudMove::RightBorder);
        f("Smooth", &TruckCloudMove::Smooth);
        f("Clouds", &TruckCloudMove::Clouds);
    }

    void onPhysicsStep() override;
};

}  // namespace game
