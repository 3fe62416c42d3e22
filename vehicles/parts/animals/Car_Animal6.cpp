/*
 * Moves an animal part in two stages: a target eases towards one of two markers chosen by the
 * car's direction, and the part eases towards the target. A collision event from the car starts
 * KnockBack, which switches the follow off through follow_ while a tween moves the part, and holds
 * busy_ until it ends. The lamp swap is a separate routine that shares nothing with the movement.
 */
#include "vehicles/parts/animals/Car_Animal6.h"

#include <algorithm>

#include "platform/anim/tween.h"
#include "platform/base/math.h"
#include "platform/physics/collider.h"
#include "platform/scene/transform.h"
#include "vehicles/CarParent.h"
#include "vehicles/parts/CarRead.h"
#include "vehicles/parts/lights/LampSwitch.h"

namespace game {

void Car_Animal6::declareFields(engine::Fields<Car_Animal6>& f) {
    f("_carParent", &Car_Animal6::_carParent);
    f("_trans", &Car_Animal6::_trans);
    f("trans_Target", &Car_Animal6::trans_Target);
    f("trans_Min", &Car_Animal6::trans_Min);
    f("trans_Max", &Car_Animal6::trans_Max);
    f("speed_Target", &Car_Animal6::speed_Target);
    f("speed_Main", &Car_Animal6::speed_Main);
    f("interval_light", &Car_Animal6::interval_light);
    f("lights1", &Car_Animal6::lights1);
    f("lights2", &Car_Animal6::lights2);
}

void Car_Animal6::onStart() {
    if (lights1.size() < 3 || lights2.size() < 3)
        carread::warning(*this, "lights1 and lights2 need three lamps each; the others are skipped");
    const size_t n = std::min({lights1.size(), lights2.size(), size_t{3}});
    for (size_t i = 0; i < n; ++i) {
        // This is the reverse of what SwitchLamps sets for the same lampPhase_, so the first swap
        // after interval_light is a visible change: with true, lights1 starts off and the first
        // swap turns it on.
        lamps::set(lights1[i], !lampPhase_);
        lamps::set(lights2[i], lampPhase_);
    }
    // Started before the check below, so the lamps swap even when the part or a marker is missing.
    startRoutine(LampRoutine());
    ready_ = carread::require(*this, {{"_trans", static_cast<bool>(_trans)},
                                      {"trans_Target", static_cast<bool>(trans_Target)},
                                      {"trans_Min", static_cast<bool>(trans_Min)},
                                      {"trans_Max", static_cast<bool>(trans_Max)}});
    CarParent* car = _carParent.get();
    if (!ready_ || !car) return;
    relay_ = Collider2DEvent::Get(&car->object());
    // The handler reaches the part through a checked Ref instead of a bare this, and onDestroy
    // removes it by its token.
    engine::Ref<Car_Animal6> self(this);
    token_ = relay_->Event_ColliderEnter2D.add([self](engine::SceneObject*, const engine::Collision&) {
        if (Car_Animal6* a = self.get()) a->OnCarCollision();
    });
}

void Car_Animal6::SwitchLamps() {
    const size_t n = std::min({lights1.size(), lights2.size(), size_t{3}});
    for (size_t i = 0; i < n; ++i) {
        lamps::set(lights1[i], lampPhase_);
        lamps::set(lights2[i], !lampPhase_);
    }
    lampPhase_ = !lampPhase_;
}

engine::Routine Car_Animal6::LampRoutine() {
    co_await engine::wait::seconds(interval_light);
    for (;;) {
        SwitchLamps();
        co_await engine::wait::seconds(interval_light);
    }
}

void Car_Animal6::onFrame() {
    CarParent* car = _carParent.get();
    if (!ready_ || !follow_ || !car) return;
    engine::SceneObject* part = _trans.get();
    engine::SceneObject* target = trans_Target.get();
    // Any state other than LeftMove, standing included, leads to trans_Max.
    engine::SceneObject* goalMarker =
        car->carmovestate == CarMoveState::LeftMove ? trans_Min.get() : trans_Max.get();
    if (!part || !target || !goalMarker) return;
    engine::Transform& t = target->transform();
    // The target moves first, so the part below chases this frame's position, not the last one.
    // Both factors are shares of the remaining distance per frame.
    t.setPosition(engine::lerp(t.position(), goalMarker->transform().position(), speed_Target));
    engine::Transform& p = part->transform();
    p.setPosition(engine::lerp(p.position(), t.position(), speed_Main));
}

void Car_Animal6::OnCarCollision() {
    // busy_ stays set for the whole knock-back, so a second hit can't start another tween on the
    // same part.
    if (busy_ || !ready_) return;
    knockBack_ = startRoutine(KnockBack());
}

engine::Routine Car_Animal6::KnockBack() {
    // A knock-back stopped early (its car deactivated or destroyed) leaves the part following and ready.
    struct Recover {
        engine::Ref<Car_Animal6> part;
        // Runs at the normal end as well, and is the only place that clears busy_; without it one
        // hit would block later ones.
        ~Recover() {
            if (Car_Animal6* a = part.get()) {
                a->busy_ = false;
                a->follow_ = true;
            }
        }
    } recover{engine::Ref<Car_Animal6>(this)};
    busy_ = true;
    follow_ = false;
    CarParent* car = _carParent.get();
    engine::SceneObject* part = _trans.get();
    engine::SceneObject* min = trans_Min.get();
    engine::SceneObject* max = trans_Max.get();
    if (car && part && min && max) {
        // The step is subtracted below, so the part is thrown against the travel: LeftMove gives x
        // + 0.3, other states x - 0.3.
        const float step = car->carmovestate == CarMoveState::LeftMove ? -0.3f : 0.3f;
        const float a = min->transform().localPosition().x, b = max->transform().localPosition().x;
        // The markers may stand in either order, and std::clamp needs low before high. With
        // markers at -0.5 and 0.5, a part at x 0.4 in LeftMove aims for 0.7 and stops at 0.5.
        const float end =
            std::clamp(part->transform().localPosition().x - step, std::min(a, b), std::max(a, b));
        engine::Tween::localPositionX(part, end, 0.3f).ease(engine::Ease::OutBounce);
    }
    // As long as the tween, so that the follow in onFrame and the tween don't both write the
    // position.
    co_await engine::wait::seconds(0.3);
    follow_ = true;
    // The part follows again during this wait, but busy_ still turns hits away.
    co_await engine::wait::seconds(0.7);
}

void Car_Animal6::onDestroy() {
    if (Collider2DEvent* relay = relay_.get()) relay->Event_ColliderEnter2D.remove(token_);
}

}  // namespace game
