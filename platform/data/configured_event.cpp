/*
 * Runs method calls described by data, along with listeners added in code. invoke resolves each
 * configured call to a component or an object, finds the method by name in the component type's
 * field list and passes the argument on. invokeNamed makes the same lookup across an object's
 * components, and text arguments are first turned into the several forms a method may read.
 */
#include "platform/data/configured_event.h"

#include <algorithm>

#include "platform/base/log.h"
#include "platform/data/numbers.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace engine {
namespace {

// True means the method was found and called, not that it succeeded. With a world present the call
// goes through its guarded wrapper; without one it runs directly.
bool callOn(Component& c, std::string_view method, const MethodArgValue& arg) {
    const FieldList* list = c.type().fields ? c.type().fields() : nullptr;
    const Method* m = list ? list->findMethod(method) : nullptr;
    if (!m || !m->call) return false;
    void* self = c.type().self(&c);
    Ref<Component> alive(&c);
    World* w = World::exists() ? &World::current() : nullptr;
    if (w)
        w->guarded(c, "named method", [&] { m->call(self, &arg); });
    else
        m->call(self, &arg);
    return true;
}

}  // namespace

// "12" gives integer 12, number 12.0 and a true flag. "2.5" is read as a double, so integer is cut
// to 2. "0" gives a false flag.
MethodArgValue methodArgFromText(std::string_view text) {
    MethodArgValue a;
    a.kind = 1;
    a.text = std::string(text);
    if (auto i = parseInt64(text)) {
        a.integer = *i;
        a.number = static_cast<double>(*i);
    } else if (auto d = parseDouble(text)) {
        a.number = *d;
        a.integer = static_cast<int64_t>(*d);
    }
    a.flag = text == "true" || a.number != 0;
    return a;
}

ConfiguredEvent::Token ConfiguredEvent::addListener(std::function<void()> fn) {
    runtime_.emplace_back(++next_, std::move(fn));
    return next_;
}

void ConfiguredEvent::removeListener(Token t) {
    runtime_.erase(std::remove_if(runtime_.begin(), runtime_.end(), [t](auto& p) { return p.first == t; }),
                   runtime_.end());
}

void ConfiguredEvent::invoke() {
    auto calls = this->calls;  // listeners may change the event
    for (auto& call : calls) {
        if (Component* c = call.component.get()) {
            if (!callOn(*c, call.method, call.arg))
                log::warning("configured event: " + c->typeName() + " has no method '" + call.method + "'");
            continue;
        }
        SceneObject* o = call.object.get();
        if (!o) {
            log::warning("configured event: the target of '" + call.method + "' is gone");
            continue;
        }
        // Handled here for object targets, so it does not reach the components, even one that
        // declares a method of this name.
        if (call.method == "SetActive") {
            o->setActive(call.arg.flag);
            continue;
        }
        if (!invokeNamed(o, call.method, call.arg))
            log::warning("configured event: '" + o->name() + "' has no method '" + call.method + "'");
    }
    // Copied only now, so a listener added or removed by a configured call above counts in this
    // run, while changes made by the listeners below wait for the next invoke.
    auto runtime = runtime_;
    for (auto& [token, fn] : runtime)
        if (fn) fn();
}

void ConfiguredEvent::visitRefs(RefVisitor& v) {
    for (auto& call : calls) {
        v.visit(call.object, true, nullptr);
        v.visit(call.component, false, nullptr);
        v.visit(call.arg.object, true, nullptr);
        v.visit(call.arg.component, false, nullptr);
    }
}

bool invokeNamed(SceneObject* object, std::string_view method, const MethodArgValue& arg) {
    if (!object || object->destroyed()) return false;
    // Handles are gathered before the first call, as a method may change the component list; each
    // is checked again just before its turn.
    std::vector<Ref<Component>> comps;
    for (auto& c : object->components()) comps.emplace_back(c.get());
    bool any = false;
    for (auto& r : comps)
        if (Component* c = r.get())
            if (!c->destroyed() && callOn(*c, method, arg)) any = true;
    return any;
}

bool invokeNamed(SceneObject* object, std::string_view method, std::string_view text) {
    return invokeNamed(object, method, methodArgFromText(text));
}

}  // namespace engine
