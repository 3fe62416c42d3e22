/*
 * Each frame the car's coefficient is read once and turned into a target position and scale, and
 * the transform then eases towards them. The targets live between frames, so they hold while no
 * coefficient can be read.
 */
#include "vehicles/parts/nozzles/CarNozzle.h"

#include "platform/scene/transform.h"
#include "vehicles/AutoCar.h"
#include "vehicles/CarParent.h"
#include "vehicles/parts/CarRead.h"

namespace game {

void CarNozzle::StartNozzle() { carread::playerFirstSearch(*this, car, _autoCar); }

void CarNozzle::UpdateNozzle() {
    const auto c = carread::coefficient(car, _autoCar);
    engine::Transform& t = transform();
    if (changePos) {
        engine::SceneObject* min = trans_Min.get();
        engine::SceneObject* max = trans_Max.get();
        if (!min || !max) {
            if (!loggedMarkers_)
                carread::require(*this, {{"trans_Min", min != nullptr}, {"trans_Max", max != nullptr}});
            loggedMarkers_ = true;
        } else {
            if (c)
                targetPos_ =
                    engine::lerp(min->transform().localPosition(), max->transform().localPosition(), *c);
            // Closes a fixed share of the remaining gap per frame, so the pace follows the frame
            // rate: at speed_Scale 0.1 a gap of 1 shrinks to 0.9, then 0.81.
            t.setLocalPosition(engine::lerp(t.localPosition(), targetPos_, speed_Scale));
        }
    }
    if (changeScale) {
        if (c) targetScale_ = engine::lerp(scale_Min, scale_Max, *c);
        t.setLocalScale(engine::lerp(t.localScale(), targetScale_, speed_Scale));
    }
}

}  // namespace game
