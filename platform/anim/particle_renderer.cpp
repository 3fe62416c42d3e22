/*
 * Builds one camera-facing quad per visible particle and reports the box that encloses the
 * particles. Drawing and bounds both reach the ParticleSystem through a lookup cached on first
 * use, and both do without one. The box is kept until the particles or the transform change, while
 * the quads are rebuilt on each emit. Projection is done here on the CPU, so the vertices go into
 * the draw list in viewport pixels.
 */
#include "platform/anim/particle_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/anim/particle_system.h"
#include "platform/render/texture.h"
#include "platform/scene/scene_object.h"
#include "platform/time/runtime.h"

namespace engine {
namespace {

// The engine's default particle material, made on first use.
struct DefaultParticleMaterial {
    std::shared_ptr<Material> material;
    DefaultParticleMaterial() {
        constexpr int kSize = 32;
        auto dot = Texture2D::create(kSize, kSize);
        std::vector<Color> pixels(kSize * kSize);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                // Samples at pixel centres, mapped to -1..1: x = 0 gives -0.96875 and x = 31 gives
                // +0.96875, so the dot is symmetric.
                float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
                float r = std::sqrt(dx * dx + dy * dy);
                // Beyond radius 1, in the corners, alpha clamps to 0, which hides the quad's
                // square outline.
                float a = std::clamp(1 - r, 0.f, 1.f);
                // Smoothstep of a: 0.25 becomes 0.156 and 0.5 stays 0.5. The colour stays white so
                // that tints show unchanged.
                pixels[static_cast<size_t>(y * kSize + x)] = Color{1, 1, 1, a * a * (3 - 2 * a)};
            }
        dot->setPixels(pixels);
        dot->name = "default_particle";
        dot->apply();
        material = Material::create("Unlit/Transparent", "default_particle");
        material->mainTexture = std::move(dot);
    }
};

}  // namespace

const std::shared_ptr<Material>& ParticleRenderer::defaultMaterial() {
    return Runtime::current().service<DefaultParticleMaterial>().material;
}

ParticleSystem* ParticleRenderer::system() const {
    // A null cached reference is looked up again, so a system added later is found. The result is
    // null while the object has none.
    if (ParticleSystem* s = system_.get()) return s;
    system_ = object().get<ParticleSystem>();
    return system_.get();
}

Bounds ParticleRenderer::worldBounds() const {
    const ParticleSystem* s = system();
    if (!s || s->particleCount() == 0) return {transform().position(), {}};
    // Both stamps must match: the generation covers steps and clears, the change stamp covers the
    // transform.
    if (s->generation() == boundsGeneration_ && transform().changeStamp() == boundsStamp_) return bounds_;
    const auto& ps = s->particles();
    Vec3 lo = ps.front().position, hi = lo;
    float largest = 0;
    for (const Particle& p : ps) {
        lo = min(lo, p.position);
        hi = max(hi, p.position);
        largest = std::max(largest, s->currentSize(p));
    }
    Bounds b = Bounds::fromMinMax(lo, hi);
    if (s->simulationSpace == SimulationSpace::Local) {
        // The box of the simulation-space box's corners.
        const Mat4& m = transform().localToWorld();
        Bounds w{m.multiplyPoint(lo), {}};
        // The bits of k pick the corner, so k = 5 is (hi.x, lo.y, hi.z); k = 0 is lo, which
        // already seeds the box. All eight are needed because a rotation can make any corner the
        // outermost.
        for (int k = 1; k < 8; ++k)
            w.grow(m.multiplyPoint({k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z}));
        b = w;
    }
    // Grown after the transform because emit does not scale particle sizes by the object either.
    b.expand(largest);
    bounds_ = b;
    boundsGeneration_ = s->generation();
    boundsStamp_ = transform().changeStamp();
    return b;
}

