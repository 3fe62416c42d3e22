#pragma once

#include <memory>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

namespace engine {

// Draws the mesh of the MeshHolder on its object: submesh i with material i (a submesh without one is skipped
// with one warning; extra materials are ignored). Repeat textures are split at tile lines (tile_split.h).
class MeshRenderer : public ComponentT<MeshRenderer, Renderer> {
   public:
    std::vector<std::shared_ptr<Material>> materials;  // shared

    static void declareFields(Fields<MeshRenderer>& f) {
        Renderer::declareBaseFields(f);
        f("materials", &MeshRenderer::materials);
    }

    // The first material, or null.
    Material* material() const { return materials.empty() ? nullptr : materials[0].get(); }

    Bounds worldBounds() const override;
    void emit(RenderContext& ctx) override;

   private:
    const Mesh* mesh() const;
    bool warnedMissingMaterial_ = false;
};

}  // namespace engine
