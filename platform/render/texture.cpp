/*
 * Keeps pictures in main memory as Color32 rows, bottom row first, fills them from PNG or JPG data
 * or pixel arrays, and writes them out as PNG. create is the gate for sizes, and the other ways of
 * making a texture here go through it. Decoding and encoding flip the rows, because SDL surfaces
 * start at the top. For RGB24 textures the constructor and the setters hold alpha at 255. A global
 * atomic counts the textures alive.
 */
#include "platform/render/texture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <atomic>
#include <string>

#include "platform/base/log.h"
#include "platform/render/render_system.h"
#include "platform/render/render_texture.h"
#include "platform/render/sdl_backend.h"
#include "platform/render/texture_header.h"

namespace engine {
namespace {
std::atomic<int64_t> gLiveTextures{0};  // decoders may run off the main thread
}  // namespace

// Does not check the sizes; create does that before calling it. The count goes up here and down in
// the destructor, so the two have to stay paired.
Texture2D::Texture2D(int w, int h, TextureFormat f, bool mipmaps)
    : width_(w), height_(h), format_(f), mipmaps_(mipmaps), pixels_(static_cast<size_t>(w) * h) {
    if (f == TextureFormat::RGB24)
        for (auto& p : pixels_) p.a = 255;
    // Relaxed order is enough, since the counter guards no other data.
    gLiveTextures.fetch_add(1, std::memory_order_relaxed);
}

Texture2D::~Texture2D() {
    SdlBackend::releaseTexture(gpu_);
    gLiveTextures.fetch_sub(1, std::memory_order_relaxed);
}

int64_t Texture2D::liveCount() { return gLiveTextures.load(std::memory_order_relaxed); }

// Refused sizes give null, so callers have to test the result. The check comes before the
// constructor casts the width to size_t, where a negative value would become huge.
std::shared_ptr<Texture2D> Texture2D::create(int width, int height, TextureFormat format, bool mipmaps) {
    if (width <= 0 || height <= 0 || width > kMaxSize || height > kMaxSize) {
        log::error("texture: size " + std::to_string(width) + "x" + std::to_string(height) +
                   " refused (1 to " + std::to_string(kMaxSize) + " per side)");
        return nullptr;
    }
    return std::shared_ptr<Texture2D>(new Texture2D(width, height, format, mipmaps));
}

std::shared_ptr<Texture2D> Texture2D::solid(int width, int height, const Color& color) {
    auto t = create(width, height, TextureFormat::RGBA32);
    if (!t) return nullptr;
    std::fill(t->pixels_.begin(), t->pixels_.end(), Color32(color));
    return t;
}

// Makes a new texture on each call, so a caller can change its copy without affecting others.
std::shared_ptr<Texture2D> Texture2D::missing() {
    auto t = solid(2, 2, Color(1, 0, 1, 1));
    t->name = "missing";
    t->filterMode = FilterMode::Point;
    return t;
}

// Each failure is logged under the name in what and gives null. The bytes are needed only during
// the call, as the pixels are copied out.
std::shared_ptr<Texture2D> Texture2D::decode(const void* bytes, size_t size, std::string_view what) {
    // The upper limit is the largest 32-bit int, because SDL_RWFromConstMem takes the size as an
    // int.
    if (!bytes || size == 0 || size > 0x7fffffff) {
        log::error("texture: " + std::string(what) + " is empty");
        return nullptr;
    }
    // The declared size is checked before any pixel is decoded: a few compressed bytes can declare gigabytes.
    std::optional<PictureHeader> header = readPictureHeader(bytes, size);
    if (!header) {
        log::error("texture: " + std::string(what) + " is not a PNG or JPG picture");
        return nullptr;
    }
    if (header->width == 0 || header->height == 0 || header->width > kMaxSize || header->height > kMaxSize) {
        log::error("texture: " + std::string(what) + " declares " + std::to_string(header->width) + "x" +
                   std::to_string(header->height) + " pixels, refused before decoding (1 to " +
                   std::to_string(kMaxSize) + " per side)");
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    // The 1 makes IMG_Load_RW close rw, also when loading fails, so it is not closed here.
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        log::error("texture: cannot decode " + std::string(what) + ": " + IMG_GetError());
        return nullptr;
    }
    // Read from the loaded surface, since after the conversion there is an alpha channel in any
    // case. A palette counts as alpha because its entries can be transparent.
    bool alpha = SDL_ISPIXELFORMAT_ALPHA(loaded->format->format) || loaded->format->palette != nullptr;
    // RGBA32 means the bytes R, G, B, A in this order in memory on any machine, which the indexing
    // of row below relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        log::error("texture: cannot convert " + std::string(what) + ": " + SDL_GetError());
        return nullptr;
    }
    auto t = create(rgba->w, rgba->h, alpha ? TextureFormat::RGBA32 : TextureFormat::RGB24);
    if (t) {
        SDL_LockSurface(rgba);
        for (int y = 0; y < rgba->h; ++y) {
            const auto* row =
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(rgba->pitch) * y;
            Color32* dst = &t->pixels_[static_cast<size_t>(rgba->h - 1 - y) * rgba->w];  // bottom row first
            for (int x = 0; x < rgba->w; ++x)
                dst[x] = Color32(row[4 * x], row[4 * x + 1], row[4 * x + 2], alpha ? row[4 * x + 3] : 255);
        }
        SDL_UnlockSurface(rgba);
    }
    SDL_FreeSurface(rgba);
    return t;
}

