#pragma once

#include "platform/anim/skeleton_animation.h"
#include "platform/anim/tween.h"
#include "platform/base/color.h"
#include "platform/base/event.h"
#include "platform/base/ref.h"
#include "platform/scene/component.h"

namespace game {

class AutoCar;
class CarParent;

// Fades a skeletal tail flame with its car: on the player's car in when it starts driving right and out
// when it stops; on a rival to half strength when it leaves the start; on a title rival by its speed (full
// at 5 units per second). A missing skeleton is logged once and the part does nothing.
class Car_AnimTailFlameFade : public engine::ComponentT<Car_AnimTailFlameFade> {
   public:
    engine::Ref<engine::SkeletonAnimation> skeleton_TailFlame;
    engine::Color flameColor = engine::Color::white();
    engine::Ref<CarParent> _carParent;
    engine::Ref<AutoCar> _autoCar;
    engine::Tween fadeTween;
    bool ifStartFadeOut = true;

    static void declareFields(engine::Fields<Car_AnimTailFlameFade>& f);

    void FadeIn();
    void HalfFadeIn();
    void FadeOut();

    void onStart() override;
    void onFrame() override;
    void onDestroy() override;

   private:
    void FadeTo(float alpha, float seconds);

    bool ready_ = false;
    engine::Event<>::Token startToken_ = 0, endToken_ = 0;
};

}  // namespace game
