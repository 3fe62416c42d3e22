#pragma once

#include "platform/base/event.h"
#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "platform/ui/pointer.h"

namespace engine::ui {

class ScrollView;

// A scroll view's bar: value runs 0..1 along the long side of the widget on its object (0 shows the
// content's start: left, or top). Dragging the bar scrolls the view; the view keeps the value in step.
class ScrollBar : public ComponentT<ScrollBar>, public PointerHandler {
   public:
    Event<float> onChange;
    Event<> onDragFinished;  // once per release of a drag on the bar

    float value() const { return value_; }
    // Clamped to [0, 1]; raises onChange and scrolls the view when it changes.
    void setValue(float v);
    bool vertical() const;

    void onPress(bool down) override;
    void onDrag(Vec2 delta) override;

   private:
    friend class ScrollView;
    void show(float v);  // from the view: no scrolling back
    Ref<ScrollView> view_;
    float value_ = 0;
    bool pressed_ = false;
    bool dragged_ = false;
};

}  // namespace engine::ui
