#pragma once

#include <cstdint>

#include "core/ui/DragObject.h"

namespace game {

enum class DragSide : int32_t { Center, Left, Right };

// A drag object kept inside a range worked out from the main camera's view on each activation. A range
// wider than the view is aligned to _Side, which moves the object again at every activation. Without a main
// camera both ranges collapse to _CenterPos (with an error line).
class DragRangeObject : public engine::ComponentT<DragRangeObject, DragObject> {
   public:
    DragSide _Side = DragSide::Center;
    engine::Vec2 _MoveRange;
    engine::Vec2 _FixCenter;
    engine::Vec3 _CenterPos;
    engine::Vec2 xRange;  // (minimum, maximum) of the world x
    engine::Vec2 yRange;
    engine::Vec3 dragPos;
    engine::Vec3 restLocalPos;

    static void declareFields(engine::Fields<DragRangeObject>& f) {
        declareBaseFields(f);
        f("_Side", &DragRangeObject::_Side);
        f("_MoveRange", &DragRangeObject::_MoveRange);
        f("_FixCenter", &DragRangeObject::_FixCenter);
        f("_CenterPos", &DragRangeObject::_CenterPos);
    }

    void OnActivated() override;
    void OnDrag(engine::Vec2 delta) override;
    void ComputeRange();
    void ResetPosition();
};

}  // namespace game
