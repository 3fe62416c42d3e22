#pragma once

#include "platform/base/vec.h"
#include "platform/scene/component.h"
#include "platform/ui/pointer.h"

namespace engine::ui {

enum class DragRestriction { None, Horizontal, Vertical };

// An object the finger can pick up and move: a drag begins once the pointer's drag has started and
// pressAndHoldDelay seconds (real time) have passed since the press; while dragging, the object follows the
// finger (the UI camera's world delta in its parent's space). Derived items may replace any step.
class DragDropItem : public ComponentT<DragDropItem>, public PointerHandler {
   public:
    bool interactable = true;
    float pressAndHoldDelay = 0;
    DragRestriction restriction = DragRestriction::None;

    static void declareFields(Fields<DragDropItem>& f) {
        f("interactable", &DragDropItem::interactable);
        f("pressAndHoldDelay", &DragDropItem::pressAndHoldDelay);
        f("restriction", &DragDropItem::restriction);
    }

    // Real time after which a drag may begin (set at the press).
    double dragStartTime() const { return dragStartTime_; }
    bool isDragging() const { return dragging_; }

    void onPress(bool down) override;
    void onDragStart() override;
    void onDrag(Vec2 delta) override;
    void onDragEnd() override;
    // Moves the object by a pixel delta of the current pointer.
    virtual void onDragMove(Vec2 delta);

   protected:
    // Begins the drag now if allowed; true when dragging.
    bool tryBeginDrag();
    double dragStartTime_ = 0;
    bool dragging_ = false;
    bool wantsDrag_ = false;
};

}  // namespace engine::ui
