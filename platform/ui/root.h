#pragma once

#include <array>
#include <vector>

#include "platform/base/ref.h"
#include "platform/base/vec.h"
#include "platform/scene/component.h"

namespace engine {
class Camera;
}

namespace engine::ui {

// The top of a UI: the screen is manualHeight UI units high and manualHeight * aspect wide. The root's scale
// is 2 * (UI camera's orthographic size) / manualHeight (with the default camera size 7.68, one world unit is
// 100 UI units) and follows screen resizes (before anchors are placed). The UI camera is the first camera on
// or below the root.
class Root : public ComponentT<Root> {
   public:
    float manualHeight = 1536;

    static void declareFields(Fields<Root>& f) { f("manualHeight", &Root::manualHeight); }

    // Active, enabled roots (canvases included) in listing order.
    static std::vector<Root*> list();
    // The nearest root on or above the object.
    static Root* of(const SceneObject& object);

    // The screen in UI units.
    Vec2 contentSize() const;
    // Screen pixels per UI unit.
    virtual float pixelsPerUnit() const;
    Camera* uiCamera() const;
    // World corners (bottom-left, top-left, top-right, bottom-right) of the UI camera's view at the root's z.
    std::array<Vec3, 4> screenCorners() const;

    // Rescales the root to the current screen.
    void fit();

    void onCreate() override;
    void onStart() override;
    void onEnable() override;

   private:
    mutable Ref<Camera> camera_;
};

}  // namespace engine::ui
