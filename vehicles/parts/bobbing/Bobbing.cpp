/*
 * Does the shared frame work for bobbing light rows and speed trails. For a row, bases is called
 * once to fix the centre points, and step then advances the caller's phases and places each light
 * around its centre. SpeedTrail keeps its targets between calls and eases the renderer towards
 * them.
 */
#include "vehicles/parts/bobbing/Bobbing.h"

#include <algorithm>

#include "platform/render/trail_renderer.h"
#include "platform/scene/transform.h"
#include "vehicles/parts/CarRead.h"

namespace game::bobbing {

std::vector<engine::Vec3> LightRow::bases(const std::vector<engine::Ref<engine::SceneObject>>& lights,
                                          const engine::SceneObject& min, float amplitude) {
    std::vector<engine::Vec3> out;
    // The lower marker plus half the height: markers at y 1 and 3 have amplitude 1 and a middle of
    // 2.
    const float middle = min.transform().localPosition().y + amplitude;
    for (auto& ref : lights) {
        engine::SceneObject* light = ref.get();
        // An empty reference still adds an entry, so bases and lights keep the same indices.
        engine::Vec3 p = light ? light->transform().localPosition() : engine::Vec3();
        out.push_back({p.x, middle, p.z});
        if (light) light->transform().setLocalPosition(out.back());
    }
    return out;
}

void LightRow::step(const std::vector<engine::Ref<engine::SceneObject>>& lights, std::vector<float>& timers,
                    const std::vector<engine::Vec3>& bases, float amplitude, float step) {
    const size_t n = std::min({lights.size(), timers.size(), bases.size()});
    for (size_t i = 0; i < n; ++i) {
        timers[i] = advance(timers[i], step);
        if (engine::SceneObject* light = lights[i].get())
            light->transform().setLocalPosition(bases[i] +
                                                engine::Vec3(0, sinDegrees(timers[i]) * amplitude, 0));
    }
}

void SpeedTrail::step(engine::TrailRenderer& trail, bool hasCar, const engine::Body2D* body, float maxWidth,
                      float maxTime, float lerpSpeedWidth, float lerpSpeedTime) {
    auto v = carread::velocity(body);
    if (hasCar && (!body || v)) {  // a body reading NaN changes nothing this frame
        // Only horizontal speed counts, in either direction; exactly 5 is not fast.
        const bool fast = v && std::fabs(v->x) > 5;
        targetWidth = fast ? maxWidth : 0;
        targetTime = fast ? maxTime : 0;
    }
    // Runs even when the targets were left alone, so the trail goes on easing towards the last
    // ones.
    trail.time = engine::lerp(trail.time, targetTime, lerpSpeedTime);
    trail.widthMultiplier = engine::lerp(trail.widthMultiplier, targetWidth, lerpSpeedWidth);
}

}  // namespace game::bobbing
