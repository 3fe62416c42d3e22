/*
 * Captures a backdrop as a sprite by briefly swapping its normal object for the special one,
 * rendering the camera into a texture and copying the pixels out. onCreate has to run first,
 * because it sets the capture size.
 */
#include "menus/garage/Blur.h"

#include "platform/base/log.h"
#include "platform/render/render_system.h"
#include "platform/render/render_texture.h"
#include "platform/render/texture.h"

namespace game {

void Blur::onCreate() {
    // Fixed here; later changes to rectWidth or rectHeight don't reach the capture.
    captureRect = engine::Rect{0, 0, static_cast<float>(rectWidth), static_cast<float>(rectHeight)};
}

std::shared_ptr<engine::Sprite> Blur::CaptureBackdrop(int index) {
    engine::Camera* camera = cam.get();
    // The index must fit both lists, since one entry is taken from each.
    if (!camera || index < 0 || index >= static_cast<int>(normals.size()) ||
        index >= static_cast<int>(specials.size())) {
        engine::log::error("garage: no capture camera or backdrop " + std::to_string(index));
        return nullptr;
    }
    backGround_Normal = normals[static_cast<size_t>(index)].get();
    backGround_Special = specials[static_cast<size_t>(index)].get();
    if (engine::SceneObject* normal = backGround_Normal.get()) normal->setActive(false);
    if (engine::SceneObject* special = backGround_Special.get()) special->setActive(true);
    camera->object().setActive(true);
    const int w = static_cast<int>(captureRect.width);
    const int h = static_cast<int>(captureRect.height);
    std::shared_ptr<engine::RenderTexture> target = engine::RenderTexture::create(w, h);
    std::shared_ptr<engine::Texture2D> texture =
        engine::Texture2D::create(w, h, engine::TextureFormat::RGB24, false);
    if (target && texture) {
        // The camera's own target is kept and put back, so later renders go where they went
        // before.
        std::shared_ptr<engine::RenderTexture> own = camera->targetTexture;
        camera->targetTexture = target;
        camera->render();
        // The pixels can be read only after the render has filled the target.
        texture->readPixels(target.get(), captureRect, 0, 0);
        texture->apply();
        camera->targetTexture = own;
        _sprite = engine::Sprite::create(texture, captureRect, {0.5f, 0.5f});
    }
    // Ends with the camera off, the normal object shown and the special one hidden, whatever their
    // state before the call.
    camera->object().setActive(false);
    if (engine::SceneObject* normal = backGround_Normal.get()) normal->setActive(true);
    if (engine::SceneObject* special = backGround_Special.get()) special->setActive(false);
    return _sprite;
}

}  // namespace game
