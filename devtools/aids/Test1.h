#pragma once

#include <vector>

#include "platform/base/ref.h"
#include "platform/base/vec.h"
#include "platform/render/line_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/fields.h"
#include "platform/scene/scene_object.h"
#include "vehicles/CarParent.h"

namespace game {

// A motion trail behind a car: while the car moves faster than 4 m/s on either axis the line grows by
// one point a frame (up to maxPoints), otherwise it shrinks by one.
class Test1 : public engine::ComponentT<Test1> {
   public:
    bool useLineRenderer = false;
    engine::Ref<CarParent> car;
    engine::Ref<engine::SceneObject> trans;  // the trail's anchor
    std::vector<engine::Vec3> posArray;
    int maxPoints = 50;
    engine::Ref<engine::LineRenderer> lineRenderer;
    float height = 1;

    static void declareFields(engine::Fields<Test1>& f) {
        f("useLineRenderer", &Test1::useLineRenderer);
        f("car", &Test1::car);
        f("trans", &Test1::trans);
        f("maxPoints", &Test1::maxPoints);
        f("lineRenderer", &Test1::lineRenderer);
        f("height", &Test1::height);
    }

    void AddTrailPoint();
    void RemoveTrailPoint();

    void onStart() override;
    void onFrame() override;
};

}  // namespace game
