#pragma once

#include <vector>

#include "platform/base/ref.h"
#include "platform/base/vec.h"
#include "platform/render/line_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace game {

// Draws a line through a fixed list of points, following them every frame.
class Rope_Test : public engine::ComponentT<Rope_Test> {
   public:
    engine::Ref<engine::LineRenderer> lineRenderer;
    std::vector<engine::Ref<engine::SceneObject>> chains;
    std::vector<engine::Vec3> vecArray;

    static void declareFields(engine::Fields<Rope_Test>& f) {
        f("lineRenderer", &Rope_Test::lineRenderer);
        f("chains", &Rope_Test::chains);
    }

    void onStart() override;
    void onFrame() override;
};

}  // namespace game
