#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/ray.h"
#include "platform/base/vec.h"

namespace engine {
class SceneObject;
}

// The physics colliders the toolkit hit-tests and sizes (box colliders on layer "UI" collide with nothing and
// serve hit tests only).
namespace engine::ui::colliders {

struct Hit {
    SceneObject* object = nullptr;
    float distance = 0;  // along the ray
    Vec3 point;          // world
    bool isTrigger = false;
};

// Enabled colliders on active objects of the layers in mask, each met at its object's z, within maxDistance.
void rayHits(const Ray& ray, float maxDistance, uint32_t mask, std::vector<Hit>& out);
// Sets the object's box collider to size and offset (local units); false when it has none.
bool setBox(SceneObject& object, Vec2 size, Vec2 offset);
// Gives the object a box collider of that size and offset, or resizes the one it has.
void addBox(SceneObject& object, Vec2 size, Vec2 offset);
// Switches every collider of the object.
void setEnabled(SceneObject& object, bool on);

}  // namespace engine::ui::colliders
