/*
 * Replaces local coordinates of chosen UI objects with fixed ones when the main camera's picture
 * is very wide or very tall. PlaceIfExtremeAspect tests the aspect and hands over to
 * ApplyLayoutOffset, which looks the position up in offsetOf and can also be called directly to
 * skip that test. The values are positions, not amounts to add, so applying a slot twice gives the
 * same place.
 */
#include "core/ui/Detection.h"

#include <optional>

#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"

namespace game {
namespace {

// An empty coordinate means "keep the object's own"; 0 would be a real position.
struct Offset {
    std::optional<float> x, y;
};

std::optional<Offset> offsetOf(DetectionSlot slot, DetectionOrientation orientation) {
    const bool landscape = orientation == DetectionOrientation::LandScape;
    // Checked first, because a value outside the enumeration would otherwise be treated as
    // portrait.
    if (!landscape && orientation != DetectionOrientation::Portrait) return std::nullopt;
    switch (slot) {
        case DetectionSlot::Home:
            return landscape ? Offset{50.f, {}} : Offset{20.f, -20.f};
        case DetectionSlot::Ad:
            return landscape ? Offset{-170.f, {}} : Offset{-90.f, {}};
        case DetectionSlot::AdClose:
            return landscape ? Offset{-432.3f, {}} : Offset{-425.3f, -100.f};
        case DetectionSlot::Rate:
            return landscape ? Offset{-3.5f, {}} : Offset{-1.44f, {}};
        default:
            return std::nullopt;
    }
}

}  // namespace

bool Detection::IsExtremeAspect() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    // For example, 2340 by 1080 gives about 2.17 and counts as extreme, while 1920 by 1080 gives
    // 1.78 and does not.
    const float aspect = camera->aspect();
    return aspect > 2.f || aspect < 0.5f;
}

void Detection::RunIfExtremeAspect(const std::function<void()>& action, DetectionOrientation) {
    if (action && IsExtremeAspect()) action();
}

void Detection::PlaceIfExtremeAspect(engine::SceneObject* object, DetectionSlot slot,
                                     DetectionOrientation orientation) {
    if (IsExtremeAspect()) ApplyLayoutOffset(object, slot, orientation);
}

void Detection::ApplyLayoutOffset(engine::SceneObject* object, DetectionSlot slot,
                                  DetectionOrientation orientation) {
    std::optional<Offset> offset = offsetOf(slot, orientation);
    if (!object || !offset) return;
    engine::Vec3 p = object->transform().localPosition();
    if (offset->x) p.x = *offset->x;
    if (offset->y) p.y = *offset->y;
    object->transform().setLocalPosition(p);
}

}  // namespace game
