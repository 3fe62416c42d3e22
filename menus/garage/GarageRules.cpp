/*
 * Checks the garage scenes of the build list by building their objects and comparing the car
 * buttons, driver buttons, edge pointers and controllers with what the menu code relies on.
 * garageRule goes through the list, and checkScene gathers the components below one root and
 * reports the mismatches. The set of checked model paths is shared by the whole run, so a model
 * used in several scenes is loaded and reported once. A problem goes to the context as a report
 * and the check carries on.
 */
#include "menus/garage/GarageRules.h"

#include <algorithm>
#include <set>
#include <string>

#include "core/data/MgrData.h"
#include "menus/garage/CarBtnOrientation.h"
#include "menus/garage/LevelManager_SelectCar.h"
#include "platform/data/files.h"
#include "platform/data/objects_json.h"
#include "platform/data/resources.h"
#include "platform/data/validator.h"
#include "platform/scene/world.h"

namespace game {

namespace {

engine::SceneObject* templateRoot(const std::string& path) {
    engine::AssetRef<engine::TemplateAsset> t =
        engine::ResourceStore::current().load<engine::TemplateAsset>(path);
    return t ? t->root() : nullptr;
}

template <class T>
void collect(engine::SceneObject& o, std::vector<T*>& out) {
    for (T* c : o.getAll<T>()) out.push_back(c);
    for (engine::Transform* child : o.transform().children()) collect(child->object(), out);
}

void checkScene(engine::SceneObject* root, const std::string& file, engine::validator::Context& ctx,
                std::set<std::string>& checkedModels) {
    std::vector<LevelManager_SelectCar*> managers;
    std::vector<ButtonBase_SelectCar*> cars;
    std::vector<Button_SelectDriver*> drivers;
    std::vector<CarBtnOrientation*> pointers;
    collect(*root, managers);
    collect(*root, cars);
    collect(*root, drivers);
    collect(*root, pointers);
    const std::vector<std::string> ids = MgrData::makeCarIds();
    auto model = [&](const std::string& name, const std::string& where, bool car) {
        const std::string path = "Prefabs/" + name + "choosecar";
        if (!checkedModels.insert(path).second) return;
        engine::SceneObject* t = templateRoot(path);
        if (!t) {
            ctx.report(file, where, "no template " + path);
            return;
        }
        if (!car) return;
        Car_SelectCar* c = t->get<Car_SelectCar>();
        if (!c || !c->driverPos || !c->fixedJoint)
            ctx.report(file, where, path + " needs a Car_SelectCar with driverPos and fixedJoint");
    };
    for (ButtonBase_SelectCar* b : cars) {
        const std::string where = b->object().name();
        // A name outside the id list gets this one report, and no model is looked for under it.
        if (std::find(ids.begin(), ids.end(), b->carName) == ids.end())
            ctx.report(file, where, "carName '" + b->carName + "' is not a car id");
        else
            model(b->carName, where, true);
        if (b->distance <= 0) ctx.report(file, where, "distance must be above 0");
        engine::SceneObject* move = b->trans_Move.get();
        if (!move || !move->transform().child(0) || !move->transform().child(2))
            ctx.report(file, where, "trans_Move needs children 0 and 2");
    }
    for (Button_SelectDriver* d : drivers) {
        const std::string where = d->object().name();
        model(d->driverName, where, false);
        if (!templateRoot("Prefabs/" + d->driverName))
            ctx.report(file, where, "no race template Prefabs/" + d->driverName);
        if (d->distance <= 0) ctx.report(file, where, "distance must be above 0");
    }
    for (CarBtnOrientation* p : pointers)
        if (!p->transform().child(1) || !p->transform().child(2))
            ctx.report(file, p->object().name(), "the edge pointer needs its arrows as children 1 and 2");
    for (LevelManager_SelectCar* m : managers) {
        const std::string where = m->object().name();
        // The controller uses just as many rooms as the shortest of the three lists has, so extra
        // entries in a longer one would be ignored.
        if (m->_rooms.size() != m->_panels.size() || m->_rooms.size() != m->_carButtonTriggers.size())
            ctx.report(file, where, "_rooms, _panels and _carButtonTriggers must be equally long");
        if (m->times.size() != m->skeletons.size())
            ctx.report(file, where, "times must be as long as skeletons");
        // The controller picks buttons 19 and 21 by index for the seasonal drivers, and may start
        // on 18 or 20.
        if (m->driverButtons.size() != 22) ctx.report(file, where, "needs 22 driverButtons");
        // The saved driver id is used as an index into this list, so position and driverId have to
        // agree: entry 18 must hold the button with driverId 18.
        for (size_t i = 0; i < m->driverButtons.size(); ++i) {
            Button_SelectDriver* d = m->driverButtons[i].get();
            if (!d || d->driverId != static_cast<int32_t>(i))
                ctx.report(
                    file, where,
                    "driverButtons[" + std::to_string(i) + "] must have driverId " + std::to_string(i));
        }
    }
}

void garageRule(engine::validator::Context& ctx) {
    std::set<std::string> checkedModels;
    for (const std::string& name : ctx.buildList) {
        const std::string file = ctx.options.contentRoot + "/scenes/" + name + ".scene.json";
        engine::files::ReadResult r = engine::files::readText(file);
        // The text search skips scenes without a controller before the costlier step of building
        // their objects; a file that cannot be read is passed over too.
        if (!r || r.bytes.find("LevelManager_SelectCar") == std::string::npos) continue;
        engine::ObjectsResult objects =
            engine::readObjectsJson(r.bytes, engine::defaultObjectsSource(file, false));
        for (engine::SceneObject* root : objects.roots) checkScene(root, file, ctx, checkedModels);
        // Roots are destroyed after the last of them has been checked, since a reference in one
        // root can point into another.
        for (engine::SceneObject* root : objects.roots) engine::World::current().destroyNow(root);
    }
}

}  // namespace

void addGarageRules() {
    // The static's initialiser runs once, on the first call; later calls find it set and add
    // nothing.
    static const bool added = [] {
        engine::validator::addRule("garage cars, drivers and lists", &garageRule);
        return true;
    }();
    (void)added;
}

}  // namespace game
