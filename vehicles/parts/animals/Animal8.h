#pragma once

#include <vector>

#include "platform/base/ref.h"
#include "platform/base/vec.h"
#include "platform/physics/body2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace game {

class AutoCar;
class CarParent;

// Teeth and a lamp that bob faster with the car's speed, sprites that fade to 0.35 and back, and a part
// that pulses in size. The sine takes the phase as radians while the phase wraps at 360, as designed.
// A missing teeth or lamp transform is logged once and the bobbing does nothing.
class Animal8 : public engine::ComponentT<Animal8> {
   public:
    engine::Ref<CarParent> _carParent;
    engine::Ref<AutoCar> _autoCar;
    engine::Ref<engine::Body2D> rigid;
    engine::Ref<engine::SceneObject> trans_Teeth;
    engine::Ref<engine::SceneObject> trans_Light;
    float timer_Teeth = 270;
    float timer_Light = 270;
    float height_Teeth = 0.05f;
    float height_Light = 0.05f;
    float speed_Teeth_Min = 90;
    float speed_Teeth_Max = 360;
    float speed_Light_Min = 90;
    float speed_Light_Max = 360;
    std::vector<engine::Ref<engine::SpriteRenderer>> sprites;
    engine::Ref<engine::SceneObject> targetTrans;

    static void declareFields(engine::Fields<Animal8>& f);

    void onCreate() override;
    void onStart() override;
    void onFrame() override;

   private:
    bool ready_ = false;
    engine::Vec3 teethBase_, lightBase_;
    float teethSpeed_ = 0, lightSpeed_ = 0;
};

}  // namespace game
