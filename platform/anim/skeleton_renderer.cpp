/*
 * Computes a skeleton's bounds by walking the active objects below it and merging the world bounds
 * of their enabled renderers.
 */
#include "platform/anim/skeleton_renderer.h"

#include "platform/scene/scene_object.h"

namespace engine {
namespace {

// Grows out by the enabled renderers of t's active subtree (skeleton renderers aside).
void gather(const Transform& t, Bounds& out, bool& any) {
    const SceneObject& o = t.object();
    // An inactive object ends the walk for its whole subtree.
    if (!o.isActiveInTree()) return;
    for (auto& c : o.components()) {
        auto* r = dynamic_cast<const Renderer*>(c.get());
        if (!r || c->destroyed() || !c->enabled() || dynamic_cast<const SkeletonRenderer*>(r)) continue;
        Bounds b = r->worldBounds();
        if (any)
            out.grow(b);
        else
            out = b;
        any = true;
    }
    for (const Transform* c : t.children()) gather(*c, out, any);
}

}  // namespace

Bounds SkeletonRenderer::worldBounds() const {
    bool any = false;
    // Returned as it is when no renderer counts; otherwise the first one replaces it, so the
    // skeleton's own position never stretches the bounds.
    Bounds out{transform().position(), {}};
    for (const Transform* c : transform().children()) gather(*c, out, any);
    return out;
}

}  // namespace engine
