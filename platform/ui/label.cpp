/*
 * Lays text out, renders it to a texture at screen resolution and draws it as one tinted quad. The
 * size query, the texture query and draw() all go through update(), which rebuilds only when an
 * input stored in the key has changed. Depending on the overflow mode, a rebuild may shrink the
 * font, hide the lower lines or change the label's own size. Layout works in screen pixels, while
 * the label's size and printed size are in UI units.
 */
#include "platform/ui/label.h"

#include <algorithm>
#include <cmath>

#include "platform/render/text/text.h"
#include "platform/render/texture.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/language.h"
#include "platform/ui/root.h"
#include "platform/ui/widget_batch.h"

namespace engine::ui {
namespace {

text::Align toAlign(TextAlignment a) {
    switch (a) {
        case TextAlignment::Left:
            return text::Align::Left;
        case TextAlignment::Center:
            return text::Align::Center;
        case TextAlignment::Right:
            return text::Align::Right;
        case TextAlignment::Auto:
            return text::Align::Auto;
    }
    return text::Align::Auto;
}

constexpr float kMinFontSize = 4;  // pixels

}  // namespace

const std::string& Label::effectiveLanguage() const { return language.empty() ? ui::language() : language; }

// Screen pixels per UI unit at the label: the text is rendered at screen resolution.
static float pixelScale(const Label& l) {
    const Root* root = Root::of(l.object());
    float s = root ? root->pixelsPerUnit() : 1.f;
    if (root) {
        // Only the label's scale relative to the root counts, since the root's own is taken out: 2
        // pixels per unit and a label at 1.5 times the root's scale give 3. A zero scale on either
        // side skips the correction, and the absolute value ignores mirroring.
        float rootScale = root->transform().worldScale().y, own = l.transform().worldScale().y;
        if (rootScale != 0 && own != 0) s *= std::fabs(own / rootScale);
    }
    return s;
}

void Label::update(float px) {
    // Clamped before the key comparison, so scale changes beyond the limits do not cause rebuilds.
    px = std::clamp(px, 0.05f, 20.f);
    const std::string& lang = effectiveLanguage();
    if (built_ && key_.text == text && key_.language == lang && key_.fontSize == fontSize &&
        key_.spacingY == spacingY && key_.width == width_ && key_.height == height_ &&
        key_.alignment == alignment && key_.overflow == overflow && key_.maxLines == maxLineCount &&
        key_.richText == richText && key_.pixelScale == px)
        return;
    Key k{text, lang, fontSize, spacingY, width_, height_, alignment, overflow, maxLineCount, richText, px};
    // Stored before the early returns below, so empty text or a failed render is not tried again
    // until an input changes.
    key_ = k;
    built_ = true;
    texture_.reset();
    printed_ = {};
    visibleFraction_ = 1;
    // Written as a negation so that NaN is rejected as well; the line spacing below divides by
    // fontSize.
    if (text.empty() || !(fontSize > 0)) return;

    // Layout and texture in screen pixels (px per UI unit); sizes here are UI units.
    text::TextStyle style;
    style.size = fontSize * px;
    style.color = Color::white();  // the widget colour tints it
    style.language = effectiveLanguage();
    style.align = toAlign(alignment);
    style.richText = richText;
    // The style takes spacing as a ratio of the font size: 4 extra units at size 20 give 1.2.
    style.lineSpacing = 1 + spacingY / fontSize;
    bool wraps = overflow != Overflow::ResizeFreely;
    // At least one pixel, because 0 is the value used for text that does not wrap.
    style.wrapWidth = wraps ? std::max(1.f, width_ * px) : 0;

    text::TextLayout lay = text::layout(text, style);
    auto fits = [&](const text::TextLayout& l) {
        bool linesOk = maxLineCount <= 0 || static_cast<int>(l.lines.size()) <= maxLineCount;
        // Half a pixel of slack keeps rounding in the layout from counting as overflow.
        return linesOk && l.height <= height_ * px + 0.5f && (!wraps || l.width <= width_ * px + 0.5f);
    };
    if (overflow == Overflow::ShrinkContent) {
        while (!fits(lay) && style.size > kMinFontSize) {
            // Rounding down makes the size drop on every pass, for example 20, 18, 16, 14, so the
            // loop ends at the minimum at the latest. Text that still does not fit there is
            // rendered anyway.
            style.size = std::max(kMinFontSize, std::floor(style.size * 0.9f));
            // Recomputed for each size so that the extra spacing stays the same in pixels while
            // the font shrinks.
            style.lineSpacing = 1 + spacingY * px / style.size;
            lay = text::layout(text, style);
        }
    }
    texture_ = text::render(text, style);
    if (!texture_) return;
    pixelScale_ = px;
    printed_ = Vec2{lay.width, lay.height} / px;
    if (overflow == Overflow::ClampContent) {
        // Only whole lines are kept: three lines of 20 pixels in a box of 50 keep 40, because the
        // third would end at 60. The visible fraction is then 40 / 60, and the texture still holds
        // all the lines.
        float keep = 0;
        int n = 0;
        for (const text::TextLine& line : lay.lines) {
            float bottom = line.top + line.height;
            if (bottom > height_ * px + 0.5f || (maxLineCount > 0 && n >= maxLineCount)) break;
            keep = bottom;
            ++n;
        }
        printed_.y = keep / px;
        visibleFraction_ = lay.height > 0 ? std::clamp(keep / lay.height, 0.f, 1.f) : 1.f;
    } else if (overflow == Overflow::ResizeFreely) {
        width_ = printed_.x;
        height_ = printed_.y;
        // The key takes the new size too; otherwise the next update() would see its own resize as
        // a change and rebuild.
        key_.width = width_;
        key_.height = height_;
        sizeChanged();
    } else if (overflow == Overflow::ResizeHeight) {
        height_ = printed_.y;
        key_.height = height_;
        sizeChanged();
    }
}

Vec2 Label::printedSize() {
    update(pixelScale(*this));
    return printed_;
}

// The reference is to the label's own member, so a later rebuild changes what it refers to; copy
// the pointer to keep a texture.
const std::shared_ptr<Texture2D>& Label::printedTexture() {
    update(pixelScale(*this));
    return texture_;
}

void Label::draw(WidgetDraw& out) {
    update(out.pixelScale);
    if (!texture_ || visibleFraction_ <= 0) return;
    Color32 col(out.color);
    if (col.a == 0) return;
    Rect r = localRect();
    float th = static_cast<float>(texture_->height()), tw = static_cast<float>(texture_->width());
    // The texture covers the layout box; the drawn part is its top visibleFraction.
    float twUnits = tw / pixelScale_;
    // When the texture is wider than the printed text, the quad is narrowed to the text and the u
    // range below is cut in the same proportion.
    float w = printed_.x > 0 ? std::min(twUnits, printed_.x) : twUnits;
    float h = th / pixelScale_ * visibleFraction_;
    float x0 = r.xMin();
    if (alignment == TextAlignment::Center) x0 = r.xMin() + (r.width - w) * 0.5f;
    if (alignment == TextAlignment::Right) x0 = r.xMax() - w;
    // Auto centres text narrower than the box; wider text starts at the left edge, as with Left.
    if (alignment == TextAlignment::Auto && w < r.width) x0 = r.xMin() + (r.width - w) * 0.5f;
    // Centres the visible part vertically: 40 units in a box of 50 leave 5 above and 5 below.
    float y1 = r.yMin() + (r.height + h) * 0.5f;
    // v = 1 is the top of the texture, so starting at 1 - visibleFraction_ leaves out the lines
    // clamped at the bottom.
    out.quad({x0, y1 - h}, {x0 + w, y1}, {0, 1 - visibleFraction_}, {w / twUnits, 1}, texture_, col);
}

}  // namespace engine::ui
