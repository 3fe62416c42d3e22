#pragma once

#include "platform/physics/joint2d.h"

namespace engine {

// Holds the two bodies rigidly in their current relative pose (a weld of stiffness 0).
class FixedJoint : public ComponentT<FixedJoint, Joint2D> {
   public:
    static void declareFields(Fields<FixedJoint>& f);

   protected:
    b2Joint* create(const Build& b) override;
};

}  // namespace engine