void ParticleRenderer::emit(RenderContext& ctx) {
    const ParticleSystem* s = system();
    // Returns before begin, so an empty system opens no draw item.
    if (!s || s->particleCount() == 0) return;
    const Material& m = material ? *material : *defaultMaterial();
    const CameraView& view = ctx.view;
    // Simulation space straight to camera space.
    const Mat4 toCamera = s->simulationSpace == SimulationSpace::Local
                              ? view.worldToCamera * transform().localToWorld()
                              : view.worldToCamera;
    // Column-major: t[12] to t[14] hold the translation.
    const float* t = toCamera.m;
    // The colour over lifetime, sampled once per draw.
    constexpr int kSteps = 32;
    // One entry more than the steps, so the last interval has an upper neighbour. Read only when
    // fades is true.
    std::array<Color, kSteps + 1> fade;
    const bool fades = s->colorOverLifetime.enabled;
    if (fades)
        for (int i = 0; i <= kSteps; ++i)
            fade[static_cast<size_t>(i)] = s->colorOverLifetime.color.evaluate(float(i) / kSteps);
    ctx.begin(DrawKind::Particle, m.mainTexture.get(), m.blend(), &m);
    DrawList& list = ctx.list;
    std::vector<DrawVertex>& vertices = list.vertexBuffer();
    std::vector<int>& indices = list.indexBuffer();
    const size_t first = list.openItem()->firstVertex;
    const size_t n = s->particles().size();
    size_t v = vertices.size(), i = indices.size();
    // Sized for every particle up front; the unused tail is cut off after the loop.
    vertices.resize(v + 4 * n);
    indices.resize(i + 6 * n);
    const float halfW = view.viewport.w * 0.5f, halfH = view.viewport.h * 0.5f;
    for (const Particle& p : s->particles()) {
        const Vec3& q = p.position;
        Vec3 c{t[0] * q.x + t[4] * q.y + t[8] * q.z + t[12], t[1] * q.x + t[5] * q.y + t[9] * q.z + t[13],
               t[2] * q.x + t[6] * q.y + t[10] * q.z + t[14]};
        // A skipped particle leaves v and i where they are, so the written quads stay contiguous.
        if (!view.inFront(c)) continue;
        // A square around the projected centre: it faces the camera.
        float h = s->currentSize(p) * 0.5f;
        float depth = view.orthographic ? 1.f : 1.f / c.z;
        // Pixel y grows downwards, hence the minus. With perspective, a particle twice as far away
        // is drawn half as large.
        float x = halfW + c.x * view.sx * depth, y = halfH - c.y * view.sy * depth;
        float hx = h * view.sx * depth, hy = h * view.sy * depth;
        Color color = p.color;
        if (fades) {
            // Age 1.25 of lifetime 5 gives f = 8, entry 8 exactly. At full age f = 32, so k is
            // held at 31 and the blend reaches entry 32.
            float f = std::clamp(p.lifetime > 0 ? p.age / p.lifetime : 1.f, 0.f, 1.f) * kSteps;
            int k = std::min(static_cast<int>(f), kSteps - 1);
            color = color * lerpFree(fade[static_cast<size_t>(k)], fade[static_cast<size_t>(k) + 1],
                                     f - static_cast<float>(k));
        }
        Color32 col = modulate(color, m.color);
        const float px[4] = {x - hx, x + hx, x + hx, x - hx}, py[4] = {y + hy, y + hy, y - hy, y - hy};
        const float pu[4] = {0, 1, 1, 0}, pv[4] = {1, 1, 0, 0};
        // Indices count from the open item's first vertex: with first = 100 and v = 108 the quad
        // uses 8, 9, 10, 8, 10, 11.
        const int base = static_cast<int>(v - first);
        for (int k = 0; k < 4; ++k) {
            DrawVertex& out = vertices[v++];
            out.x = px[k];
            out.y = py[k];
            out.r = col.r, out.g = col.g, out.b = col.b, out.a = col.a;
            out.u = pu[k];
            out.v = pv[k];
        }
        const int tri[6] = {0, 1, 2, 0, 2, 3};
        for (int k : tri) indices[i++] = base + k;
    }
    // Trimmed before end, so the item closes without the slots of skipped particles.
    vertices.resize(v);
    indices.resize(i);
    list.end();
}

}  // namespace engine
