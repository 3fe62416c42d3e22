#pragma once

#include <memory>

#include "platform/physics/physics_material.h"
#include "platform/render/mesh.h"
#include "platform/scene/component.h"

namespace game {

// A 3D collider given by a mesh. The game has no 3D physics: this holds the data only.
class MeshCollider3D : public engine::ComponentT<MeshCollider3D> {
   public:
    std::shared_ptr<engine::Mesh> mesh;  // made at run time, never stored
    engine::PhysicsMaterialRef material;
    bool isTrigger = false;

    static void declareFields(engine::Fields<MeshCollider3D>& f) {
        f("material", &MeshCollider3D::material);
        f("isTrigger", &MeshCollider3D::isTrigger);
    }
};

}  // namespace game
