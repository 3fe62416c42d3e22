/*
 * Bobs a teeth object and a light object up and down at rates that follow the car's speed, beside
 * looping fade and scale tweens. onCreate finds the car, onStart starts the tweens and stores the
 * rest positions, and onFrame moves both objects from there.
 */
#include "vehicles/parts/animals/Animal8.h"

#include <cmath>

#include "platform/anim/tween.h"
#include "platform/base/math.h"
#include "platform/scene/transform.h"
#include "platform/time/clock.h"
#include "vehicles/AutoCar.h"
#include "vehicles/CarParent.h"
#include "vehicles/parts/CarRead.h"
#include "vehicles/parts/bobbing/Bobbing.h"

namespace game {

void Animal8::declareFields(engine::Fields<Animal8>& f) {
    f("_carParent", &Animal8::_carParent);
    f("_autoCar", &Animal8::_autoCar);
    f("rigid", &Animal8::rigid);
    f("trans_Teeth", &Animal8::trans_Teeth);
    f("trans_Light", &Animal8::trans_Light);
    f("timer_Teeth", &Animal8::timer_Teeth);
    f("timer_Light", &Animal8::timer_Light);
    f("height_Teeth", &Animal8::height_Teeth);
    f("height_Light", &Animal8::height_Light);
    f("speed_Teeth_Min", &Animal8::speed_Teeth_Min);
    f("speed_Teeth_Max", &Animal8::speed_Teeth_Max);
    f("speed_Light_Min", &Animal8::speed_Light_Min);
    f("speed_Light_Max", &Animal8::speed_Light_Max);
    f("sprites", &Animal8::sprites);
    f("targetTrans", &Animal8::targetTrans);
}

void Animal8::onCreate() { carread::rivalSearch(*this, _carParent, _autoCar); }

void Animal8::onStart() {
    for (auto& sprite : sprites)
        if (sprite)
            engine::Tween::alpha(sprite.get(), 0.35f, 0.5f)
                .ease(engine::Ease::InOutSine)
                .loops(-1, engine::LoopType::Yoyo);
    if (targetTrans)
        engine::Tween::localScale(targetTrans.get(), {0.35f, 0.35f, 0.35f}, 0.5f)
            .ease(engine::Ease::InOutSine)
            .loops(-1, engine::LoopType::Yoyo);
    // Comes after the tweens, so a template missing either object still fades and scales but never
    // bobs.
    ready_ = carread::require(*this, {{"trans_Teeth", static_cast<bool>(trans_Teeth)},
                                      {"trans_Light", static_cast<bool>(trans_Light)}});
    if (!ready_) return;
    // Offsets are added to this stored position, not the current one, so they do not pile up from
    // frame to frame.
    teethBase_ = trans_Teeth->transform().localPosition();
    lightBase_ = trans_Light->transform().localPosition();
}

void Animal8::onFrame() {
    if (!ready_) return;
    // Without a usable reading the last speeds stay. With a minimum of 2, a maximum of 10 and a
    // coefficient of 0.25, the target speed is 4.
    if (auto c = carread::coefficient(_carParent, _autoCar)) {
        teethSpeed_ = bobbing::smooth(teethSpeed_, engine::lerp(speed_Teeth_Min, speed_Teeth_Max, *c));
        lightSpeed_ = bobbing::smooth(lightSpeed_, engine::lerp(speed_Light_Min, speed_Light_Max, *c));
    }
    const float dt = static_cast<float>(engine::Time::delta());
    // The timer is a declared field, so a template can set the phase the bob starts from.
    timer_Teeth = bobbing::advance(timer_Teeth, dt * teethSpeed_);
    timer_Light = bobbing::advance(timer_Light, dt * lightSpeed_);
    // Checked again each frame because the object may be gone since onStart.
    if (engine::SceneObject* teeth = trans_Teeth.get())
        teeth->transform().setLocalPosition(teethBase_ +
                                            engine::Vec3(0, std::sin(timer_Teeth) * height_Teeth, 0));
    if (engine::SceneObject* lamp = trans_Light.get())
        lamp->transform().setLocalPosition(lightBase_ +
                                           engine::Vec3(0, std::sin(timer_Light) * height_Light, 0));
}

}  // namespace game
