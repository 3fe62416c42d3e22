#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/event.h"

namespace engine::store {

// The store's country code; none on a desktop unless injected.
std::optional<std::string> countryCode();
// Injects it (tests, the fake bridge); raises countryCodeChanged when it changes.
void setCountryCode(std::optional<std::string> code);
Event<const std::optional<std::string>&>& countryCodeChanged();

// The object the store's callbacks reach, by name.
inline constexpr const char* kProductViewObject = "StoreProductView";

// Calls "OnOpenAppStoreSuccess", "OnOpenAppStoreFinished", "OnOpenAppStoreSuccessURL" or
// "OnOpenAppStoreFailed" with the result text on the object named StoreProductView. Other names, or no such
// object, log a warning and give false. A desktop store never fires; the fake bridge does through this.
bool fireStoreCallback(std::string_view name, std::string_view result);

}  // namespace engine::store
