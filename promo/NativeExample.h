#pragma once

#include <string>

#include "platform/scene/component.h"

namespace game {

// The twin of StoreProductView for platforms without an in-app store page.
class NativeExample : public engine::ComponentT<NativeExample> {
   public:
    void OpenAppStoreWithId(const std::string&) {}
};

}  // namespace game
