/*
 * Records debug shapes as plain line segments in the current RenderSystem's list. Rays, boxes and
 * circles all end up in line(), which sets the expiry time.
 */
#include "platform/render/debug_draw.h"

#include <cmath>

#include "platform/base/math.h"
#include "platform/render/render_system.h"
#include "platform/time/clock.h"

namespace engine::debug {

void line(const Vec3& a, const Vec3& b, const Color& color, float seconds) {
    // NaN, infinite and negative durations count as 0.
    double s = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    RenderSystem::current().debugLines().push_back({a, b, color, Time::now() + s, false});
}

void ray(const Vec3& origin, const Vec3& direction, const Color& color, float seconds) {
    line(origin, origin + direction, color, seconds);
}

void wireBox(const Vec3& c, const Vec3& size, const Color& color, float seconds) {
    Vec3 h = size * 0.5f;
    auto corner = [&](int i) {
        return Vec3{c.x + ((i & 1) ? h.x : -h.x), c.y + ((i & 2) ? h.y : -h.y), c.z + ((i & 4) ? h.z : -h.z)};
    };
    // Bits 0, 1 and 2 of a corner index pick the x, y and z side. Linking a corner to those with
    // one more bit set gives each edge once: corner 0 joins 1, 2 and 4, corner 7 starts none.
    for (int i = 0; i < 8; ++i)
        for (int bit = 1; bit < 8; bit <<= 1)
            if (!(i & bit)) line(corner(i), corner(i | bit), color, seconds);
}

void wireCircle(const Vec3& center, float radius, const Color& color, float seconds, int segments) {
    if (segments < 3) segments = 3;
    auto at = [&](int i) {
        float a = 2 * math::kPi * static_cast<float>(i) / static_cast<float>(segments);
        return Vec3{center.x + radius * std::cos(a), center.y + radius * std::sin(a), center.z};
    };
    // The last segment ends at a full turn, back on the first point, which closes the circle.
    for (int i = 0; i < segments; ++i) line(at(i), at(i + 1), color, seconds);
}

const std::vector<Line>& lines() { return RenderSystem::current().debugLines(); }
void setOverlayVisible(bool on) { RenderSystem::current().debugOverlayVisible = on; }
bool overlayVisible() { return RenderSystem::current().debugOverlayVisible; }

}  // namespace engine::debug
