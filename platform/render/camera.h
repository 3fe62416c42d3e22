#pragma once

#include <memory>
#include <vector>

#include "platform/base/color.h"
#include "platform/base/ray.h"
#include "platform/base/rect.h"
#include "platform/render/camera_view.h"
#include "platform/render/render_texture.h"
#include "platform/scene/component.h"
#include "platform/scene/fields.h"

namespace engine {

// SolidColor clears the viewport to backgroundColor; DepthOnly and Nothing keep what is there (no depth
// buffer).
enum class ClearFlags { SolidColor, DepthOnly, Nothing };

// Looks along its local +z. Screen points are pixels from the bottom-left of the screen (or target), y up;
// viewport points run 0..1 from the bottom-left of the camera's rect; z is the distance along the view.
class Camera : public ComponentT<Camera> {
   public:
    bool orthographic = false;
    float orthographicSize = 5;  // half the view height
    float fieldOfView = 60;      // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000;
    float depth = 0;       // cameras draw by ascending depth, ties in creation order
    int cullingMask = -1;  // one bit per object layer
    ClearFlags clearFlags = ClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    Rect rect{0, 0, 1, 1};  // normalised viewport
    TransparencySortMode transparencySortMode = TransparencySortMode::Default;
    std::shared_ptr<RenderTexture> targetTexture;  // null: the screen

    static void declareFields(Fields<Camera>& f) {
        f("orthographic", &Camera::orthographic);
        f("orthographicSize", &Camera::orthographicSize);
        f("fieldOfView", &Camera::fieldOfView);
        f("nearClip", &Camera::nearClip);
        f("farClip", &Camera::farClip);
        f("depth", &Camera::depth);
        f("cullingMask", &Camera::cullingMask);
        f("clearFlags", &Camera::clearFlags);
        f("backgroundColor", &Camera::backgroundColor);
        f("rect", &Camera::rect);
        f("transparencySortMode", &Camera::transparencySortMode);
    }

    // The first enabled camera on an active object tagged "MainCamera", in listing order; may be null.
    static Camera* main();
    // Enabled cameras on active objects, in listing order.
    static std::vector<Camera*> all();
    // Renders the camera now; an empty handle logs an error and does nothing.
    static void render(Camera* camera);

    // Viewport (or target) width / height; read from the screen, so a camera made this frame converts at
    // once.
    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    // The camera's rectangle in pixels of the screen or target, bottom-left origin.
    Rect pixelRect() const;

    Vec3 worldToScreenPoint(const Vec3& p) const;
    Vec3 worldToViewportPoint(const Vec3& p) const;
    Vec3 screenToWorldPoint(const Vec3& screen) const;  // z: distance along the view
    Vec3 viewportToWorldPoint(const Vec3& viewport) const;
    Vec3 screenToViewportPoint(const Vec3& screen) const;
    Vec3 viewportToScreenPoint(const Vec3& viewport) const;
    // Origin on the near plane; orthographic rays run along the view direction.
    Ray screenPointToRay(Vec2 screen) const;
    Ray viewportPointToRay(Vec2 viewport) const;

    // Renders into targetTexture (or the screen) at once with the current objects; visibility is unchanged.
    void render();

    // The projection for one render (clamps bad settings with one warning per camera).
    CameraView view() const;

    void onCreate() override;

   private:
    struct Settings {
        float size, fov, nearClip, farClip;
    };
    // The settings with bad values clamped (one warning per camera).
    Settings settings() const;
    void targetSize(int& w, int& h) const;
    Mat4 cameraToWorld() const;
    mutable bool warned_ = false;
};

}  // namespace engine
