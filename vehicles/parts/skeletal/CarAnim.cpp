/*
 * Links a skeletal animation to a car in two ways: each frame the car's coefficient sets the
 * playing speed, and a collision event from the player's car triggers the brake animation. The
 * references are filled on creation, before the start step uses them to subscribe. The busy flag,
 * raised by a hit and cleared by a delayed call, keeps hits from restarting the brake animation.
 */
#include "vehicles/parts/skeletal/CarAnim.h"

#include "core/app/App.h"
#include "core/tools/MgrTool.h"
#include "platform/base/math.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"
#include "vehicles/AutoCar.h"
#include "vehicles/CarParent.h"
#include "vehicles/parts/CarRead.h"

namespace game {

void CarAnim::declareFields(engine::Fields<CarAnim>& f) {
    f("skeleton", &CarAnim::skeleton);
    f("_carParent", &CarAnim::_carParent);
    f("_autoCar", &CarAnim::_autoCar);
    f("responseCollision", &CarAnim::responseCollision);
    f("_CollisonVelocity", &CarAnim::_CollisonVelocity);
    f("normalAnim", &CarAnim::normalAnim);
    f("brakeAnim", &CarAnim::brakeAnim);
    f("changeTimeScale", &CarAnim::changeTimeScale);
    f("timeScale_Min", &CarAnim::timeScale_Min);
    f("timeScale_Max", &CarAnim::timeScale_Max);
}

void CarAnim::onCreate() {
    // A skeleton that is already set is kept; the children are searched only when there is none.
    if (!skeleton) skeleton = object().getInChildren<engine::SkeletonAnimation>();
    carread::playerFirstSearch(*this, _carParent, _autoCar);
}

void CarAnim::onStart() {
    ready_ = carread::require(*this, {{"skeleton", static_cast<bool>(skeleton)}});
    CarParent* car = _carParent.get();
    // Only _carParent is a source of hits; a car found as _autoCar affects the playing speed
    // alone.
    if (!ready_ || !responseCollision || !car) return;
    relay_ = Collider2DEvent::Get(&car->object());
    // The handler holds a Ref and tests it on each call instead of capturing this, so a call that
    // comes after this component is gone does nothing.
    engine::Ref<CarAnim> self(this);
    token_ = relay_->Event_ColliderEnter2D.add([self](engine::SceneObject*, const engine::Collision& c) {
        if (CarAnim* a = self.get()) a->OnHit(c);
    });
}

void CarAnim::onFrame() {
    engine::SkeletonAnimation* s = skeleton.get();
    if (!ready_ || !changeTimeScale || !s) return;
    if (auto c = carread::coefficient(_carParent, _autoCar))
        s->timeScale = engine::lerp(timeScale_Min, timeScale_Max, *c);
}

void CarAnim::OnHit(const engine::Collision& collision) {
    if (busy || !carread::hardHit(collision, static_cast<float>(_CollisonVelocity))) return;
    // Set before the animation state is looked up, so a hard hit counts even when there is no
    // state to play on.
    busy = true;
    engine::Ref<CarAnim> self(this);
    if (MgrTool* tool = App::Tool())
        tool->DelayCall(3, [self] {
            if (CarAnim* a = self.get()) a->busy = false;
        });
    engine::SkeletonAnimation* s = skeleton.get();
    engine::AnimationState* state = s ? s->state() : nullptr;
    if (!state) return;
    if (engine::TrackEntry brake = state->setAnimation(0, brakeAnim, false)) brake.setTimeScale(1);
    // Queued behind the brake animation on the same track, so it takes over when that single run
    // ends.
    state->addAnimation(0, normalAnim, true, 0);
}

void CarAnim::onDestroy() {
    // relay_ is empty if the start step never subscribed, and then there is nothing to remove.
    if (Collider2DEvent* relay = relay_.get()) relay->Event_ColliderEnter2D.remove(token_);
}

}  // namespace game
