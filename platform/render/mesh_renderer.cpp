/*
 * Draws the mesh of the MeshHolder on the same object, one draw item at most for each submesh.
 * emit() takes the submesh's TileCache from the mesh, rebuilds it when the mesh has changed, fills
 * its colours and texture coordinates through prepare(), and projects the positions anew on each
 * call. Long lists go through submeshDraw(), chunkBounds() and preparedChunks(), so that chunks
 * out of view can be left out. Generation, transform stamp, colour and tiling tell when cached
 * data is stale, and the scratch vectors hold data for the current submesh only.
 */
#include "platform/render/mesh_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/render/mesh_holder.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace engine {
namespace {

inline uint8_t toByte(float v) {
    // The negated test also sends NaN to 0, since casting NaN to an integer is undefined; 0.5
    // gives 127.5 + 0.5 = 128.
    return !(v > 0) ? 0 : (v >= 1 ? 255 : static_cast<uint8_t>(v * 255.f + 0.5f));
}
inline float clamp01(float v) { return !(v > 0) ? 0.f : (v < 1 ? v : 1.f); }

// One bit each, so that warnOnce() tracks the warnings separately; a new one needs an unused power
// of two.
enum WarnBits : uint32_t { kChannelLength = 1, kInvalidTriangles = 2, kTruncated = 4 };

// Scratch shared by every mesh renderer of the process (one thread).
std::vector<uint8_t>& behindScratch() {
    static std::vector<uint8_t> v;
    return v;
}
// Per chunk: where its vertices start in the open item, or kCulled.
std::vector<uint32_t>& chunkBaseScratch() {
    static std::vector<uint32_t> v;
    return v;
}

// Colours times the material colour as bytes and SDL texture coordinates, for the cache's vertices.
void prepare(TileCache& cache, const Mesh& m, bool colorsOk, bool uvOk, const Color& mc, size_t count) {
    // x and y are not set here: project() writes them after the vertices are copied into the draw
    // list.
    cache.prepared.resize(count);
    const bool pass = cache.passthrough;
    const Color* cols = pass ? (colorsOk ? m.colors().data() : nullptr) : cache.colors.data();
    const Vec2* uvs = pass ? (uvOk ? m.uv().data() : nullptr) : cache.uvs.data();
    const Vec2 s = cache.params.scale, o = cache.params.offset;
    for (size_t i = 0; i < count; ++i) {
        DrawVertex& v = cache.prepared[i];
        Color c = cols ? cols[i] * mc : mc;
        v.r = toByte(c.r), v.g = toByte(c.g), v.b = toByte(c.b), v.a = toByte(c.a);
        Vec2 uv = uvs ? uvs[i] : Vec2{0, 0};
        // Split coordinates are used as stored; only the mesh's own still need scale and offset.
        // With scale 2 and offset 0.1, 0.25 becomes 0.6.
        if (pass) uv = {clamp01(uv.x * s.x + o.x), clamp01(uv.y * s.y + o.y)};
        v.u = uv.x;
        v.v = 1.f - uv.y;  // SDL's rows run top-down
    }
    cache.preparedColor = mc;
    cache.preparedGeneration = m.generation();
}

// The box of a local box's eight corners in world space.
Bounds boxToWorld(const Mat4& w, const Bounds& local) {
    Vec3 lo = local.min(), hi = local.max();
    Bounds b{w.multiplyPoint(lo), {}};
    // The bits of i pick the corner: 5 (binary 101) takes hi.x, lo.y and hi.z. Corner 0 already
    // seeds the box.
    for (int i = 1; i < 8; ++i)
        b.grow(w.multiplyPoint({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z}));
    return b;
}

// Screen positions of count vertices into out; returns the nearest camera-space depth of a perspective view
// (infinity for an orthographic one).
float project(const CameraView& view, const Mat4& toCamera, const Vec3* pos, size_t count, DrawVertex* out) {
    // The view's centre lands at (halfW, halfH), and y is subtracted because screen rows run
    // downwards.
    const float halfW = view.viewport.w * 0.5f, halfH = view.viewport.h * 0.5f;
    const float* mm = toCamera.m;
    if (view.orthographic) {
        for (size_t i = 0; i < count; ++i) {
            const Vec3& p = pos[i];
            float cx = mm[0] * p.x + mm[4] * p.y + mm[8] * p.z + mm[12];
            float cy = mm[1] * p.x + mm[5] * p.y + mm[9] * p.z + mm[13];
            out[i].x = halfW + cx * view.sx;
            out[i].y = halfH - cy * view.sy;
        }
        return INFINITY;
    }
    float nearest = INFINITY;
    const float sx = view.sx, sy = view.sy;
    for (size_t i = 0; i < count; ++i) {
        const Vec3& p = pos[i];
        float cz = mm[2] * p.x + mm[6] * p.y + mm[10] * p.z + mm[14];
        float cx = mm[0] * p.x + mm[4] * p.y + mm[8] * p.z + mm[12];
        float cy = mm[1] * p.x + mm[5] * p.y + mm[9] * p.z + mm[13];
        // Depth is not tested per vertex; the caller compares the nearest one with the near plane
        // and, if needed, calls markBehind(), which overwrites the positions of vertices not
        // beyond it.
        nearest = std::min(nearest, cz);
        // With halfW 400, sx 400, cx 1 and cz 2, x is 400 + 200 = 600.
        float inv = 1.f / cz;
        out[i].x = halfW + cx * sx * inv;
        out[i].y = halfH - cy * sy * inv;
    }
    return nearest;
}

// Marks the vertices at or behind a perspective near plane (their triangles are dropped) and zeroes them.
void markBehind(const CameraView& view, const Mat4& toCamera, const Vec3* pos, size_t count, DrawVertex* out,
                uint8_t* behind) {
    const float* mm = toCamera.m;
    for (size_t i = 0; i < count; ++i) {
        const Vec3& p = pos[i];
        float cz = mm[2] * p.x + mm[6] * p.y + mm[10] * p.z + mm[14];
        // Only sets flags, so the caller clears behind first. The negated test also catches a NaN
        // depth.
        if (!(cz > view.nearClip)) behind[i] = 1, out[i].x = out[i].y = 0;
    }
}

// Appends a triangle list (offset by base), leaving out triangles with a vertex marked behind.
void appendTriangles(std::vector<int>& ib, const int* idx, size_t indexCount, int base, bool anyBehind,
                     const std::vector<uint8_t>& behind) {
    if (!anyBehind) {
        const size_t at = ib.size();
        ib.resize(at + indexCount);
        int* out = ib.data() + at;
        for (size_t i = 0; i < indexCount; ++i) out[i] = idx[i] + base;
        return;
    }
    // behind is indexed after adding base, like the vertices of the open item. A triangle with one
    // marked corner is dropped whole, not clipped.
    for (size_t t = 0; t + 2 < indexCount; t += 3) {
        const int a = idx[t] + base, b = idx[t + 1] + base, c = idx[t + 2] + base;
        if (!behind[a] && !behind[b] && !behind[c]) ib.insert(ib.end(), {a, b, c});
    }
}

constexpr uint32_t kCulled = UINT32_MAX;

}  // namespace

