/*
 * Looks up a named entry in an atlas and draws its part of the atlas texture over the widget, as
 * one quad or as up to nine. Both draw() and makePixelPerfect() go through atlasSprite(), which
 * handles a missing atlas or name and limits the warnings, since it may run every frame.
 */
#include "platform/ui/sprite.h"

#include <algorithm>

#include "platform/base/log.h"
#include "platform/render/texture.h"
#include "platform/scene/world.h"
#include "platform/ui/widget_batch.h"

namespace engine::ui {

std::vector<Sprite*> Sprite::allActive() {
    std::vector<Sprite*> out;
    for (Sprite* s : World::current().findAll<Sprite>())
        if (s->enabled()) out.push_back(s);
    return out;
}

const AtlasSprite* Sprite::atlasSprite() const {
    const Atlas* a = atlas.get();
    if (!a) {
        if (!warnedAtlas_) log::warning("ui: sprite '" + object().name() + "' has no atlas; nothing drawn");
        warnedAtlas_ = true;
        return nullptr;
    }
    // Finding an atlas rearms the warning, so losing it again later is reported again.
    warnedAtlas_ = false;
    const AtlasSprite* s = a->find(spriteName);
    // Only the last reported name is kept: a different unknown name warns, and so does going back
    // to the first one afterwards.
    if (!s && warnedName_ != spriteName) {
        log::warning("ui: sprite '" + object().name() + "': no sprite '" + spriteName + "' in atlas '" +
                     a->path() + "'");
        warnedName_ = spriteName;
    }
    return s;
}

void Sprite::makePixelPerfect() {
    if (const AtlasSprite* s = atlasSprite()) setSize(s->w, s->h);
}

void Sprite::draw(WidgetDraw& out) {
    const AtlasSprite* s = atlasSprite();
    if (!s) return;
    const std::shared_ptr<Texture2D>& tex = atlas->texture();
    if (!tex || tex->width() <= 0 || tex->height() <= 0) return;
    Color32 col(out.color);
    if (col.a == 0) return;
    float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
    Rect r = localRect();
    Vec2 lo{r.xMin(), r.yMin()}, hi{r.xMax(), r.yMax()};
    // Atlas pixels become texture fractions: x 64 in a texture 256 wide gives 0.25.
    Vec2 uvLo{s->x / tw, s->y / th}, uvHi{(s->x + s->w) / tw, (s->y + s->h) / th};
    if (type == SpriteType::Simple || (s->border == Vec4{})) {
        out.quad(lo, hi, uvLo, uvHi, tex, col);
        return;
    }
    // Nine parts: borders keep their pixel size (one UI unit per pixel), squeezed when the widget is smaller.
    float bl = std::max(0.f, s->border.x), bb = std::max(0.f, s->border.y);
    float br = std::max(0.f, s->border.z), bt = std::max(0.f, s->border.w);
    // Borders of 20 and 20 on a width of 30 give 0.75, so each is drawn 15 wide and the middle
    // column is empty.
    float sx = bl + br > r.width && bl + br > 0 ? r.width / (bl + br) : 1.f;
    float sy = bb + bt > r.height && bb + bt > 0 ? r.height / (bb + bt) : 1.f;
    float xs[4] = {lo.x, lo.x + bl * sx, hi.x - br * sx, hi.x};
    float ys[4] = {lo.y, lo.y + bb * sy, hi.y - bt * sy, hi.y};
    // The texture is cut at the full border sizes, so a squeezed border shows its whole picture,
    // only smaller.
    float us[4] = {uvLo.x, (s->x + bl) / tw, (s->x + s->w - br) / tw, uvHi.x};
    float vs[4] = {uvLo.y, (s->y + bb) / th, (s->y + s->h - bt) / th, uvHi.y};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Skips columns and rows without extent, such as a zero border or a squeezed-out
            // middle.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            out.quad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, tex,
                     col);
        }
}

}  // namespace engine::ui
