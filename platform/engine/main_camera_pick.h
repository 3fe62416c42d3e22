#pragma once

#include "platform/base/ray.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"

namespace engine::input {

// Step (2) of pick: the nearest non-trigger collider along the main camera's ray through the screen point,
// or null (no main camera, nothing hit). It sits above input, physics and rendering, beside the engine;
// install it with setWorldPick(mainCameraPick).
inline SceneObject* mainCameraPick(Vec2 screenPoint) {
    Camera* camera = Camera::main();
    if (!camera) return nullptr;
    for (const RayHit3D& hit : Physics::ray3DHits(camera->screenPointToRay(screenPoint)))
        if (hit.collider && !hit.collider->isTrigger() && hit.object) return hit.object;
    return nullptr;
}

}  // namespace engine::input
