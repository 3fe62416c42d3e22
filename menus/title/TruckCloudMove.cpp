/*
 * Shifts each cloud that still exists once per physics step and sends it back to the left border
 * after it crosses the right one.
 */
#include "menus/title/TruckCloudMove.h"

#include "platform/scene/transform.h"
#include "platform/time/clock.h"

namespace game {

void TruckCloudMove::onPhysicsStep() {
    const float step = static_cast<float>(engine::Time::fixedStep());
    for (const engine::Ref<engine::SceneObject>& ref : Clouds) {
        engine::SceneObject* cloud = ref.get();
        if (!cloud) continue;
        engine::Transform& t = cloud->transform();
        // Smooth 0.5 with a step of 0.02 moves the cloud by 0.01.
        t.translate(t.right() * (Smooth * step));
        engine::Vec3 p = t.localPosition();
        if (p.x > RightBorder) t.setLocalPosition({LeftBorder, p.y, p.z});
    }
}

}  // namespace game
