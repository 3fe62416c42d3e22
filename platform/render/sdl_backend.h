#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/backend.h"
#include "platform/render/texture.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;
struct SDL_Texture;

namespace engine {

// SDL_RenderGeometry over an SDL renderer: a window's (accelerated, or software) or the software renderer
// over an RGBA surface (offscreen, for golden images). Consecutive items with the same texture, blend mode
// and clip merge into one call, never reordered.
class SdlBackend : public Backend {
   public:
    // Accelerated with vsync, falling back to the software renderer (or software only). Null on failure.
    static std::unique_ptr<SdlBackend> forWindow(SDL_Window* window, bool softwareOnly);
    static std::unique_ptr<SdlBackend> offscreen(int width, int height);
    ~SdlBackend() override;

    const char* name() const override { return name_; }
    void beginFrame(int screenWidth, int screenHeight) override;
    void setTarget(const RenderTexture* target) override;
    void clear(const Viewport& viewport, const Color& color) override;
    void draw(const DrawList& list, const Viewport& viewport) override;
    bool readPixels(const RenderTexture* source, int x, int y, int w, int h,
                    std::vector<Color32>& out) override;
    void present() override;
    SDL_Renderer* sdl() const override { return renderer_; }
    SDL_Surface* surface() const { return surface_; }
    // SDL_RenderGeometry calls of the last draw() (tests check merging).
    int lastDrawCalls() const { return lastCalls_; }

    // Frees a texture's uploaded copy if its renderer still exists.
    static void releaseTexture(Texture2D::GpuCopy& gpu);

   private:
    SdlBackend() = default;
    SDL_Texture* prepare(const Texture2D& t);
    SDL_Texture* prepareTarget(const RenderTexture& t);
    void useTarget(const RenderTexture* target);

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    uint64_t serial_ = 0;
    const char* name_ = "sdl";
    const RenderTexture* target_ = nullptr;
    std::vector<int> scratchIndices_;
    std::vector<uint8_t> staging_;
    int lastCalls_ = 0;
};

}  // namespace engine
