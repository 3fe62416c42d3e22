#include "platform/ui/widget_batch.h"

#include <algorithm>
#include <cmath>

#include "platform/render/texture.h"
#include "platform/scene/scene_object.h"
#include "platform/time/clock.h"
#include "platform/ui/panel.h"
#include "platform/ui/root.h"
#include "platform/ui/widget.h"

namespace engine::ui {
namespace {

ClipRect intersect(const ClipRect& a, const ClipRect& b) {
    if (!a.on) return b;
    if (!b.on) return a;
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0), true};
}

// A panel's clip in viewport pixels.
ClipRect clipOf(const Panel& p, const CameraView& view) {
    if (!(p.clipRegion().z > 0) || !(p.clipRegion().w > 0)) return {0, 0, 0, 0, true};
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const Vec3& c : p.worldCorners()) {
        float x, y;
        view.toPixels(view.toCamera(c), x, y);
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
        return {0, 0, 0, 0, true};
    int ix0 = static_cast<int>(std::lround(x0)), iy0 = static_cast<int>(std::lround(y0));
    int ix1 = static_cast<int>(std::lround(x1)), iy1 = static_cast<int>(std::lround(y1));
    return {ix0, iy0, std::max(0, ix1 - ix0), std::max(0, iy1 - iy0), true};
}

}  // namespace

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
    for (int k = 0; k < 4; ++k)
        if (!ctx.vertex(corners[k], color, uvs[k], v[k])) return;
    // Quads of one widget with the same texture and clip share an item.
    DrawItem* open = ctx.list.openItem();
    if (!open || open->texture != texture.get() || !(open->clip == clip) || open->source != widget) {
        DrawItem& it = ctx.begin(DrawKind::Widget, texture.get(), BlendMode::Blend);
        it.clip = clip;
        it.source = widget;
    }
    int base = 0;
    for (int k = 0; k < 4; ++k) {
        int i = ctx.list.addVertex(v[k]);
        if (k == 0) base = i;
    }
    ctx.list.addTriangle(base, base + 1, base + 2);
    ctx.list.addTriangle(base, base + 2, base + 3);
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

void WidgetBatch::collect() {
    entries_.clear();
    const Root* self = object().get<Root>();
    int order = 0;
    std::vector<const SceneObject*> stack{&object()};
    while (!stack.empty()) {
        const SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->isActiveInTree()) continue;
        if (o != &object()) {
            Root* other = o->get<Root>();
            if (other && other != self && other->enabled()) continue;  // a root of its own
        }
        for (Widget* w : o->getAll<Widget>()) {
            if (!w->enabled()) continue;
            Panel* p = w->panel();
            entries_.push_back({w, p ? p->depth : 0, p ? p->instanceId() : instanceId(), w->depth(), order++});
        }
        auto& ch = o->transform().children();
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->object());
    }
    std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        if (a.panelDepth != b.panelDepth) return a.panelDepth < b.panelDepth;
        if (a.panelCreation != b.panelCreation) return a.panelCreation < b.panelCreation;
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.order < b.order;
    });
}

void WidgetBatch::emit(RenderContext& ctx) {
    int64_t frame = Time::frameCount();
    if (frame != keptFrame_) {  // textures of the previous frame's lists may go now
        keepAlive_.clear();
        keptFrame_ = frame;
    }
    lastDrawn_.clear();
    collect();
    std::vector<std::pair<const Panel*, ClipRect>> clips;
    auto clipFor = [&](const Panel& p) {
        for (auto& c : clips)
            if (c.first == &p) return c.second;
        ClipRect r = clipOf(p, ctx.view);
        clips.emplace_back(&p, r);
        return r;
    };
    for (const Entry& e : entries_) {
        Widget* w = e.widget;
        if (!(static_cast<uint32_t>(ctx.view.cullingMask) >> w->object().layer() & 1u)) continue;
        ClipRect clip;
        bool hidden = false;
        for (const Transform* t = &w->object().transform(); t && !hidden; t = t->parent())
            for (Panel* p : t->object().getAll<Panel>()) {
                if (!p->enabled() || p->clipping != Clipping::Clip) continue;
                clip = intersect(clip, clipFor(*p));
                if (clip.w <= 0 || clip.h <= 0) hidden = true;
            }
        if (hidden) continue;
        if (Panel* p = w->panel(); p && !p->isVisible(*w)) continue;
        WidgetDraw out{ctx, clip, w, &keepAlive_};
        size_t before = ctx.list.items().size();
        w->draw(out);
        ctx.list.end();
        if (ctx.list.items().size() > before) lastDrawn_.push_back(w);
    }
}

}  // namespace engine::ui
