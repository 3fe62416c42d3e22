#pragma once

#include "platform/base/bounds.h"
#include "platform/base/mat4.h"
#include "platform/base/vec.h"
#include "platform/render/draw_list.h"

namespace engine {

enum class TransparencySortMode { Default, Orthographic, Perspective };

// Pixel rectangle of a target, top-left origin (SDL's viewport).
struct Viewport {
    int x = 0, y = 0, w = 0, h = 0;
};

// A camera's projection for one render, with everything a renderer needs to write screen vertices.
// Camera space: x right, y up, z along the view direction.
struct CameraView {
    bool orthographic = false;
    float orthographicSize = 5;
    float tanHalfFov = 0.57735f;
    float aspect = 1;
    float nearClip = 0.3f, farClip = 1000;
    Vec3 position;
    Vec3 forward{0, 0, 1};
    Mat4 worldToCamera;
    Viewport viewport;  // inside the target
    int targetWidth = 0, targetHeight = 0;
    TransparencySortMode sortMode = TransparencySortMode::Orthographic;  // resolved (never Default)
    int cullingMask = -1;

    // Camera space to viewport pixels (x right, y down). A perspective point must lie beyond the near plane.
    float sx = 1, sy = 1;  // pixels per camera-space unit (ortho) or per unit at depth 1 (perspective)
    void finish() {
        float halfW = viewport.w * 0.5f, halfH = viewport.h * 0.5f;
        if (orthographic) {
            sx = halfW / (orthographicSize * aspect);
            sy = halfH / orthographicSize;
        } else {
            sx = halfW / (tanHalfFov * aspect);
            sy = halfH / tanHalfFov;
        }
    }
    void toPixels(const Vec3& cs, float& x, float& y) const {
        float halfW = viewport.w * 0.5f, halfH = viewport.h * 0.5f;
        if (orthographic) {
            x = halfW + cs.x * sx;
            y = halfH - cs.y * sy;
        } else {
            float inv = 1.f / cs.z;
            x = halfW + cs.x * sx * inv;
            y = halfH - cs.y * sy * inv;
        }
    }
    // Whether a camera-space point can be projected (perspective: beyond the near plane).
    bool inFront(const Vec3& cs) const { return orthographic || cs.z > nearClip; }
    Vec3 toCamera(const Vec3& world) const { return worldToCamera.multiplyPoint(world); }

    // Frustum (orthographic box or perspective pyramid, near to far) against world bounds; conservative.
    bool intersects(const Bounds& worldBounds) const;
    // Sort distance of a world point: camera-space z or distance from the camera.
    float sortDistance(const Vec3& worldPoint) const {
        if (sortMode == TransparencySortMode::Perspective) return (worldPoint - position).length();
        return toCamera(worldPoint).z;
    }
};

}  // namespace engine
