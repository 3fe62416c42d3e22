#pragma once

#include "platform/base/ref.h"
#include "platform/base/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace game {

class AutoCar;
class CarParent;

// A nozzle that blends its own local position between two markers and its scale between two ends by the
// car's speed, by speed_Scale of the way each frame. Without a car it moves towards its first targets,
// (0, 0, 0), so a nozzle without a car shrinks to scale zero. Missing markers (with changePos) are logged
// once and the position stays.
class CarNozzle : public engine::ComponentT<CarNozzle> {
   public:
    engine::Ref<CarParent> car;
    engine::Ref<AutoCar> _autoCar;
    bool changePos = false;
    engine::Ref<engine::SceneObject> trans_Min;
    engine::Ref<engine::SceneObject> trans_Max;
    bool changeScale = true;
    engine::Vec3 scale_Min{0.5f, 0.5f, 1};
    engine::Vec3 scale_Max{1, 1, 1};
    float speed_Scale = 0.1f;

    template <class T>
    static void declareBaseFields(engine::Fields<T>& f) {
        f("car", &CarNozzle::car);
        f("_autoCar", &CarNozzle::_autoCar);
        f("changePos", &CarNozzle::changePos);
        f("trans_Min", &CarNozzle::trans_Min);
        f("trans_Max", &CarNozzle::trans_Max);
        f("changeScale", &CarNozzle::changeScale);
        f("scale_Min", &CarNozzle::scale_Min);
        f("scale_Max", &CarNozzle::scale_Max);
        f("speed_Scale", &CarNozzle::speed_Scale);
    }
    static void declareFields(engine::Fields<CarNozzle>& f) { declareBaseFields(f); }

    // The set-up step (first frame) and the per-frame step; a subclass runs the base first.
    virtual void StartNozzle();
    virtual void UpdateNozzle();

    void onStart() override { StartNozzle(); }
    void onFrame() override { UpdateNozzle(); }

   private:
    engine::Vec3 targetPos_;
    engine::Vec3 targetScale_;
    bool loggedMarkers_ = false;
};

}  // namespace game
