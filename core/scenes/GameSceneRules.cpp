#include "core/scenes/GameSceneRules.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/scenes/BuildListRules.h"
#include "core/ui/HideApp.h"
#include "core/ui/QuitApp.h"
#include "platform/data/files.h"
#include "platform/data/objects_json.h"
#include "platform/data/validator.h"
#include "platform/render/camera.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/ui/event_camera.h"
#include "platform/ui/root.h"

namespace game {
namespace {

// Buttons that stood in for the garage and the map before they were built.
constexpr std::array<const char*, 2> kStandIns = {"RaceSceneButton", "NextCarButton"};

// Visits the object before its children, to any depth, so components on nested objects are found
// as well.
void walk(const engine::SceneObject& o, const std::function<void(const engine::SceneObject&)>& visit) {
    visit(o);
    for (const engine::Transform* child : o.transform().children()) walk(child->object(), visit);
}

// Looks at direct children, and both components must sit on the same child.
bool hasUiCamera(const engine::SceneObject& uiRoot) {
    for (const engine::Transform* child : uiRoot.transform().children())
        if (child->object().get<engine::Camera>() && child->object().get<engine::ui::EventCamera>())
            return true;
    return false;
}

// Every scene: no stand-in. A game scene also: its back-key handler, cameras and UI root.
void checkScene(engine::validator::Context& ctx, const std::string& name, bool game) {
    const std::string file = ctx.options.contentRoot + "/scenes/" + name + ".scene.json";
    engine::files::ReadResult r = engine::files::readText(file);
    if (!r) return;  // the built-in rules report missing files
    engine::ObjectsResult objects =
        engine::readObjectsJson(r.bytes, engine::defaultObjectsSource(file, false));
    int quitApps = 0;
    int uiRoots = 0;
    bool uiCamera = false;
    bool mainCamera = false;
    // The totals run over all roots of the scene, so the checks on counts have to wait until this
    // loop is done.
    for (engine::SceneObject* root : objects.roots) {
        walk(*root, [&](const engine::SceneObject& o) {
            if (o.get<QuitApp>()) ++quitApps;
            // Tested during the walk, before the start scenes are told apart, so it holds for
            // "boot" and "Loading" too.
            if (game && o.get<HideApp>()) ctx.report(file, o.name(), "HideApp may not stand in a game scene");
            if (o.get<engine::Camera>() && o.compareTag("MainCamera")) mainCamera = true;
            if (o.name() == "UI Root" && o.get<engine::ui::Root>()) {
                ++uiRoots;
                // Stays true once one root has the camera. It is read below when there is exactly
                // one root; with none or several the count is reported instead.
                uiCamera = uiCamera || hasUiCamera(o);
            }
            for (const auto& c : o.components())
                if (std::find(kStandIns.begin(), kStandIns.end(), c->typeName()) != kStandIns.end())
                    ctx.report(file, o.name(), "the stand-in " + c->typeName() + " may not stay in a scene");
        });
        // Destroyed at once, so the objects of one scene are not still in the world when the next
        // is read.
        engine::World::current().destroyNow(root);
    }
    if (!game) return;
    // The two start scenes are excused from the camera and UI root checks, but a QuitApp in them
    // is a problem.
    const bool startScene = name == "boot" || name == "Loading";
    if (startScene) {
        if (quitApps > 0) ctx.report(file, "", "\"" + name + "\" may not hold a QuitApp");
        return;
    }
    if (quitApps != 1) ctx.report(file, "", "needs exactly one QuitApp, has " + std::to_string(quitApps));
    if (!mainCamera) ctx.report(file, "", "needs a camera tagged \"MainCamera\"");
    if (uiRoots != 1)
        ctx.report(file, "", "needs exactly one \"UI Root\" with a Root, has " + std::to_string(uiRoots));
    else if (!uiCamera)
        ctx.report(file, "UI Root", "needs a child with a Camera and an EventCamera (the UI camera)");
}

void gameSceneRule(engine::validator::Context& ctx) {
    // Report is off because the build list rule already reports a broken file. Without that file
    // the list is empty and all scenes are held to the game rules.
    const std::vector<std::string> dev = devScenes(ctx, false);
    for (const std::string& name : ctx.buildList)
        checkScene(ctx, name, std::find(dev.begin(), dev.end(), name) == dev.end());
}

}  // namespace

void registerGameSceneRules() {
    // The static initialiser runs once, however often this is called.
    [[maybe_unused]] static const bool ruleAdded = [] {
        engine::validator::addRule("game scenes", &gameSceneRule);
        return true;
    }();
}

}  // namespace game
