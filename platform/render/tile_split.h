#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/base/color.h"
#include "platform/base/vec.h"
#include "platform/render/draw_list.h"
#include "platform/render/texture.h"

namespace engine {

// The material settings a split depends on.
struct TileParams {
    Vec2 scale{1, 1};
    Vec2 offset{0, 0};
    WrapMode wrap = WrapMode::Clamp;
    bool operator==(const TileParams&) const = default;
};

// Triangles of one submesh ready to draw, in the mesh's local space, with texture coordinates inside [0, 1]
// (bottom-left origin). When passthrough is set the mesh's own arrays are drawn as they are (coordinates
// after scale and offset, clamped into [0, 1]): every value is finite and, for a Repeat texture, inside one
// tile.
struct TileCache {
    int submesh = 0;
    TileParams params;
    uint64_t generation = 0;  // mesh generation the cache was built for; 0 = never
    uint64_t lastUse = 0;
    bool passthrough = false;
    bool skippedInvalid = false;  // triangles with NaN or infinite values (or stale indices) left out
    bool truncated = false;       // past the output limit the rest kept clamped coordinates
    std::vector<Vec3> positions;
    std::vector<Color> colors;
    std::vector<Vec2> uvs;
    std::vector<int> indices;
    // Vertices with colour (times the material colour) and SDL texture coordinates filled in; the renderer
    // writes only the screen position each frame. Rebuilt when the mesh or the material colour changes.
    std::vector<DrawVertex> prepared;
    Color preparedColor;
    uint64_t preparedGeneration = 0;
};

// The split's output limit per mesh.
inline constexpr size_t kMaxSplitTriangles = 1000000;

// Rebuilds cache from the given channels (colors or uv may be null: white, (0, 0)). A Repeat texture's
// triangles whose coordinates leave one tile are clipped at the integer u and v lines, each piece shifted
// into its tile and fanned; a Clamp texture's coordinates are clamped. Triangles with a non-finite position
// or coordinate are skipped.
void buildTileCache(const Vec3* positions, const Color* colors, const Vec2* uvs, size_t vertexCount,
                    const int* indices, size_t indexCount, const TileParams& params, TileCache& cache,
                    size_t maxTriangles = kMaxSplitTriangles);

// How many times a split (not a passthrough range check) ran in this process; tests compare deltas.
uint64_t tileSplitRuns();

}  // namespace engine
