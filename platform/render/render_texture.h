#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/color.h"
#include "platform/render/texture.h"

namespace engine {

// A texture cameras render into (no depth buffer). The recording backend keeps only the last clear
// colour, so logic tests see the right size and a plausible picture.
class RenderTexture {
   public:
    // Sizes outside 1..Texture2D::kMaxSize are refused with an error (null).
    static std::shared_ptr<RenderTexture> create(int width, int height);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;
    // Render targets alive in the process, pooled ones included.
    static int64_t liveCount();

    std::string name;
    int width() const { return width_; }
    int height() const { return height_; }
    // True once handed back to the temporary pool; reading a released target is refused.
    bool released() const { return released_; }

    mutable Color32 clearColor;  // the last clear (recording backend)
    Texture2D::GpuCopy& gpu() const { return gpu_; }

   private:
    friend class RenderSystem;
    RenderTexture(int w, int h);
    int width_, height_;
    bool released_ = false;
    mutable Texture2D::GpuCopy gpu_;
};

// The pool of temporary targets of the running engine.
namespace RenderTarget {
std::shared_ptr<RenderTexture> acquireTemporary(int width, int height);
void release(const std::shared_ptr<RenderTexture>& target);
// Targets waiting in the pool.
int pooledCount();
}  // namespace RenderTarget

}  // namespace engine
