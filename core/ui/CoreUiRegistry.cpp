/*
 * Registers the enums and components of the core UI with the engine and adds the content rules
 * that go with them. registerCoreUiTypes is the entry point. The QuitApp rule is only handed over
 * there; when the validator calls it, it reads each scene of the build list into real objects,
 * walks their trees and destroys them again. Problems go to the validator's context, and the walk
 * carries on after each one.
 */
#include "core/ui/CoreUiRegistry.h"

#include <string>

#include "core/resources/MgrPrefab.h"
#include "core/scenes/BuildListRules.h"
#include "core/scenes/FadeScene.h"
#include "core/scenes/GameSceneRules.h"
#include "core/scenes/SceneLoadMode.h"
#include "core/ui/AppUIButton.h"
#include "core/ui/ConfirmView.h"
#include "core/ui/Detection.h"
#include "core/ui/DragObject.h"
#include "core/ui/DragRangeObject.h"
#include "core/ui/HideAndroidButtons.h"
#include "core/ui/HideApp.h"
#include "core/ui/HideConsole.h"
#include "core/ui/Home.h"
#include "core/ui/PlayView.h"
#include "core/ui/QuitApp.h"
#include "core/ui/ViewBase.h"
#include "platform/data/files.h"
#include "platform/data/objects_json.h"
#include "platform/data/type_registry.h"
#include "platform/data/validator.h"
#include "platform/physics/physics_types.h"
#include "platform/render/render_types.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_types.h"

namespace game {
namespace {

// The scene loader destroys the whole object that carries QuitApp, so nothing else may live there.
void checkQuitAppObjects(const engine::SceneObject& object, const std::string& file, const std::string& path,
                         engine::validator::Context& ctx) {
    // The path grows on the way down and names the object in the report: a root "Menu" with a
    // child "Exit" gives "Menu/Exit". Roots come with an empty path and so get no leading slash.
    const std::string here = path.empty() ? object.name() : path + "/" + object.name();
    // QuitApp itself is the one component allowed, so a count of 2 already means that something
    // else shares the object.
    if (object.get<QuitApp>() && (object.components().size() > 1 || object.transform().childCount() > 0))
        ctx.report(file, here, "QuitApp must sit on an object of its own (no other components, no children)");
    // Children are visited even when their parent was reported, so one run lists every misplaced
    // QuitApp in the scene.
    for (const engine::Transform* child : object.transform().children())
        checkQuitAppObjects(child->object(), file, here, ctx);
}

void quitAppRule(engine::validator::Context& ctx) {
    for (const std::string& name : ctx.buildList) {
        // A build list entry is a bare scene name: "title" becomes "scenes/title.scene.json" under
        // the content root.
        const std::string file = ctx.options.contentRoot + "/scenes/" + name + ".scene.json";
        engine::files::ReadResult r = engine::files::readText(file);
        if (!r) continue;  // the built-in rules report missing scene files
        engine::ObjectsResult objects =
            engine::readObjectsJson(r.bytes, engine::defaultObjectsSource(file, false));
        for (engine::SceneObject* root : objects.roots) {
            checkQuitAppObjects(*root, file, "", ctx);
            // Reading the file made live objects in the current world. Each root is destroyed as
            // soon as it is checked, so nothing from one scene is left when the next is read.
            engine::World::current().destroyNow(root);
        }
    }
}

// Returns a value only so that a static variable can be initialised with the call.
bool addQuitAppRule() {
    engine::validator::addRule("QuitApp on an object of its own", &quitAppRule);
    return true;
}

}  // namespace

void registerCoreUiTypes() {
    // The platform's own types are registered first, ahead of the game types that build on them.
    engine::render::registerTypes();
    engine::physics::registerTypes();
    engine::ui::registerTypes();
    // The names stand in the order of the values, counted from 0: "LoadingCacheStreamFadeAsync" is
    // the ninth name and so value 8, the default of ConfirmView. A mode inserted in the enum needs
    // its name at the same place here, or the later names shift to the wrong values.
    ENGINE_REGISTER_ENUM(SceneLoadMode, "Default", "FadeAsync", "StreamAsync", "CustomAsync",
                         "StreamFadeAsync", "LoadingFadeAsync", "LoadingCustomAsync",
                         "LoadingStreamFadeAsync", "LoadingCacheStreamFadeAsync",
                         "LoadingCacheStreamFadeInAsync", "LoadingCustomCacheStreamFadeAsync");
    ENGINE_REGISTER_ENUM(LoadSource, "Auto", "Resources", "Bundle");
    ENGINE_REGISTER_ENUM(BackType, "Defult", "Quit", "Title", "EXP");
    ENGINE_REGISTER_ENUM(CornerSide, "TopLeft", "TopRight");
    ENGINE_REGISTER_ENUM(DragSide, "Center", "Left", "Right");
    ENGINE_REGISTER_ENUM(DetectionOrientation, "LandScape", "Portrait");
    ENGINE_REGISTER_ENUM(DetectionSlot, "None", "Home", "Ad", "AdClose", "Rate");
    ENGINE_REGISTER_COMPONENT(FadeScene);
    ENGINE_REGISTER_COMPONENT(ViewBase);
    ENGINE_REGISTER_COMPONENT(ConfirmView);
    ENGINE_REGISTER_COMPONENT(QuitApp);
    ENGINE_REGISTER_COMPONENT(Home);
    ENGINE_REGISTER_COMPONENT(AppUIButton);
    ENGINE_REGISTER_COMPONENT(DragObject);
    ENGINE_REGISTER_COMPONENT(DragRangeObject);
    ENGINE_REGISTER_COMPONENT(HideApp);
    ENGINE_REGISTER_COMPONENT(HideConsole);
    ENGINE_REGISTER_COMPONENT(HideAndroidButtons);
    ENGINE_REGISTER_COMPONENT(PlayView);
    // A static local is initialised once, so a second call of this function does not add the
    // QuitApp rule again. The registrations around it do run on each call.
    [[maybe_unused]] static const bool ruleAdded = addQuitAppRule();
    registerBuildListRules();
    registerGameSceneRules();
}

}  // namespace game
