/*
 * Holds the store's country code and passes named store callbacks to a scene object. A new code is
 * stored first and then announced through the event. A callback needs a known name, an existing
 * object and a successful invoke; each failure logs its own warning and returns false.
 */
#include "platform/device/store_bridge.h"

#include "platform/base/log.h"
#include "platform/data/configured_event.h"
#include "platform/scene/world.h"
#include "platform/time/runtime.h"

namespace engine::store {
namespace {
struct StoreState {
    std::optional<std::string> country;
    Event<const std::optional<std::string>&> changed;
};
StoreState& state() { return Runtime::current().service<StoreState>(); }

constexpr std::string_view kCallbacks[] = {"OnOpenAppStoreSuccess", "OnOpenAppStoreFinished",
                                           "OnOpenAppStoreSuccessURL", "OnOpenAppStoreFailed"};
}  // namespace

std::optional<std::string> countryCode() { return state().country; }

void setCountryCode(std::optional<std::string> code) {
    StoreState& s = state();
    // Two absent codes compare equal, so clearing a code that is not set raises nothing.
    if (s.country == code) return;
    s.country = std::move(code);
    // Listeners get a reference to this copy, so one that calls setCountryCode again does not
    // alter the value being delivered.
    auto copy = s.country;
    s.changed(copy);
}

Event<const std::optional<std::string>&>& countryCodeChanged() { return state().changed; }

bool fireStoreCallback(std::string_view name, std::string_view result) {
    bool known = false;
    for (auto k : kCallbacks) known = known || k == name;
    if (!known) {
        log::warning("store: unknown callback \"" + std::string(name) + "\"");
        return false;
    }
    SceneObject* view = findByName(kProductViewObject);
    if (!view) {
        log::warning("store: " + std::string(name) + " has no " + kProductViewObject + " to reach");
        return false;
    }
    if (!invokeNamed(view, name, result)) {
        log::warning("store: " + std::string(kProductViewObject) + " has no " + std::string(name));
        return false;
    }
    return true;
}

}  // namespace engine::store
