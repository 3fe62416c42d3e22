/*
 * Springs a scroll view's panel so that one child of this object sits in the middle of the view.
 * The end of a drag on the view or its scroll bars leads to Recenter, which picks a child, and
 * CenterOn then springs the panel to the position TargetFor works out. A new drag clears the lock
 * through ResetLock, so the next Recenter chooses afresh. Handler tokens double as flags: 0 means
 * not subscribed, which lets Register run repeatedly. scrollLimits must be computed before a
 * Constraint target is clamped, so onStart does that before centring the first child.
 */
#include "menus/lists/ScrollContentAdapter.h"

#include <algorithm>
#include <limits>

#include "core/app/App.h"
#include "core/ui/Detection.h"
#include "menus/lists/MyUIDragScrollView.h"
#include "platform/base/math.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/ui/panel.h"
#include "platform/ui/panel_spring.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/spring.h"
#include "platform/ui/widget.h"

namespace game {

namespace {

// Relies on corners 0 and 2 being diagonally opposite, so that their average is the middle.
engine::Vec3 MiddleOf(const engine::ui::Panel& panel) {
    const auto corners = panel.worldCorners();
    return (corners[0] + corners[2]) * 0.5f;
}

}  // namespace

void ScrollContentAdapter::declareFields(engine::Fields<ScrollContentAdapter>& f) {
    f("springStrength", &ScrollContentAdapter::springStrength);
    f("autoCenterType", &ScrollContentAdapter::autoCenterType);
    f("contentWidget", &ScrollContentAdapter::contentWidget);
    f("isVertical", &ScrollContentAdapter::isVertical);
    f("scrollLimits", &ScrollContentAdapter::scrollLimits);
    f("isMoving", &ScrollContentAdapter::isMoving);
    f("lockedIndex", &ScrollContentAdapter::lockedIndex);
}

void ScrollContentAdapter::onCreate() {
    if (!contentWidget) contentWidget = object().get<engine::ui::Widget>();
    if (engine::ui::ScrollView* sv = object().getInParents<engine::ui::ScrollView>()) {
        view_ = sv;
        isVertical = sv->movement == engine::ui::Movement::Vertical;
    }
    Detection::RunIfExtremeAspect([this] { PadItems(); }, isVertical ? DetectionOrientation::Portrait
                                                                     : DetectionOrientation::LandScape);
}

// Lengthens the content by 300 along its scroll axis and shifts each child by half of that. In a
// horizontal list a widget 1000 wide becomes 1300 and a child at x 0 goes to 150.
void ScrollContentAdapter::PadItems() {
    if (engine::ui::Widget* w = contentWidget.get()) {
        if (isVertical)
            w->setHeight(w->height() + 300);
        else
            w->setWidth(w->width() + 300);
    }
    const engine::Vec3 shift = isVertical ? engine::Vec3{0, -150, 0} : engine::Vec3{150, 0, 0};
    for (engine::Transform* child : transform().children())
        child->setLocalPosition(child->localPosition() + shift);
}

bool ScrollContentAdapter::FindScrollView() {
    if (!view_) view_ = object().getInParents<engine::ui::ScrollView>();
    if (view_) return true;
    App::LogWarning("ScrollContentAdapter requires ScrollView on a parent object in order to work");
    // Switching the component off keeps the warning from being repeated by each later drag.
    setEnabled(false);
    return false;
}

void ScrollContentAdapter::Register() {
    engine::ui::ScrollView* sv = view_.get();
    if (!sv) return;
    sv->centerOnChild = engine::Ref<engine::ui::CenterOnChild>(this);
    // Recenter calls Register every time; without this check each call would add another set of
    // handlers, and one drag end would recentre several times.
    if (dragFinishedToken_ != 0) return;
    engine::Ref<ScrollContentAdapter> self(this);
    auto finished = [self] {
        if (self) self->OnDragFinished();
    };
    dragFinishedToken_ = sv->onDragFinished.add(finished);
    if (engine::ui::ScrollBar* bar = sv->horizontalScrollBar.get())
        horizontalBarToken_ = bar->onDragFinished.add(finished);
    if (engine::ui::ScrollBar* bar = sv->verticalScrollBar.get())
        verticalBarToken_ = bar->onDragFinished.add(finished);
}

void ScrollContentAdapter::Unregister() {
    engine::ui::ScrollView* sv = view_.get();
    if (!sv) return;
    // Another component may have taken the slot since, and its reference must stay.
    if (sv->centerOnChild.get() == this) sv->centerOnChild.reset();
    sv->onDragFinished.remove(dragFinishedToken_);
    if (engine::ui::ScrollBar* bar = sv->horizontalScrollBar.get())
        bar->onDragFinished.remove(horizontalBarToken_);
    if (engine::ui::ScrollBar* bar = sv->verticalScrollBar.get())
        bar->onDragFinished.remove(verticalBarToken_);
    // Back to 0 so that the next onEnable subscribes again. The drag start handler is not part of
    // this: it is added once in onStart and stays through disabling.
    dragFinishedToken_ = horizontalBarToken_ = verticalBarToken_ = 0;
}

void ScrollContentAdapter::onEnable() {
    if (!view_) view_ = object().getInParents<engine::ui::ScrollView>();
    Register();
    Recenter();
}

void ScrollContentAdapter::onDisable() { Unregister(); }

void ScrollContentAdapter::onStart() {
    engine::ui::ScrollView* sv = view_.get();
    if (!sv) return;
    engine::Ref<ScrollContentAdapter> self(this);
    if (dragStartedToken_ == 0)
        dragStartedToken_ = sv->onDragStarted.add([self] {
            if (self) self->ResetLock();
        });
    // The view goes to its start position first, since the limits are then derived from its bounds
    // and this object's position.
    sv->resetPosition();
    ComputeLimits();
    // The relays would otherwise apply their own pull limit, which belongs to Constraint mode.
    if (autoCenterType != AutoCenterType::Constraint)
        for (MyUIDragScrollView* relay : object().getAllInChildren<MyUIDragScrollView>(true))
            relay->isConstraint = false;
    if (!transform().children().empty()) CenterOnChild(transform().children().front());
}

engine::Vec2 ScrollContentAdapter::GetScreenWorldSize() {
    engine::SceneObject* probe = engine::createObject("ScreenSizeProbe");
    probe->transform().setPosition({0, 0, -10});
    engine::Camera* camera = probe->add<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 7.68f;
    // The probe looks from z -10, so depth 10 is the plane z 0, and the view is centred on the
    // origin. Its top right corner is therefore half the size: at 16:9 about (13.65, 7.68),
    // doubled to 27.3 by 15.36.
    const engine::Vec3 corner = camera->viewportToWorldPoint({1, 1, 10}) * 2.f;
    engine::destroyNow(probe);
    return {corner.x, corner.y};
}

void ScrollContentAdapter::ComputeLimits() {
    engine::ui::ScrollView* sv = view_.get();
    if (!sv) return;
    // Scene units to list units at 100 to one: a height of 15.36 gives a half of 768.
    const engine::Vec2 half = GetScreenWorldSize() * 100.f / 2.f;
    const engine::Vec3 size = sv->bounds().size();
    const engine::Vec3 p = transform().localPosition();
    // For a horizontal list x is the panel position at the first end and y the one at the last.
    // With half.x 1365, content 4000 wide and this object at 0, they are -1365 and 1365 - 4000 =
    // -2635.
    if (isVertical)
        scrollLimits = {0, 0, engine::math::roundHalfEven(-half.y - p.y),
                        engine::math::roundHalfEven(half.y - size.y - p.y)};
    else
        scrollLimits = {engine::math::roundHalfEven(-half.x - p.x),
                        engine::math::roundHalfEven(half.x - size.x - p.x), 0, 0};
}

engine::ui::Panel* ScrollContentAdapter::PanelOf() const {
    engine::ui::ScrollView* sv = view_.get();
    return sv ? sv->panel() : nullptr;
}

void ScrollContentAdapter::Recenter() {
    if (!FindScrollView()) return;
    Register();
    engine::ui::ScrollView* sv = view_.get();
    engine::ui::Panel* panel = PanelOf();
    const auto& children = transform().children();
    if (!panel || children.empty()) return;
    const engine::Vec3 centre = MiddleOf(*panel);
    // A local copy, so damping it does not slow the view itself.
    engine::Vec3 momentum = sv->currentMomentum() * sv->momentumAmount;
    const engine::Vec3 glide = engine::ui::springDampen(momentum, 9, 2);
    // The content travels along with the glide, so the item that will stop in the middle now lies
    // that far behind it.
    const engine::Vec3 pick = centre - glide * 0.01f;
    int nearest = -1;
    float best = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < children.size(); ++i) {
        // Inactive children are skipped but still counted, because lockedIndex is an index into
        // the full child list.
        if (!children[i]->object().isActiveInTree()) continue;
        const engine::Vec3 d = children[i]->position() - pick;
        const float distance = engine::dot(d, d);
        if (distance < best) {
            best = distance;
            nearest = static_cast<int>(i);
        }
    }
    if (nearest < 0) return;
    // If child 3 is nearest in the first pass it is locked. While the list still glides, a later
    // pass that finds child 4 nearest keeps 3 as its target. The size check covers children
    // removed in between.
    if (lockedIndex < 0) lockedIndex = nearest;
    const bool keepLock =
        isMoving && nearest != lockedIndex && lockedIndex < static_cast<int>(children.size());
    engine::Transform* target = children[static_cast<size_t>(keepLock ? lockedIndex : nearest)];
    // Reaching an end overrides the lock. In a horizontal list with limits -1365 and -2635, a
    // panel at -1300 goes to the first child, one at -2700 to the last, and one at -2000 keeps the
    // target chosen above.
    if (autoCenterType == AutoCenterType::Constraint) {
        const engine::Vec3 p = panel->transform().localPosition();
        if (!isVertical) {
            if (scrollLimits.x <= p.x)
                target = children.front();
            else if (scrollLimits.y >= p.x)
                target = children.back();
        } else {
            if (scrollLimits.z >= p.y)
                target = children.front();
            else if (scrollLimits.w <= p.y)
                target = children.back();
        }
    }
    CenterOn(target, centre);
    // Set after centring, so the next pass sees whether this one left the list gliding. Once it is
    // at rest the lock is dropped.
    isMoving = sv->currentMomentum().length() > 0.0001f;
    if (!isMoving) lockedIndex = -1;
}

