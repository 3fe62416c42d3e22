#pragma once

#include "platform/base/vec.h"
#include "platform/scene/component.h"

namespace game {

// A 3D box collider. The game has no 3D physics: the vertex painter uses it only as a hidden target, and it
// is never stored (its type is not registered with the scene files).
class BoxCollider3D : public engine::ComponentT<BoxCollider3D> {
   public:
    engine::Vec3 size{1, 1, 1};
    bool hidden = false;
};

}  // namespace game
