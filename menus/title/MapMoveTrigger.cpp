/*
 * Reacts to colliders entering a zone, going by tag: a Player collider advances the road, an
 * AutoPlayer collider is held or noted. The zones work as a group: a road-move zone points to a
 * stop zone and a check point, whose lists fill as rivals enter and are emptied when the road-move
 * zone fires. Cars are kept as Refs and skipped when they yield null.
 */
#include "menus/title/MapMoveTrigger.h"

#include <algorithm>

#include "menus/title/TitleManager.h"
#include "platform/physics/collider.h"
#include "platform/scene/transform.h"
#include "vehicles/AutoCar.h"

namespace game {

namespace {

bool Contains(const std::vector<engine::Ref<AutoCar>>& list, const AutoCar* car) {
    // Compares identity, so a Ref that yields null matches no live car.
    return std::any_of(list.begin(), list.end(),
                       [car](const engine::Ref<AutoCar>& r) { return r.get() == car; });
}

// Position only: the whole car (its bodies move with it) keeps its speed.
void MoveCarTo(AutoCar& car, engine::Vec3 position) { car.object().transform().setPosition(position); }

}  // namespace

void MapMoveTrigger::declareFields(engine::Fields<MapMoveTrigger>& f) {
    f("titleManager", &MapMoveTrigger::titleManager);
    f("isMapMoveTrigger", &MapMoveTrigger::isMapMoveTrigger);
    f("isLeft", &MapMoveTrigger::isLeft);
    f("stopIdleTrigger", &MapMoveTrigger::stopIdleTrigger);
    f("checkPointTrigger", &MapMoveTrigger::checkPointTrigger);
    f("isStopIdle", &MapMoveTrigger::isStopIdle);
    f("heldRivals", &MapMoveTrigger::heldRivals);
    f("isCheckPoint", &MapMoveTrigger::isCheckPoint);
    f("passedRivals", &MapMoveTrigger::passedRivals);
    f("trans_CarResetPlace", &MapMoveTrigger::trans_CarResetPlace);
}

void MapMoveTrigger::onOverlap(engine::Phase phase, engine::Collider& other) {
    if (phase == engine::Phase::Enter) OnEnter(other.object());
}

void MapMoveTrigger::OnEnter(engine::SceneObject& entering) {
    if (entering.compareTag("Player") && isMapMoveTrigger) AdvanceRoad();
    if (!entering.compareTag("AutoPlayer")) return;
    if (isStopIdle)
        HoldRival(entering);
    else if (isCheckPoint)
        RecordPassedRival(entering);
}

void MapMoveTrigger::AdvanceRoad() {
    // The segment moves first. ResetMissedRivals reads its place's position afterwards, so the
    // order matters when that place hangs below the moved segment.
    if (TitleManager* manager = titleManager.get()) manager->MoveRoadSegment(isLeft);
    if (MapMoveTrigger* stop = stopIdleTrigger.get()) stop->ReleaseHeldRivals();
    if (MapMoveTrigger* check = checkPointTrigger.get()) check->ResetMissedRivals();
}

void MapMoveTrigger::HoldRival(engine::SceneObject& entering) {
    TitleManager* manager = titleManager.get();
    // Only a left-segment zone holds, and only while that segment is in front: left at x 400 and
    // right at 100 holds, the reverse lets the rival pass.
    if (!isLeft || !manager || manager->IsLeftSegmentBehind()) return;
    AutoCar* car = entering.getInParents<AutoCar>();
    if (!car) return;
    car->FreezeWheelRotation(true);
    car->needIdle = true;
    heldRivals.emplace_back(car);
}

void MapMoveTrigger::RecordPassedRival(engine::SceneObject& entering) {
    if (AutoCar* car = entering.getInParents<AutoCar>()) passedRivals.emplace_back(car);
}

void MapMoveTrigger::ReleaseHeldRivals() {
    for (const engine::Ref<AutoCar>& ref : heldRivals) {
        if (AutoCar* car = ref.get()) {
            car->FreezeWheelRotation(false);
            car->needIdle = false;
        }
    }
    heldRivals.clear();
}

void MapMoveTrigger::ResetMissedRivals() {
    TitleManager* manager = titleManager.get();
    engine::SceneObject* place = trans_CarResetPlace.get();
    if (manager && place) {
        const engine::Vec3 at = place->transform().position();
        for (AutoCar* car : {manager->car_boss.get(), manager->car_soldier.get()})
            if (car && !Contains(passedRivals, car)) MoveCarTo(*car, at);
    }
    // Cleared even without a manager or a place, so passes from this round never count in the
    // next.
    passedRivals.clear();
}

}  // namespace game
