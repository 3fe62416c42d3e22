/*
 * Turns pointer drags, wheel notches and requested fractions into shifts of the panel on the same
 * object, and carries the motion on after release. A press clears the motion state; drags then
 * move the panel and add up in frameDrag_, which step() folds into momentum_. On release,
 * press(false) picks an ending: a spring back, a glide that step() runs down, or a stop. Content
 * moves through moveRelative() or through a PanelSpring on the object, so press(), scroll(),
 * resetPosition() and scrollToFraction() stop that spring before they take over.
 */
#include "platform/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/time/clock.h"
#include "platform/ui/center_on_child.h"
#include "platform/ui/event_camera.h"
#include "platform/ui/panel.h"
#include "platform/ui/panel_spring.h"
#include "platform/ui/root.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/spring.h"
#include "platform/ui/widget.h"

namespace engine::ui {
namespace {
constexpr float kAveraging = 0.1f;   // seconds the drag velocity is averaged over
constexpr float kStopSpeed = 1.f;    // a glide slower than this (units per second) ends
constexpr float kWheelStep = 100.f;  // UI units per wheel notch
}  // namespace

Panel* ScrollView::panel() const { return object().get<Panel>(); }

void ScrollView::onStart() {
    if (!panel()) {
        log::warning("ui: scroll view '" + object().name() + "' has no panel on its object; disabled");
        setEnabled(false);
        return;
    }
    // resetPosition() returns to this spot, so later moves of the transform do not change what
    // counts as the start.
    startPosition_ = transform().localPosition();
}

void ScrollView::onDisable() {
    pressed_ = false;
    gliding_ = false;
    momentum_ = {};
}

Bounds ScrollView::bounds() const {
    const Mat4 toLocal = transform().worldToLocal();
    Bounds b;
    bool any = false;
    for (Widget* w : object().getAllInChildren<Widget>()) {
        // The panel object's own widget is not content, and disabled widgets take no room.
        if (&w->object() == &object() || !w->enabled()) continue;
        for (const Vec3& c : w->worldCorners()) {
            Vec3 p = toLocal.multiplyPoint(c);
            p.z = 0;
            // The first corner seeds the box; growing a default box instead would pull the origin
            // into the bounds. With no content the default Bounds is returned.
            if (!any) {
                b = {p, {}};
                any = true;
            } else {
                b.grow(p);
            }
        }
    }
    return b;
}

Vec3 ScrollView::allowed(const Vec3& v) const {
    switch (movement) {
        case Movement::Horizontal:
            return {v.x, 0, 0};
        case Movement::Vertical:
            return {0, v.y, 0};
        case Movement::Unrestricted:
            return {v.x, v.y, 0};
    }
    return {};
}

bool ScrollView::canMoveHorizontally() const {
    if (movement == Movement::Vertical) return false;
    Panel* p = panel();
    // Content must exceed the view by more than 0.001 units, so rounding does not make fitting
    // content draggable. The sizes only count when disableDragIfFits is set.
    return !disableDragIfFits || !p || bounds().size().x > p->viewSize().x + 1e-3f;
}

bool ScrollView::canMoveVertically() const {
    if (movement == Movement::Horizontal) return false;
    Panel* p = panel();
    return !disableDragIfFits || !p || bounds().size().y > p->viewSize().y + 1e-3f;
}

bool ScrollView::shouldMove() const { return panel() && (canMoveHorizontally() || canMoveVertically()); }

void ScrollView::stopSpring() {
    if (PanelSpring* s = object().get<PanelSpring>()) s->setEnabled(false);
}

Vec3 ScrollView::constrainOffset() const {
    Panel* p = panel();
    if (!p) return {};
    Bounds b = bounds();
    Vec3 local = p->calculateConstrainOffset(b.min().xy(), b.max().xy());
    Vec3 s = transform().localScale();
    // The panel's offset is in its local units, while the result is added to localPosition, so it
    // is scaled into parent space.
    return allowed({local.x * s.x, local.y * s.y, 0});
}

void ScrollView::press(bool down) {
    if (!isActiveAndEnabled() || !panel()) return;
    // A new press catches a running glide or spring: the content stops under the pointer and old
    // velocity does not leak into this drag.
    if (down) {
        if (!shouldMove()) return;
        pressed_ = true;
        dragStarted_ = false;
        gliding_ = false;
        momentum_ = {};
        frameDrag_ = {};
        stopSpring();
        return;
    }
    if (!pressed_) return;
    pressed_ = false;
    momentum_ = momentum_ * momentumAmount;
    // Raised before the spring check, so that a handler which starts a spring here is seen below.
    // The press disabled any earlier spring, so an enabled one was started since.
    onDragFinished();
    PanelSpring* spring = object().get<PanelSpring>();
    if (spring && spring->enabled()) {  // a centring spring took over
        momentum_ = {};
        return;
    }
    if (dragEffect == DragEffect::None) {
        momentum_ = {};
        if (restrictWithinPanel) restrictWithinBounds(true);
        return;
    }
    // restrictWithinBounds(false) returns true only when it has started a spring, and that spring
    // then replaces the glide. Content already inside falls through to the glide.
    if (dragEffect == DragEffect::MomentumAndSpring && restrictWithinPanel && restrictWithinBounds(false)) {
        momentum_ = {};
        return;
    }
    gliding_ = momentum_.length() >= kStopSpeed;
    if (!gliding_) {
        momentum_ = {};
        if (restrictWithinPanel) restrictWithinBounds(dragEffect != DragEffect::MomentumAndSpring);
    }
}

void ScrollView::drag() {
    const Current& c = current();
    if (!c.touch) return;
    EventCamera* ec = c.camera.get();
    dragPixels(c.touch->delta, ec ? ec->camera() : nullptr);
}

void ScrollView::dragPixels(Vec2 pixelDelta, const Camera* camera) {
    if (!pressed_ || !isActiveAndEnabled()) return;
    Vec3 world;
    if (camera) {
        Vec3 forward = camera->transform().forward();
        // Under a perspective camera a pixel covers more world the further away it is, so both
        // points are taken at the content's depth. Their difference is the world movement of the
        // pixel delta.
        float d = dot(transform().position() - camera->transform().position(), forward);
        Vec3 a = camera->screenToWorldPoint({0, 0, d});
        Vec3 b = camera->screenToWorldPoint({pixelDelta.x, pixelDelta.y, d});
        world = b - a;
    } else if (Root* r = Root::of(object())) {
        world = r->transform().toWorldVector(Vec3(pixelDelta) / r->pixelsPerUnit());
    } else {
        world = pixelDelta;
    }
    const Transform* parent = transform().parent();
    // The panel is moved by its localPosition, so the movement has to be in the parent's space.
    Vec3 delta = allowed(parent ? parent->toLocalVector(world) : world);
    if (!canMoveHorizontally()) delta.x = 0;
    if (!canMoveVertically()) delta.y = 0;
    // A drag along blocked axes ends here and does not raise onDragStarted.
    if (delta == Vec3{}) return;
    if (!dragStarted_) {
        dragStarted_ = true;
        onDragStarted();
    }
    if (restrictWithinPanel) {  // half rate while moving further beyond the bounds
        // The offset points back inside, so an opposite sign means moving further out. With out.x
        // = -20, a delta.x of 10 becomes 5, while -10 stays whole.
        Vec3 out = constrainOffset();
        if (out.x != 0 && out.x * delta.x < 0) delta.x *= 0.5f;
        if (out.y != 0 && out.y * delta.y < 0) delta.y *= 0.5f;
    }
    moveRelative(delta);
    // Taken after the halving, so momentum follows what the content did and not what the pointer
    // did. Several drags between two steps add up.
    frameDrag_ += delta;
    draggedThisFrame_ = true;
    if (restrictWithinPanel && dragEffect != DragEffect::MomentumAndSpring) restrictWithinBounds(true);
}

void ScrollView::scroll(Vec2 delta) {
    if (!isActiveAndEnabled() || !shouldMove()) return;
    // A horizontal view is driven by the vertical wheel: a notch of 1 moves it by +100 in x.
    // Otherwise a notch of 1 moves the content down by 100, towards its top edge.
    Vec3 step = movement == Movement::Horizontal ? Vec3{delta.y * kWheelStep, 0, 0}
                                                 : Vec3{delta.x * kWheelStep, -delta.y * kWheelStep, 0};
    stopSpring();
    gliding_ = false;
    moveRelative(allowed(step));
    if (restrictWithinPanel) restrictWithinBounds(false);
}

void ScrollView::moveRelative(const Vec3& v) {
    if (Panel* p = panel()) p->shift(v);
}

void ScrollView::moveAbsolute(const Vec3& v) { moveRelative(v - transform().localPosition()); }

void ScrollView::resetPosition() {
    stopSpring();
    gliding_ = false;
    momentum_ = {};
    moveAbsolute(startPosition_);
}

// True means the content was outside, even if the spring has only just begun to bring it back.
// Offsets under 0.001 count as inside, which keeps rounding from restarting springs.
bool ScrollView::restrictWithinBounds(bool instant) {
    Vec3 off = constrainOffset();
    if (off.length() < 1e-3f) return false;
    if (instant) {
        stopSpring();
        moveRelative(off);
    } else {
        PanelSpring::begin(&object(), transform().localPosition() + off, springStrength);
    }
    return true;
}

void ScrollView::onFrame() {
    step(static_cast<float>(Time::realDelta()));
    // After step(), so that the bars show this frame's position.
    updateBars();
}

float ScrollView::scrollFraction(bool vertical) const {
    Panel* p = panel();
    if (!p) return 0;
    Bounds b = bounds();
    Vec2 lo = p->clipMin(), hi = p->clipMax();
    if (vertical) {
        float room = b.size().y - (hi.y - lo.y);
        // For content 500 high in a clip of 200 the room is 300; with the content's top 60 above
        // the clip's top the fraction is 0.2. Content that fits has no room and reads 0.
        return room > 0 ? std::clamp((b.max().y - hi.y) / room, 0.f, 1.f) : 0.f;
    }
    float room = b.size().x - (hi.x - lo.x);
    return room > 0 ? std::clamp((lo.x - b.min().x) / room, 0.f, 1.f) : 0.f;
}

void ScrollView::scrollToFraction(bool vertical, float fraction) {
    Panel* p = panel();
    if (!p) return;
    fraction = std::clamp(fraction, 0.f, 1.f);
    Bounds b = bounds();
    Vec2 lo = p->clipMin(), hi = p->clipMax();
    Vec3 s = transform().localScale();
    Vec3 move;
    // The inverse of scrollFraction(): with a room of 300, fraction 0.2 puts the clip's top 60
    // below the content's top, so from the start the content moves up by 60 times the scale.
    if (vertical) {
        float room = b.size().y - (hi.y - lo.y);
        if (!(room > 0)) return;
        float targetTop = b.max().y - fraction * room;  // where the clip's top should be, local units
        move.y = (hi.y - targetTop) * s.y;
    } else {
        float room = b.size().x - (hi.x - lo.x);
        if (!(room > 0)) return;
        float targetLeft = b.min().x + fraction * room;
        move.x = (lo.x - targetLeft) * s.x;
    }
    stopSpring();
    gliding_ = false;
    momentum_ = {};
    moveRelative(move);
}

void ScrollView::updateBars() {
    if (ScrollBar* h = horizontalScrollBar.get()) {
        // Set again each frame, so a bar assigned or swapped at run time is linked too.
        h->view_ = this;
        h->show(scrollFraction(false));
    }
    if (ScrollBar* v = verticalScrollBar.get()) {
        v->view_ = this;
        v->show(scrollFraction(true));
    }
}

void ScrollView::step(float dt) {
    if (!(dt > 0)) return;
    if (pressed_) {
        Vec3 sample = frameDrag_ / dt;
        // The exponential weight makes the average independent of frame rate: a step of 0.1 s
        // takes in about 63% of the new sample. Holding still feeds in zero samples, so a pause
        // before release fades the glide.
        float k = 1.f - std::exp(-dt / kAveraging);
        momentum_ = momentum_ + (sample - momentum_) * k;
        frameDrag_ = {};
        draggedThisFrame_ = false;
        return;
    }
    if (!gliding_) return;
    // Also decays momentum_ in place, which is what brings the glide to its end.
    Vec3 moved = springDampen(momentum_, dampenStrength, dt);
    moveRelative(allowed(moved));
    onMomentumMove();
    bool restricting = restrictWithinPanel && dragEffect == DragEffect::MomentumAndSpring;
    if (restricting && constrainOffset().length() >= 1e-3f) {  // beyond the bounds: spring back
        gliding_ = false;
        momentum_ = {};
        onStoppedMoving();
        restrictWithinBounds(false);
        return;
    }
    // With the Momentum effect the content is held at the edge on each step while the remaining
    // velocity runs down.
    if (restrictWithinPanel && !restricting) restrictWithinBounds(true);
    if (momentum_.length() < kStopSpeed) {
        gliding_ = false;
        momentum_ = {};
        onStoppedMoving();
        if (restricting) restrictWithinBounds(false);
    }
}

}  // namespace engine::ui
