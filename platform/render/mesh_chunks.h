#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/base/bounds.h"
#include "platform/base/vec.h"

namespace engine {

// A long triangle list cut into spatial chunks (a grid over its local x and y), each with its local bounds
// and its own vertices, so a camera draws only the chunks it sees. Triangles keep their order: runs of
// consecutive triangles of one chunk, in list order, say where each chunk's triangles go.
struct MeshChunks {
    struct Chunk {
        Bounds bounds;                              // of its triangles, local space
        uint32_t firstVertex = 0, vertexCount = 0;  // in vertexMap
    };
    struct Run {
        uint32_t chunk = 0;
        uint32_t firstIndex = 0, indexCount = 0;  // in indices
    };
    std::vector<Chunk> chunks;        // empty: the list is drawn whole
    std::vector<uint32_t> vertexMap;  // chunk vertex -> list vertex, chunk after chunk
    std::vector<Vec3> positions;      // of the chunk vertices
    std::vector<int> indices;         // the list's triangles in order, numbered inside their chunk
    std::vector<Run> runs;            // in list order
};

// Lists of fewer triangles are not cut.
inline constexpr size_t kChunkMinTriangles = 1024;
// About this many triangles per chunk.
inline constexpr size_t kChunkTriangles = 256;

// Rebuilds out from a triangle list (indices inside the vertices); leaves out.chunks empty when the list is
// too short to be worth cutting.
void buildMeshChunks(const Vec3* positions, size_t vertexCount, const int* indices, size_t indexCount,
                     MeshChunks& out);

}  // namespace engine
