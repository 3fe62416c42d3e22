/*
 * Adjusts the bounds once on creation, then moves the camera in the late frame step and clamps the
 * result with the offsets included.
 */
#include "race/scenery/CameraFollow.h"

#include <algorithm>

#include "platform/render/camera.h"
#include "platform/time/clock.h"

namespace game {

void CameraFollow::onCreate() {
    if (_MaxXAndY == engine::Vec2{0, 0} && _MinXAndY == engine::Vec2{0, 0}) {
        clampEnabled = false;
        return;
    }
    clampEnabled = true;
    auto* cam = object().get<engine::Camera>();
    if (!cam || _DefaultResolution.y == 0) return;
    // At 1024 x 768, size 5 and a 16:9 camera, the shift is (1.778 - 1.333) * 5, about 2.2, so
    // bounds of -10 and 10 become about -7.8 and 7.8.
    float shift = (cam->aspect() - _DefaultResolution.x / _DefaultResolution.y) * cam->orthographicSize;
    _MaxXAndY.x -= shift;
    _MinXAndY.x += shift;
}

void CameraFollow::onLateFrame() {
    engine::SceneObject* target = _Target.get();
    if (!target) return;
    const float t = static_cast<float>(engine::Time::timeSinceStart());
    auto lerp = [](float p, float q, float f) { return p + (q - p) * std::clamp(f, 0.f, 1.f); };
    engine::Vec3 cam = transform().position();
    engine::Vec3 goal = target->transform().position();
    float x = lerp(cam.x, goal.x, t * _XSmooth) + _XOffset;
    float y = lerp(cam.y, goal.y, t * _YSmooth) + _YOffset;
    if (clampEnabled) {
        // If the bounds cross, the minimum wins.
        x = std::max(std::min(x, _MaxXAndY.x), _MinXAndY.x);
        y = std::max(std::min(y, _MaxXAndY.y), _MinXAndY.y);
    }
    transform().setPosition({x, y, cam.z});
}

}  // namespace game
