#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/color.h"
#include "platform/base/rect.h"

struct SDL_Texture;

namespace engine {

class RenderTexture;

enum class TextureFormat { RGB24, RGBA32 };
enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

// A picture whose pixels live on the CPU side (sizes and pixels are known headless); apply() uploads the
// changes at the next draw. Pixel (0, 0) is the bottom-left; rows are stored bottom row first.
class Texture2D {
   public:
    static constexpr int kMaxSize = 8192;

    // Sizes of 0, below 0 or above kMaxSize are refused with an error (null).
    static std::shared_ptr<Texture2D> create(int width, int height,
                                             TextureFormat format = TextureFormat::RGBA32,
                                             bool mipmaps = false);
    // A texture filled with one colour.
    static std::shared_ptr<Texture2D> solid(int width, int height, const Color& color);
    // PNG or JPG bytes; null (with an error naming what) when they do not decode.
    static std::shared_ptr<Texture2D> decode(const void* bytes, size_t size,
                                             std::string_view what = "texture");
    // The 2x2 magenta picture that stands in for a missing or broken file.
    static std::shared_ptr<Texture2D> missing();

    ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    // Textures alive in the process, the missing-picture stand-in included.
    static int64_t liveCount();
    Texture2D& operator=(const Texture2D&) = delete;

    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Clamp;

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    bool mipmaps() const { return mipmaps_; }

    // Outside the picture: get gives clear, set is ignored.
    Color getPixel(int x, int y) const;
    void setPixel(int x, int y, const Color& c);
    Color32 getPixel32(int x, int y) const;
    void setPixel32(int x, int y, Color32 c);
    // Row-major, bottom row first. A wrong length is logged; what exists is copied.
    std::vector<Color> getPixels() const;
    void setPixels(const std::vector<Color>& pixels);
    const std::vector<Color32>& pixels32() const { return pixels_; }
    void setPixels32(const std::vector<Color32>& pixels);
    // Marks the pixels for upload at the next draw.
    void apply() { ++version_; }
    uint64_t version() const { return version_; }

    // Copies rect (pixels, bottom-left origin) of a render target, or of the finished screen back buffer
    // when source is null (valid only in an end-of-frame routine), to (destX, destY) of this texture.
    // A rectangle outside the source is clipped with a warning; a released target leaves this unchanged.
    bool readPixels(const RenderTexture* source, const Rect& rect, int destX, int destY);

    // PNG bytes of the picture (empty on failure).
    std::vector<uint8_t> encodePng() const;

    // Backend cache of the uploaded copy (see sdl_backend.cpp).
    struct GpuCopy {
        SDL_Texture* texture = nullptr;
        uint64_t backendSerial = 0;
        uint64_t version = ~0ull;
        int scaleMode = -1;
    };
    GpuCopy& gpu() const { return gpu_; }

   private:
    Texture2D(int w, int h, TextureFormat f, bool mipmaps);
    int width_, height_;
    TextureFormat format_;
    bool mipmaps_;
    uint64_t version_ = 1;
    std::vector<Color32> pixels_;
    mutable GpuCopy gpu_;
};

}  // namespace engine
