#pragma once

#include <memory>
#include <vector>

#include "platform/base/rect.h"
#include "platform/ui/widget.h"

namespace engine {
class Texture2D;
}

namespace engine::ui {

// A whole texture (or the uvRect part of it) stretched over the widget. Without a texture nothing is drawn.
class Texture : public ComponentT<Texture, Widget> {
   public:
    Rect uvRect{0, 0, 1, 1};

    static void declareFields(Fields<Texture>& f) {
        Widget::declareBaseFields(f);
        f("uvRect", &Texture::uvRect);
    }

    // Active, enabled texture widgets across every loaded scene (kept objects included), in listing order.
    static std::vector<Texture*> allActive();

    const std::shared_ptr<Texture2D>& mainTexture() const { return mainTexture_; }
    // Sets, replaces or (with null) removes the picture; the widget lets go of the old one.
    void setMainTexture(std::shared_ptr<Texture2D> texture) { mainTexture_ = std::move(texture); }
    // Size := the texture's pixel size over uvRect.
    void makePixelPerfect();

    void draw(WidgetDraw& out) override;

   private:
    std::shared_ptr<Texture2D> mainTexture_;
};

}  // namespace engine::ui
