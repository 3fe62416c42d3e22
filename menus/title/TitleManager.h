#pragma once

#include <string>
#include <vector>

#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace game {

class AutoCar;
class CarParent;
class CameraFollowCar;

// The title's cars and endless road: the player's car and two rivals drive by themselves over two road
// segments that leapfrog each other. A missing car or driver template is logged by the prefab manager and
// the title goes on without it.
//
// Kept as designed: the boss's pick stands twice in usedCarNames.
class TitleManager : public engine::ComponentT<TitleManager> {
   public:
    static constexpr float kRoadLength = 675;  // both segments together

    std::string playerCarName;
    std::vector<std::string> usedCarNames;
    engine::Ref<engine::SceneObject> trans_Start;
    engine::Ref<engine::SceneObject> trans_Left;
    engine::Ref<engine::SceneObject> trans_Right;
    engine::Ref<CarParent> playerCar;
    engine::Ref<AutoCar> car_boss;
    engine::Ref<AutoCar> car_soldier;
    engine::Ref<CameraFollowCar> cameraFollow;

    static void declareFields(engine::Fields<TitleManager>& f);

    void onStart() override;

    static std::string PickRandomCarName(std::vector<std::string>& used);
    // The player's car entered a road-move zone of the left (or right) segment.
    void MoveRoadSegment(bool isLeft);
    bool IsLeftSegmentBehind() const;
    void SetCarsCanPlayAudio(bool on);

    void OnPlayerCarLoaded(engine::SceneObject* car);
    void OnBossCarLoaded(engine::SceneObject* car);
    void OnSoldierCarLoaded(engine::SceneObject* car);
    void OnPlayerDriverLoaded(engine::SceneObject* driver);
    void OnBossDriverLoaded(engine::SceneObject* driver);
    void OnSoldierDriverLoaded(engine::SceneObject* driver);

   private:
    void PlaceAtStart(engine::SceneObject& car) const;
    // Sorting order, no floating, pacing and the "AutoGo:" line shared by both rivals; null without AutoCar.
    AutoCar* SetUpRival(engine::SceneObject& car, int sortingOrder);
};

}  // namespace game
