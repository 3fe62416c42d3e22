#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace game {

class AutoCar;
class CarParent;

// The race set-up, run whole in the creation step: the player's car with the chosen driver and two rivals
// with theirs, all at StartTs, seated, registered in RaceCars, night lights on in night levels, then the
// scene's seasonal decoration.
//
// Built differently from a plain reading of the design, on purpose:
// - a missing car template logs "race set-up: no template <name>" and falls back to "tolvetechnology5"
//   (rivals "tolvetechnology5autocar"); a missing driver falls back to "driver1"; with the default missing
//   too, that car (or driver) is skipped and the race goes on;
// - a driver without a first child carrying a body gets no seat joint, and a player driver without a
//   PlayerMark shows no marker (one log line each);
// - the race scene's named objects ("StartPoint", "EndLine", "ProgressBar", "PhotoWall") are checked once,
//   one error per missing object;
// - PickRandomCarName ignores empty used ids and gives up drawing after 1,000 clashes (one log line),
//   taking the first id of the list that clashes with none.
class GameController : public engine::ComponentT<GameController> {
   public:
    static constexpr const char* kDefaultCar = "tolvetechnology5";
    static constexpr const char* kDefaultDriver = "driver1";
    static constexpr const char* kSoldierDriver = "driversoldier";
    static constexpr const char* kRivalSuffix = "autocar";

    std::vector<std::string> usedCarNames;
    std::string playerCarName;
    std::string playerDriverName;
    engine::Ref<engine::SceneObject> StartTs;
    int32_t SceneNum = 0;
    bool isNight = false;
    std::string bossName;
    std::string bossCarName;

    static void declareFields(engine::Fields<GameController>& f) {
        f("StartTs", &GameController::StartTs);
        f("SceneNum", &GameController::SceneNum);
        f("isNight", &GameController::isNight);
        f("bossName", &GameController::bossName);
        f("bossCarName", &GameController::bossCarName);
    }

    // A random car id containing none of the used ids; appended to used.
    static std::string PickRandomCarName(std::vector<std::string>& used);

    void OnPlayerCarLoaded(engine::SceneObject* car);
    void OnBossCarLoaded(engine::SceneObject* car);
    void OnSoldierCarLoaded(engine::SceneObject* car);
    void OnDriverLoaded(engine::SceneObject* driver, CarParent& car);
    void OnDriverLoaded(engine::SceneObject* driver, AutoCar& car);

    void onCreate() override;

   private:
    void PlaceAtStart(engine::SceneObject& car);
    void RemoveFloating(engine::SceneObject& car);
    void SetSortingOrder(engine::SceneObject& car, int order);
    void SwitchOnNightLights(engine::SceneObject* light1, engine::SceneObject* light2);
    void CheckSceneObjects();
};

}  // namespace game
