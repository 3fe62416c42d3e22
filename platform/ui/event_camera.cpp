/*
 * Keeps event cameras registered with the UI system while they are enabled and answers the static
 * queries from it. Queries and teardown use find() and accept that no system exists.
 */
#include "platform/ui/event_camera.h"

#include "platform/input/hit_test.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/ui_system.h"

namespace engine::ui {

std::vector<EventCamera*> EventCamera::list() {
    UiSystem* s = UiSystem::find();
    if (!s) return {};
    return s->liveEventCameras();
}

void EventCamera::setFallThrough(SceneObject* object) {
    UiSystem::current().fallThrough = object;
    input::setPickFallThrough(object);
}

SceneObject* EventCamera::fallThrough() {
    UiSystem* s = UiSystem::find();
    return s ? s->fallThrough.get() : nullptr;
}

// Walks all components so that an enabled camera is still found behind a disabled or destroyed
// one.
Camera* EventCamera::camera() const {
    for (auto& cp : object().components())
        if (!cp->destroyed())
            if (auto* c = dynamic_cast<Camera*>(cp.get()); c && c->enabled()) return c;
    return nullptr;
}

void EventCamera::onEnable() { UiSystem::current().addEventCamera(*this); }

void EventCamera::onDisable() {
    UiSystem* s = UiSystem::find();
    if (!s) return;
    s->removeEventCamera(*this);
    // A token of 0 means no hit provider is registered; resetting it keeps a later call from
    // removing the provider twice.
    if (pickToken_ != 0) input::removeHitProvider(pickToken_);
    pickToken_ = 0;
}

}  // namespace engine::ui
