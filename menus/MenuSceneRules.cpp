/*
 * Adds a validator rule that loads the scenes of the build list, walks their object trees and
 * reports menu components whose settings don't fit. forEachObject owns the loading and cleanup,
 * walk supplies each object's path, and menuRules holds the checks. The rule reports through the
 * validator context and leaves the scene files unchanged.
 */
#include "menus/MenuSceneRules.h"

#include <algorithm>
#include <functional>
#include <string>

#include "core/data/MgrData.h"
#include "menus/lists/DragCars.h"
#include "menus/lists/MyUIDragScrollView.h"
#include "menus/lists/SelectScene.h"
#include "menus/map/SelectCloud.h"
#include "menus/title/TitleManager.h"
#include "platform/data/files.h"
#include "platform/data/objects_json.h"
#include "platform/data/validator.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace game {
namespace {

using Visit =
    std::function<void(const engine::SceneObject&, const std::string& file, const std::string& path)>;

// Visits the object before its children, depth first. The path grows with each level: a root
// "Canvas" with a child "List" gives "Canvas", then "Canvas/List".
void walk(const engine::SceneObject& object, const std::string& file, const std::string& path,
          const Visit& visit) {
    const std::string here = path.empty() ? object.name() : path + "/" + object.name();
    visit(object, file, here);
    for (const engine::Transform* child : object.transform().children())
        walk(child->object(), file, here, visit);
}

// Every object of every build-list scene (the built-in rules report missing or broken files).
void forEachObject(engine::validator::Context& ctx, const Visit& visit) {
    for (const std::string& name : ctx.buildList) {
        const std::string file = ctx.options.contentRoot + "/scenes/" + name + ".scene.json";
        engine::files::ReadResult r = engine::files::readText(file);
        if (!r) continue;
        engine::ObjectsResult objects =
            engine::readObjectsJson(r.bytes, engine::defaultObjectsSource(file, false));
        for (engine::SceneObject* root : objects.roots) {
            walk(*root, file, "", visit);
            // Reading a scene creates real objects in the current world, so each root is destroyed
            // once walked. A visitor must not keep pointers to the objects.
            engine::World::current().destroyNow(root);
        }
    }
}

// Exact, case-sensitive match.
bool contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

void menuRules(engine::validator::Context& ctx) {
    // Built once here, before the walk, and shared by the checks of every object.
    const std::vector<std::string> carIds = MgrData::makeCarIds();
    forEachObject(ctx, [&](const engine::SceneObject& o, const std::string& file, const std::string& path) {
        // The target comes from the object's name: an object called "3" needs "monsterex3" in the
        // build list.
        if (o.get<SelectScene>() && !contains(ctx.buildList, "monsterex" + o.name()))
            ctx.report(file, path,
                       "SelectScene loads \"monsterex" + o.name() + "\", which is not in the build list");
        // The borders are matched to the clouds by count: 4 clouds with 3 left borders are
        // reported, even if there are 4 right ones.
        if (const SelectCloud* c = o.get<SelectCloud>();
            c && (c->LeftBorder.size() != c->Clouds.size() || c->RightBorder.size() != c->Clouds.size()))
            ctx.report(file, path, "SelectCloud needs one LeftBorder and one RightBorder per cloud");
        if (const DragCars* s = o.get<DragCars>(); s && s->Cars.size() < 4)
            ctx.report(file, path, "DragCars needs at least four cars");
        // Zero is reported as well as negative rates.
        if (const MyUIDragScrollView* d = o.get<MyUIDragScrollView>(); d && d->dragRate <= 0)
            ctx.report(file, path, "MyUIDragScrollView dragRate must be above 0");
        if (const TitleManager* t = o.get<TitleManager>(); t && !contains(carIds, t->playerCarName))
            ctx.report(file, path, "TitleManager playerCarName \"" + t->playerCarName + "\" is not a car id");
    });
}

}  // namespace

void registerMenuSceneRules() {
    // The static's initializer runs once, so calling this function again doesn't add the rule
    // twice.
    [[maybe_unused]] static const bool ruleAdded = [] {
        engine::validator::addRule("menu scenes", &menuRules);
        return true;
    }();
}

}  // namespace game
