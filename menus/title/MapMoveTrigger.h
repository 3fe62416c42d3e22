#pragma once

#include <vector>

#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace game {

class AutoCar;
class TitleManager;

// A trigger zone on a title road segment: a road-move zone (the player's car advances the road), a stop
// zone (holds rivals running too far ahead) and/or a check point (rivals that miss it are put back).
//
// Kept as designed: a zone that is stop zone and check point only holds.
class MapMoveTrigger : public engine::ComponentT<MapMoveTrigger> {
   public:
    engine::Ref<TitleManager> titleManager;
    bool isMapMoveTrigger = false;
    bool isLeft = false;
    engine::Ref<MapMoveTrigger> stopIdleTrigger;
    engine::Ref<MapMoveTrigger> checkPointTrigger;
    bool isStopIdle = false;
    std::vector<engine::Ref<AutoCar>> heldRivals;
    bool isCheckPoint = false;
    std::vector<engine::Ref<AutoCar>> passedRivals;
    engine::Ref<engine::SceneObject> trans_CarResetPlace;

    static void declareFields(engine::Fields<MapMoveTrigger>& f);

    void onOverlap(engine::Phase phase, engine::Collider& other) override;

    // What an entering collider's object does here, by its tag.
    void OnEnter(engine::SceneObject& entering);
    void AdvanceRoad();
    void HoldRival(engine::SceneObject& entering);
    void RecordPassedRival(engine::SceneObject& entering);
    void ReleaseHeldRivals();
    void ResetMissedRivals();
};

}  // namespace game
