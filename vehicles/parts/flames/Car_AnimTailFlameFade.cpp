/*
 * Drives a flame's alpha from car events, or straight from the speed for a rival in the title.
 * onStart subscribes to one car, with _carParent taking precedence over _autoCar, and the handlers
 * end in FadeTo, which runs a tween through flameColor into the skeleton. onFrame leaves a flame
 * with a _carParent alone, and onDestroy picks the car in the same order to remove the handlers.
 */
#include "vehicles/parts/flames/Car_AnimTailFlameFade.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/body2d.h"
#include "platform/scene/scene_object.h"
#include "vehicles/AutoCar.h"
#include "vehicles/CarParent.h"
#include "vehicles/parts/CarRead.h"

namespace game {

void Car_AnimTailFlameFade::declareFields(engine::Fields<Car_AnimTailFlameFade>& f) {
    f("skeleton_TailFlame", &Car_AnimTailFlameFade::skeleton_TailFlame);
    f("flameColor", &Car_AnimTailFlameFade::flameColor);
    f("_carParent", &Car_AnimTailFlameFade::_carParent);
    f("_autoCar", &Car_AnimTailFlameFade::_autoCar);
    f("ifStartFadeOut", &Car_AnimTailFlameFade::ifStartFadeOut);
}

void Car_AnimTailFlameFade::onStart() {
    flameColor = engine::Color::white();
    ready_ = carread::require(*this, {{"skeleton_TailFlame", static_cast<bool>(skeleton_TailFlame)}});
    if (!ready_) return;
    // The search upwards is a fallback and does not replace a car that has already been assigned.
    if (!_carParent && !_autoCar) _autoCar = object().getInParents<AutoCar>();
    if (ifStartFadeOut) skeleton_TailFlame->skeleton.color = engine::Color(1, 1, 1, 0);
    // The handlers capture this reference and not the bare pointer, so a late event finds nothing
    // instead of a dead component.
    engine::Ref<Car_AnimTailFlameFade> self(this);
    if (CarParent* car = _carParent.get()) {
        startToken_ = car->action_StartMove.add([self] {
            if (auto* t = self.get()) t->FadeIn();
        });
        endToken_ = car->action_EndMove.add([self] {
            if (auto* t = self.get()) t->FadeOut();
        });
    } else if (AutoCar* rival = _autoCar.get()) {
        startToken_ = rival->action_StartMove.add([self] {
            if (auto* t = self.get()) t->HalfFadeIn();
        });
    }
}

void Car_AnimTailFlameFade::FadeIn() {
    CarParent* car = _carParent.get();
    engine::SkeletonAnimation* skeleton = skeleton_TailFlame.get();
    // The flame lights for a move to the right only, judged by the state at the moment the event
    // arrives.
    if (!car || !skeleton || car->carmovestate != CarMoveState::RightMove) return;
    // The running fade is stopped before FadeTo overwrites fadeTween, as its handle is gone
    // afterwards and both would write the same colour.
    fadeTween.kill();
    FadeTo(1, 1 - skeleton->skeleton.color.a);
}

void Car_AnimTailFlameFade::HalfFadeIn() {
    // The time is measured to full alpha although the goal is half: from 0 the flame takes one
    // second to reach 0.5.
    if (engine::SkeletonAnimation* skeleton = skeleton_TailFlame.get())
        FadeTo(0.5f, 1 - skeleton->skeleton.color.a);
}

void Car_AnimTailFlameFade::FadeOut() {
    engine::SkeletonAnimation* skeleton = skeleton_TailFlame.get();
    if (!skeleton) return;
    fadeTween.kill();
    // The time equals the alpha left, so a flame caught at 0.4 is out after 0.4 s.
    FadeTo(0, skeleton->skeleton.color.a);
}

void Car_AnimTailFlameFade::FadeTo(float alpha, float seconds) {
    // Taking over the visible colour first gives the tween its starting point. The skeleton must
    // be present, which the callers check.
    flameColor = skeleton_TailFlame->skeleton.color;
    engine::Ref<Car_AnimTailFlameFade> self(this);
    fadeTween = engine::Tween::to([self] { return self ? self->flameColor : engine::Color::white(); },
                                  [self](engine::Color c) {
                                      auto* t = self.get();
                                      if (!t) return;
                                      t->flameColor = c;
                                      if (auto* s = t->skeleton_TailFlame.get()) s->skeleton.color = c;
                                  },
                                  engine::Color(1, 1, 1, alpha), std::max(seconds, 0.f))
                    .ease(engine::Ease::Linear)
                    .target(&object());
}

void Car_AnimTailFlameFade::onFrame() {
    if (!ready_ || _carParent) return;
    AutoCar* rival = _autoCar.get();
    engine::SkeletonAnimation* skeleton = skeleton_TailFlame.get();
    if (!rival || !skeleton || !rival->isInTitle) return;
    engine::Body2D* body = rival->CarBody ? rival->CarBody.get() : rival->object().get<engine::Body2D>();
    auto v = carread::velocity(body);
    if (!v) return;
    // The alpha follows the horizontal speed in either direction and is full from 5 upwards: a
    // speed of -2.5 gives 0.5. The other channels keep what flameColor last held.
    flameColor.a = std::clamp(std::fabs(v->x) / 5, 0.f, 1.f);
    skeleton->skeleton.color = flameColor;
}

void Car_AnimTailFlameFade::onDestroy() {
    if (CarParent* car = _carParent.get()) {
        car->action_StartMove.remove(startToken_);
        car->action_EndMove.remove(endToken_);
    } else if (AutoCar* rival = _autoCar.get()) {
        rival->action_StartMove.remove(startToken_);
    }
}

}  // namespace game
