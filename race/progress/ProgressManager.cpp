/*
 * Moves up to three markers along a bar according to how far each car still is from the finish in
 * world x. Each frame first looks for cars not found yet, then measures their remaining distance
 * and turns it into a marker position. Nothing is placed until the player's car is found, because
 * its distance at that moment is the scale for all the markers. Once that car reports its finish,
 * a single delayed call deactivates the bar.
 */
#include "race/progress/ProgressManager.h"

#include "platform/base/log.h"
#include "platform/scene/transform.h"
#include "race/setup/RaceHelpers.h"
#include "vehicles/AutoCar.h"
#include "vehicles/CarParent.h"
#include "vehicles/RaceCars.h"

namespace game {

void ProgressManager::onCreate() {
    if (point1 && point2)
        barLength = (point2->transform().position() - point1->transform().position()).length();
    else if (point1)
        engine::log::error("ProgressManager: point2 is not set; the markers stay at point1");
}

float ProgressManager::MarkerX(float remaining) const {
    float x1 = point1 ? point1->transform().position().x : 0;
    float s = startDistance;
    // Also guards the division below against a zero start distance. A car behind the start line is
    // held at x1.
    if (!(s > 0) || s - remaining < 0) return x1;
    if (remaining < 0) return x1 + barLength;
    // With x1 = 2, barLength = 10, a start distance of 200 and 50 remaining, the marker sits at 2
    // + 10 * 150 / 200 = 9.5.
    return x1 + barLength * (s - remaining) / s;
}

void ProgressManager::PlaceMarker(engine::SceneObject* marker, float remaining) {
    if (!marker) return;
    engine::Vec3 p = marker->transform().position();
    p.x = MarkerX(remaining);
    marker->transform().setPosition(p);
}

void ProgressManager::HideBar() { object().setActive(false); }

void ProgressManager::FindCars() {
    if (!playerCarObject)
        if (CarParent* car = RaceCars::playerCar.get()) {
            playerCarObject = &car->object();
            // startTaken_ outlives playerCarObject, so finding a car again later does not change
            // the scale.
            if (!startTaken_ && finishCheck) {
                startTaken_ = true;
                startDistance = finishCheck->transform().position().x - car->transform().position().x;
                if (!(startDistance > 0))
                    engine::log::error(
                        "ProgressManager: the finish is not ahead of the player's start; the "
                        "markers stay at point1");
            }
        }
    if (!bossCarObject)
        if (AutoCar* car = RaceCars::bossCar.get()) bossCarObject = &car->object();
    if (!soldierCarObject)
        if (AutoCar* car = RaceCars::soldierCar.get()) soldierCarObject = &car->object();
}

void ProgressManager::onFrame() {
    if (!point1 || !finishCheck) {
        if (!loggedSetup_)
            engine::log::error("ProgressManager: point1 or finishCheck is not set; the bar stands still");
        loggedSetup_ = true;
        return;
    }
    FindCars();
    if (!startTaken_) return;
    float finishX = finishCheck->transform().position().x;
    auto place = [&](const engine::Ref<engine::SceneObject>& car, engine::SceneObject* marker,
                     float& remaining) {
        // When a car's reference is empty, its marker and its remaining value keep their last
        // state.
        if (engine::SceneObject* o = car.get()) {
            remaining = finishX - o->transform().position().x;
            PlaceMarker(marker, remaining);
        }
    };
    place(playerCarObject, progress.get(), playerRemaining);
    place(bossCarObject, progress2.get(), bossRemaining);
    place(soldierCarObject, progress3.get(), soldierRemaining);

    CarParent* player = RaceCars::playerCar.get();
    if (player && player->finish && !hideScheduled) {
        // Set before scheduling, since finish may still be true on the following frames.
        hideScheduled = true;
        engine::Ref<ProgressManager> self = this;
        race::DelayCall(0.5f, [self] {
            if (ProgressManager* bar = self.get()) bar->HideBar();
        });
    }
}

}  // namespace game
