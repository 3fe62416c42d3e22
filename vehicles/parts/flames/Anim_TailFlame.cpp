/*
 * Fades a skeletal flame on the car's start and end events and lets its tip lag behind the car.
 * The two halves are independent: needFade switches the event handlers on, ifUseControlPoint the
 * trailing. For the trailing, onStart detaches the outer point and fills a queue of past
 * positions, which onFrame uses to pull the outer point along and then the tip after it. onDestroy
 * undoes the subscriptions and disposes of the detached point.
 */
#include "vehicles/parts/flames/Anim_TailFlame.h"

#include <algorithm>

#include "platform/anim/tween.h"
#include "platform/physics/body2d.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "vehicles/AutoCar.h"
#include "vehicles/CarParent.h"
#include "vehicles/parts/CarRead.h"

namespace game {

void Anim_TailFlame::declareFields(engine::Fields<Anim_TailFlame>& f) {
    f("_carParent", &Anim_TailFlame::_carParent);
    f("_autoCar", &Anim_TailFlame::_autoCar);
    f("ifUseControlPoint", &Anim_TailFlame::ifUseControlPoint);
    f("trans_KongZhi", &Anim_TailFlame::trans_KongZhi);
    f("trans_TargetInside", &Anim_TailFlame::trans_TargetInside);
    f("trans_TargetOutside", &Anim_TailFlame::trans_TargetOutside);
    f("arrayLength", &Anim_TailFlame::arrayLength);
    f("array", &Anim_TailFlame::array);
    f("lerpSpeed", &Anim_TailFlame::lerpSpeed);
    f("lerpSpeed2", &Anim_TailFlame::lerpSpeed2);
    f("flameColor", &Anim_TailFlame::flameColor);
    f("needFade", &Anim_TailFlame::needFade);
    f("bFade_LeftMove", &Anim_TailFlame::bFade_LeftMove);
    f("skeleton_TailFlame", &Anim_TailFlame::skeleton_TailFlame);
}

void Anim_TailFlame::onStart() {
    if (CarParent* car = _carParent.get(); car && needFade) {
        if (carread::require(*this, {{"skeleton_TailFlame", static_cast<bool>(skeleton_TailFlame)}})) {
            // The handlers hold a reference to the component and look it up on each call, so an
            // event that arrives after its end does nothing.
            engine::Ref<Anim_TailFlame> self(this);
            startToken_ = car->action_StartMove.add([self] {
                if (Anim_TailFlame* t = self.get()) t->FadeIn();
            });
            endToken_ = car->action_EndMove.add([self] {
                if (Anim_TailFlame* t = self.get()) t->FadeOut();
            });
        }
    }
    if (!ifUseControlPoint) return;
    trailing_ = carread::require(*this, {{"trans_KongZhi", static_cast<bool>(trans_KongZhi)},
                                         {"trans_TargetInside", static_cast<bool>(trans_TargetInside)},
                                         {"trans_TargetOutside", static_cast<bool>(trans_TargetOutside)}});
    if (!trailing_) return;
    if (arrayLength <= 0) {
        carread::warning(*this, "arrayLength below 1; taken as 1");
        arrayLength = 1;
    }
    // Once detached, the outer point no longer rides along with the car's transform, which is what
    // lets it lag.
    trans_TargetOutside->transform().setParent(nullptr, true);
    // The queue starts full of the current position, so onFrame has a valid oldest entry from the
    // first frame on.
    array.assign(static_cast<size_t>(arrayLength), trans_TargetInside->transform().position());
}

void Anim_TailFlame::FadeIn() {
    CarParent* car = _carParent.get();
    if (!car) return;
    // The direction is read when the event arrives, so carmovestate must already hold the new
    // state by then. States other than the two moves start no fade.
    const CarMoveState s = car->carmovestate;
    if (s != CarMoveState::RightMove && !(s == CarMoveState::LeftMove && bFade_LeftMove)) return;
    engine::SkeletonAnimation* skeleton = skeleton_TailFlame.get();
    if (!skeleton) return;
    // The time equals the alpha still to be gained, so the fade keeps one pace wherever it starts:
    // from 0.3 it takes 0.7 s, from 0 a full second.
    FadeTo(1, 1 - skeleton->skeleton.color.a);
}

void Anim_TailFlame::FadeOut() {
    engine::SkeletonAnimation* skeleton = skeleton_TailFlame.get();
    if (!skeleton) return;
    FadeTo(0, skeleton->skeleton.color.a);
}

// Callers must have checked the skeleton, as it is dereferenced here directly.
void Anim_TailFlame::FadeTo(float alpha, float seconds) {
    engine::Tween::killById(kTweenId);
    engine::SkeletonAnimation* skeleton = skeleton_TailFlame.get();
    // The tween reads its start from flameColor, so this copy makes the fade begin at the colour
    // on show instead of jumping.
    flameColor = skeleton->skeleton.color;
    engine::Ref<Anim_TailFlame> self(this);
    engine::Tween::to([self] { return self ? self->flameColor : engine::Color::white(); },
                      [self](engine::Color c) {
                          Anim_TailFlame* t = self.get();
                          if (!t) return;
                          t->flameColor = c;
                          if (engine::SkeletonAnimation* s = t->skeleton_TailFlame.get())
                              s->skeleton.color = c;
                      },
                      engine::Color(1, 1, 1, alpha), std::max(seconds, 0.f))
        .ease(engine::Ease::Linear)
        .id(kTweenId)
        .target(&object());
}

void Anim_TailFlame::onFrame() {
    if (!ifUseControlPoint || !trailing_) return;
    engine::SceneObject* kongZhi = trans_KongZhi.get();
    engine::SceneObject* inside = trans_TargetInside.get();
    engine::SceneObject* outside = trans_TargetOutside.get();
    if (!kongZhi || !inside || !outside || array.empty()) return;
    engine::Transform& out = outside->transform();
    // The front is the oldest sample and must be used before the rotation moves it to the back,
    // where it is overwritten. A sample is therefore arrayLength frames old when used: with 3
    // entries, the position stored in frame 1 is read in frame 4.
    out.setPosition(engine::lerp(out.position(), array.front(), lerpSpeed2));
    std::rotate(array.begin(), array.begin() + 1, array.end());
    array.back() = inside->transform().position();
    engine::Body2D* body = carread::carBody(_carParent, _autoCar);
    auto v = carread::velocity(body);
    if (!v) return;
    // The tip is pulled only while the car stands or moves right. The outer point and the queue
    // above are updated in any case, so they are current when the pull resumes.
    if (v->x >= 0) {
        engine::Transform& k = kongZhi->transform();
        k.setPosition(engine::lerp(k.position(), out.position(), lerpSpeed));
    }
}

void Anim_TailFlame::onDestroy() {
    if (CarParent* car = _carParent.get()) {
        car->action_StartMove.remove(startToken_);
        car->action_EndMove.remove(endToken_);
    }
    // The outer point left the car's hierarchy in onStart and would not go down with it. If it has
    // been put back under the same root, it is left to that hierarchy.
    if (trailing_)
        if (engine::SceneObject* outside = trans_TargetOutside.get())
            if (!outside->transform().isChildOf(transform().root())) engine::destroy(outside);
}

}  // namespace game