// A position outside the texture gives a default Color32; setPixel32 ignores such a position.
Color32 Texture2D::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Texture2D::setPixel32(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    if (format_ == TextureFormat::RGB24) c.a = 255;
    pixels_[static_cast<size_t>(y) * width_ + x] = c;
}

// Checks the bounds itself, so that a position outside gives Color::clear() and not a converted
// default Color32.
Color Texture2D::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    return getPixel32(x, y).toColor();
}

void Texture2D::setPixel(int x, int y, const Color& c) { setPixel32(x, y, Color32(c)); }

std::vector<Color> Texture2D::getPixels() const {
    std::vector<Color> out(pixels_.size());
    for (size_t i = 0; i < pixels_.size(); ++i) out[i] = pixels_[i].toColor();
    return out;
}

void Texture2D::setPixels(const std::vector<Color>& pixels) {
    if (pixels.size() != pixels_.size())
        log::error("texture '" + name + "': setPixels with " + std::to_string(pixels.size()) +
                   " pixels for " + std::to_string(pixels_.size()) + "; the overlap is copied");
    // A shorter input leaves the remaining pixels as they were and a longer one is cut: 3 colours
    // for 4 pixels change the first 3.
    size_t n = std::min(pixels.size(), pixels_.size());
    for (size_t i = 0; i < n; ++i) {
        pixels_[i] = Color32(pixels[i]);
        if (format_ == TextureFormat::RGB24) pixels_[i].a = 255;
    }
}

void Texture2D::setPixels32(const std::vector<Color32>& pixels) {
    if (pixels.size() != pixels_.size())
        log::error("texture '" + name + "': setPixels with " + std::to_string(pixels.size()) +
                   " pixels for " + std::to_string(pixels_.size()) + "; the overlap is copied");
    size_t n = std::min(pixels.size(), pixels_.size());
    std::copy(pixels.begin(), pixels.begin() + static_cast<std::ptrdiff_t>(n), pixels_.begin());
    // The bulk copy can bring in other alpha values, so they are set back to 255 afterwards.
    if (format_ == TextureFormat::RGB24)
        for (auto& p : pixels_) p.a = 255;
}

// The current RenderSystem does the reading and writes into this texture.
bool Texture2D::readPixels(const RenderTexture* source, const Rect& rect, int destX, int destY) {
    return RenderSystem::current().readPixelsInto(*this, source, rect, destX, destY);
}

namespace {
// Write callback for SDL: appends to the vector whose address encodePng put in data1. It returns
// the number of objects, not of bytes, as SDL expects.
size_t writeToVector(SDL_RWops* ctx, const void* data, size_t size, size_t num) {
    auto* out = static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1);
    const auto* p = static_cast<const uint8_t*>(data);
    out->insert(out->end(), p, p + size * num);
    return num;
}
// Frees only the SDL_RWops. The vector belongs to encodePng, which still returns it after the
// close.
int closeNothing(SDL_RWops* ctx) {
    SDL_FreeRW(ctx);
    return 0;
}
}  // namespace

// An empty result means failure, since a PNG has at least its header bytes.
std::vector<uint8_t> Texture2D::encodePng() const {
    std::vector<uint8_t> out;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        log::error(std::string("texture: encodePng: ") + SDL_GetError());
        return out;
    }
    SDL_LockSurface(s);
    for (int y = 0; y < height_; ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(s->pitch) * y;
        // Turns the rows back to top first, so a decoded picture is written the same way up as it
        // came.
        const Color32* src = &pixels_[static_cast<size_t>(height_ - 1 - y) * width_];
        for (int x = 0; x < width_; ++x) {
            row[4 * x] = src[x].r, row[4 * x + 1] = src[x].g, row[4 * x + 2] = src[x].b,
                    row[4 * x + 3] = src[x].a;
        }
    }
    SDL_UnlockSurface(s);
    SDL_RWops* rw = SDL_AllocRW();
    if (rw) {
        rw->type = SDL_RWOPS_UNKNOWN;
        rw->write = writeToVector;
        rw->close = closeNothing;
        rw->hidden.unknown.data1 = &out;
        // The 1 closes rw through closeNothing, so it is not freed here. After an error the bytes
        // written so far are dropped, and callers do not get part of a picture.
        if (IMG_SavePNG_RW(s, rw, 1) != 0) {
            log::error(std::string("texture: encodePng: ") + IMG_GetError());
            out.clear();
        }
    }
    SDL_FreeSurface(s);
    return out;
}

}  // namespace engine
