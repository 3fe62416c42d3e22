/*
 * Fades a room's pictures by rewriting the alpha of their sprite renderers, and fills or empties
 * its two backdrop renderers by texture name. Both blend calls go through setAlpha, but only
 * SetBlend writes sprite_Reference as well, whose colour ReferenceColor hands out. BackdropsEmpty
 * reads its answer from the renderers themselves, so there is no loaded flag to keep in step with
 * LoadBackdrops and EmptyBackdrops.
 */
#include "menus/garage/Panel_SelectCar.h"

#include "core/app/App.h"
#include "core/resources/MgrResource.h"
#include "menus/garage/ButtonBase_SelectCar.h"
#include "platform/base/log.h"
#include "platform/data/numbers.h"
#include "platform/render/render_assets.h"
#include "platform/render/sprite.h"
#include "platform/time/clock.h"

namespace game {

void Panel_SelectCar::declareFields(engine::Fields<Panel_SelectCar>& f) {
    f("carParent", &Panel_SelectCar::carParent);
    f("curCar", &Panel_SelectCar::curCar);
    f("sprites", &Panel_SelectCar::sprites);
    f("sprite_Reference", &Panel_SelectCar::sprite_Reference);
    f("buttons", &Panel_SelectCar::buttons);
    f("sortingGroup", &Panel_SelectCar::sortingGroup);
    f("m_clearSprite", &Panel_SelectCar::m_clearSprite);
    f("m_blurSprite", &Panel_SelectCar::m_blurSprite);
    f("clearSpriteName", &Panel_SelectCar::clearSpriteName);
    f("blurSpriteName", &Panel_SelectCar::blurSpriteName);
}

namespace {

void setAlpha(engine::SpriteRenderer* sprite, float alpha) {
    if (!sprite) return;
    engine::Color c = sprite->color;
    c.a = alpha;
    sprite->color = c;
}

// Null when there is no resource manager, the name is empty or the texture does not load; only the
// last case is logged.
std::shared_ptr<engine::Sprite> loadBackdrop(const std::string& name) {
    MgrResource* resources = App::Resource();
    if (!resources || name.empty()) return nullptr;
    engine::AssetRef<engine::TextureAsset> texture =
        resources->Load<engine::TextureAsset>(name, ResourceRoot::TextureRoot);
    if (!texture || !texture->texture()) {
        engine::log::warning("garage: no backdrop Textures/" + name);
        return nullptr;
    }
    return engine::Sprite::whole(texture->texture());
}

}  // namespace

void Panel_SelectCar::SetBlend(float alpha) {
    for (const auto& sprite : sprites) setAlpha(sprite.get(), alpha);
    setAlpha(sprite_Reference.get(), alpha);
}

void Panel_SelectCar::SetBlendLogged(float alpha) {
    // The search runs only while sprites is empty, so a list filled from the scene data is kept
    // and later calls reuse the one found here.
    if (sprites.empty())
        for (engine::SpriteRenderer* sprite : object().getAllInChildren<engine::SpriteRenderer>(true))
            sprites.emplace_back(sprite);
    engine::log::info(engine::formatDouble(engine::Time::now()) + "   " + object().name() +
                      "   change percent  " + engine::formatFloat(alpha));
    for (const auto& sprite : sprites) setAlpha(sprite.get(), alpha);
}

void Panel_SelectCar::LoadBackdrops() {
    // A load that fails assigns null and so drops the picture the renderer had; BackdropsEmpty can
    // still be true after this call.
    if (engine::SpriteRenderer* blur = m_blurSprite.get()) blur->sprite = loadBackdrop(blurSpriteName);
    if (engine::SpriteRenderer* clear = m_clearSprite.get()) clear->sprite = loadBackdrop(clearSpriteName);
}

void Panel_SelectCar::EmptyBackdrops() {
    if (engine::SpriteRenderer* blur = m_blurSprite.get()) blur->sprite = nullptr;
    if (engine::SpriteRenderer* clear = m_clearSprite.get()) clear->sprite = nullptr;
}

bool Panel_SelectCar::BackdropsEmpty() const {
    const engine::SpriteRenderer* blur = m_blurSprite.get();
    const engine::SpriteRenderer* clear = m_clearSprite.get();
    // A renderer that is not set counts as empty, so a room with neither backdrop reports true.
    return (!blur || !blur->sprite) && (!clear || !clear->sprite);
}

engine::Color Panel_SelectCar::ReferenceColor() const {
    const engine::SpriteRenderer* reference = sprite_Reference.get();
    // The alpha comes along with the colour, so a caller also gets whatever SetBlend wrote last.
    return reference ? reference->color : engine::Color::white();
}

}  // namespace game
