#pragma once

#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace game {

// Moves a tail flame's control point towards the point it follows by a fraction of the distance per frame.
class Car_AnimTailFlameControl : public engine::ComponentT<Car_AnimTailFlameControl> {
   public:
    engine::Ref<engine::SceneObject> kongzhi;
    engine::Ref<engine::SceneObject> outSide;
    float speed = 0.1f;

    static void declareFields(engine::Fields<Car_AnimTailFlameControl>& f);

    void onStart() override;
    void onFrame() override;

   private:
    bool ready_ = false;
};

}  // namespace game
