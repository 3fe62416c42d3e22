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
    return !(v > 0) ? 0 : (v >= 1 ? 255 : static_cast<uint8_t>(v * 255.f + 0.5f));
}
inline float clamp01(float v) { return !(v > 0) ? 0.f : (v < 1 ? v : 1.f); }

enum WarnBits : uint32_t { kChannelLength = 1, kInvalidTriangles = 2, kTruncated = 4 };

// Scratch shared by every mesh renderer of the process (one thread).
std::vector<uint8_t>& behindScratch() {
    static std::vector<uint8_t> v;
    return v;
}

// Colours times the material colour as bytes and SDL texture coordinates, for the cache's vertices.
void prepare(TileCache& cache, const Mesh& m, bool colorsOk, bool uvOk, const Color& mc, size_t count) {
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
        if (pass) uv = {clamp01(uv.x * s.x + o.x), clamp01(uv.y * s.y + o.y)};
        v.u = uv.x;
        v.v = 1.f - uv.y;  // SDL's rows run top-down
    }
    cache.preparedColor = mc;
    cache.preparedGeneration = m.generation();
}

}  // namespace

const Mesh* MeshRenderer::mesh() const {
    auto* h = object().get<MeshHolder>();
    return h ? h->mesh.get() : nullptr;
}

Bounds MeshRenderer::worldBounds() const {
    const Mesh* m = mesh();
    if (!m) return {transform().position(), {}};
    const Mat4& w = transform().localToWorld();
    Vec3 lo = m->bounds().min(), hi = m->bounds().max();
    Bounds b{w.multiplyPoint(lo), {}};
    for (int i = 1; i < 8; ++i)
        b.grow(w.multiplyPoint({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z}));
    return b;
}

void MeshRenderer::emit(RenderContext& ctx) {
    const Mesh* m = mesh();
    if (!m || m->vertices().empty()) return;
    const size_t n = m->vertices().size();
    const bool uvOk = m->uv().size() == n, colorsOk = m->colors().size() == n;
    if (((!uvOk && !m->uv().empty()) || (!colorsOk && !m->colors().empty())) && m->warnOnce(kChannelLength))
        log::warning("mesh '" + m->name + "': a channel's length differs from the " + std::to_string(n) +
                     " vertices; it is ignored");
    const Mat4 toCamera = ctx.view.worldToCamera * transform().localToWorld();
    const CameraView& view = ctx.view;
    for (int sub = 0; sub < m->subMeshCount(); ++sub) {
        const auto& tris = m->getTriangles(sub);
        if (tris.empty()) continue;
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
        if (cache.preparedGeneration != m->generation() || !(cache.preparedColor == mat->color) ||
            cache.prepared.size() != count)
            prepare(cache, *m, colorsOk, uvOk, mat->color, count);

        ctx.begin(DrawKind::Mesh, tex, mat->blend(), mat, sub);
        auto& vb = ctx.list.vertexBuffer();
        const size_t base = vb.size();
        vb.insert(vb.end(), cache.prepared.begin(), cache.prepared.end());  // colours and coordinates
        DrawVertex* out = vb.data() + base;
        auto& behind = behindScratch();
        bool anyBehind = false;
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
        } else {
            float nearest = INFINITY;
            const float sx = view.sx, sy = view.sy;
            for (size_t i = 0; i < count; ++i) {
                const Vec3& p = pos[i];
                float cz = mm[2] * p.x + mm[6] * p.y + mm[10] * p.z + mm[14];
                float cx = mm[0] * p.x + mm[4] * p.y + mm[8] * p.z + mm[12];
                float cy = mm[1] * p.x + mm[5] * p.y + mm[9] * p.z + mm[13];
                nearest = std::min(nearest, cz);
                float inv = 1.f / cz;
                out[i].x = halfW + cx * sx * inv;
                out[i].y = halfH - cy * sy * inv;
            }
            // Vertices at or behind the near plane drop their triangles.
            if (!(nearest > view.nearClip)) {
                anyBehind = true;
                behind.assign(count, 0);
                for (size_t i = 0; i < count; ++i) {
                    const Vec3& p = pos[i];
                    float cz = mm[2] * p.x + mm[6] * p.y + mm[10] * p.z + mm[14];
                    if (!(cz > view.nearClip)) behind[i] = 1, out[i].x = out[i].y = 0;
                }
            }
        }
        auto& ib = ctx.list.indexBuffer();
        if (!anyBehind) {
            ib.insert(ib.end(), idx, idx + indexCount);
        } else {
            for (size_t t = 0; t + 2 < indexCount; t += 3)
                if (!behind[idx[t]] && !behind[idx[t + 1]] && !behind[idx[t + 2]])
                    ib.insert(ib.end(), idx + t, idx + t + 3);
        }
        ctx.list.end();
    }
}

}  // namespace engine
