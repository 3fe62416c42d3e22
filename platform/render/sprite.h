#pragma once

#include <memory>
#include <string>

#include "platform/base/rect.h"
#include "platform/base/vec.h"
#include "platform/render/texture.h"

namespace engine {

// A rectangle of a texture (pixels from the bottom-left) with a pivot; its local size is rect / pixels per
// unit, placed so the pivot sits at the origin.
class Sprite {
   public:
    // A rectangle outside the texture is clipped to it with a warning; pixelsPerUnit <= 0 gives 100.
    static std::shared_ptr<Sprite> create(std::shared_ptr<Texture2D> texture, const Rect& rectPx,
                                          Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);
    // One sprite of the whole texture.
    static std::shared_ptr<Sprite> whole(std::shared_ptr<Texture2D> texture, float pixelsPerUnit = 100);

    std::string name;
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    Vec2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Local size in world units and the local rectangle (min corner, size).
    Vec2 size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }
    Vec2 localMin() const { return {-pivot_.x * size().x, -pivot_.y * size().y}; }
    // Texture coordinates of the rectangle, (0, 0) at the texture's bottom-left.
    Vec2 uvMin() const;
    Vec2 uvMax() const;

   private:
    Sprite() = default;
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vec2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100;
};

}  // namespace engine
