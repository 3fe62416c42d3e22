/*
 * Draws through SDL's 2D renderer, into either a window or an offscreen RGBA surface. Textures and
 * render targets carry their own SDL handle, which prepare and prepareTarget make on first use and
 * stamp with this backend's serial. A process-wide list of live serials tells whether a stamped
 * handle still exists. setTarget records the current target in target_, so that readPixels can
 * switch away and come back. Engine rows run bottom-up and SDL's top-down, so uploads and reads
 * both flip them.
 */
#include "platform/render/sdl_backend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>

#include "platform/base/log.h"
#include "platform/render/render_texture.h"

namespace engine {

// draw() passes DrawVertex arrays to SDL by reinterpret_cast, so size and field offsets must match
// SDL_Vertex exactly.
static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(DrawVertex, x) == offsetof(SDL_Vertex, position));
static_assert(offsetof(DrawVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DrawVertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {
// Starts at 1 because alive() treats serial 0 as belonging to no backend.
uint64_t gNextSerial = 1;
std::vector<uint64_t>& liveSerials() {
    static std::vector<uint64_t> v;
    return v;
}
bool alive(uint64_t serial) {
    auto& v = liveSerials();
    return serial != 0 && std::find(v.begin(), v.end(), serial) != v.end();
}
SDL_BlendMode sdlBlend(BlendMode b) {
    switch (b) {
        case BlendMode::None:
            return SDL_BLENDMODE_NONE;
        case BlendMode::Blend:
            return SDL_BLENDMODE_BLEND;
        case BlendMode::Add:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Modulate:
            return SDL_BLENDMODE_MOD;
    }
    return SDL_BLENDMODE_BLEND;
}
}  // namespace

// Destroying a renderer also frees its textures, so a handle whose backend is gone is only
// forgotten; destroying it again would be a double free. The copy is reset either way and can be
// prepared afresh.
void SdlBackend::releaseTexture(Texture2D::GpuCopy& gpu) {
    if (gpu.texture && alive(gpu.backendSerial)) SDL_DestroyTexture(gpu.texture);
    gpu = {};
}

std::unique_ptr<SdlBackend> SdlBackend::forWindow(SDL_Window* window, bool softwareOnly) {
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    if (!softwareOnly) {
        b->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!b->renderer_)
            log::warning(std::string("render: no accelerated renderer (") + SDL_GetError() +
                         "); using the software renderer");
    }
    // Reached when software was asked for or the accelerated attempt failed; only a second failure
    // returns null.
    if (!b->renderer_) b->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!b->renderer_) {
        log::error(std::string("render: cannot create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(b->renderer_, &info) == 0) {
        b->name_ = (info.flags & SDL_RENDERER_SOFTWARE) ? "software" : "accelerated";
        log::info(std::string("render: ") + info.name + " renderer");
    }
    // A fresh serial for each backend makes handles stamped by an earlier one look stale, so they
    // are recreated on next use.
    b->serial_ = gNextSerial++;
    liveSerials().push_back(b->serial_);
    return b;
}

std::unique_ptr<SdlBackend> SdlBackend::offscreen(int width, int height) {
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    b->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    // The renderer draws straight into surface_, which therefore has to outlive it.
    if (b->surface_) b->renderer_ = SDL_CreateSoftwareRenderer(b->surface_);
    if (!b->renderer_) {
        log::error(std::string("render: cannot create the offscreen software renderer: ") + SDL_GetError());
        return nullptr;
    }
    b->name_ = "offscreen";
    b->serial_ = gNextSerial++;
    liveSerials().push_back(b->serial_);
    return b;
}

SdlBackend::~SdlBackend() {
    auto& v = liveSerials();
    // The serial leaves the list as the renderer goes, so that textures outliving this backend do
    // not destroy their dead handles. The surface is freed last because the software renderer
    // draws into it.
    v.erase(std::remove(v.begin(), v.end(), serial_), v.end());
    if (renderer_) SDL_DestroyRenderer(renderer_);  // frees every texture made on it
    if (surface_) SDL_FreeSurface(surface_);
}

// Brings the SDL copy up to date in three independent steps: create it if it is missing or from
// another backend, upload if the version moved, set the filter if it changed. An unchanged texture
// costs only comparisons.
SDL_Texture* SdlBackend::prepare(const Texture2D& t) {
    Texture2D::GpuCopy& g = t.gpu();
    if (g.backendSerial != serial_ || !g.texture) {
        releaseTexture(g);
        g.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, t.width(),
                                      t.height());
        if (!g.texture) {
            log::error("render: cannot create texture '" + t.name + "': " + SDL_GetError());
            return nullptr;
        }
        g.backendSerial = serial_;
        // Values chosen to differ from the real ones, so a new handle falls through to both the
        // upload and the filter setting below.
        g.version = ~0ull;
        g.scaleMode = -1;
    }
    if (g.version != t.version()) {
        // Our rows run bottom-up; SDL's top-down.
        const int w = t.width(), h = t.height();
        staging_.resize(static_cast<size_t>(w) * h * 4);
        const auto& px = t.pixels32();
        // With h = 4, engine row 0 lands in staging row 3 and row 3 in row 0.
        for (int y = 0; y < h; ++y)
            std::memcpy(&staging_[static_cast<size_t>(h - 1 - y) * w * 4], &px[static_cast<size_t>(y) * w],
                        static_cast<size_t>(w) * 4);
        SDL_UpdateTexture(g.texture, nullptr, staging_.data(), w * 4);
        g.version = t.version();
    }
    int mode = t.filterMode == FilterMode::Point ? 0 : 1;
    if (g.scaleMode != mode) {
        SDL_SetTextureScaleMode(g.texture, mode == 0 ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        g.scaleMode = mode;
    }
    return g.texture;
}

// Unlike prepare, nothing is uploaded: the picture exists only in the SDL texture, so a target
// recreated on another backend starts without its earlier content.
SDL_Texture* SdlBackend::prepareTarget(const RenderTexture& t) {
    Texture2D::GpuCopy& g = t.gpu();
    if (g.backendSerial != serial_ || !g.texture) {
        releaseTexture(g);
        g.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, t.width(),
                                      t.height());
        if (!g.texture) {
            log::error("render: cannot create render target '" + t.name + "': " + SDL_GetError());
            return nullptr;
        }
        g.backendSerial = serial_;
    }
    return g.texture;
}

void SdlBackend::useTarget(const RenderTexture* target) {
    SDL_SetRenderTarget(renderer_, target ? prepareTarget(*target) : nullptr);
    SDL_RenderSetViewport(renderer_, nullptr);
    // Null resets viewport and clip to the whole target, so nothing set for an earlier draw
    // carries over.
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlBackend::beginFrame(int, int) {
    target_ = nullptr;
    useTarget(nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

void SdlBackend::setTarget(const RenderTexture* target) {
    target_ = target;
    useTarget(target);
}

void SdlBackend::clear(const Viewport& vp, const Color& color) {
    Color32 c(color);
    // A fill is used because SDL_RenderClear ignores the viewport and would wipe the whole target,
    // including other cameras' areas. Blending is off so that the colour's alpha is written as it
    // is.
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_Rect r{vp.x, vp.y, vp.w, vp.h};
    SDL_RenderFillRect(renderer_, &r);
}

void SdlBackend::draw(const DrawList& list, const Viewport& vp) {
    lastCalls_ = 0;
    const auto& items = list.items();
    if (items.empty()) return;
    SDL_Rect view{vp.x, vp.y, vp.w, vp.h};
    SDL_RenderSetViewport(renderer_, &view);
    ClipRect clip;
    SDL_RenderSetClipRect(renderer_, nullptr);
    const auto* verts = reinterpret_cast<const SDL_Vertex*>(list.vertices().data());
    const int* indices = list.indices().data();
    size_t i = 0;
    while (i < items.size()) {
        // The run of items that share texture, blend mode and clip.
        size_t j = i + 1;
        // Only neighbouring items are merged, so the list's drawing order is kept.
        while (j < items.size() && items[j].texture == items[i].texture && items[j].blend == items[i].blend &&
               items[j].clip == items[i].clip)
            ++j;
        const DrawItem& first = items[i];
        const DrawItem& last = items[j - 1];
        scratchIndices_.clear();
        for (size_t k = i; k < j; ++k) {
            // Indices count from their own item's first vertex, while the call below starts at the
            // run's first. For two quads at vertices 100 and 104, the second shifts by 4, turning
            // 0,1,2 into 4,5,6.
            const int shift = static_cast<int>(items[k].firstVertex - first.firstVertex);
            for (uint32_t n = 0; n < items[k].indexCount; ++n)
                scratchIndices_.push_back(indices[items[k].firstIndex + n] + shift);
        }
        // The local clip mirrors what SDL was last given, which saves a call when successive runs
        // share it.
        if (!(first.clip == clip)) {
            clip = first.clip;
            SDL_Rect c{clip.x, clip.y, clip.w, clip.h};
            SDL_RenderSetClipRect(renderer_, clip.on ? &c : nullptr);
        }
        SDL_Texture* tex = first.texture ? prepare(*first.texture) : nullptr;
        // A run whose texture could not be made is skipped whole, rather than drawn as untextured
        // geometry.
        if (first.texture && !tex) {
            i = j;
            continue;
        }
        // SDL takes the blend mode from the texture for textured geometry and from the renderer's
        // draw state otherwise.
        if (tex)
            SDL_SetTextureBlendMode(tex, sdlBlend(first.blend));
        else
            SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(first.blend));
        // Spans the run's vertices from first to last: 104 + 4 - 100 = 8 for the two quads above.
        const int vertexCount = static_cast<int>(last.firstVertex + last.vertexCount - first.firstVertex);
        if (SDL_RenderGeometry(renderer_, tex, verts + first.firstVertex, vertexCount, scratchIndices_.data(),
                               static_cast<int>(scratchIndices_.size())) != 0)
            log::error(std::string("render: geometry refused: ") + SDL_GetError());
        ++lastCalls_;
        i = j;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, nullptr);
}

bool SdlBackend::readPixels(const RenderTexture* source, int x, int y, int w, int h,
                            std::vector<Color32>& out) {
    useTarget(source);
    int th = source ? source->height() : 0;
    if (!source) SDL_GetRendererOutputSize(renderer_, nullptr, &th);
    // Turns a bottom-left y into SDL's top-left one: in a target 100 high, y = 10 and h = 20 give
    // row 70.
    SDL_Rect r{x, th - (y + h), w, h};  // top-left origin
    std::vector<uint8_t>& buf = staging_;
    buf.resize(static_cast<size_t>(w) * h * 4);
    bool ok = SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, buf.data(), w * 4) == 0;
    if (!ok) log::error(std::string("render: cannot read pixels: ") + SDL_GetError());
    // The output is resized even when the read failed, so callers must go by the return value and
    // not by its size.
    out.resize(static_cast<size_t>(w) * h);
    if (ok)
        for (int row = 0; row < h; ++row)
            std::memcpy(&out[static_cast<size_t>(row) * w], &buf[static_cast<size_t>(h - 1 - row) * w * 4],
                        static_cast<size_t>(w) * 4);
    // Goes back to the target set before the read, so reading in mid-frame does not redirect later
    // drawing.
    useTarget(target_);
    return ok;
}

void SdlBackend::present() {
    if (surface_)
        SDL_RenderFlush(renderer_);  // the surface holds the picture
    else
        SDL_RenderPresent(renderer_);
}

}  // namespace engine
