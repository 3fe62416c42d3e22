#pragma once

#include <vector>

#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace game {

// The map's cloud band: each cloud drifts right at a jittered speed, fades out past its RightBorder and
// comes back in at its LeftBorder (local x) once faded. Clouds without borders are skipped (one warning).
class SelectCloud : public engine::ComponentT<SelectCloud> {
   public:
    std::vector<engine::Ref<engine::SceneObject>> Clouds;
    std::vector<float> LeftBorder;
    std::vector<float> RightBorder;
    float SpeedLeftlim = 0.05f;
    float SpeedRightLim = 0.15f;

    static void declareFields(engine::Fields<SelectCloud>& f) {
        f("Clouds", &SelectCloud::Clouds);
        f("LeftBorder", &SelectCloud::LeftBorder);
        f("RightBorder", &SelectCloud::RightBorder);
        f("SpeedLeftlim", &SelectCloud::SpeedLeftlim);
        f("SpeedRightLim", &SelectCloud::SpeedRightLim);
    }

    void onPhysicsStep() override;

   private:
    bool warned_ = false;
};

}  // namespace game
