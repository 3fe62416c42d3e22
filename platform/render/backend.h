#pragma once

#include <vector>

#include "platform/base/color.h"
#include "platform/render/camera_view.h"
#include "platform/render/draw_list.h"

struct SDL_Renderer;

namespace engine {

class RenderTexture;

// Where draw lists end up. Targets: null is the screen.
class Backend {
   public:
    virtual ~Backend() = default;
    virtual const char* name() const = 0;
    // Starts a frame on the screen, cleared to black.
    virtual void beginFrame(int screenWidth, int screenHeight) = 0;
    virtual void setTarget(const RenderTexture* target) = 0;
    // Fills the viewport of the current target.
    virtual void clear(const Viewport& viewport, const Color& color) = 0;
    virtual void draw(const DrawList& list, const Viewport& viewport) = 0;
    // Pixels of (x, y, w, h) of a target or the screen, bottom-left origin, already inside the source;
    // out gets w * h colours, bottom row first.
    virtual bool readPixels(const RenderTexture* source, int x, int y, int w, int h,
                            std::vector<Color32>& out) = 0;
    virtual void present() = 0;
    // The SDL renderer for other drawing (the immediate-mode GUI); null without one.
    virtual SDL_Renderer* sdl() const { return nullptr; }
};

// Draws nothing: a target holds its last clear colour. Used headless and by logic tests.
class RecordingBackend : public Backend {
   public:
    const char* name() const override { return "recording"; }
    void beginFrame(int, int) override {
        screenClear_ = Color32(0, 0, 0, 255);
        target_ = nullptr;
    }
    void setTarget(const RenderTexture* target) override { target_ = target; }
    void clear(const Viewport&, const Color& color) override;
    void draw(const DrawList&, const Viewport&) override {}
    bool readPixels(const RenderTexture* source, int, int, int w, int h, std::vector<Color32>& out) override;
    void present() override {}

   private:
    const RenderTexture* target_ = nullptr;
    Color32 screenClear_{0, 0, 0, 255};
};

}  // namespace engine
