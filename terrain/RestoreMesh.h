#pragma once

#include <memory>

#include "platform/render/mesh.h"
#include "platform/scene/component.h"

namespace game {

// Keeps the mesh an object had before a generated one replaced it. Meshes are not stored in scene files,
// so the field lives only while the scene runs.
class RestoreMesh : public engine::ComponentT<RestoreMesh> {
   public:
    std::shared_ptr<engine::Mesh> _originalMesh;
};

}  // namespace game
