#include <charconv>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace engine {
namespace {

MethodArgValue argFromText(std::string_view text) {
    MethodArgValue a;
    a.kind = 1;
    a.text = std::string(text);
    const char* end = text.data() + text.size();
    int64_t i = 0;
    double d = 0;
    if (auto r = std::from_chars(text.data(), end, i); r.ec == std::errc() && r.ptr == end && !text.empty()) {
        a.integer = i;
        a.number = static_cast<double>(i);
    } else if (auto r2 = std::from_chars(text.data(), end, d); r2.ec == std::errc() && r2.ptr == end) {
        a.number = d;
        a.integer = static_cast<int64_t>(d);
    }
    a.flag = text == "true" || a.number != 0;
    return a;
}

}  // namespace

bool sendAnimationEvent(SceneObject& object, std::string_view method, std::string_view text) {
    std::vector<Ref<Component>> receivers;
    for (auto& c : object.components()) {
        if (c->destroyed() || !c->enabled()) continue;
        const FieldList* list = c->type().fields ? c->type().fields() : nullptr;
        if (list && list->findMethod(method)) receivers.emplace_back(c.get());
    }
    if (receivers.empty()) return false;
    const MethodArgValue arg = argFromText(text);
    for (auto& r : receivers) {
        Component* c = r.get();
        if (!c || !c->enabled()) continue;  // an earlier receiver destroyed or disabled it
        const Method* m = c->type().fields()->findMethod(method);
        void* self = c->type().self(c);
        World::current().guarded(*c, "animation event", [&] { m->call(self, &arg); });
    }
    return true;
}

}  // namespace engine
