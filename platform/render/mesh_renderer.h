#pragma once

#include <memory>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_chunks.h"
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
    // What one submesh keeps between frames: its chunks (when long) and their world bounds. A list is cut
    // the second time it is drawn unchanged, so one that changes every frame is never cut.
    struct SubmeshDraw {
        int64_t meshId = 0;
        uint64_t generation = 0;
        bool passthrough = false;
        TileParams params;
        bool cut = false;
        MeshChunks chunks;
        std::vector<Bounds> worldBounds;
        uint64_t worldStamp = 0;
        bool worldValid = false;
        // The chunks' vertices with colour and coordinates, as the tile cache prepared them.
        std::vector<DrawVertex> prepared;
        uint64_t preparedGeneration = 0;
        Color preparedColor;
        TileParams preparedParams;
    };
    const Mesh* mesh() const;
    SubmeshDraw& submeshDraw(int sub, const Mesh& m, const TileCache& cache, const Vec3* pos, size_t count,
                             const int* idx, size_t indexCount);
    const std::vector<Bounds>& chunkBounds(SubmeshDraw& d);
    void preparedChunks(SubmeshDraw& d, const TileCache& cache);

    bool warnedMissingMaterial_ = false;
    std::vector<SubmeshDraw> draws_;
    // World bounds, kept while the transform's stamp and the mesh stay the same.
    mutable Bounds bounds_;
    mutable uint64_t boundsStamp_ = 0, boundsGeneration_ = 0;
    mutable int64_t boundsMesh_ = 0;
    mutable bool boundsValid_ = false;
};

}  // namespace engine
