#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/base/ref.h"
#include "platform/data/asset.h"
#include "platform/data/resources.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/time/routine.h"

namespace game {

class AutoCar;
class CameraFollowCar;
class CarParent;

// The finish line: counts the cars as they arrive (the count is the place), runs the finish sequence of
// each car, and for the player's car shows the victory object of its place and hands over to the photo
// wall.
//
// Built differently from a plain reading of the design, on purpose: each car is counted once (a car that
// rolls out and back in, or has two tagged colliders, is not counted again), and the place is clamped to
// 1 .. the size of VictoryGm. An empty VictoryGm logs once, shows no victory object and still starts the
// wall.
class EndMove : public engine::ComponentT<EndMove> {
   public:
    std::vector<engine::AssetRef<engine::TemplateAsset>> VictoryGm;
    int32_t arrivalCount = 0;
    engine::Ref<CameraFollowCar> followCamera;

    static void declareFields(engine::Fields<EndMove>& f) { f("VictoryGm", &EndMove::VictoryGm); }

    engine::Routine PlayerFinishRoutine(engine::Ref<CarParent> car, int place);
    engine::Routine AutoCarFinishRoutine(engine::Ref<AutoCar> car, int place);
    static void SetFinishEmotion(CarParent& car, int place);
    static void SetFinishEmotion(AutoCar& car, int place);
    void StopRaceMusic();
    // The victory copy of the last player finish (empty before it).
    engine::SceneObject* victoryCopy() const { return victory_.get(); }
    // The place given to a car, 0 while it has not arrived.
    int PlaceOf(const engine::Component& car) const;

    void onOverlap(engine::Phase phase, engine::Collider& other) override;

   private:
    // Counts a car not counted before; false for one already counted.
    bool Count(const engine::Component& car);
    int Place() const;
    void ShowVictory(int place);

    std::vector<std::pair<engine::Ref<engine::Component>, int>> counted_;  // each car and its place
    engine::Ref<engine::SceneObject> victory_;
    bool loggedNoVictory_ = false;
};

}  // namespace game
