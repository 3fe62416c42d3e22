/*
 * Turns drags along the bar's widget into a value from 0 to 1. setValue raises onChange and then
 * scrolls the attached view, whereas show only stores the value. Press and release bracket a drag,
 * and onDragFinished runs on release only if a drag took effect.
 */
#include "platform/ui/scroll_bar.h"

#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/event_camera.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/widget.h"

namespace engine::ui {

// The widget's shape decides the direction; a square bar or a missing widget counts as horizontal.
bool ScrollBar::vertical() const {
    const Widget* w = object().get<Widget>();
    return w && w->height() > w->width();
}

void ScrollBar::show(float v) { value_ = std::clamp(v, 0.f, 1.f); }

void ScrollBar::setValue(float v) {
    v = std::clamp(std::isfinite(v) ? v : 0.f, 0.f, 1.f);
    if (v == value_) return;
    value_ = v;
    onChange(v);
    if (ScrollView* sv = view_.get()) sv->scrollToFraction(vertical(), v);
}

void ScrollBar::onPress(bool down) {
    if (down) {
        pressed_ = true;
        dragged_ = false;
        return;
    }
    if (!pressed_) return;
    pressed_ = false;
    if (dragged_) onDragFinished();
}

void ScrollBar::onDrag(Vec2 delta) {
    const Widget* w = object().get<Widget>();
    EventCamera* ec = current().camera.get();
    Camera* cam = ec ? ec->camera() : nullptr;
    if (!w || !cam) return;
    dragged_ = true;
    Transform& t = transform();
    float d = dot(t.position() - cam->transform().position(), cam->transform().forward());
    // Subtracting two points at the same depth turns the pixel movement into a world vector.
    Vec3 world = cam->screenToWorldPoint({delta.x, delta.y, d}) - cam->screenToWorldPoint({0, 0, d});
    Vec3 local = t.toLocalVector(world);
    // Movement counts as a fraction of the bar: dragging 50 units down a vertical bar of 200 adds
    // 0.25.
    float length = vertical() ? w->height() : w->width();
    if (!(length > 0)) return;
    // Up the bar is towards the start (value 0) of vertical content.
    setValue(value_ + (vertical() ? -local.y : local.x) / length);
}

}  // namespace engine::ui
