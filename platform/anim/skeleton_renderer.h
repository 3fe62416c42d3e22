#pragma once

#include "platform/render/renderer.h"

namespace engine {

// The visibility stand-in of a skeleton: its bounds are the union of the renderers below it (the
// attachments draw themselves), so the skeleton's object gets visibility callbacks.
class SkeletonRenderer : public ComponentT<SkeletonRenderer, Renderer> {
   public:
    static void declareFields(Fields<SkeletonRenderer>& f) { Renderer::declareBaseFields(f); }

    Bounds worldBounds() const override;
    void emit(RenderContext&) override {}
};

}  // namespace engine
