/*
 * Declares the camera, the backdrop lists and the sprite that one capture works with.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/rect.h"
#include "platform/base/ref.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace game {

// Renders a camera's view of one backdrop pair into a sprite. Nothing in the garage calls it.
class Blur : public engine::ComponentT<Blur> {
   public:
    engine::Ref<engine::Camera> cam;
    // Matched by index with specials: normals[2] and specials[2] are one backdrop.
    std::vector<engine::Ref<engine::SceneObject>> normals;
    std::vector<engine::Ref<engine::SceneObject>> specials;
    // The pair used by the latest capture, overwritten on the next call with a valid index.
    engine::Ref<engine::SceneObject> backGround_Normal;
    engine::Ref<engine::SceneObject> backGround_Special;
    // Derived from rectWidth and rectHeight in onCreate, so it is not a declared field.
    engine::Rect captureRect;
    // The default size of 256 x 144 is 16:9.
    int32_t rectWidth = 256;
    int32_t rectHeight = 144;
    // The latest capture, shared with the caller.
    std::shared_ptr<engine::Sprite> _sprite;

    static void declareFields(engine::Fields<Blur>& f) {
        f("cam", &Blur::cam);
        f("normals", &Blur::normals);
        f("specials", &Blur::specials);
        f("backGround_Normal", &Blur::backGround_Normal);
        f("backGround_Special", &Blur::backGround_Special);
        f("rectWidth", &Blur::rectWidth);
        f("rectHeight", &Blur::rectHeight);
    }

    void onCreate() override;
    // Returns null when the camera is missing or the index doesn't fit both lists.
    std::shared_ptr<engine::Sprite> CaptureBackdrop(int index);
};

}  // namespace game
