/*
 * Calls a method by name on an object's live, enabled components, first collecting those whose
 * type lists the method and then invoking them with one argument parsed from the text.
 */
#include <vector>

#include "platform/anim/animator.h"
#include "platform/data/configured_event.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace engine {

// Unlike invokeNamed, only enabled components take animation events.
bool sendAnimationEvent(SceneObject& object, std::string_view method, std::string_view text) {
    // Held as Ref because a handler may destroy components or change the object's list during the
    // calls.
    std::vector<Ref<Component>> receivers;
    for (auto& c : object.components()) {
        if (c->destroyed() || !c->enabled()) continue;
        const FieldList* list = c->type().fields ? c->type().fields() : nullptr;
        if (list && list->findMethod(method)) receivers.emplace_back(c.get());
    }
    if (receivers.empty()) return false;
    const MethodArgValue arg = methodArgFromText(text);
    for (auto& r : receivers) {
        Component* c = r.get();
        if (!c || !c->enabled()) continue;  // an earlier receiver destroyed or disabled it
        const Method* m = c->type().fields()->findMethod(method);
        void* self = c->type().self(c);
        World::current().guarded(*c, "animation event", [&] { m->call(self, &arg); });
    }
    // True even if an earlier handler disabled the later receivers.
    return true;
}

}  // namespace engine
