#pragma once

#include "platform/base/ref.h"
#include "platform/physics/collider.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "vehicles/powerups/PowerupTypes.h"

namespace game {

class PropEffect;

// A power-up pickup: when the player's car drives through its trigger it hands its one or two effects to
// the car's anchors for its type, then goes (deactivated, destroyed 1 s later).
class ActivityProp1 : public engine::ComponentT<ActivityProp1> {
   public:
    engine::Ref<engine::Collider> m_collider;
    engine::Ref<PropEffect> m_effect1;
    engine::Ref<PropEffect> m_effect2;
    enum_Activity0315 m_type = enum_Activity0315::jump;
    engine::Ref<engine::SceneObject> m_anchor1;
    engine::Ref<engine::SceneObject> m_anchor2;

    static void declareFields(engine::Fields<ActivityProp1>& f);
    void onOverlap(engine::Phase phase, engine::Collider& other) override;
};

}  // namespace game
