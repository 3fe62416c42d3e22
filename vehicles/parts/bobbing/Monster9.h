#pragma once

#include <array>
#include <vector>

#include "platform/base/ref.h"
#include "platform/base/vec.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace game {

class AutoCar;
class CarParent;

// Three tombstones that bob faster with the car's speed (their phases wrap when they reach 360), and
// sprites that fade out and in for ever. A missing tombstone or marker is logged once and the part does
// nothing.
class Monster9 : public engine::ComponentT<Monster9> {
   public:
    engine::Ref<CarParent> _carParent;
    engine::Ref<AutoCar> _autoCar;
    engine::Ref<engine::SceneObject> trans_tombstone1;
    engine::Ref<engine::SceneObject> trans_tombstone2;
    engine::Ref<engine::SceneObject> trans_tombstone3;
    float timer1 = 0;
    float timer2 = 0;
    float timer3 = 0;
    engine::Ref<engine::SceneObject> trans_Min1;
    engine::Ref<engine::SceneObject> trans_Max1;
    engine::Ref<engine::SceneObject> trans_Min2;
    engine::Ref<engine::SceneObject> trans_Max2;
    engine::Ref<engine::SceneObject> trans_Min3;
    engine::Ref<engine::SceneObject> trans_Max3;
    float speed_Min = 90;
    float speed_Max = 360;
    std::vector<engine::Ref<engine::SpriteRenderer>> sprites;

    static void declareFields(engine::Fields<Monster9>& f);

    void onStart() override;
    void onFrame() override;

   private:
    void Place(int i);

    bool ready_ = false;
    std::array<engine::Vec3, 3> bases_{};
    std::array<float, 3> amplitudes_{};
    float currentSpeed_ = 0, targetSpeed_ = 0;
};

}  // namespace game
