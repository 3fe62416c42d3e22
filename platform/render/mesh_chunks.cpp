/*
 * Cuts a long triangle list into chunks with a counting sort over a grid. It measures the vertices
 * in use, sizes the grid, assigns each triangle to the cell holding its centroid and then gives
 * each non-empty cell its own vertices, bounds and local indices. The runs written last tie the
 * original triangle order to the chunks. Each early return comes before out is filled, so the
 * caller sees empty chunks and draws the whole list.
 */
#include "platform/render/mesh_chunks.h"

#include <algorithm>
#include <cmath>

namespace engine {

void buildMeshChunks(const Vec3* positions, size_t vertexCount, const int* indices, size_t indexCount,
                     MeshChunks& out) {
    out.chunks.clear();
    out.vertexMap.clear();
    out.positions.clear();
    out.indices.clear();
    out.runs.clear();
    const size_t tris = indexCount / 3;
    if (tris < kChunkMinTriangles || vertexCount == 0 || indexCount % 3 != 0) return;
    // positions is read without checks below, so one index out of range leaves the list whole.
    for (size_t i = 0; i < tris * 3; ++i)
        if (indices[i] < 0 || static_cast<size_t>(indices[i]) >= vertexCount) return;
    // Bounds of the vertices in use; a non-finite one leaves the list whole.
    Vec3 lo = positions[indices[0]], hi = lo;
    for (size_t i = 0; i < tris * 3; ++i) {
        const Vec3& p = positions[indices[i]];
        if (!isFinite(p)) return;
        lo = min(lo, p);
        hi = max(hi, p);
    }

    // A grid of about tris / kChunkTriangles cells, as square as the extent allows.
    const float w = hi.x - lo.x, h = hi.y - lo.y;
    // With 2048 triangles there are 8 cells; an extent of 2 by 1 gives side = sqrt(8 * 2 / 1) = 4,
    // so nx = 4 and ny = 8 / 4 = 2.
    const size_t cells = std::max<size_t>(tris / kChunkTriangles, 1);
    size_t nx = 1, ny = 1;
    if (w > 0 && h > 0) {
        double side = std::sqrt(static_cast<double>(cells) * w / h);
        nx = std::clamp<size_t>(static_cast<size_t>(std::lround(side)), 1, cells);
        ny = std::max<size_t>(cells / nx, 1);
    } else if (w > 0) {
        nx = cells;
    } else if (h > 0) {
        ny = cells;
    } else {
        return;
    }
    auto cellOf = [&](size_t t) {
        const Vec3 &a = positions[indices[3 * t]], &b = positions[indices[3 * t + 1]],
                   &c = positions[indices[3 * t + 2]];
        float cx = (a.x + b.x + c.x) / 3.f, cy = (a.y + b.y + c.y) / 3.f;
        auto along = [](float v, float start, float size, size_t n) {
            if (!(size > 0)) return size_t{0};
            float f = (v - start) / size * static_cast<float>(n);
            // A centroid on the far edge gives f = n, which belongs to the last cell, n - 1.
            return std::min(static_cast<size_t>(std::max(f, 0.f)), n - 1);
        };
        return along(cy, lo.y, h, ny) * nx + along(cx, lo.x, w, nx);
    };

    // Triangles bucketed by cell (stable), non-empty cells numbered as chunks.
    // Scratch kept for the next cut (one thread).
    static std::vector<uint32_t> cellOfTri, start, chunkOfCell, order, fill, owner, local;
    cellOfTri.assign(tris, 0);
    // Counts go one slot late so that the running sum below turns them into offsets: counts 3, 0,
    // 5 become 0, 3, 3, 8, and cell c owns order from start[c] up to, not including, start[c + 1].
    start.assign(nx * ny + 1, 0);
    for (size_t t = 0; t < tris; ++t) {
        cellOfTri[t] = static_cast<uint32_t>(cellOf(t));
        ++start[cellOfTri[t] + 1];
    }
    chunkOfCell.assign(nx * ny, 0);
    uint32_t chunks = 0;
    for (size_t c = 0; c < nx * ny; ++c) {
        // Must read the raw count before the next line adds the offset.
        if (start[c + 1] > 0) chunkOfCell[c] = chunks++;
        start[c + 1] += start[c];
    }
    if (chunks < 2) return;
    order.assign(tris, 0);
    fill.assign(start.begin(), start.end() - 1);
    for (size_t t = 0; t < tris; ++t) order[fill[cellOfTri[t]]++] = static_cast<uint32_t>(t);

    // Each chunk numbers the vertices its triangles use, in order of first use.
    out.chunks.resize(chunks);
    out.indices.resize(tris * 3);
    owner.assign(vertexCount, UINT32_MAX);
    local.assign(vertexCount, 0);
    for (size_t cell = 0; cell < nx * ny; ++cell) {
        if (start[cell] == start[cell + 1]) continue;
        const uint32_t id = chunkOfCell[cell];
        MeshChunks::Chunk& chunk = out.chunks[id];
        chunk.firstVertex = static_cast<uint32_t>(out.vertexMap.size());
        for (uint32_t k = start[cell]; k < start[cell + 1]; ++k) {
            const size_t t = order[k];
            for (size_t j = 3 * t; j < 3 * t + 3; ++j) {
                const auto v = static_cast<uint32_t>(indices[j]);
                // Cells are handled one at a time, so owner needs only the latest chunk; a vertex
                // shared by two chunks gets an entry in each.
                if (owner[v] != id) {
                    owner[v] = id;
                    local[v] = static_cast<uint32_t>(out.vertexMap.size()) - chunk.firstVertex;
                    out.vertexMap.push_back(v);
                    out.positions.push_back(positions[v]);
                    if (local[v] == 0)
                        chunk.bounds = {positions[v], {}};
                    else
                        chunk.bounds.grow(positions[v]);
                }
                out.indices[j] = static_cast<int>(local[v]);
            }
        }
        chunk.vertexCount = static_cast<uint32_t>(out.vertexMap.size()) - chunk.firstVertex;
    }
    // Triangles in chunks 0, 0, 1, 0 give three runs: indices 0 to 5, 6 to 8 and 9 to 11.
    for (size_t t = 0; t < tris; ++t) {
        const uint32_t id = chunkOfCell[cellOfTri[t]];
        if (!out.runs.empty() && out.runs.back().chunk == id)
            out.runs.back().indexCount += 3;
        else
            out.runs.push_back({id, static_cast<uint32_t>(3 * t), 3});
    }
}

}  // namespace engine
