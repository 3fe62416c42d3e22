#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/ref.h"
#include "platform/render/backend.h"
#include "platform/render/debug_draw.h"
#include "platform/render/draw_list.h"
#include "platform/render/recorder.h"
#include "platform/render/sorting_layers.h"
#include "platform/time/runtime.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class Camera;
class Renderer;
class SortingGroup;
class SdlBackend;
class RenderTexture;
class Texture2D;
struct Rect;

// The rendering state of one engine (a per-engine service): backend, registered cameras and renderers,
// recording, sorting layers, overlay, debug lines and temporary targets. Its frame hooks: visibility (phase
// 11), render (12), overlay (after the GUI pass) and present (after the end-of-frame routines).
class RenderSystem {
   public:
    RenderSystem();
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // The running engine's (made on first use); find() never makes one.
    static RenderSystem& current();
    static RenderSystem* find();

    // Backends. The recording backend (the default) draws nothing; the offscreen one is the software renderer
    // over an RGBA surface of the given size (it sets the screen size); the window one draws in a window.
    void useRecordingBackend();
    bool useOffscreenBackend(int width, int height);
    bool useWindowBackend(SDL_Window* window, bool softwareOnly);
    Backend& backend() { return *backend_; }
    // The SDL backend in use, or null.
    SdlBackend* sdlBackend() const { return sdl_; }
    SDL_Renderer* sdlRenderer() const;
    // A minimised window skips rendering (visibility and the GUI pass still run).
    void setMinimised(bool on) { minimised_ = on; }

    Recorder& recorder() { return recorder_; }
    SortingLayers& sortingLayers() { return layers_; }

    // Registration (renderers, cameras and groups call these when created).
    void addRenderer(Renderer& r);
    void addCamera(Camera& c);
    void addGroup(SortingGroup& g);

    Camera* mainCamera();
    // Enabled cameras on active objects, in listing order (a camera whose object is being destroyed is left
    // out).
    std::vector<Camera*> cameras();

    // Frame passes (the hooks call them).
    void visibilityPass();
    void renderFrame();
    void drawOverlay();
    void present();

    // Camera::render.
    void renderCameraNow(Camera& camera);
    // Draws the camera into target once, after this frame's cameras in the render pass, so the work is
    // counted as rendering. finishCapture draws it at once if no render pass has taken it yet (a world
    // without the render hook) and forgets it; it returns whether the target holds the picture.
    void queueCapture(Camera& camera, const std::shared_ptr<RenderTexture>& target);
    bool finishCapture(const RenderTexture* target);
    // Builds the camera's draw list without drawing it (benchmarks, tests).
    const DrawList& buildCameraList(Camera& camera);

    // Overlay and debug lines.
    void addOverlay(const Rect& rectPx, const std::shared_ptr<Texture2D>& texture, const Color& color);
    std::vector<debug::Line>& debugLines() { return debugLines_; }
    bool debugOverlayVisible = false;

    // Temporary targets.
    std::shared_ptr<RenderTexture> acquireTemporary(int width, int height);
    void release(const std::shared_ptr<RenderTexture>& target);
    int pooledCount() const { return static_cast<int>(pool_.size()); }

    // Texture2D::readPixels.
    bool readPixelsInto(Texture2D& dest, const RenderTexture* source, const Rect& rect, int destX, int destY);
    // The screen as it is now (tests and tools; not tied to the frame phase). Null without pixels.
    std::shared_ptr<Texture2D> captureScreen();

   private:
    struct SortLevel {
        int layer = 0, order = 0;
        int64_t group = 0;
    };
    static constexpr int kMaxLevels = 8;
    struct SortEntry {
        SortLevel levels[kMaxLevels];
        int depth = 0;
        float distance = 0;
        int64_t creation = 0;
        Renderer* renderer = nullptr;
    };
    static bool sortsBefore(const SortEntry& a, const SortEntry& b);

    void drawCamera(Camera& camera, bool record);
    void buildList(Camera& camera, const CameraView& view);
    void appendDebugLines(const CameraView& view);
    void fillEntry(SortEntry& e, Renderer& r, const CameraView& view);
    SortingGroup* groupOn(const void* object) const;
    void indexGroups();
    void pruneDebugLines();
    bool drawingAllowed() const;

    std::unique_ptr<Backend> backend_;
    SdlBackend* sdl_ = nullptr;
    Recorder recorder_;
    SortingLayers layers_;
    std::vector<Ref<Renderer>> renderers_;
    std::vector<Ref<Camera>> cameras_;
    std::vector<Ref<Camera>> frameCameras_;
    struct Capture {
        Ref<Camera> camera;
        std::shared_ptr<RenderTexture> target;
        bool tried = false, drawn = false;
    };
    std::vector<Capture> captures_;
    void drawCapture(Capture& capture);
    std::vector<Ref<SortingGroup>> groups_;
    std::vector<std::pair<const void*, SortingGroup*>> groupIndex_;
    std::vector<SortEntry> entries_;
    std::vector<const SortEntry*> sorted_;
    std::vector<CameraView> views_;
    std::vector<Ref<Component>> callbackScratch_;
    DrawList list_;
    DrawList overlayList_;
    struct OverlayQuad {
        float x, y, w, h;
        std::shared_ptr<Texture2D> texture;
        Color color;
    };
    std::vector<OverlayQuad> overlay_;
    std::vector<debug::Line> debugLines_;
    std::vector<std::shared_ptr<RenderTexture>> pool_;
    std::vector<Color32> readScratch_;
    std::vector<Runtime::HookToken> hooks_;
    bool minimised_ = false;
    bool backBufferReady_ = false;
};

}  // namespace engine
