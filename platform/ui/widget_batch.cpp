/*
 * Turns the widgets below one object into draw items for a camera. emit has collect flatten the
 * tree into entries sorted in drawing order, then culls each one and passes the rest to the
 * widget's draw, whose quads go to the render list. Entries hold bare widget pointers and live
 * only for one emit, while the textures used are kept until the first emit of another frame.
 */
#include "platform/ui/widget_batch.h"

#include <algorithm>
#include <cmath>

#include "platform/base/math.h"
#include "platform/render/texture.h"
#include "platform/scene/scene_object.h"
#include "platform/time/clock.h"
#include "platform/ui/panel.h"
#include "platform/ui/root.h"
#include "platform/ui/widget.h"

namespace engine::ui {
namespace {

// A clip that is off sets no limit, so the other one wins. Spans 0 to 100 and 60 to 160 meet in x
// = 60, width 40. Disjoint clips give size 0 but stay on, which collect reads as hidden.
ClipRect intersect(const ClipRect& a, const ClipRect& b) {
    if (!a.on) return b;
    if (!b.on) return a;
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0), true};
}

// A panel's clip in viewport pixels.
ClipRect clipOf(const Panel& p, const CameraView& view) {
    // An empty or NaN region must return a clip that is on with size 0; one that is off would show
    // everything.
    if (!(p.clipRegion().z > 0) || !(p.clipRegion().w > 0)) return {0, 0, 0, 0, true};
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const Vec3& c : p.worldCorners()) {
        float x, y;
        view.toPixels(view.toCamera(c), x, y);
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    // Rounding a non-finite value to an integer has no defined result, so such a panel shows
    // nothing.
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
        return {0, 0, 0, 0, true};
    int ix0 = static_cast<int>(std::lround(x0)), iy0 = static_cast<int>(std::lround(y0));
    int ix1 = static_cast<int>(std::lround(x1)), iy1 = static_cast<int>(std::lround(y1));
    return {ix0, iy0, std::max(0, ix1 - ix0), std::max(0, iy1 - iy0), true};
}

}  // namespace

// Takes corners in the widget's local space and adds two triangles. The corners and texture
// coordinates are listed in the same order, round the rectangle from lo, and must stay matched.
void WidgetDraw::quad(Vec2 lo, Vec2 hi, Vec2 uvLo, Vec2 uvHi, const std::shared_ptr<const Texture2D>& texture,
                      Color32 color) {
    if (!widget) return;
    const Mat4& m = widget->transform().localToWorld();
    Vec3 corners[4] = {m.multiplyPoint({lo.x, lo.y, 0}), m.multiplyPoint({hi.x, lo.y, 0}),
                       m.multiplyPoint({hi.x, hi.y, 0}), m.multiplyPoint({lo.x, hi.y, 0})};
    // SDL refuses texture coordinates outside [0, 1].
    auto c01 = [](Vec2 p) { return Vec2{std::clamp(p.x, 0.f, 1.f), std::clamp(p.y, 0.f, 1.f)}; };
    uvLo = c01(uvLo);
    uvHi = c01(uvHi);
    Vec2 uvs[4] = {{uvLo.x, uvLo.y}, {uvHi.x, uvLo.y}, {uvHi.x, uvHi.y}, {uvLo.x, uvHi.y}};
    DrawVertex v[4];
    // All four vertices are made before the list is touched, so a failure leaves no partial quad
    // or empty item behind.
    for (int k = 0; k < 4; ++k)
        if (!ctx.vertex(corners[k], color, uvs[k], v[k])) return;
    // Quads of one widget with the same texture and clip share an item.
    DrawItem* open = ctx.list.openItem();
    if (!open || open->texture != texture.get() || !(open->clip == clip) || open->source != widget) {
        DrawItem& it = ctx.begin(DrawKind::Widget, texture.get(), BlendMode::Blend);
        it.clip = clip;
        it.source = widget;
    }
    // Index of the quad's first vertex; the triangles 0-1-2 and 0-2-3 count on the other three
    // following it directly and share the diagonal.
    int base = 0;
    for (int k = 0; k < 4; ++k) {
        int i = ctx.list.addVertex(v[k]);
        if (k == 0) base = i;
    }
    ctx.list.addTriangle(base, base + 1, base + 2);
    ctx.list.addTriangle(base, base + 2, base + 3);
    // The item is given only a bare pointer, so shared ownership is kept here for as long as the
    // list may be used.
    if (texture && keepAlive) keepAlive->push_back(texture);
}

