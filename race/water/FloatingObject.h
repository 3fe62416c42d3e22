#pragma once

#include "platform/base/vec.h"
#include "platform/scene/component.h"

namespace game {

// How a body floats in a water body: a box in the object's local space, a density and a sink depth.
class FloatingObject : public engine::ComponentT<FloatingObject> {
   public:
    engine::Vec2 _Center;
    engine::Vec2 _Size;
    float _Density = 1;
    float _SinikDepth = 0;
    bool _FixRotation = false;

    static void declareFields(engine::Fields<FloatingObject>& f) {
        f("_Center", &FloatingObject::_Center);
        f("_Size", &FloatingObject::_Size);
        f("_Density", &FloatingObject::_Density);
        f("_SinikDepth", &FloatingObject::_SinikDepth);
        f("_FixRotation", &FloatingObject::_FixRotation);
    }

    // The world point of (_Center, 0).
    engine::Vec3 GetCenter() const;
    // The wire box of _Size around GetCenter, into the debug-line list; a developer view calls it while the
    // object is selected.
    void DrawSelected() const;
};

}  // namespace game
