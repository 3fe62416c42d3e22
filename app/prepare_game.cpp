/*
 * Points the engine at its folders, registers the types, then loads the project settings and
 * installs the camera hit test. The roots have to come first, because the settings files are
 * looked up under the content root.
 */
#include "app/prepare_game.h"

#include "app/type_registry.h"
#include "platform/data/files.h"
#include "platform/data/paths.h"
#include "platform/engine/main_camera_pick.h"
#include "platform/input/hit_test.h"
#include "platform/input/input_query.h"
#include "platform/physics/physics.h"
#include "platform/render/sorting_layers.h"

namespace app {

namespace {
// Each file is optional: a missing one is skipped and leaves that part of the engine as it was.
void loadProjectSettings() {
    const std::string project = engine::paths::contentRoot() + "/project/";
    if (engine::files::exists(project + "sorting_layers.json"))
        engine::SortingLayers::current().loadFile(project + "sorting_layers.json");
    if (engine::files::exists(project + "physics2d.json"))
        engine::Physics::loadSettings(project + "physics2d.json");
    if (engine::files::exists(project + "input_map.json"))
        engine::input::setInputMap(engine::InputMap::load(project + "input_map.json"));
}
}  // namespace

void prepareGame(const GameRoots& roots) {
    if (!roots.content.empty()) engine::paths::setContentRoot(roots.content);
    if (!roots.resources.empty()) engine::paths::setResourceRoot(roots.resources);
    if (!roots.generated.empty()) engine::paths::setGeneratedResourceRoot(roots.generated);
    registerAllTypes();
    loadProjectSettings();
    engine::input::setWorldPick(engine::input::mainCameraPick);
}

// prepareGame skips empty roots and so can't undo an earlier choice; this hands the empty strings
// to the setters directly.
void resetGameRoots() {
    engine::paths::setContentRoot("");
    engine::paths::setResourceRoot("");
    engine::paths::setGeneratedResourceRoot("");
}

}  // namespace app
