#pragma once

#include <vector>

#include "platform/base/color.h"
#include "platform/base/vec.h"

namespace engine::debug {

// A debug line: drawn 1 pixel wide through the main camera while the overlay is visible; it lasts its seconds
// (scaled time; 0: this frame only) and at least one render.
struct Line {
    Vec3 a, b;
    Color color;
    double expires = 0;
    bool drawn = false;
};

void line(const Vec3& a, const Vec3& b, const Color& color = Color::white(), float seconds = 0);
void ray(const Vec3& origin, const Vec3& direction, const Color& color = Color::white(), float seconds = 0);
// Twelve edges of a box.
void wireBox(const Vec3& center, const Vec3& size, const Color& color = Color::white(), float seconds = 0);
// A circle in the xy plane of segments lines (at least 3).
void wireCircle(const Vec3& center, float radius, const Color& color = Color::white(), float seconds = 0,
                int segments = 32);

// The recorded lines that have not expired.
const std::vector<Line>& lines();
void setOverlayVisible(bool on);
bool overlayVisible();

}  // namespace engine::debug