Bounds WidgetBatch::worldBounds() const {
    // Orthographic UI cameras draw on both sides of their near plane: the batch spans all depths.
    Bounds b{transform().position(), {}};
    if (Root* root = object().get<Root>())
        for (const Vec3& c : root->screenCorners()) b.grow(c);
    b.extents.z = 1e6f;
    return b;
}

namespace {

// What a component type is to the batch, found once per type.
enum TypeFlags : uint8_t { kIsPanel = 1, kIsWidget = 2, kIsRoot = 4 };

// Looks the type up by address in a list shared by all batches, so the dynamic casts run just once
// per type. Flags combine when a class is more than one of these.
uint8_t flagsOf(Component& c) {
    static std::vector<std::pair<const ComponentType*, uint8_t>> known;
    const ComponentType* t = &c.type();
    for (auto& k : known)
        if (k.first == t) return k.second;
    uint8_t f = 0;
    if (dynamic_cast<Panel*>(&c)) f |= kIsPanel;
    if (dynamic_cast<Widget*>(&c)) f |= kIsWidget;
    if (dynamic_cast<Root*>(&c)) f |= kIsRoot;
    known.emplace_back(t, f);
    return f;
}

}  // namespace

// Walks the tree depth first with its own stack. Each visit carries its panel, alpha and clip by
// value, so what one child changes never reaches its siblings.
void WidgetBatch::collect(const CameraView& view) {
    entries_.clear();
    std::vector<Visit>& stack = visits_;  // kept between frames
    stack.clear();
    stack.push_back({&object(), nullptr, 1.f, {}});
    int order = 0;
    while (!stack.empty()) {
        Visit v = stack.back();
        stack.pop_back();
        const SceneObject* o = v.object;
        if (!o->isActiveInTree()) continue;
        // Marks where this object's entries begin, so they can be filled in or dropped together
        // after the component loop. A panel may come after a widget in the component list, so
        // neither can be settled earlier.
        size_t firstWidget = entries_.size();
        bool hidden = false, ownRoot = false;
        const Panel* nearest = nullptr;
        for (auto& cp : o->components()) {
            Component* c = cp.get();
            if (c->destroyed() || !c->enabled()) continue;
            uint8_t f = flagsOf(*c);
            if ((f & kIsRoot) && o != &object()) ownRoot = true;
            if (f & kIsPanel) {
                auto* p = static_cast<Panel*>(c);
                // With several panels on one object, the first enabled one gives depth and alpha,
                // but each one that clips narrows the clip.
                if (!nearest) {
                    nearest = p;
                    v.alpha *= math::clamp01(p->alpha);
                }
                if (p->clipping == Clipping::Clip) v.clip = intersect(v.clip, clipOf(*p, view));
            }
            if (f & kIsWidget) entries_.push_back({static_cast<Widget*>(c), 0, 0, 0, 0, 0, {}});
        }
        if (ownRoot) {  // a root of its own draws its subtree
            entries_.resize(firstWidget);
            continue;
        }
        if (nearest) v.panel = nearest;
        if (v.clip.on && (v.clip.w <= 0 || v.clip.h <= 0)) hidden = true;
        if (hidden) {  // a zero clip shows nothing below it
            entries_.resize(firstWidget);
            continue;
        }
        for (size_t i = firstWidget; i < entries_.size(); ++i) {
            Entry& e = entries_[i];
            // Widgets without a panel sort at depth 0, with the batch's own id in place of a
            // panel's.
            e.panelDepth = v.panel ? v.panel->depth : 0;
            e.panelCreation = v.panel ? v.panel->instanceId() : instanceId();
            e.depth = e.widget->depth();
            e.order = order++;
            e.alpha = v.alpha;
            e.clip = v.clip;
        }
        // Pushed in reverse so that the first child is popped first and order follows the tree.
        auto& ch = o->transform().children();
        for (auto it = ch.rbegin(); it != ch.rend(); ++it)
            stack.push_back({&(*it)->object(), v.panel, v.alpha, v.clip});
    }
    // Orders are unique, so a plain sort is stable here and needs no buffer.
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        // Comparing the panel's id before the widget depth keeps panels of equal depth from
        // interleaving: all widgets of panel 5 come before those of panel 9, even one at depth
        // 100.
        if (a.panelDepth != b.panelDepth) return a.panelDepth < b.panelDepth;
        if (a.panelCreation != b.panelCreation) return a.panelCreation < b.panelCreation;
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.order < b.order;
    });
}

