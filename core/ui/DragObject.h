#pragma once

#include <cstdint>

#include "platform/base/ray.h"
#include "platform/base/ref.h"
#include "platform/base/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/transform.h"
#include "platform/ui/pointer.h"

namespace game {

// Base of UI objects pressed and dragged by one finger: the motion is the finger's ray met with a plane that
// faces the UI camera through the point where the press hit the object. A second finger is ignored while one
// holds the object. Deactivation clears only dragStarted: a press under way stays until its release.
class DragObject : public engine::ComponentT<DragObject>, public engine::ui::PointerHandler {
   public:
    engine::Vec2 _DragScale{1, 1};  // factors along the object's own x and y
    engine::Vec3 _CurrentPos;       // the latest plane point
    engine::Ref<engine::SceneObject> cachedNode;
    engine::Plane dragPlane;
    bool dragStarted = false;
    bool isPressed = false;
    engine::Vec3 lastPoint;
    int32_t touchId = 0;

    template <class T>
    static void declareBaseFields(engine::Fields<T>& f) {
        f("_DragScale", &DragObject::_DragScale);
        f("_CurrentPos", &DragObject::_CurrentPos);
    }
    static void declareFields(engine::Fields<DragObject>& f) { declareBaseFields(f); }

    // The cached node's transform (null before the first activation or once it is gone).
    engine::Transform* cachedTransform() const;

    virtual void OnActivated();
    virtual void OnDeactivated();
    virtual void OnPress(bool pressed);
    virtual void OnDrag(engine::Vec2 delta);

    void onEnable() override { OnActivated(); }
    void onDisable() override { OnDeactivated(); }
    void onPress(bool down) override { OnPress(down); }
    void onDrag(engine::Vec2 delta) override { OnDrag(delta); }

   protected:
    // Steps 1 to 6 of a drag step: false when the step is ignored; else the world offset to add.
    bool DragOffset(engine::Vec3& offset);
};

}  // namespace game
