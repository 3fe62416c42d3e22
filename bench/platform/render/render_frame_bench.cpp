// A race-like frame built in code: two terrain meshes of 5,000 triangles with a repeating texture and vertex
// colours, 300 sprites from 4 textures at mixed orders, 3 cars of 12 sprites in sorting groups, a perspective
// camera at z -10; 1280x720 on the software renderer.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "platform/engine/headless.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_holder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/sdl_backend.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/tile_split.h"

namespace {

using namespace engine;

// A fill of 5,000 triangles: a 50 x 50 grid of quads over width x 6 units under a wavy top, texture
// coordinates from world positions (one tile per unit: up to 40 tiles across).
std::shared_ptr<Mesh> terrain(float x0, float width, float seed) {
    // 51 by 51 vertices are stored column by column, from the surface down, and 50 * 50 quads of
    // two triangles make the 5,000.
    constexpr int kCols = 50, kRows = 50;
    auto m = Mesh::create("terrain");
    std::vector<Vec3> v;
    std::vector<Vec2> uv;
    std::vector<Color> c;
    std::vector<int> t;
    for (int i = 0; i <= kCols; ++i) {
        // The surface waves between -1.8 and -0.2; the seed shifts the wave so that two terrains
        // differ.
        float x = x0 + width * i / kCols, top = -1 + 0.8f * std::sin(x * 0.7f + seed);
        for (int j = 0; j <= kRows; ++j) {
            float y = top - 6.f * j / kRows;
            v.push_back({x, y, 0});
            uv.push_back({x, y});
            c.push_back(Color(0.5f + 0.5f * std::sin(x), 0.6f, 1 - 0.6f * j / kRows, 1));
        }
    }
    for (int i = 0; i < kCols; ++i)
        for (int j = 0; j < kRows; ++j) {
            // Here a is the quad's upper left corner and b the one to its right, a full column of
            // 51 further on: for i = 1, j = 2 they are 53 and 104. Adding 1 to either gives the
            // vertex below it.
            int a = i * (kRows + 1) + j, b = a + kRows + 1;
            t.insert(t.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    m->setVertices(v);
    m->setUv(uv);
    m->setColors(c);
    m->setTriangles(t);
    m->recalculateBounds();
    return m;
}

// A skirt-like worst case: 5,000 slivers from the surface down six tile rows.
std::shared_ptr<Mesh> slivers(float x0, float width) {
    auto m = Mesh::create("slivers");
    std::vector<Vec3> v;
    std::vector<Vec2> uv;
    std::vector<int> t;
    // 2501 columns of two vertices give 2500 strips of two triangles. Over a width of 40 each
    // strip is 0.016 wide but about 6 tall, so a single triangle crosses many tile rows.
    for (int i = 0; i <= 2500; ++i) {
        float x = x0 + width * i / 2500, top = -1 + 0.8f * std::sin(x * 0.7f);
        for (float y : {top, -7.f}) {
            v.push_back({x, y, 0});
            uv.push_back({x, y});
        }
        // Column i holds vertices 2i (top) and 2i + 1 (bottom). The first column has no left
        // neighbour, so triangles start at i = 1.
        if (i > 0) t.insert(t.end(), {2 * i - 2, 2 * i - 1, 2 * i, 2 * i, 2 * i - 1, 2 * i + 1});
    }
    m->setVertices(v);
    m->setUv(uv);
    m->setTriangles(t);
    m->recalculateBounds();
    return m;
}

// The scene that the frame benchmarks share; each builds its own.
struct RaceFrame {
    // Declared first so that the engine exists before the constructor body asks for the current
    // render system and creates objects.
    Headless headless;
    Camera* camera = nullptr;

    RaceFrame() {
        RenderSystem::current().useOffscreenBackend(1280, 720);
        SceneObject* cam = createObject("camera");
        cam->setTag("MainCamera");
        cam->transform().setPosition({0, 0, -10});
        camera = cam->add<Camera>();
        camera->transparencySortMode = TransparencySortMode::Orthographic;

        auto tile = Texture2D::create(64, 64);
        // A checkerboard of 8-pixel squares: pixel (0, 0) is green, pixel (8, 0) white.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                tile->setPixel(x, y, ((x / 8 + y / 8) % 2) ? Color(1, 1, 1) : Color(0.5f, 0.7f, 0.3f));
        tile->wrapMode = WrapMode::Repeat;
        auto ground = Material::create("Unlit/Transparent", "ground");
        ground->mainTexture = tile;
        // Both terrains cover the same x range and share one material; they differ in depth,
        // sorting order and wave.
        for (int k = 0; k < 2; ++k) {
            SceneObject* o = createObject("terrain");
            o->transform().setPosition({0, 0, k * 0.5f});
            o->add<MeshHolder>()->mesh = terrain(-20, 40, k * 1.7f);
            auto* r = o->add<MeshRenderer>();
            r->materials = {ground};
            r->sortingOrder = k;
        }
        std::shared_ptr<Sprite> sprites[4];
        // Four separate textures, so that sprites which follow each other in drawing order may
        // need a texture change.
        for (int k = 0; k < 4; ++k) {
            auto t = Texture2D::solid(64, 64, Color(0.2f * k, 0.5f, 1 - 0.2f * k, 0.8f));
            sprites[k] = Sprite::whole(t, 100);
        }
        for (int i = 0; i < 300; ++i) {
            auto* s = createObject("sprite")->add<SpriteRenderer>();
            s->transform().setPosition({-9 + (i % 30) * 0.62f, -4 + (i / 30) * 0.9f, 0});
            s->sprite = sprites[i % 4];
            // Spreads the orders over -6 to 6. As 7 and 13 share no factor, any 13 sprites in a
            // row get 13 different values: 0, 1 and 2 get -6, 1 and -5.
            s->sortingOrder = (i * 7) % 13 - 6;
        }
        for (int car = 0; car < 3; ++car) {
            SceneObject* root = createObject("car");
            root->transform().setPosition({-5.f + car * 5, 1, 0});
            // Orders 28 to 30 lie above every loose sprite (at most 6) and both terrains, and give
            // each car an order of its own.
            root->add<SortingGroup>()->sortingOrder = 28 + car;
            for (int p = 0; p < 12; ++p) {
                auto* s = createObject("part", root)->add<SpriteRenderer>();
                // p / 4 is meant as an integer division: it is the row, and p % 4 the column, of a
                // 4 by 3 block of parts.
                s->transform().setLocalPosition({-1 + (p % 4) * 0.6f, (p / 4) * 0.4f, 0});
                s->sprite = sprites[p % 4];
                s->sortingOrder = p;
            }
        }
        headless.runFrames(3);  // warm-up: splits cached, buffers grown
    }
};

void BM_DrawListBuild(benchmark::State& state) {
    RaceFrame f;
    RenderSystem& rs = RenderSystem::current();
    size_t items = 0;
    // A few passes before the counter is read let the buffers reach their size, so allocs/frame
    // describes the steady state and not the first growth.
    for (int i = 0; i < 3; ++i) {
        rs.visibilityPass();
        rs.buildCameraList(*f.camera);
    }
    uint64_t before = benchsupport::allocationCount();
    for (auto _ : state) {
        // Visibility runs before the list is built, in the order of the engine's own frame, and
        // both are timed.
        rs.visibilityPass();
        items = rs.buildCameraList(*f.camera).items().size();
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(benchsupport::allocationCount() - before) /
                           static_cast<double>(state.iterations()));
    state.counters["items"] = static_cast<double>(items);
    // This extra build comes after the allocation counter has been read, so it does not distort
    // it.
    state.counters["vertices"] = static_cast<double>(rs.buildCameraList(*f.camera).vertices().size());
}
BENCHMARK(BM_DrawListBuild)->Unit(benchmark::kMillisecond);

void BM_WholeFrame(benchmark::State& state) {
    RaceFrame f;
    // Read after RaceFrame has run its warm-up frames, so building the scene is not counted.
    uint64_t before = benchsupport::allocationCount();
    for (auto _ : state) f.headless.engine().frame(1.0 / 60);
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(benchsupport::allocationCount() - before) /
                           static_cast<double>(state.iterations()));
}
BENCHMARK(BM_WholeFrame)->Unit(benchmark::kMillisecond);

// The same vertex batches, prepared once, submitted straight to SDL_RenderGeometry.
void BM_BaselineSubmit(benchmark::State& state) {
    RaceFrame f;
    RenderSystem& rs = RenderSystem::current();
    const DrawList& list = rs.buildCameraList(*f.camera);
    // Has to come before the batches are collected, since they store the SDL texture handles that
    // this draw creates.
    rs.backend().draw(list, f.camera->view().viewport);  // uploads the textures
    SDL_Renderer* r = rs.sdlRenderer();
    struct Batch {
        SDL_Texture* texture;
        SDL_BlendMode blend;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    std::vector<Batch> batches;
    // Joins neighbouring items with the same texture into one batch and keeps the list's order, so
    // overlapping sprites are still painted in sequence. A batch takes its blend mode from its
    // first item.
    for (auto& it : list.items()) {
        SDL_Texture* tex = it.texture ? it.texture->gpu().texture : nullptr;
        if (batches.empty() || batches.back().texture != tex)
            batches.push_back(
                {tex, it.blend == BlendMode::Blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE, {}, {}});
        Batch& b = batches.back();
        // An item's indices count from its own first vertex, so they move up by what the batch
        // already holds: with 8 vertices there, index 2 becomes 10.
        int base = static_cast<int>(b.vertices.size());
        // The cast needs the draw list's vertex to have exactly the memory layout of SDL_Vertex; a
        // change to either breaks this copy without a compile error.
        for (uint32_t k = 0; k < it.vertexCount; ++k)
            b.vertices.push_back(reinterpret_cast<const SDL_Vertex&>(list.vertices()[it.firstVertex + k]));
        for (uint32_t k = 0; k < it.indexCount; ++k)
            b.indices.push_back(list.indices()[it.firstIndex + k] + base);
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 40, 60, 90, 255);
        SDL_RenderClear(r);
        for (auto& b : batches) {
            if (b.texture) SDL_SetTextureBlendMode(b.texture, b.blend);
            SDL_RenderGeometry(r, b.texture, b.vertices.data(), static_cast<int>(b.vertices.size()),
                               b.indices.data(), static_cast<int>(b.indices.size()));
        }
        // SDL queues render commands; the flush makes the renderer carry them out inside the timed
        // loop instead of later.
        SDL_RenderFlush(r);
    }
    state.counters["batches"] = static_cast<double>(batches.size());
}
BENCHMARK(BM_BaselineSubmit)->Unit(benchmark::kMillisecond);

// Times the tile split without the benefit of a kept result, as when a mesh is seen for the first
// time. A mesh without colours passes null for them.
void splitFromScratch(benchmark::State& state, const Mesh& m) {
    TileParams p{{1, 1}, {0, 0}, WrapMode::Repeat};
    size_t pieces = 0;
    for (auto _ : state) {
        // A new cache for each iteration, so that no earlier result or grown buffer is reused.
        TileCache fresh;
        buildTileCache(m.vertices().data(), m.colors().empty() ? nullptr : m.colors().data(), m.uv().data(),
                       m.vertices().size(), m.getTriangles().data(), m.getTriangles().size(), p, fresh);
        // Triangles after the split; set against the mesh's 5,000, it shows how much the tile
        // borders cut up.
        pieces = fresh.indices.size() / 3;
        benchmark::DoNotOptimize(fresh.positions.data());
    }
    state.counters["pieces"] = static_cast<double>(pieces);
}

// The temporary shared_ptr lives until the call returns, so the mesh reference stays valid
// throughout the timing.
void BM_TileSplitFromScratch(benchmark::State& state) { splitFromScratch(state, *terrain(-20, 40, 0)); }
BENCHMARK(BM_TileSplitFromScratch)->Unit(benchmark::kMillisecond);

// The same triangle count as the terrain, but in long thin shapes, so the two results show what
// shape alone costs.
void BM_TileSplitSlivers(benchmark::State& state) { splitFromScratch(state, *slivers(-20, 40)); }
BENCHMARK(BM_TileSplitSlivers)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
