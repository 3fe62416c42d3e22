#pragma once

#include "platform/base/quat.h"
#include "platform/base/ref.h"
#include "platform/base/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace game {

// The marker above the player's car: each frame it sits upright at its target's position + m_offset.
class PlayerMark : public engine::ComponentT<PlayerMark> {
   public:
    engine::Quat fixedRotation;
    engine::Vec3 m_offset{0, 2, 0};
    engine::Ref<engine::SceneObject> m_followTarget;

    static void declareFields(engine::Fields<PlayerMark>& f) {
        f("fixedRotation", &PlayerMark::fixedRotation);
        f("m_offset", &PlayerMark::m_offset);
        f("m_followTarget", &PlayerMark::m_followTarget);
    }

    void SetFollowTarget(engine::SceneObject* target);
    // Places the marker now.
    void Follow();

    void onFrame() override { Follow(); }
};

}  // namespace game
