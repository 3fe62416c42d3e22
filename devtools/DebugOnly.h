#pragma once

#include "platform/scene/component.h"
#include "platform/scene/fields.h"

namespace game {

// Marks a developer object: outside Debug builds it switches its own object off when it is made.
class DebugOnly : public engine::ComponentT<DebugOnly> {
   public:
    static void declareFields(engine::Fields<DebugOnly>&) {}
    void onCreate() override;
};

// True while the running app is a Debug build.
bool IsDebugBuild();

}  // namespace game
