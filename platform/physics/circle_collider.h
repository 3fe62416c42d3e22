#pragma once

#include "platform/physics/collider.h"

namespace engine {

// A circle around the offset; the radius scales by the larger axis of the object's scale.
class CircleCollider : public ComponentT<CircleCollider, Collider> {
   public:
    static void declareFields(Fields<CircleCollider>& f);
    float radius() const { return radius_; }
    void setRadius(float radius);
    void geometry(ColliderGeometry& out) const override;

   private:
    float radius_ = 0.5f;
};

}  // namespace engine
