/*
 * Loads the scenes of the build list one at a time and walks each object tree for developer
 * components that no DebugOnly covers. The scenes named in dev_scenes.json are left out. Findings
 * go to the validator's context with the scene file and the object's path, and each loaded tree is
 * destroyed before the next scene is read.
 */
#include "devtools/DevtoolsRules.h"

#include <algorithm>
#include <string>
#include <vector>

#include "devtools/CarCycler.h"
#include "devtools/DebugOnly.h"
#include "devtools/InAppButtonView.h"
#include "devtools/MyDebug.h"
#include "devtools/TestConsole.h"
#include "devtools/TestController.h"
#include "devtools/aids/MyWdsCompoment.h"
#include "devtools/aids/ShowFPS.h"
#include "devtools/aids/ShowResolution.h"
#include "devtools/aids/Test1.h"
#include "devtools/aids/TestCreatCar.h"
#include "devtools/aids/UITest.h"
#include "platform/data/files.h"
#include "platform/data/json_node.h"
#include "platform/data/objects_json.h"
#include "platform/data/validator.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace game {
namespace {

// The rule sees just the types listed here, so a new developer component stays unchecked until it
// is added.
bool isDeveloperComponent(const engine::SceneObject& o) {
    return o.get<TestConsole>() || o.get<MyDebug>() || o.get<InAppButtonView>() || o.get<TestController>() ||
           o.get<ShowFPS>() || o.get<ShowResolution>() || o.get<Test1>() || o.get<TestCreatCar>() ||
           o.get<MyWdsCompoment>() || o.get<CarCycler>() || o.get<UITest>();
}

void check(const engine::SceneObject& object, bool guarded, const std::string& file, const std::string& path,
           engine::validator::Context& ctx) {
    // Builds the path for the report: root "A" gives "A", and its child "B" gives "A/B".
    const std::string here = path.empty() ? object.name() : path + "/" + object.name();
    // The guard is inherited: a DebugOnly on this object covers the object itself and its whole
    // subtree, at any depth.
    guarded = guarded || object.get<DebugOnly>();
    if (!guarded && isDeveloperComponent(object))
        ctx.report(file, here, "a developer component outside a DebugOnly object");
    for (const engine::Transform* child : object.transform().children())
        check(child->object(), guarded, file, here, ctx);
}

std::vector<std::string> devScenes(engine::validator::Context& ctx) {
    const std::string file = ctx.options.contentRoot + "/project/dev_scenes.json";
    engine::files::ReadResult r = engine::files::readText(file);
    std::vector<std::string> out;
    // An unreadable list counts as empty, so every scene of the build list is then checked.
    if (!r) return out;
    engine::json::Node doc = engine::json::Node::parse(r.bytes);
    if (!doc["scenes"].isArray()) {
        ctx.report(file, "", "expected {\"scenes\": [names]}");
        return out;
    }
    for (const engine::json::Node& v : doc["scenes"].asArray())
        if (const std::string* s = v.string()) out.push_back(*s);
    return out;
}

void devtoolsRule(engine::validator::Context& ctx) {
    const std::vector<std::string> dev = devScenes(ctx);
    for (const std::string& name : ctx.buildList) {
        if (std::find(dev.begin(), dev.end(), name) != dev.end()) continue;
        const std::string file = ctx.options.contentRoot + "/scenes/" + name + ".scene.json";
        engine::files::ReadResult r = engine::files::readText(file);
        if (!r) continue;
        engine::ObjectsResult objects =
            engine::readObjectsJson(r.bytes, engine::defaultObjectsSource(file, false));
        for (engine::SceneObject* root : objects.roots) {
            check(*root, false, file, "", ctx);
            // The objects read from JSON belong to the current world, so each root is destroyed at
            // once and scenes do not pile up during validation.
            engine::World::current().destroyNow(root);
        }
    }
}

}  // namespace

void addDevtoolsRule() { engine::validator::addRule("developer components under DebugOnly", &devtoolsRule); }

}  // namespace game
