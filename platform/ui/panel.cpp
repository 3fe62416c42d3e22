/*
 * Computes a panel's clip rectangle and tests widgets and points against it. The rectangle is kept
 * in local units as clipRegion_ shifted by clipOffset_; clipMin and clipMax derive its corners,
 * and worldCorners carries them to world space or, without clipping, uses the root's screen
 * corners. The visibility tests walk up the parents so that nested clips all count, while shift
 * moves the content and moves the clip offset against it.
 */
#include "platform/ui/panel.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/root.h"
#include "platform/ui/widget.h"

namespace engine::ui {
namespace {

struct Box {
    // Starts inverted, so the first grow sets both corners and a box that was never grown has hi
    // below lo.
    Vec2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
    void grow(Vec2 p) {
        lo = min(lo, p);
        hi = max(hi, p);
    }
};

// Drops z and returns the enclosing axis-aligned box, so a rotated quad yields a box larger than
// itself.
Box worldBox(const std::array<Vec3, 4>& corners) {
    Box b;
    for (auto& c : corners) b.grow(Vec2(c));
    return b;
}

}  // namespace

// Fields declared for loading write clipRegion_ directly; passing it through the setter applies
// the clamp to such a value too.
void Panel::onCreate() { setClipRegion(clipRegion_); }

void Panel::setClipRegion(Vec4 r) {
    if (r.z < 0 || r.w < 0) {
        log::warning("ui: negative clip size on panel '" + object().name() + "'; 0 used");
        r.z = std::max(0.f, r.z);
        r.w = std::max(0.f, r.w);
    }
    clipRegion_ = r;
}

// With centre x 10, width 300 and offset -20 the clip runs from -160 here to 140 in clipMax. The
// size is clamped again because a field write can bypass the setter.
Vec2 Panel::clipMin() const {
    return {clipRegion_.x + clipOffset_.x - std::max(0.f, clipRegion_.z) * 0.5f,
            clipRegion_.y + clipOffset_.y - std::max(0.f, clipRegion_.w) * 0.5f};
}

Vec2 Panel::clipMax() const {
    return {clipRegion_.x + clipOffset_.x + std::max(0.f, clipRegion_.z) * 0.5f,
            clipRegion_.y + clipOffset_.y + std::max(0.f, clipRegion_.w) * 0.5f};
}

std::array<Vec3, 4> Panel::worldCorners() const {
    if (clipping == Clipping::None) {
        if (Root* root = Root::of(object())) return root->screenCorners();
        // With neither a clip nor a root, the view collapses to the panel's own position and has
        // zero size.
        Vec3 p = object().transform().position();
        return {p, p, p, p};
    }
    Vec2 lo = clipMin(), hi = clipMax();
    const Transform& t = object().transform();
    return {t.toWorldPoint({lo.x, lo.y, 0}), t.toWorldPoint({lo.x, hi.y, 0}), t.toWorldPoint({hi.x, hi.y, 0}),
            t.toWorldPoint({hi.x, lo.y, 0})};
}

Vec2 Panel::viewSize() const {
    if (clipping == Clipping::Clip) return {std::max(0.f, clipRegion_.z), std::max(0.f, clipRegion_.w)};
    Box b;
    const Transform& t = object().transform();
    for (const Vec3& c : worldCorners()) b.grow(Vec2(t.toLocalPoint(c)));
    return b.hi.x >= b.lo.x ? b.hi - b.lo : Vec2{};
}

Vec3 Panel::calculateConstrainOffset(Vec2 boundsMin, Vec2 boundsMax) const {
    Vec2 viewLo, viewHi;
    if (clipping == Clipping::Clip) {
        viewLo = clipMin();
        viewHi = clipMax();
    } else {
        Box b;
        const Transform& t = object().transform();
        for (const Vec3& c : worldCorners()) b.grow(Vec2(t.toLocalPoint(c)));
        viewLo = b.lo;
        viewHi = b.hi;
    }
    // Returns the shift for one axis. In a view of 0..100, content at 80..120 fits and moves by
    // -20, while content at -150..50 is larger and moves by 50 so that its end reaches 100.
    auto axis = [](float lo, float hi, float vlo, float vhi) {
        if (hi - lo <= vhi - vlo) {  // fits: keep it inside
            if (lo < vlo) return vlo - lo;
            if (hi > vhi) return vhi - hi;
        } else {  // larger: keep the view covered
            if (lo > vlo) return vlo - lo;
            if (hi < vhi) return vhi - hi;
        }
        return 0.f;
    };
    return {axis(boundsMin.x, boundsMax.x, viewLo.x, viewHi.x),
            axis(boundsMin.y, boundsMax.y, viewLo.y, viewHi.y), 0};
}

bool Panel::clipContains(const Vec3& worldPoint) const {
    if (clipping == Clipping::None) return true;
    // An empty clip contains nothing; without this check the inclusive comparison below would
    // accept a point exactly on it. The negated form also rejects NaN sizes.
    if (!(clipRegion_.z > 0) || !(clipRegion_.w > 0)) return false;
    Vec3 p = object().transform().toLocalPoint(worldPoint);
    Vec2 lo = clipMin(), hi = clipMax();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
}

// Compares world-space boxes of the widget and of each enabled clipping panel from this one
// upward. Boxes that only share an edge do not overlap, so such a widget counts as hidden.
bool Panel::isVisible(const Widget& widget) const {
    Box w = worldBox(widget.worldCorners());
    for (const Transform* t = &object().transform(); t; t = t->parent()) {
        for (Panel* p : t->object().getAll<Panel>()) {
            if (!p->enabled() || p->clipping != Clipping::Clip) continue;
            if (!(p->clipRegion_.z > 0) || !(p->clipRegion_.w > 0)) return false;
            Box c = worldBox(p->worldCorners());
            if (w.hi.x <= c.lo.x || w.lo.x >= c.hi.x || w.hi.y <= c.lo.y || w.lo.y >= c.hi.y) return false;
        }
    }
    return true;
}

void Panel::shift(const Vec3& delta) {
    Transform& t = object().transform();
    t.setLocalPosition(t.localPosition() + delta);
    Vec3 s = t.localScale();
    // delta is in the parent's space but the clip offset is in local units, hence the division: a
    // delta of 10 at scale 2 changes the offset by -5. A zero scale leaves the offset alone.
    clipOffset_.x -= s.x != 0 ? delta.x / s.x : 0;
    clipOffset_.y -= s.y != 0 ? delta.y / s.y : 0;
}

Panel* Panel::of(const SceneObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (Panel* p : t->object().getAll<Panel>())
            if (p->enabled()) return p;
    return nullptr;
}

bool Panel::clippedAway(const SceneObject& object, const Vec3& worldPoint) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (Panel* p : t->object().getAll<Panel>())
            if (p->enabled() && !p->clipContains(worldPoint)) return true;
    return false;
}

}  // namespace engine::ui
