#pragma once

#include <functional>
#include <string>

#include "core/scenes/SceneLoadMode.h"
#include "platform/data/asset.h"
#include "platform/scene/component.h"
#include "platform/scene/fields.h"

namespace game {

// A developer shortcut in a scene: Run() (the developer row's quick test button) runs Event, or loads
// NextLevel. Inert outside Debug builds.
class QuickTest : public engine::ComponentT<QuickTest> {
   public:
    std::string NextLevel;
    SceneLoadMode loadType = SceneLoadMode::LoadingCacheStreamFadeAsync;
    std::function<void()> Event;

    static void declareFields(engine::Fields<QuickTest>& f) {
        f("NextLevel", &QuickTest::NextLevel).names(engine::NameKind::Scene);
        f("loadType", &QuickTest::loadType);
    }

    void Run();
};

}  // namespace game
