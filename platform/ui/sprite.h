#pragma once

#include <string>
#include <vector>

#include "platform/data/asset.h"
#include "platform/ui/atlas.h"
#include "platform/ui/widget.h"

namespace engine::ui {

enum class SpriteType { Simple, Sliced };

// A sprite of an atlas stretched over the widget (Simple), or drawn in nine parts that keep the sprite's
// borders unscaled (Sliced). A missing atlas or unknown sprite name draws nothing (one warning per name).
class Sprite : public ComponentT<Sprite, Widget> {
   public:
    AssetRef<Atlas> atlas;
    std::string spriteName;
    SpriteType type = SpriteType::Simple;

    static void declareFields(Fields<Sprite>& f) {
        Widget::declareBaseFields(f);
        f("atlas", &Sprite::atlas);
        f("spriteName", &Sprite::spriteName);
        f("type", &Sprite::type);
    }

    // Active, enabled sprites across every loaded scene (kept objects included), in listing order.
    static std::vector<Sprite*> allActive();

    // The atlas entry drawn, or null.
    const AtlasSprite* atlasSprite() const;
    // Size := the sprite's pixel size.
    void makePixelPerfect();

    void draw(WidgetDraw& out) override;

   private:
    mutable std::string warnedName_;
    mutable bool warnedAtlas_ = false;
};

}  // namespace engine::ui
