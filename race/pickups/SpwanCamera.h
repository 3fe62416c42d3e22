#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/ref.h"
#include "platform/data/asset.h"
#include "platform/data/resources.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace game {

// Places count copies of CameraPrefab on distinct random points among its children when the scene starts.
// A count above the number of points stops when the points run out (one log line).
class SpwanCamera : public engine::ComponentT<SpwanCamera> {
   public:
    int32_t count = 3;
    engine::AssetRef<engine::TemplateAsset> CameraPrefab;
    std::vector<engine::Ref<engine::SceneObject>> CamreaTss;

    static void declareFields(engine::Fields<SpwanCamera>& f) {
        f("count", &SpwanCamera::count);
        f("CameraPrefab", &SpwanCamera::CameraPrefab);
        f("CamreaTss", &SpwanCamera::CamreaTss);
    }

    void onStart() override;
};

}  // namespace game
