/*
 * Converts physics ray hits into the toolkit's own records, and sizes or switches an object's
 * colliders.
 */
#include "platform/ui/colliders.h"

#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene_object.h"

namespace engine::ui::colliders {

// Appends to out without clearing it, so the hits of several calls can gather in one list.
void rayHits(const Ray& ray, float maxDistance, uint32_t mask, std::vector<Hit>& out) {
    for (const RayHit3D& h : Physics::ray3DHits(ray, maxDistance, LayerMask{mask})) {
        // Entries without an object or collider are dropped, because the collider is dereferenced
        // below.
        if (!h.object || !h.collider) continue;
        out.push_back({h.object, h.distance, h.point, h.collider->isTrigger()});
    }
}

bool setBox(SceneObject& object, Vec2 size, Vec2 offset) {
    BoxCollider* box = object.get<BoxCollider>();
    if (!box) return false;
    // Size and offset are written only when they differ, so repeating a call with the same values
    // leaves the collider untouched.
    if (!(box->size() == size)) box->setSize(size);
    if (!(box->offset() == offset)) box->setOffset(offset);
    return true;
}

void addBox(SceneObject& object, Vec2 size, Vec2 offset) {
    if (!object.get<BoxCollider>()) object.add<BoxCollider>();
    setBox(object, size, offset);
}

void setEnabled(SceneObject& object, bool on) {
    for (Collider* c : object.getAll<Collider>()) c->setEnabled(on);
}

}  // namespace engine::ui::colliders
