/*
 * Runs a scene's quick test in Debug builds: the bound Event if there is one, otherwise a load of
 * NextLevel through the level manager.
 */
#include "devtools/aids/QuickTest.h"

#include "core/app/App.h"
#include "core/scenes/MgrLevel.h"
#include "devtools/DebugOnly.h"
#include "platform/base/log.h"
#include "platform/data/type_registry.h"

namespace game {

namespace {

std::string modeName(SceneLoadMode mode) {
    if (const engine::EnumNames* names = engine::enumNames(typeid(SceneLoadMode)))
        for (const auto& [name, value] : *names)
            if (value == static_cast<int64_t>(mode)) return name;
    // A value without a registered name is logged as its number.
    return std::to_string(static_cast<int>(mode));
}

}  // namespace

void QuickTest::Run() {
    if (!IsDebugBuild()) return;
    // Event wins: when it is set, NextLevel and loadType are ignored.
    if (Event) {
        Event();
        engine::log::info("quick test : event");
        return;
    }
    engine::log::info("quick test:  next level : " + NextLevel + "   loadType: " + modeName(loadType));
    if (MgrLevel* level = App::Level()) level->LoadScene(NextLevel, 0, loadType, 0, true, true);
}

}  // namespace game
