/*
 * Turns the engine's visibility callbacks into two events that other code can subscribe to,
 * through a relay that Get finds or adds. onQuit sets a flag that both callbacks test before
 * raising their event.
 */
#include "core/tools/VisibleEvent.h"

#include "platform/scene/scene_object.h"

namespace game {

VisibleEvent* VisibleEvent::Get(engine::SceneObject* object) {
    if (!object || object->destroyed()) return nullptr;
    if (auto* relay = object->get<VisibleEvent>()) return relay;
    return object->add<VisibleEvent>();
}

void VisibleEvent::onVisible() {
    if (!quitting_ && !Event_BecameVisible.empty()) Event_BecameVisible();
}

void VisibleEvent::onInvisible() {
    if (!quitting_ && !Event_BecameInvisible.empty()) Event_BecameInvisible();
}

void VisibleEvent::onQuit() {
    quitting_ = true;
    setEnabled(false);
}

}  // namespace game