const Mesh* MeshRenderer::mesh() const {
    auto* h = object().get<MeshHolder>();
    return h ? h->mesh.get() : nullptr;
}

Bounds MeshRenderer::worldBounds() const {
    const Mesh* m = mesh();
    if (!m) return {transform().position(), {}};
    // The mesh id is part of the key because two meshes can share a generation number, as all
    // start at 1.
    const uint64_t stamp = transform().changeStamp();
    if (!boundsValid_ || stamp != boundsStamp_ || m->instanceId() != boundsMesh_ ||
        m->generation() != boundsGeneration_) {
        bounds_ = boxToWorld(transform().localToWorld(), m->bounds());
        boundsStamp_ = stamp;
        boundsMesh_ = m->instanceId();
        boundsGeneration_ = m->generation();
        boundsValid_ = true;
    }
    return bounds_;
}

MeshRenderer::SubmeshDraw& MeshRenderer::submeshDraw(int sub, const Mesh& m, const TileCache& cache,
                                                     const Vec3* pos, size_t count, const int* idx,
                                                     size_t indexCount) {
    if (draws_.size() <= static_cast<size_t>(sub)) draws_.resize(static_cast<size_t>(sub) + 1);
    SubmeshDraw& d = draws_[static_cast<size_t>(sub)];
    // A passthrough list is the mesh's own; a split one depends on the material's tiling too.
    const bool same = d.meshId == m.instanceId() && d.generation == m.generation() &&
                      d.passthrough == cache.passthrough && (cache.passthrough || d.params == cache.params);
    if (same && d.cut) return d;
    // New data is drawn whole once and cut on the next call that finds it unchanged, so a mesh
    // that changes before each draw never pays for cutting.
    if (!same) {
        d.meshId = m.instanceId();
        d.generation = m.generation();
        d.passthrough = cache.passthrough;
        d.params = cache.params;
        d.cut = false;
        d.chunks.chunks.clear();  // drawn whole this time
        return d;
    }
    buildMeshChunks(pos, count, idx, indexCount, d.chunks);
    // Set even when the list was too short to cut, so that buildMeshChunks() does not run again
    // for the same data.
    d.cut = true;
    // Bounds and vertices derived from the old chunks must go; without this a recut with the same
    // chunk count would keep the old bounds.
    d.worldValid = false;
    d.prepared.clear();
    return d;
}

