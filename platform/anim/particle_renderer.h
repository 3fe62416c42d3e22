#pragma once

#include <memory>

#include "platform/base/ref.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace engine {

class ParticleSystem;

// Draws the live particles of the object's particle system as camera-facing quads.
class ParticleRenderer : public ComponentT<ParticleRenderer, Renderer> {
   public:
    std::shared_ptr<Material> material;  // shared; null draws with the engine's "default_particle"

    static void declareFields(Fields<ParticleRenderer>& f) { Renderer::declareBaseFields(f); }

    // The live particles' box grown by the largest particle; the emitter's point when there are none.
    Bounds worldBounds() const override;
    void emit(RenderContext& ctx) override;

    // A soft white dot, Unlit/Transparent, one per engine.
    static const std::shared_ptr<Material>& defaultMaterial();

   private:
    ParticleSystem* system() const;
    mutable Ref<ParticleSystem> system_;
    // Bounds of the last (particle generation, transform stamp) asked for.
    mutable Bounds bounds_;
    mutable uint64_t boundsGeneration_ = ~0ull, boundsStamp_ = ~0ull;
};

}  // namespace engine
