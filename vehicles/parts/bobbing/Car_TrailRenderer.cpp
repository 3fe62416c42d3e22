/*
 * Finds the car at the start and hands its body to a SpeedTrail each frame, which eases the width
 * and time of the trail renderer.
 */
#include "vehicles/parts/bobbing/Car_TrailRenderer.h"

#include "vehicles/AutoCar.h"
#include "vehicles/CarParent.h"
#include "vehicles/parts/CarRead.h"

namespace game {

void Car_TrailRenderer::declareFields(engine::Fields<Car_TrailRenderer>& f) {
    f("carParent", &Car_TrailRenderer::carParent);
    f("_autoCar", &Car_TrailRenderer::_autoCar);
    f("trail", &Car_TrailRenderer::trail);
    f("maxWidth", &Car_TrailRenderer::maxWidth);
    f("maxTime", &Car_TrailRenderer::maxTime);
    f("lerpSpeed_Width", &Car_TrailRenderer::lerpSpeed_Width);
    f("lerpSpeed_Time", &Car_TrailRenderer::lerpSpeed_Time);
}

void Car_TrailRenderer::onStart() {
    carread::rivalSearch(*this, carParent, _autoCar);
    ready_ = carread::require(*this, {{"trail", static_cast<bool>(trail)}});
}

void Car_TrailRenderer::onFrame() {
    if (!ready_) return;
    // The second argument tells a car without a body, which lets the trail shrink, from no car at
    // all, which leaves the targets as they are.
    if (engine::TrailRenderer* t = trail.get())
        trail_.step(*t, carParent || _autoCar, carread::carBody(carParent, _autoCar), maxWidth, maxTime,
                    lerpSpeed_Width, lerpSpeed_Time);
}

}  // namespace game
