#pragma once

#include <memory>

#include "platform/render/mesh.h"
#include "platform/scene/component.h"

namespace engine {

// Holds the mesh a MeshRenderer on the same object draws; the handle is shared, never copied implicitly.
class MeshHolder : public ComponentT<MeshHolder> {
   public:
    std::shared_ptr<Mesh> mesh;
};

}  // namespace engine