const std::vector<Bounds>& MeshRenderer::chunkBounds(SubmeshDraw& d) {
    const uint64_t stamp = transform().changeStamp();
    if (d.worldValid && d.worldStamp == stamp && d.worldBounds.size() == d.chunks.chunks.size())
        return d.worldBounds;
    const Mat4& w = transform().localToWorld();
    d.worldBounds.resize(d.chunks.chunks.size());
    for (size_t c = 0; c < d.chunks.chunks.size(); ++c)
        d.worldBounds[c] = boxToWorld(w, d.chunks.chunks[c].bounds);
    d.worldStamp = stamp;
    d.worldValid = true;
    return d.worldBounds;
}

void MeshRenderer::preparedChunks(SubmeshDraw& d, const TileCache& cache) {
    // cache.params is compared because another tiling uses another cache entry, possibly with the
    // same generation and colour.
    if (d.preparedGeneration == cache.preparedGeneration && d.preparedColor == cache.preparedColor &&
        d.preparedParams == cache.params && d.prepared.size() == d.chunks.vertexMap.size())
        return;
    d.prepared.resize(d.chunks.vertexMap.size());
    // vertexMap holds list vertices, so prepare() must have filled the cache for this list before.
    for (size_t i = 0; i < d.prepared.size(); ++i) d.prepared[i] = cache.prepared[d.chunks.vertexMap[i]];
    d.preparedGeneration = cache.preparedGeneration;
    d.preparedColor = cache.preparedColor;
    d.preparedParams = cache.params;
}

