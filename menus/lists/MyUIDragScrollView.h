#pragma once

#include "platform/base/ref.h"
#include "platform/base/vec.h"
#include "platform/scene/component.h"
#include "platform/ui/pointer.h"
#include "platform/ui/scroll_view.h"

namespace game {

// On every item of a list: relays presses, drags and wheel turns on the item to the scroll view. With
// isConstraint the list can be pulled at most constraintValue UI units past an end; pulling further out
// at the limit does nothing, pulling back moves.
class MyUIDragScrollView : public engine::ComponentT<MyUIDragScrollView>, public engine::ui::PointerHandler {
   public:
    static constexpr int kDefaultDragRate = 200;
    // The touch that pressed last, shared by all items.
    static inline int activeTouchId = 0;

    engine::Ref<engine::ui::ScrollView> scrollView;
    bool isConstraint = true;
    float constraintValue = 200;
    int dragRate = kDefaultDragRate;
    engine::Ref<engine::ui::ScrollView> draggablePanel;
    engine::Ref<engine::ui::ScrollView> resolvedScrollView;
    bool autoFindScrollView = false;
    bool hasStarted = false;
    bool isPressedHere = false;
    float dragDivisor = 1;
    bool isVertical = false;

    static void declareFields(engine::Fields<MyUIDragScrollView>& f);

    void onEnable() override;
    void onStart() override;
    void onPress(bool pressed) override { OnPress(pressed); }
    void onDrag(engine::Vec2 delta) override { OnDrag(delta); }
    void onScroll(engine::Vec2 delta) override { OnScroll(delta.y); }

    void OnPress(bool pressed);
    void OnDrag(engine::Vec2 delta);
    void OnScroll(float delta);
    void FindScrollView();
    // The move a constrained drag step of delta pixels makes (zero when blocked).
    engine::Vec3 ConstrainedStep(engine::Vec2 delta) const;
};

}  // namespace game