void WidgetBatch::emit(RenderContext& ctx) {
    int64_t frame = Time::frameCount();
    // emit can run more than once in a frame, and earlier lists of that frame may still need their
    // textures.
    if (frame != keptFrame_) {  // textures of the previous frame's lists may go now
        keepAlive_.clear();
        keptFrame_ = frame;
    }
    lastDrawn_.clear();
    collect(ctx.view);
    const Root* root = object().get<Root>();
    float ppu = root ? root->pixelsPerUnit() : 1.f;
    float rootScale = std::fabs(transform().worldScale().y);
    for (const Entry& e : entries_) {
        Widget* w = e.widget;
        // Layer 5 is drawn only if bit 5 of the camera's mask is set.
        if (!(static_cast<uint32_t>(ctx.view.cullingMask) >> w->object().layer() & 1u)) continue;
        if (e.clip.on) {  // wholly outside the clip: not drawn
            float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
            for (const Vec3& c : w->worldCorners()) {
                float x, y;
                ctx.view.toPixels(ctx.view.toCamera(c), x, y);
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
            // Touching edges count as outside: a widget starting at pixel 100 is skipped for a
            // clip from 0 to 100.
            if (x1 <= e.clip.x || x0 >= e.clip.x + e.clip.w || y1 <= e.clip.y || y0 >= e.clip.y + e.clip.h)
                continue;
        }
        Color c = w->color();
        // e.alpha already holds the product of the panel alphas, which spares a walk up the tree
        // for each widget.
        c.a = math::clamp01(w->alpha()) * math::clamp01(c.a) * e.alpha;
        float own = std::fabs(w->transform().worldScale().y);
        // Pixels per local unit of this widget: 2 pixels per unit, a root scale of 0.01 and an own
        // scale of 0.02 give 4. A zero scale falls back to the root's value.
        float px = rootScale > 0 && own > 0 ? ppu * own / rootScale : ppu;
        WidgetDraw out{ctx, e.clip, w, &keepAlive_, c, px};
        // Comparing item counts records only widgets that really added geometry.
        size_t before = ctx.list.items().size();
        w->draw(out);
        ctx.list.end();
        if (ctx.list.items().size() > before) lastDrawn_.emplace_back(w);
    }
    entries_.clear();  // no widget pointer outlives the emit
}

// Widgets whose reference has become null since the last emit are left out.
std::vector<const Widget*> WidgetBatch::lastDrawn() const {
    std::vector<const Widget*> out;
    for (const Ref<Widget>& r : lastDrawn_)
        if (const Widget* w = r.get()) out.push_back(w);
    return out;
}

}  // namespace engine::ui
