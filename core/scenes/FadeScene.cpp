/*
 * Makes the white overlay on demand and animates it while drawing. The static operations pass
 * through Instance to StartFade, which sets a start alpha and a direction; onGui then moves the
 * alpha and stretches a 1x1 white texture over the screen.
 */
#include "core/scenes/FadeScene.h"

#include <algorithm>

#include "platform/base/rect.h"
#include "platform/device/device.h"
#include "platform/render/gui_overlay.h"
#include "platform/render/texture.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"

namespace game {

FadeScene* FadeScene::Instance() {
    if (FadeScene* live = Current()) return live;
    engine::SceneObject* object = engine::createObject("Fade Scene");
    instance = object->add<FadeScene>();
    return instance.get();
}

// An overlay already marked for destruction counts as none, so Instance makes a new one instead of
// starting a fade on an object about to go.
FadeScene* FadeScene::Current() {
    FadeScene* live = instance.get();
    return live && !live->object().destroyPending() ? live : nullptr;
}

void FadeScene::FadeIn() { Instance()->StartFade(1, -1); }
void FadeScene::FadeOut() { Instance()->StartFade(0, 1); }
void FadeScene::Clear() { Instance()->StartFade(0, 0); }
void FadeScene::HoldWhite() { Instance()->StartFade(1, 1); }

void FadeScene::StartFade(float startAlpha, float newDirection) {
    engine::keepAcrossScenes(&object());
    color = engine::Color{1, 1, 1, startAlpha};
    direction = newDirection;
    if (!texture) texture = engine::Texture2D::solid(1, 1, engine::Color::white());
}

void FadeScene::onGui() {
    // From alpha 1 with direction -1, 0.1 s gives 0.7, and a full fade takes a third of a second.
    color.a = std::clamp(color.a + direction * kRate * static_cast<float>(engine::Time::delta()), 0.f, 1.f);
    engine::Rect screen{0, 0, static_cast<float>(engine::Device::screenWidth()),
                        static_cast<float>(engine::Device::screenHeight())};
    engine::gui::drawTexture(screen, texture, color);
}

}  // namespace game
