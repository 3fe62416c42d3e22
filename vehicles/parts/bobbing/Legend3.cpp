/*
 * Combines lamp effects that run on their own with claws and a lamp driven by the car's speed.
 * onStart launches the fades and the flip routine, which then need no frame work. onFrame reads
 * the speed coefficient once and eases the claw height and the lamp scale towards targets derived
 * from it.
 */
#include "vehicles/parts/bobbing/Legend3.h"

#include "platform/anim/tween.h"
#include "platform/base/math.h"
#include "platform/scene/transform.h"
#include "vehicles/AutoCar.h"
#include "vehicles/CarParent.h"
#include "vehicles/parts/CarRead.h"
#include "vehicles/parts/bobbing/Bobbing.h"
#include "vehicles/parts/lights/LampSwitch.h"

namespace game {

void Legend3::declareFields(engine::Fields<Legend3>& f) {
    f("_carParent", &Legend3::_carParent);
    f("_autoCar", &Legend3::_autoCar);
    f("lights1", &Legend3::lights1);
    f("lights2", &Legend3::lights2);
    f("trans_light", &Legend3::trans_light);
    f("claw1", &Legend3::claw1);
    f("claw2", &Legend3::claw2);
    f("skeleton", &Legend3::skeleton);
}

void Legend3::onCreate() { currentLampScale_ = {0, 0, 0}; }

void Legend3::onStart() {
    carread::rivalSearch(*this, _carParent, _autoCar);
    engine::AnimationState* state = skeleton ? skeleton->state() : nullptr;
    engine::TrackEntry entry = state ? state->getCurrent(0) : engine::TrackEntry();
    if (entry)
        entry.setTrackTime(0.25f);
    else
        carread::warning(*this, "no animation on track 0 of skeleton; its start time is kept");
    targetClaw_ = currentClaw_ = {0, 0, 0};
    // Each fade lasts 0.5 s and the second starts 0.5 s later, so one sprite comes back while the
    // other fades out.
    for (size_t i = 0; i < lights1.size() && i < 2; ++i)
        if (engine::SpriteRenderer* light = lights1[i].get())
            engine::Tween::alpha(light, 0, 0.5f)
                .ease(engine::Ease::Linear)
                .loops(-1, engine::LoopType::Yoyo)
                .delay(i == 0 ? 0.f : 0.5f);
    // Fades and flips begin before the check below and run even when a claw or trans_light is
    // missing.
    startRoutine(FlipRoutine());
    ready_ = carread::require(*this, {{"trans_light", static_cast<bool>(trans_light)},
                                      {"claw1", static_cast<bool>(claw1)},
                                      {"claw2", static_cast<bool>(claw2)}});
}

engine::Routine Legend3::FlipRoutine() {
    for (;;) {
        // The first flip comes at once, before any wait.
        lamps::flipAll(lights2);
        co_await engine::wait::seconds(0.5);
    }
}

void Legend3::onFrame() {
    if (!ready_) return;
    const auto c = carread::coefficient(_carParent, _autoCar);
    // A coefficient of 0.5 gives a target of -0.425. Without a reading both this target and the
    // lamp's stay as they were, and the easing goes on.
    if (c) targetClaw_.y = engine::lerp(0.f, -0.85f, *c);
    currentClaw_ = engine::lerp(currentClaw_, targetClaw_, bobbing::kSmoothing);
    // Only y is animated; x and z are set to 0, so a claw's sideways placement has to come from
    // its parent.
    for (auto* claw : {claw1.get(), claw2.get()})
        if (claw) claw->transform().setLocalPosition({0, currentClaw_.y, 0});
    if (c) targetLampScale_ = engine::lerp(minLampScale_, maxLampScale_, *c);
    currentLampScale_ = engine::lerp(currentLampScale_, targetLampScale_, bobbing::kSmoothing);
    if (engine::SceneObject* lamp = trans_light.get()) lamp->transform().setLocalScale(currentLampScale_);
}

}  // namespace game
