#pragma once

#include "platform/physics/collider.h"

namespace engine {

// A box of the given size around the offset, turned with its object relative to the body.
class BoxCollider : public ComponentT<BoxCollider, Collider> {
   public:
    static void declareFields(Fields<BoxCollider>& f);
    Vec2 size() const { return size_; }
    void setSize(Vec2 size);
    void geometry(ColliderGeometry& out) const override;

   private:
    Vec2 size_{1, 1};
};

}  // namespace engine
