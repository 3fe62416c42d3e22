#pragma once

#include <memory>
#include <string>

#include "platform/ui/widget.h"

namespace engine {
class Texture2D;
}

namespace engine::ui {

enum class TextAlignment { Left, Center, Right, Auto };  // Auto: by the paragraph's direction
enum class Overflow { ShrinkContent, ClampContent, ResizeFreely, ResizeHeight };

// Text through the presentation layer's text engine (per-script fonts, shaping, direction, wrapping), drawn
// as a cached texture rendered at screen resolution. Sizes are UI units.
class Label : public ComponentT<Label, Widget> {
   public:
    std::string text;
    float fontSize = 40;
    std::string language;  // BCP-47; empty: the UI language (ui::setLanguage)
    TextAlignment alignment = TextAlignment::Auto;
    Overflow overflow = Overflow::ShrinkContent;
    int maxLineCount = 0;  // 0: no limit
    float spacingY = 0;    // extra units between lines
    bool richText = true;  // off for texts from servers or players

    static void declareFields(Fields<Label>& f) {
        Widget::declareBaseFields(f);
        f("text", &Label::text);
        f("fontSize", &Label::fontSize);
        f("language", &Label::language);
        f("alignment", &Label::alignment);
        f("overflow", &Label::overflow);
        f("maxLineCount", &Label::maxLineCount);
        f("spacingY", &Label::spacingY);
        f("richText", &Label::richText);
    }

    // The size the text takes as drawn (UI units), after wrapping and shrinking.
    Vec2 printedSize();
    // The texture drawn (null for an empty text).
    const std::shared_ptr<Texture2D>& printedTexture();
    const std::string& effectiveLanguage() const;

    void draw(WidgetDraw& out) override;

   private:
    struct Key {
        std::string text, language;
        float fontSize, spacingY, width, height;
        TextAlignment alignment;
        Overflow overflow;
        int maxLines;
        bool richText;
        float pixelScale;
        bool operator==(const Key&) const = default;
    };
    void update(float pixelScale);
    Key key_{};
    bool built_ = false;
    std::shared_ptr<Texture2D> texture_;
    Vec2 printed_;
    float visibleFraction_ = 1;  // of the texture's height (ClampContent)
    float pixelScale_ = 1;       // texture pixels per UI unit
};

}  // namespace engine::ui
