#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/ref.h"
#include "platform/scene/fields.h"

namespace engine {

// An event whose listeners come from data: each configured call names a target (an object, or a component
// on it) and one of its named methods, with an optional argument. Run-time listeners can be added too.
// JSON: [{"target": <ref>, "method": "Name", "arg": <value>}].
class ConfiguredEvent {
   public:
    struct Call {
        Ref<SceneObject> object;  // the target object, when the target is not a component
        Ref<Component> component;
        std::string method;
        MethodArgValue arg;
    };
    using Token = uint64_t;

    ConfiguredEvent() = default;
    // Copies take the configured calls only; run-time listeners belong to the original.
    ConfiguredEvent(const ConfiguredEvent& o) : calls(o.calls) {}
    ConfiguredEvent& operator=(const ConfiguredEvent& o) {
        calls = o.calls;
        return *this;
    }

    std::vector<Call> calls;

    // Configured listeners only ("has listeners" counts these).
    size_t persistentCount() const { return calls.size(); }
    Token addListener(std::function<void()> fn);
    void removeListener(Token t);
    void removeAllListeners() { runtime_.clear(); }
    size_t runtimeCount() const { return runtime_.size(); }

    // Configured calls in order, then run-time listeners in the order added.
    void invoke();

    void visitRefs(RefVisitor& v);

   private:
    std::vector<std::pair<Token, std::function<void()>>> runtime_;
    Token next_ = 0;
};

// Calls the named method on every component of the object that declares it (animation events). The
// text argument is also offered as a number and a flag. False when no component has the method.
bool invokeNamed(SceneObject* object, std::string_view method, std::string_view text = {});
bool invokeNamed(SceneObject* object, std::string_view method, const MethodArgValue& arg);

// An argument in every form a method may take.
MethodArgValue methodArgFromText(std::string_view text);

}  // namespace engine