void MeshRenderer::emit(RenderContext& ctx) {
    const Mesh* m = mesh();
    if (!m || m->vertices().empty()) return;
    const size_t n = m->vertices().size();
    // A channel of another length is treated as absent, since reading it per vertex could run past
    // its end.
    const bool uvOk = m->uv().size() == n, colorsOk = m->colors().size() == n;
    if (((!uvOk && !m->uv().empty()) || (!colorsOk && !m->colors().empty())) && m->warnOnce(kChannelLength))
        log::warning("mesh '" + m->name + "': a channel's length differs from the " + std::to_string(n) +
                     " vertices; it is ignored");
    const Mat4 toCamera = ctx.view.worldToCamera * transform().localToWorld();
    const CameraView& view = ctx.view;
    for (int sub = 0; sub < m->subMeshCount(); ++sub) {
        const auto& tris = m->getTriangles(sub);
        if (tris.empty()) continue;
        // Materials pair with submeshes by index; a list that is too short counts as holding null
        // there.
        Material* mat =
            static_cast<size_t>(sub) < materials.size() ? materials[static_cast<size_t>(sub)].get() : nullptr;
        if (!mat) {
            if (!warnedMissingMaterial_) {
                warnedMissingMaterial_ = true;
                log::warning("mesh renderer '" + object().name() + "': submesh " + std::to_string(sub) +
                             " has no material; it is not drawn");
            }
            continue;
        }
        const Texture2D* tex = mat->mainTexture.get();
        TileParams params{mat->mainTextureScale, mat->mainTextureOffset,
                          tex ? tex->wrapMode : WrapMode::Clamp};
        TileCache& cache = m->tileCache(sub, params);
        // A new or reused entry has generation 0 and so is built here too.
        if (cache.generation != m->generation()) {
            buildTileCache(m->vertices().data(), colorsOk ? m->colors().data() : nullptr,
                           uvOk ? m->uv().data() : nullptr, n, tris.data(), tris.size(), params, cache);
            cache.generation = m->generation();
            cache.preparedGeneration = 0;
            if (cache.skippedInvalid && m->warnOnce(kInvalidTriangles))
                log::warning("mesh '" + m->name + "': triangles with NaN or infinite values are not drawn");
            if (cache.truncated && m->warnOnce(kTruncated))
                log::warning("mesh '" + m->name + "': more than " + std::to_string(kMaxSplitTriangles) +
                             " tile pieces; the rest is drawn with clamped coordinates");
        }

        const Vec3* pos;
        const int* idx;
        size_t count, indexCount;
        // Passthrough draws from the mesh's own arrays, otherwise from the split copies; pos, idx
        // and both counts must come from the same side.
        if (cache.passthrough) {
            pos = m->vertices().data();
            idx = tris.data();
            count = n;
            indexCount = tris.size();
        } else {
            pos = cache.positions.data();
            idx = cache.indices.data();
            count = cache.positions.size();
            indexCount = cache.indices.size();
        }
        if (count == 0 || indexCount == 0) continue;
        // Colour is not part of the cache key, so renderers sharing an entry with different
        // colours refill it in turn.
        if (cache.preparedGeneration != m->generation() || !(cache.preparedColor == mat->color) ||
            cache.prepared.size() != count)
            prepare(cache, *m, colorsOk, uvOk, mat->color, count);

        // A long list draws only the chunks this camera sees (whole when it sees most of them).
        SubmeshDraw& d = submeshDraw(sub, *m, cache, pos, count, idx, indexCount);
        const MeshChunks& chunks = d.chunks;
        auto& chunkBase = chunkBaseScratch();
        // An uncut list has 0 chunks, so visible stays 0 and the comparison further down picks the
        // whole-list path.
        size_t visible = chunks.chunks.size();
        if (!chunks.chunks.empty()) {
            const std::vector<Bounds>& wb = chunkBounds(d);
            chunkBase.assign(chunks.chunks.size(), kCulled);
            visible = 0;
            // Counts chunk vertices, shared ones once per chunk. With count 1000, 751 seen gives
            // 3004 > 3000 and the whole list is drawn; 750 does not.
            size_t seen = 0;
            for (size_t c = 0; c < wb.size(); ++c)
                if (view.intersects(wb[c])) chunkBase[c] = 0, ++visible, seen += chunks.chunks[c].vertexCount;
            if (visible == 0) continue;
            // Most of it in view: the whole list is cheaper to write.
            if (seen * 4 > count * 3) visible = chunks.chunks.size();
        }

        ctx.begin(DrawKind::Mesh, tex, mat->blend(), mat, sub);
        auto& vb = ctx.list.vertexBuffer();
        auto& ib = ctx.list.indexBuffer();
        auto& behind = behindScratch();
        // base locates the item in the shared vertex buffer. Indices do not include it: they count
        // from the item's first vertex.
        const size_t base = vb.size();
        if (visible == chunks.chunks.size()) {
            vb.insert(vb.end(), cache.prepared.begin(), cache.prepared.end());  // colours and coordinates
            // Taken after the insert, which may move the buffer.
            DrawVertex* out = vb.data() + base;
            const float nearest = project(view, toCamera, pos, count, out);
            if (view.orthographic || nearest > view.nearClip) {
                ib.insert(ib.end(), idx, idx + indexCount);
            } else {
                behind.assign(count, 0);
                markBehind(view, toCamera, pos, count, out, behind.data());
                appendTriangles(ib, idx, indexCount, 0, true, behind);
            }
        } else {
            preparedChunks(d, cache);
            size_t emitted = 0;
            float nearest = INFINITY;
            for (size_t c = 0; c < chunks.chunks.size(); ++c) {
                if (chunkBase[c] == kCulled) continue;
                const MeshChunks::Chunk& ch = chunks.chunks[c];
                // Turns the 0 placed above into the chunk's real offset: visible chunks of 100 and
                // 60 vertices with a culled one between get 0 and 100.
                chunkBase[c] = static_cast<uint32_t>(emitted);
                const DrawVertex* from = d.prepared.data() + ch.firstVertex;
                vb.insert(vb.end(), from, from + ch.vertexCount);
                // vb.data() is read again for each chunk, since the insert may have moved the
                // buffer.
                nearest = std::min(nearest, project(view, toCamera, chunks.positions.data() + ch.firstVertex,
                                                    ch.vertexCount, vb.data() + base + emitted));
                emitted += ch.vertexCount;
            }
            const bool anyBehind = !view.orthographic && !(nearest > view.nearClip);
            if (anyBehind) {
                // Flags use the same offsets as chunkBase, so appendTriangles() can look them up
                // by item index.
                behind.assign(emitted, 0);
                for (size_t c = 0; c < chunks.chunks.size(); ++c)
                    if (chunkBase[c] != kCulled) {
                        const MeshChunks::Chunk& ch = chunks.chunks[c];
                        markBehind(view, toCamera, chunks.positions.data() + ch.firstVertex, ch.vertexCount,
                                   vb.data() + base + chunkBase[c], behind.data() + chunkBase[c]);
                    }
            }
            // Going by runs, not by chunks, keeps the list order, which decides the result where
            // blended triangles overlap.
            for (const MeshChunks::Run& r : chunks.runs)
                if (chunkBase[r.chunk] != kCulled)
                    appendTriangles(ib, chunks.indices.data() + r.firstIndex, r.indexCount,
                                    static_cast<int>(chunkBase[r.chunk]), anyBehind, behind);
        }
        // Closes the item from ctx.begin(). The submesh loop's own continue statements all come
        // before begin(), so none leaves an item open.
        ctx.list.end();
    }
}

}  // namespace engine
