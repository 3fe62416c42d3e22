#pragma once

#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace game {

// The race progress bar: one marker per car between point1 (start) and point2 (finish), placed by the car's
// x distance to finishCheck against the player's distance at the start. Hides itself 0.5 s after the
// player's car has finished.
//
// Built differently from a plain reading of the design, on purpose: the start distance is taken once, when
// the player's car is first found, and the markers of the cars that exist are placed from then on while the
// others stay where they are; a start distance of 0 or less keeps every marker at point1 (one log line).
class ProgressManager : public engine::ComponentT<ProgressManager> {
   public:
    engine::Ref<engine::SceneObject> point1;
    engine::Ref<engine::SceneObject> point2;
    engine::Ref<engine::SceneObject> progress;
    engine::Ref<engine::SceneObject> progress2;
    engine::Ref<engine::SceneObject> progress3;
    engine::Ref<engine::SceneObject> finishCheck;
    float barLength = 0;
    float startDistance = 0;
    float playerRemaining = 0;
    float bossRemaining = 0;
    float soldierRemaining = 0;
    engine::Ref<engine::SceneObject> playerCarObject;
    engine::Ref<engine::SceneObject> bossCarObject;
    engine::Ref<engine::SceneObject> soldierCarObject;
    bool hideScheduled = false;

    static void declareFields(engine::Fields<ProgressManager>& f) {
        f("point1", &ProgressManager::point1);
        f("point2", &ProgressManager::point2);
        f("progress", &ProgressManager::progress);
        f("progress2", &ProgressManager::progress2);
        f("progress3", &ProgressManager::progress3);
        f("finishCheck", &ProgressManager::finishCheck);
    }

    // The marker's world x for a remaining distance (only x changes).
    void PlaceMarker(engine::SceneObject* marker, float remaining);
    // x on the bar for a remaining distance.
    float MarkerX(float remaining) const;
    void HideBar();

    void onCreate() override;
    void onFrame() override;

   private:
    void FindCars();
    bool startTaken_ = false;
    bool loggedSetup_ = false;
};

}  // namespace game