void ScrollContentAdapter::ResetLock() {
    lockedIndex = -1;
    isMoving = false;
}

void ScrollContentAdapter::OnDragFinished() {
    if (enabled()) Recenter();
}

void ScrollContentAdapter::CenterOnChild(engine::Transform* item) {
    if (engine::ui::Panel* panel = PanelOf()) CenterOn(item, MiddleOf(*panel));
}

// Returns an absolute panel position, not a distance. Callers must have checked that the panel
// exists, as it is used here without a test.
engine::Vec3 ScrollContentAdapter::TargetFor(engine::Transform& item, const engine::Vec3& centre) const {
    engine::ui::ScrollView* sv = view_.get();
    engine::ui::Panel* panel = PanelOf();
    const engine::Transform& pt = panel->transform();
    // Measured in the panel's own space: an item 300 right of the middle moves a panel at -2000 to
    // -2300. An axis the view cannot scroll gets offset 0 and keeps its position.
    engine::Vec3 offset = pt.toLocalPoint(item.position()) - pt.toLocalPoint(centre);
    if (!sv->canMoveHorizontally()) offset.x = 0;
    if (!sv->canMoveVertically()) offset.y = 0;
    const engine::Vec3 p = pt.localPosition();
    engine::Vec3 target{p.x - offset.x, p.y - offset.y, p.z};
    if (autoCenterType == AutoCenterType::Constraint) {
        if (!isVertical) {
            // An item 700 right of the middle would send that panel to -2700; the limit -2635
            // holds it there. If the content is narrower than the screen, y exceeds x and the
            // second clamp wins, which pins the list to its first end.
            target.x = std::max(target.x, scrollLimits.y);
            target.x = std::min(target.x, scrollLimits.x);
        } else {
            target.y = std::max(target.y, scrollLimits.z);
            target.y = std::min(target.y, scrollLimits.w);
        }
    }
    return target;
}

// onCenter is called as the spring starts, and also with null when the item or panel is missing;
// onFinished follows when the spring ends.
void ScrollContentAdapter::CenterOn(engine::Transform* item, const engine::Vec3& centre) {
    engine::ui::Panel* panel = PanelOf();
    if (!item || !panel) {
        centeredObject.reset();
    } else {
        centeredObject = &item->object();
        const engine::Vec3 target = TargetFor(*item, centre);
        engine::ui::PanelSpring* spring =
            engine::ui::PanelSpring::begin(&panel->object(), target, springStrength);
        if (spring) {
            engine::Ref<ScrollContentAdapter> self(this);
            spring->onFinished.add([self] {
                if (self) self->onFinished();
            });
        }
    }
    onCenter(centeredObject.get());
}

// Neither moves the panel nor calls onCenter, although centeredObject changes.
engine::Vec3 ScrollContentAdapter::GetCenterOffset(engine::Transform* item) {
    engine::ui::Panel* panel = PanelOf();
    if (!item || !panel) return {};
    centeredObject = &item->object();
    return TargetFor(*item, MiddleOf(*panel));
}

}  // namespace game
