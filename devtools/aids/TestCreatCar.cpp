/*
 * Places two cars at start by looking up their names in _CarName, loading the templates and
 * instantiating them. The two placements are independent: if one fails, it logs an error and the
 * other still runs.
 */
#include "devtools/aids/TestCreatCar.h"

#include "core/app/App.h"
#include "core/resources/MgrResource.h"
#include "platform/base/log.h"
#include "platform/data/resources.h"
#include "platform/scene/world.h"

namespace game {
namespace {

void place(const std::vector<std::string>& names, int index, const engine::Vec3& at) {
    // Also covers an empty name list, where even index 0 is out of range.
    if (index < 0 || index >= static_cast<int>(names.size())) {
        engine::log::error("TestCreatCar: no car name at index " + std::to_string(index));
        return;
    }
    MgrResource* resources = App::Resource();
    engine::AssetRef<engine::TemplateAsset> car =
        resources
            ? resources->Load<engine::TemplateAsset>(names[static_cast<size_t>(index)], ResourceRoot::Root)
            : engine::AssetRef<engine::TemplateAsset>{};
    // Without a resource manager the reference is empty, so that case ends in the same error as a
    // missing template.
    engine::SceneObject* prototype = car ? car->root() : nullptr;
    if (!prototype) {
        engine::log::error("TestCreatCar: no template \"" + names[static_cast<size_t>(index)] + "\"");
        return;
    }
    engine::instantiate(prototype, at, engine::Quat::identity());
}

}  // namespace

void TestCreatCar::onStart() {
    place(_CarName, _auto, {-3, 6, 0});
    place(_CarName, _player, {3, 6, 0});
}

}  // namespace game
