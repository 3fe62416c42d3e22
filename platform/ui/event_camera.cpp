#include "platform/ui/event_camera.h"

#include <algorithm>

#include "platform/input/hit_test.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/ui_system.h"

namespace engine::ui {

std::vector<EventCamera*> EventCamera::list() {
    std::vector<EventCamera*> out;
    UiSystem* s = UiSystem::find();
    if (!s) return out;
    for (const Ref<EventCamera>& r : s->eventCameras())
        if (EventCamera* e = r.get(); e && e->isActiveAndEnabled() && e->camera()) out.push_back(e);
    // Ties in listing order.
    std::stable_sort(out.begin(), out.end(), [](EventCamera* a, EventCamera* b) {
        return a->object().instanceId() < b->object().instanceId();
    });
    std::stable_sort(out.begin(), out.end(),
                     [](EventCamera* a, EventCamera* b) { return a->camera()->depth > b->camera()->depth; });
    return out;
}

void EventCamera::setFallThrough(SceneObject* object) {
    UiSystem::current().fallThrough = object;
    input::setPickFallThrough(object);
}

SceneObject* EventCamera::fallThrough() {
    UiSystem* s = UiSystem::find();
    return s ? s->fallThrough.get() : nullptr;
}

Camera* EventCamera::camera() const {
    for (Camera* c : object().getAll<Camera>())
        if (c->enabled()) return c;
    return nullptr;
}

void EventCamera::onEnable() { UiSystem::current().addEventCamera(*this); }

void EventCamera::onDisable() {
    UiSystem* s = UiSystem::find();
    if (!s) return;
    s->removeEventCamera(*this);
    if (pickToken_ != 0) input::removeHitProvider(pickToken_);
    pickToken_ = 0;
}

}  // namespace engine::ui
