/*
 * Converts points between world, viewport and screen space and packs the projection into a
 * CameraView for rendering. The conversions and view() share settings() for usable lens values and
 * pixelRect() for the area covered, so picking and drawing agree. World conversions pass through
 * camera space, where z is the distance along the view. Registration and drawing are handed to the
 * current RenderSystem.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/base/math.h"
#include "platform/device/device.h"
#include "platform/render/render_system.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace engine {

void Camera::onCreate() { RenderSystem::current().addCamera(*this); }

Camera* Camera::main() { return RenderSystem::current().mainCamera(); }
std::vector<Camera*> Camera::all() { return RenderSystem::current().cameras(); }

void Camera::render(Camera* camera) {
    if (!camera) {
        log::error("Camera::render: the camera is empty; nothing rendered");
        return;
    }
    camera->render();
}

void Camera::render() { RenderSystem::current().renderCameraNow(*this); }

// Works on a copy: the public fields can be set to anything, so they are checked on reading and
// keep their bad values.
Camera::Settings Camera::settings() const {
    Settings s{orthographicSize, fieldOfView, nearClip, farClip};
    bool bad = false;
    // Written as a negated range so that NaN fails as well. A field of view of 200 becomes 179;
    // -5, NaN and infinity become 1.
    if (!(s.fov > 0 && s.fov < 179)) {
        s.fov = std::isfinite(s.fov) && s.fov >= 179 ? 179.f : 1.f;
        bad = true;
    }
    if (!(s.size > 0) || !std::isfinite(s.size)) {
        s.size = 0.01f;
        bad = true;
    }
    // A zero or negative near plane is valid for an orthographic camera; in perspective it would
    // break the divide by depth.
    if (!std::isfinite(s.nearClip) || (!orthographic && s.nearClip <= 0)) {
        s.nearClip = 0.01f;
        bad = true;
    }
    // Must follow the near-plane check, as it builds on the corrected value: near 5 with far 2
    // gives far 5.01.
    if (!(s.farClip > s.nearClip) || !std::isfinite(s.farClip)) {
        s.farClip = s.nearClip + 0.01f;
        bad = true;
    }
    if (bad && !warned_) {
        warned_ = true;
        log::warning("camera '" + object().name() +
                     "': field of view outside (0, 179), size <= 0 or near >= far; clamped");
    }
    return s;
}

void Camera::targetSize(int& w, int& h) const {
    if (targetTexture) {
        w = targetTexture->width();
        h = targetTexture->height();
    } else {
        w = Device::screenWidth();
        h = Device::screenHeight();
    }
}

Rect Camera::pixelRect() const {
    int w, h;
    targetSize(w, h);
    // Clamping the edges rather than the size cuts off what lies outside the target: x from -0.25
    // to 0.25 on 800 pixels leaves 0 to 200.
    float x0 = math::clamp01(rect.xMin()), x1 = math::clamp01(rect.xMax());
    float y0 = math::clamp01(rect.yMin()), y1 = math::clamp01(rect.yMax());
    if (x1 < x0) std::swap(x0, x1);
    if (y1 < y0) std::swap(y0, y1);
    return {x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h};
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0 && r.width > 0 ? r.width / r.height : 1.f;
}

Mat4 Camera::cameraToWorld() const {
    const Transform& t = transform();
    // Scale is fixed at 1 so that scaling the object does not zoom or distort the view.
    return Mat4::fromTRS(t.position(), t.rotation(), {1, 1, 1});
}

CameraView Camera::view() const {
    Settings s = settings();
    CameraView v;
    v.orthographic = orthographic;
    v.orthographicSize = s.size;
    v.tanHalfFov = std::tan(s.fov * 0.5f * math::kDeg2Rad);
    v.aspect = aspect();
    v.nearClip = s.nearClip;
    v.farClip = s.farClip;
    v.position = transform().position();
    v.forward = transform().forward();
    v.worldToCamera = cameraToWorld().inverseAffine();
    int tw, th;
    targetSize(tw, th);
    v.targetWidth = tw;
    v.targetHeight = th;
    Rect r = pixelRect();
    // Edges are rounded, not sizes, so neighbouring viewports meet without a gap or overlap: two
    // halves of 101 pixels become 0 to 51 and 51 to 101.
    int x0 = static_cast<int>(std::lround(r.x)), x1 = static_cast<int>(std::lround(r.x + r.width));
    int y0 = static_cast<int>(std::lround(r.y)), y1 = static_cast<int>(std::lround(r.y + r.height));
    // Flips from bottom-left to top-left origin: the bottom 150 rows of a 600-pixel target start
    // at y = 450.
    v.viewport = {x0, th - y1, x1 - x0, y1 - y0};
    v.sortMode =
        transparencySortMode != TransparencySortMode::Default
            ? transparencySortMode
            : (orthographic ? TransparencySortMode::Orthographic : TransparencySortMode::Perspective);
    v.cullingMask = cullingMask;
    // Derives the pixel scales from the viewport, size and aspect, so it has to run after those
    // are set.
    v.finish();
    return v;
}

Vec3 Camera::worldToViewportPoint(const Vec3& p) const {
    Settings s = settings();
    Vec3 cs = cameraToWorld().inverseAffine().multiplyPoint(p);
    float a = aspect();
    // With size 5 and aspect 2 the view is 20 units wide, so camera-space x = 5 lands at 0.5 + 5 /
    // 20 = 0.75.
    if (orthographic) return {0.5f + cs.x / (2 * s.size * a), 0.5f + cs.y / (2 * s.size), cs.z};
    float t = std::tan(s.fov * 0.5f * math::kDeg2Rad);
    // A point level with the camera has no projection; the centre is returned instead of dividing
    // by zero.
    if (std::fabs(cs.z) < 1e-12f) return {0.5f, 0.5f, cs.z};
    return {0.5f + cs.x / (2 * cs.z * t * a), 0.5f + cs.y / (2 * cs.z * t), cs.z};
}

Vec3 Camera::viewportToScreenPoint(const Vec3& v) const {
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vec3 Camera::screenToViewportPoint(const Vec3& sp) const {
    Rect r = pixelRect();
    return {r.width != 0 ? (sp.x - r.x) / r.width : 0.f, r.height != 0 ? (sp.y - r.y) / r.height : 0.f, sp.z};
}

Vec3 Camera::worldToScreenPoint(const Vec3& p) const {
    return viewportToScreenPoint(worldToViewportPoint(p));
}

Vec3 Camera::viewportToWorldPoint(const Vec3& v) const {
    Settings s = settings();
    float a = aspect();
    Vec3 cs;
    if (orthographic) {
        cs = {(v.x - 0.5f) * 2 * s.size * a, (v.y - 0.5f) * 2 * s.size, v.z};
    } else {
        float t = std::tan(s.fov * 0.5f * math::kDeg2Rad);
        // The offset grows with depth, so in perspective z = 0 gives the camera's own position
        // whatever x and y are.
        cs = {(v.x - 0.5f) * 2 * v.z * t * a, (v.y - 0.5f) * 2 * v.z * t, v.z};
    }
    return cameraToWorld().multiplyPoint(cs);
}

Vec3 Camera::screenToWorldPoint(const Vec3& sp) const {
    return viewportToWorldPoint(screenToViewportPoint(sp));
}

Ray Camera::viewportPointToRay(Vec2 vp) const {
    Settings s = settings();
    Vec3 origin = viewportToWorldPoint({vp.x, vp.y, s.nearClip});
    if (orthographic) return Ray(origin, transform().forward());
    // The direction runs from the camera through the near-plane point; settings() keeps the near
    // distance above 0 here, so the two points differ.
    return Ray(origin, origin - transform().position());
}

Ray Camera::screenPointToRay(Vec2 sp) const {
    Vec3 v = screenToViewportPoint({sp.x, sp.y, 0});
    return viewportPointToRay({v.x, v.y});
}

}  // namespace engine
