#pragma once

#include <vector>

#include "platform/base/ref.h"
#include "platform/base/vec.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace game {

class AutoCar;
class CarParent;

// Parts that bob together, faster with the car's speed, and lamps that glow and grow towards the top of
// the travel. The set-up takes timer as radians, the frame step as degrees, so the first frame jumps.
//
// Built differently from a plain reading of the design, on purpose: a moveHeight of 0 gives the glow 0.5.
class CarZebra_Light : public engine::ComponentT<CarZebra_Light> {
   public:
    engine::Ref<CarParent> carParent;
    engine::Ref<AutoCar> _autoCar;
    std::vector<engine::Ref<engine::SceneObject>> transArray;
    std::vector<engine::Ref<engine::SpriteRenderer>> lightArray;
    std::vector<engine::Ref<engine::SceneObject>> transLightArray;
    float initialPos_Y = 0;
    engine::Vec3 initialPos;
    float timer = 0;
    float moveSpeed = 0;
    float moveSpeed_Min = 90;
    float moveSpeed_Max = 360;
    float moveHeight = 0.1f;
    float lerpSpeed = 0.05f;

    static void declareFields(engine::Fields<CarZebra_Light>& f);

    // The glow for an offset: 0 at the bottom of the travel, 1 at the top.
    static float Glow(float offset, float moveHeight);

    void onStart() override;
    void onFrame() override;

   private:
    float targetSpeed_ = 0;
};

}  // namespace game
