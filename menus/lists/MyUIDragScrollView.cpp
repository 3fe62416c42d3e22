/*
 * Passes a list item's pointer events on to the scroll view it belongs to. FindScrollView settles
 * which view that is, OnPress records the touch in the shared activeTouchId, and OnDrag follows
 * only that touch and only on the item that was pressed. A free drag is left to the view's own
 * drag(), while a constrained one is measured by ConstrainedStep and applied as a relative move.
 */
#include "menus/lists/MyUIDragScrollView.h"

#include <algorithm>
#include <cmath>

#include "core/app/App.h"
#include "platform/device/device.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/panel.h"
#include "platform/ui/scroll_view.h"

namespace game {

void MyUIDragScrollView::declareFields(engine::Fields<MyUIDragScrollView>& f) {
    f("scrollView", &MyUIDragScrollView::scrollView);
    f("isConstraint", &MyUIDragScrollView::isConstraint);
    f("constraintValue", &MyUIDragScrollView::constraintValue);
    f("dragRate", &MyUIDragScrollView::dragRate);
    f("draggablePanel", &MyUIDragScrollView::draggablePanel);
    f("autoFindScrollView", &MyUIDragScrollView::autoFindScrollView);
    f("dragDivisor", &MyUIDragScrollView::dragDivisor);
}

void MyUIDragScrollView::onEnable() {
    if (!scrollView && draggablePanel) scrollView = draggablePanel;
    // On the first enable hasStarted is still false and the search is left to onStart; later
    // enables search again, as the item may have a new parent by then.
    if (hasStarted && (autoFindScrollView || !resolvedScrollView)) FindScrollView();
}

void MyUIDragScrollView::FindScrollView() {
    engine::ui::ScrollView* found = object().getInParents<engine::ui::ScrollView>();
    // An assigned view that differs from the one above the item is kept unless autoFindScrollView
    // is on. An empty or matching one switches to automatic tracking.
    if (!scrollView || (autoFindScrollView && found != scrollView.get())) {
        scrollView = found;
        autoFindScrollView = true;
    } else if (scrollView.get() == found) {
        autoFindScrollView = true;
    }
    resolvedScrollView = scrollView;
}

void MyUIDragScrollView::onStart() {
    hasStarted = true;
    FindScrollView();
    if (dragRate <= 0) {
        App::LogWarning("MyUIDragScrollView '" + object().name() +
                        "': dragRate must be above 0; 200 is used");
        dragRate = kDefaultDragRate;
    }
    // Converts pixels to list units. A screen 768 high with dragRate 200 gives 100 / 200 = 0.5, so
    // a drag of 10 pixels moves the list 20 units. A dragRate of 0 would divide by zero, hence the
    // fallback above.
    dragDivisor =
        static_cast<float>(engine::Device::facts().screenHeight) / 7.68f / static_cast<float>(dragRate);
    if (engine::ui::ScrollView* sv = scrollView.get())
        isVertical = sv->movement == engine::ui::Movement::Vertical;
}

void MyUIDragScrollView::OnPress(bool pressed) {
    const int touch = engine::ui::current().touchId;
    if (pressed)
        activeTouchId = touch;
    else if (touch != activeTouchId)
        return;
    // A release refreshes resolvedScrollView from the parents, so an item moved to another list
    // switches to that view at its next press.
    if (autoFindScrollView && resolvedScrollView.get() != scrollView.get()) {
        scrollView = resolvedScrollView;
        autoFindScrollView = false;
    }
    if (engine::ui::ScrollView* sv = scrollView.get(); sv && isActiveAndEnabled()) {
        sv->press(pressed);
        if (!pressed && autoFindScrollView)
            resolvedScrollView = object().getInParents<engine::ui::ScrollView>();
    }
    isPressedHere = pressed;
    activeTouchId = touch;
}

engine::Vec3 MyUIDragScrollView::ConstrainedStep(engine::Vec2 delta) const {
    engine::ui::ScrollView* sv = scrollView.get();
    engine::ui::Panel* panel = sv ? sv->panel() : nullptr;
    if (!panel) return {};
    engine::Vec3 d{delta.x / dragDivisor, delta.y / dragDivisor, 0};
    if (isVertical)
        d.x = 0;
    else
        d.y = 0;
    const engine::Bounds b = sv->bounds();
    const engine::Vec3 o = panel->calculateConstrainOffset(b.min().xy(), b.max().xy());
    // The slack left before the pull limit. With constraintValue 200 and the list 190 past its
    // end, g is 10, and a step of 30 is cut to 10.
    const float g = std::clamp(constraintValue - o.length(), 0.f, constraintValue);
    const float step = d.length();
    const float m = isVertical ? d.y : d.x;
    const engine::Vec3 dir = step > 0 ? d / step : engine::Vec3{};
    if (g > step) return d;
    if (g != 0) return dir * g;
    const float q = isVertical ? o.y : o.x;
    // No slack is left, so the direction decides. With q at -200, a step of -30 leaves r = 170 and
    // moves 30 back, while a step of +30 gives r = 230 and is blocked.
    const float r = std::fabs(q - m);
    if (constraintValue > r) return dir * (constraintValue - r);
    return {};
}

void MyUIDragScrollView::OnDrag(engine::Vec2 delta) {
    engine::ui::ScrollView* sv = scrollView.get();
    if (engine::ui::current().touchId != activeTouchId || !sv || !object().isActiveInTree() || !isPressedHere)
        return;
    if (!isConstraint) {
        sv->drag();
        return;
    }
    const engine::Vec3 move = ConstrainedStep(delta);
    if (move != engine::Vec3{}) sv->moveRelative(move);
}

void MyUIDragScrollView::OnScroll(float delta) {
    engine::ui::ScrollView* sv = scrollView.get();
    if (sv && object().isActiveInTree()) sv->scroll({0, delta});
}

}  // namespace game
