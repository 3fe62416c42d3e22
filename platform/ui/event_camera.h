#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/component.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

namespace engine::ui {

// Lets the camera on its object take pointer input: hits on colliders of the layers in eventMask become
// press, click, drag, drop and scroll notifications. Cameras are searched from the highest depth down.
class EventCamera : public ComponentT<EventCamera> {
   public:
    uint32_t eventMask = 0xFFFFFFFFu;
    bool useMouse = true;
    bool useTouch = true;
    // Pixels.
    float mouseDragThreshold = 4;
    float mouseClickThreshold = 10;
    float touchDragThreshold = 40;
    float touchClickThreshold = 40;

    static void declareFields(Fields<EventCamera>& f) {
        f("eventMask", &EventCamera::eventMask);
        f("useMouse", &EventCamera::useMouse);
        f("useTouch", &EventCamera::useTouch);
        f("mouseDragThreshold", &EventCamera::mouseDragThreshold);
        f("mouseClickThreshold", &EventCamera::mouseClickThreshold);
        f("touchDragThreshold", &EventCamera::touchDragThreshold);
        f("touchClickThreshold", &EventCamera::touchClickThreshold);
    }

    // Enabled event cameras on active objects with an enabled camera, highest camera depth first (ties in
    // listing order).
    static std::vector<EventCamera*> list();

    // The object pressed, dragged and clicked when a pointer hits nothing (also what input::pick falls back
    // on). Null clears it.
    static void setFallThrough(SceneObject* object);
    static SceneObject* fallThrough();

    // The camera on this object (null without an enabled one).
    Camera* camera() const;

    void onEnable() override;
    void onDisable() override;

   private:
    friend class UiSystem;
    uint64_t pickToken_ = 0;
    float pickDepth_ = 0;
};

}  // namespace engine::ui
