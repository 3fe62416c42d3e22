#pragma once

#include <vector>

#include "platform/anim/skeleton_animation.h"
#include "platform/base/color.h"
#include "platform/base/event.h"
#include "platform/base/ref.h"
#include "platform/base/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace game {

class AutoCar;
class CarParent;

// A skeletal tail flame that lights up when the player's car starts driving right (or left, with
// bFade_LeftMove) and dies down when it stops, and whose tip (trans_KongZhi) trails behind the car through
// a delayed outer point. Fades of every tail flame share the tween id "TailFlame".
//
// Built differently from a plain reading of the design, on purpose:
// - an arrayLength of 0 or less is taken as 1 (one log line);
// - the detached outer point is destroyed with the flame, so it does not outlive its car;
// - missing points switch the trailing tip off, a missing skeleton the fades (one log line each).
class Anim_TailFlame : public engine::ComponentT<Anim_TailFlame> {
   public:
    static constexpr const char* kTweenId = "TailFlame";

    engine::Ref<CarParent> _carParent;
    engine::Ref<AutoCar> _autoCar;
    bool ifUseControlPoint = true;
    engine::Ref<engine::SceneObject> trans_KongZhi;
    engine::Ref<engine::SceneObject> trans_TargetInside;
    engine::Ref<engine::SceneObject> trans_TargetOutside;
    int arrayLength = 1;
    std::vector<engine::Vec3> array;
    float lerpSpeed = 0.1f;
    float lerpSpeed2 = 0.1f;
    engine::Color flameColor = engine::Color::white();
    bool needFade = false;
    bool bFade_LeftMove = false;
    engine::Ref<engine::SkeletonAnimation> skeleton_TailFlame;

    static void declareFields(engine::Fields<Anim_TailFlame>& f);

    void FadeIn();
    void FadeOut();

    void onStart() override;
    void onFrame() override;
    void onDestroy() override;

   private:
    void FadeTo(float alpha, float seconds);

    bool trailing_ = false;
    engine::Event<>::Token startToken_ = 0, endToken_ = 0;
};

}  // namespace game
