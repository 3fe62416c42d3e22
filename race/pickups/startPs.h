#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/time/routine.h"

namespace game {

// A star pickup: the player's car touching it bursts a ring of star copies that then fly into the car.
//
// Built differently from a plain reading of the design, on purpose: changeAngle <= 0, OutSmooth <= 0 and
// InSmooth <= 0 log and take their defaults (15, 20, 20); with no object tagged "Player" the stars are
// destroyed after the ring.
class startPs : public engine::ComponentT<startPs> {
   public:
    static constexpr const char* kStarsParent = "StartsParent";

    engine::Ref<engine::SceneObject> circleModel;
    int32_t changeAngle = 15;
    int32_t starCount = 24;
    float currentAngle = 0;
    float currentRadius = 0;
    float spreadTime = 0;
    float OutSmooth = 20;
    float InSmooth = 20;
    float MaxRadious = 20;
    bool collected = false;
    engine::Ref<engine::SceneObject> starsParent;
    std::vector<engine::Ref<engine::SceneObject>> startTs;
    int32_t starsLeft = 0;

    static void declareFields(engine::Fields<startPs>& f) {
        f("circleModel", &startPs::circleModel);
        f("changeAngle", &startPs::changeAngle);
        f("OutSmooth", &startPs::OutSmooth);
        f("InSmooth", &startPs::InSmooth);
        f("MaxRadious", &startPs::MaxRadious);
    }

    engine::Routine FlyStarsToPlayer(engine::Ref<engine::SceneObject> target);

    void onStart() override;
    void onOverlap(engine::Phase phase, engine::Collider& other) override;

   private:
    void MakeStars();
    void DestroyStars();
};

}  // namespace game
