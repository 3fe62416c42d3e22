/*
 * Keeps a widget's rectangle consistent: size, pivot, aspect ratio, anchors and box collider.
 * Geometry setters store their value, let applyAspect derive the dependent side, then call
 * sizeChanged to refresh the collider if asked to. Anchors are solved in the parent's space and
 * write both size and local position, at start and again through the screenResized subscription
 * held from onEnable to onDisable.
 */
#include "platform/ui/widget.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/base/math.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/colliders.h"
#include "platform/ui/panel.h"
#include "platform/ui/root.h"
#include "platform/ui/ui_system.h"

namespace engine::ui {
namespace {

// Written as v >= 0 so that NaN also fails the test and becomes 0.
float checkedSize(float v, const SceneObject& o, const char* what) {
    if (v >= 0) return v;
    log::warning(std::string("ui: negative ") + what + " on '" + o.name() + "'; 0 used");
    return 0;
}

// The target's rectangle in the space of `space` (min and max corners).
bool targetRect(const AnchorSide& side, const SceneObject& self, const Transform* space, Vec2& lo, Vec2& hi) {
    // An object target wins over the screen flag. A target without a widget fills all four corners
    // with its position, so its rectangle is a single point and the side's relative part has no
    // effect.
    std::array<Vec3, 4> corners;
    if (SceneObject* t = side.target.get()) {
        if (Widget* w = t->get<Widget>())
            corners = w->worldCorners();
        else
            corners.fill(t->transform().position());
    } else if (side.screen) {
        Root* root = Root::of(self);
        if (!root) return false;
        corners = root->screenCorners();
    } else {
        return false;
    }
    // Starts inverted so the first corner sets both ends. The result is the axis-aligned box round
    // the corners, also for a rotated target; with a null space it is in world coordinates.
    lo = {INFINITY, INFINITY};
    hi = {-INFINITY, -INFINITY};
    for (const Vec3& c : corners) {
        Vec2 p = space ? Vec2(space->toLocalPoint(c)) : Vec2(c);
        lo = min(lo, p);
        hi = max(hi, p);
    }
    return true;
}

}  // namespace

void Widget::setWidth(float w) {
    width_ = checkedSize(w, object(), "width");
    // In BasedOnHeight mode this replaces the width just stored, since the height rules there.
    applyAspect(true);
    sizeChanged();
}

void Widget::setHeight(float h) {
    height_ = checkedSize(h, object(), "height");
    applyAspect(false);
    sizeChanged();
}

void Widget::setSize(float w, float h) {
    width_ = checkedSize(w, object(), "width");
    height_ = checkedSize(h, object(), "height");
    applyAspect(true);
    sizeChanged();
}

void Widget::setPivot(Vec2 p) {
    pivot_ = p;
    sizeChanged();
}

void Widget::setKeepAspectRatio(AspectMode m) {
    aspectMode_ = m;
    applyAspect(m != AspectMode::BasedOnHeight);
    sizeChanged();
}

void Widget::setAspectRatio(float r) {
    // The negated comparison also rejects NaN, and isfinite rejects infinity; the old ratio then
    // stays.
    if (!(r > 0) || !std::isfinite(r)) {
        log::warning("ui: aspect ratio " + std::to_string(r) + " on '" + object().name() + "' ignored");
        return;
    }
    aspectRatio_ = r;
    applyAspect(aspectMode_ != AspectMode::BasedOnHeight);
    sizeChanged();
}

// The mode alone decides which side is derived. With ratio 2, BasedOnWidth turns width 200 into
// height 100, and BasedOnHeight turns height 100 into width 200.
void Widget::applyAspect(bool /*widthChanged*/) {
    if (!(aspectRatio_ > 0)) return;
    if (aspectMode_ == AspectMode::BasedOnWidth) height_ = width_ / aspectRatio_;
    if (aspectMode_ == AspectMode::BasedOnHeight) width_ = height_ * aspectRatio_;
}

void Widget::sizeChanged() {
    if (autoResizeBoxCollider) resizeCollider();
}

void Widget::resizeCollider() {
    // Distance from the pivot to the rectangle's centre: pivot (0, 0) and size 100 x 40 give (50,
    // 20), a centred pivot gives (0, 0).
    Vec2 offset{(0.5f - pivot_.x) * width_, (0.5f - pivot_.y) * height_};
    colliders::setBox(object(), size(), offset);
}

// The pivot is the local origin, so width 100 with pivot 0.5 starts at x = -50.
Rect Widget::localRect() const { return {-pivot_.x * width_, -pivot_.y * height_, width_, height_}; }

std::array<Vec3, 4> Widget::worldCorners() const {
    Rect r = localRect();
    const Transform& t = object().transform();
    return {t.toWorldPoint({r.xMin(), r.yMin(), 0}), t.toWorldPoint({r.xMin(), r.yMax(), 0}),
            t.toWorldPoint({r.xMax(), r.yMax(), 0}), t.toWorldPoint({r.xMax(), r.yMin(), 0})};
}

void Widget::setAnchor(SceneObject* target) {
    AnchorSide* sides[4] = {&leftAnchor, &rightAnchor, &bottomAnchor, &topAnchor};
    if (!target) {
        for (AnchorSide* s : sides) *s = AnchorSide{};
        return;
    }
    const Transform* space = object().transform().parent();
    AnchorSide probe;
    probe.target = target;
    Vec2 lo, hi;
    if (!targetRect(probe, object(), space, lo, hi)) return;
    Vec2 myLo{INFINITY, INFINITY}, myHi{-INFINITY, -INFINITY};
    for (const Vec3& c : worldCorners()) {
        Vec2 p = space ? Vec2(space->toLocalPoint(c)) : Vec2(c);
        myLo = min(myLo, p);
        myHi = max(myHi, p);
    }
    // Low sides attach at relative 0 and high sides at 1, each with its present gap as the
    // absolute part. For a target spanning 0 to 200 and a widget spanning 20 to 150, left gets 20
    // and right gets -50.
    leftAnchor = {target, false, 0, myLo.x - lo.x};
    rightAnchor = {target, false, 1, myHi.x - hi.x};
    bottomAnchor = {target, false, 0, myLo.y - lo.y};
    topAnchor = {target, false, 1, myHi.y - hi.y};
}

void Widget::updateAnchors() {
    if (!leftAnchor.active() && !rightAnchor.active() && !bottomAnchor.active() && !topAnchor.active())
        return;
    Transform& t = object().transform();
    const Transform* space = t.parent();
    Vec3 pos = t.localPosition();
    Vec3 scale = t.localScale();
    // A zero scale counts as 1 to avoid dividing by zero below.
    float sx = scale.x != 0 ? scale.x : 1, sy = scale.y != 0 ? scale.y : 1;
    // Resolves one side to a coordinate in the parent's space, or returns false if it is detached
    // or has no rectangle. A target from 100 to 300 with relative 0.5 and absolute 10 gives 210.
    auto edge = [&](const AnchorSide& side, bool horizontal, float& out) {
        Vec2 lo, hi;
        if (!side.active() || !targetRect(side, object(), space, lo, hi)) return false;
        float a = horizontal ? lo.x : lo.y, b = horizontal ? hi.x : hi.y;
        out = a + (b - a) * side.relative + side.absolute;
        return true;
    };
    float left = 0, right = 0, bottom = 0, top = 0;
    bool hasL = edge(leftAnchor, true, left), hasR = edge(rightAnchor, true, right);
    bool hasB = edge(bottomAnchor, false, bottom), hasT = edge(topAnchor, false, top);
    // Two edges set the width, one edge only moves the widget. Left 10, right 210, scale 2 and
    // pivot 0.5 give width 100 and x = 10 + 0.5 * 100 * 2 = 110. Crossed edges give width 0.
    if (hasL && hasR) {
        width_ = std::max(0.f, (right - left) / sx);
        pos.x = left + pivot_.x * width_ * sx;
    } else if (hasL) {
        pos.x = left + pivot_.x * width_ * sx;
    } else if (hasR) {
        pos.x = right - (1 - pivot_.x) * width_ * sx;
    }
    if (hasB && hasT) {
        height_ = std::max(0.f, (top - bottom) / sy);
        pos.y = bottom + pivot_.y * height_ * sy;
    } else if (hasB) {
        pos.y = bottom + pivot_.y * height_ * sy;
    } else if (hasT) {
        pos.y = top - (1 - pivot_.y) * height_ * sy;
    }
    t.setLocalPosition(pos);
    applyAspect(true);
    sizeChanged();
}

Panel* Widget::panel() const { return Panel::of(object()); }

// Clamps each factor before multiplying, so an alpha of 1.5 can't make up for a faded panel: 1.5,
// colour alpha 0.5 and panels of 0.5 and 0.8 give 0.2. Each search starts at the parent of the
// last panel's object, which keeps the walk moving up until no panel is left.
Color Widget::drawColor() const {
    float a = math::clamp01(alpha_) * math::clamp01(color_.a);
    for (Panel* p = panel(); p;) {
        a *= math::clamp01(p->alpha);
        Transform* up = p->object().transform().parent();
        p = up ? Panel::of(up->object()) : nullptr;
    }
    return {color_.r, color_.g, color_.b, a};
}

void Widget::draw(WidgetDraw&) {}

void Widget::onStart() {
    // Declared fields are bound straight to the members and bypass the setters, so negative sizes
    // are caught here.
    if (width_ < 0) width_ = checkedSize(width_, object(), "width");
    if (height_ < 0) height_ = checkedSize(height_, object(), "height");
    applyAspect(aspectMode_ != AspectMode::BasedOnHeight);
    if (Root* r = Root::of(object())) r->fit();
    updateAnchors();
    sizeChanged();
}

void Widget::onEnable() {
    // The listener captures this, so it must be removed before the widget goes away.
    resizeToken_ = UiSystem::current().screenResized.add([this] { updateAnchors(); });
}

void Widget::onDisable() {
    // Uses find, because the UI system may already be gone during engine teardown.
    if (UiSystem* s = UiSystem::find()) s->screenResized.remove(resizeToken_);
    resizeToken_ = 0;
}

}  // namespace engine::ui
