/*
 * Drives a group of parts and two groups of lamps from a single phase, timer. Each frame the car's
 * speed coefficient sets a target speed, moveSpeed eases towards it and advances the phase, and
 * the resulting offset gives both the height of the parts and, through Glow, the alpha and scale
 * of the lamps.
 */
#include "vehicles/parts/bobbing/CarZebra_Light.h"

#include <cmath>

#include "platform/base/math.h"
#include "platform/scene/transform.h"
#include "platform/time/clock.h"
#include "vehicles/AutoCar.h"
#include "vehicles/CarParent.h"
#include "vehicles/parts/CarRead.h"
#include "vehicles/parts/bobbing/Bobbing.h"

namespace game {

void CarZebra_Light::declareFields(engine::Fields<CarZebra_Light>& f) {
    f("carParent", &CarZebra_Light::carParent);
    f("_autoCar", &CarZebra_Light::_autoCar);
    f("transArray", &CarZebra_Light::transArray);
    f("lightArray", &CarZebra_Light::lightArray);
    f("transLightArray", &CarZebra_Light::transLightArray);
    f("initialPos_Y", &CarZebra_Light::initialPos_Y);
    f("initialPos", &CarZebra_Light::initialPos);
    f("timer", &CarZebra_Light::timer);
    f("moveSpeed", &CarZebra_Light::moveSpeed);
    f("moveSpeed_Min", &CarZebra_Light::moveSpeed_Min);
    f("moveSpeed_Max", &CarZebra_Light::moveSpeed_Max);
    f("moveHeight", &CarZebra_Light::moveHeight);
    f("lerpSpeed", &CarZebra_Light::lerpSpeed);
}

// Maps an offset from -height to height onto 0 to 1: height 0.1 and offset 0.05 give 0.15 / 0.2 =
// 0.75. The zero check avoids dividing 0 by 0.
float CarZebra_Light::Glow(float offset, float height) {
    if (height == 0) return 0.5f;
    return std::fabs((height + offset) / (2 * height));
}

void CarZebra_Light::onStart() {
    // Replaces any configured initialPos; the parts bob around x 0 and z 0 of their parent.
    initialPos = {0, initialPos_Y, 0};
    for (auto& ref : transArray)
        if (engine::SceneObject* part = ref.get())
            part->transform().setLocalPosition(initialPos + engine::Vec3(0, std::sin(timer) * moveHeight, 0));
    carread::rivalSearch(*this, carParent, _autoCar);
}

void CarZebra_Light::onFrame() {
    // With no reading the last target stays; it is 0 at first, so moveSpeed eases towards standing
    // still until a car is read.
    if (auto c = carread::coefficient(carParent, _autoCar))
        targetSpeed_ = engine::lerp(moveSpeed_Min, moveSpeed_Max, *c);
    moveSpeed = engine::lerp(moveSpeed, targetSpeed_, lerpSpeed);
    // moveSpeed is in degrees per second: 360 makes one full bob a second.
    timer = bobbing::advance(timer, static_cast<float>(engine::Time::delta()) * moveSpeed);
    const float offset = bobbing::sinDegrees(timer) * moveHeight;
    for (auto& ref : transArray)
        if (engine::SceneObject* part = ref.get())
            part->transform().setLocalPosition(initialPos + engine::Vec3(0, offset, 0));
    const float k = Glow(offset, moveHeight);
    for (auto& ref : lightArray)
        if (engine::SpriteRenderer* light = ref.get()) light->color = engine::Color(1, 1, 1, k);
    for (auto& ref : transLightArray)
        if (engine::SceneObject* lamp = ref.get()) lamp->transform().setLocalScale({k, k, 1});
}

}  // namespace game
