/*
 * Finds, adds, lists and empties an object's multicast pointer listeners; a scan skips disabled
 * ones.
 */
#include "platform/ui/listener.h"

#include "platform/scene/world.h"

namespace engine::ui {

Listener* Listener::get(SceneObject* object) {
    if (!object) return nullptr;
    if (auto* l = object->get<Listener>()) return l;
    return object->add<Listener>();
}

std::vector<Listener*> Listener::allActive() {
    std::vector<Listener*> out;
    for (Listener* l : World::current().findAll<Listener>())
        if (l->enabled()) out.push_back(l);
    return out;
}

// Removes the handlers of all five events, including those added by other code.
void Listener::clear() {
    onClickEvent.clear();
    onPressEvent.clear();
    onDragEvent.clear();
    onDropEvent.clear();
    onScrollEvent.clear();
}

}  // namespace engine::ui
