/*
 * Bobs two screws between their own height markers, each with a lamp whose size and alpha follow
 * the screw's height, while a routine steps through two lists of three lamps. onStart derives a
 * centre and an amplitude for each screw; onFrame then turns the car's speed into a shared phase
 * step and passes each screw to MoveScrew. The lamp routine runs beside this and depends only on
 * lightInterval.
 */
#include "vehicles/parts/bobbing/Monster1.h"

#include <algorithm>

#include "platform/base/math.h"
#include "platform/scene/transform.h"
#include "platform/time/clock.h"
#include "vehicles/AutoCar.h"
#include "vehicles/CarParent.h"
#include "vehicles/parts/CarRead.h"
#include "vehicles/parts/bobbing/Bobbing.h"
#include "vehicles/parts/lights/LampSwitch.h"

namespace game {

void Monster1::declareFields(engine::Fields<Monster1>& f) {
    f("carParent", &Monster1::carParent);
    f("_autoCar", &Monster1::_autoCar);
    f("lights_open", &Monster1::lights_open);
    f("lights_close", &Monster1::lights_close);
    f("lightInterval", &Monster1::lightInterval);
    f("trans_screw1", &Monster1::trans_screw1);
    f("trans_screw2", &Monster1::trans_screw2);
    f("timer_screw1", &Monster1::timer_screw1);
    f("timer_screw2", &Monster1::timer_screw2);
    f("speed_Max", &Monster1::speed_Max);
    f("speed_Min", &Monster1::speed_Min);
    f("trans_Min_Screw1", &Monster1::trans_Min_Screw1);
    f("trans_Max_Screw1", &Monster1::trans_Max_Screw1);
    f("trans_Min_Screw2", &Monster1::trans_Min_Screw2);
    f("trans_Max_Screw2", &Monster1::trans_Max_Screw2);
    f("sprite_light1", &Monster1::sprite_light1);
    f("sprite_light2", &Monster1::sprite_light2);
    f("trans_light1", &Monster1::trans_light1);
    f("trans_light2", &Monster1::trans_light2);
}

// Gives 0 at the lowest point, 0.5 in the middle and 1 at the top. Markers at equal height make
// the amplitude 0, and the check keeps 0 / 0 from reaching the lamp's scale and alpha.
float Monster1::LampRatio(float offset, float amplitude) {
    if (amplitude == 0) return 0.5f;
    return (offset + amplitude) / (2 * amplitude);
}

void Monster1::onStart() {
    carread::rivalSearch(*this, carParent, _autoCar);
    ready_ = carread::require(*this, {{"trans_screw1", static_cast<bool>(trans_screw1)},
                                      {"trans_screw2", static_cast<bool>(trans_screw2)},
                                      {"trans_Min_Screw1", static_cast<bool>(trans_Min_Screw1)},
                                      {"trans_Max_Screw1", static_cast<bool>(trans_Max_Screw1)},
                                      {"trans_Min_Screw2", static_cast<bool>(trans_Min_Screw2)},
                                      {"trans_Max_Screw2", static_cast<bool>(trans_Max_Screw2)},
                                      {"sprite_light1", static_cast<bool>(sprite_light1)},
                                      {"sprite_light2", static_cast<bool>(sprite_light2)},
                                      {"trans_light1", static_cast<bool>(trans_light1)},
                                      {"trans_light2", static_cast<bool>(trans_light2)}});
    // The set-up below dereferences the screws and markers directly, so it must stay behind this
    // check. The lamp routine is not started either when something is missing.
    if (!ready_) return;
    if (lights_open.size() < 3 || lights_close.size() < 3)
        carread::warning(*this, "lights_open and lights_close need three lamps each; the others are skipped");
    startRoutine(LampRoutine());
    // Markers at y 0 and 0.4 give amplitude 0.2 and a base at y 0.2; x and z stay the screw's own.
    // The start position uses the same formula as MoveScrew, so the first frame continues from it
    // without a jump.
    auto setUp = [](Screw& s, engine::SceneObject& screw, engine::SceneObject& min, engine::SceneObject& max,
                    float phase) {
        s.amplitude = bobbing::amplitude(min, max);
        const engine::Vec3 p = screw.transform().localPosition();
        s.base = {p.x, min.transform().localPosition().y + s.amplitude, p.z};
        screw.transform().setLocalPosition(s.base +
                                           engine::Vec3(0, bobbing::sinDegrees(phase) * s.amplitude, 0));
    };
    setUp(screw1_, *trans_screw1, *trans_Min_Screw1, *trans_Max_Screw1, timer_screw1);
    setUp(screw2_, *trans_screw2, *trans_Min_Screw2, *trans_Max_Screw2, timer_screw2);
}

void Monster1::onFrame() {
    if (!ready_) return;
    // With no reading the previous target speed stays in force.
    if (auto c = carread::coefficient(carParent, _autoCar))
        targetSpeed_ = engine::lerp(speed_Min, speed_Max, *c);
    currentSpeed_ = bobbing::smooth(currentSpeed_, targetSpeed_);
    // Both phases advance by the same step, so the screws keep the phase difference set by
    // timer_screw1 and timer_screw2.
    const float step = static_cast<float>(engine::Time::delta()) * currentSpeed_;
    timer_screw1 = bobbing::advance(timer_screw1, step);
    // The phase has already moved on, so a screw whose object or lamp has gone still keeps time
    // with the other.
    if (trans_screw1 && trans_light1 && sprite_light1)
        MoveScrew(*trans_screw1, screw1_, timer_screw1, *trans_light1, *sprite_light1);
    timer_screw2 = bobbing::advance(timer_screw2, step);
    if (trans_screw2 && trans_light2 && sprite_light2)
        MoveScrew(*trans_screw2, screw2_, timer_screw2, *trans_light2, *sprite_light2);
}

// lastOffset_, lastRatio_ and lampColor_ are shared by both screws and overwritten on each call,
// so after a frame they hold the values of the screw moved last.
void Monster1::MoveScrew(engine::SceneObject& screw, const Screw& s, float phase, engine::SceneObject& lamp,
                         engine::SpriteRenderer& sprite) {
    lastOffset_ = bobbing::sinDegrees(phase) * s.amplitude;
    screw.transform().setLocalPosition(s.base + engine::Vec3(0, lastOffset_, 0));
    lastRatio_ = LampRatio(lastOffset_, s.amplitude);
    // The lamp never vanishes: a ratio of 0 gives 0.3, 0.5 gives 0.65 and 1 gives 1.
    const float k = engine::lerp(0.3f, 1.f, lastRatio_);
    lamp.transform().setLocalScale({k, k, 1});
    // Only the alpha changes; both sprites take their red, green and blue from lampColor_.
    lampColor_.a = k;
    sprite.color = lampColor_;
}

// Each step moves the lit lamp in lights_open one place on and lights the next place in
// lights_close, so the second list runs one ahead.
engine::Routine Monster1::LampRoutine() {
    // Only the positions both lists have are switched.
    auto set = [this](std::vector<engine::Ref<engine::SceneObject>>& list, int i, bool on) {
        if (static_cast<size_t>(i) < std::min(lights_open.size(), lights_close.size()))
            lamps::setAt(list, static_cast<size_t>(i), on);
    };
    // The lamps keep their initial states for one interval before the first step.
    co_await engine::wait::seconds(lightInterval);
    for (;;) {
        set(lights_open, lampPosition_, false);
        // The old open lamp must go off before the position moves. From position 0: open 0 goes
        // off, the position becomes 1, close 1 goes off, open 1 and close 2 go on; after 2 it
        // returns to 0.
        lampPosition_ = (lampPosition_ + 1) % 3;
        set(lights_close, lampPosition_, false);
        set(lights_open, lampPosition_, true);
        set(lights_close, (lampPosition_ + 1) % 3, true);
        co_await engine::wait::seconds(lightInterval);
    }
}

}  // namespace game
