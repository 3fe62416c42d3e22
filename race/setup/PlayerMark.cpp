/*
 * Keeps the marker over its target by rewriting its world pose.
 */
#include "race/setup/PlayerMark.h"

#include "platform/scene/transform.h"

namespace game {

void PlayerMark::SetFollowTarget(engine::SceneObject* target) {
    m_followTarget = target;
    // Replaces an m_offset set in the fields.
    m_offset = {0, 2, 0};
}

void PlayerMark::Follow() {
    engine::Transform& t = transform();
    t.setRotation(fixedRotation);
    // Without a target only the rotation is set.
    if (engine::SceneObject* target = m_followTarget.get())
        t.setPosition(target->transform().position() + m_offset);
}

}  // namespace game
