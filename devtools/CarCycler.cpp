/*
 * Swaps the player's car for the next id in MgrData's list. A key press in onFrame calls Next,
 * which loads the template, makes the new car, redirects the cameras and only then destroys the
 * old one, so a failed attempt keeps the old car and carId. carId serves both as the position in
 * the list and as the text drawn by onGui.
 */
#include "devtools/CarCycler.h"

#include <algorithm>
#include <vector>

#include "core/app/App.h"
#include "core/data/MgrData.h"
#include "core/resources/MgrResource.h"
#include "platform/base/log.h"
#include "platform/data/resources.h"
#include "platform/gui/gui.h"
#include "platform/input/input_query.h"
#include "platform/scene/world.h"
#include "vehicles/CameraFollowCar.h"

namespace game {

void CarCycler::onStart() {
    if (!car) car = engine::findFirst<CarParent>();
    // The object's name is taken as the id; if it is not in the list, Next begins with the first
    // id.
    if (carId.empty())
        if (CarParent* c = car.get()) carId = c->object().name();
}

void CarCycler::onFrame() {
    if (engine::input::keyDown(engine::Key::N)) Next();
}

bool CarCycler::Next() {
    MgrData* data = App::Data();
    MgrResource* resources = App::Resource();
    CarParent* old = car.get();
    if (!data || data->carIds.empty() || !resources || !old) {
        engine::log::error("CarCycler: no car or no car ids");
        return false;
    }
    const std::vector<std::string>& ids = data->carIds;
    auto at = std::find(ids.begin(), ids.end(), carId);
    // With three ids, index 2 gives (2 + 1) % 3 = 0, back to the first.
    const size_t next = at == ids.end() ? 0 : (static_cast<size_t>(at - ids.begin()) + 1) % ids.size();
    // A reference into data->carIds, so that list must not change before carId is assigned below.
    const std::string& id = ids[next];
    engine::AssetRef<engine::TemplateAsset> prefab = resources->Load<engine::TemplateAsset>("Prefabs/" + id);
    engine::SceneObject* prototype = prefab ? prefab->root() : nullptr;
    if (!prototype) {
        engine::log::error("CarCycler: no template \"Prefabs/" + id + "\"");
        return false;
    }
    const engine::Vec3 position = old->object().transform().position();
    // Only the position carries over; the new car starts unrotated.
    engine::SceneObject* made = engine::instantiate(prototype, position, engine::Quat::identity());
    CarParent* fresh = made ? made->get<CarParent>() : nullptr;
    if (!fresh) {
        engine::log::error("CarCycler: \"Prefabs/" + id + "\" has no CarParent");
        if (made) engine::destroyNow(made);
        return false;
    }
    // Gives the object the plain id as its name, which is what onStart reads when carId is empty.
    made->setName(id);
    // Done while the old object still exists, since it is what Target is compared with. Cameras
    // following something else are left alone.
    for (CameraFollowCar* camera : engine::World::current().findAll<CameraFollowCar>())
        if (camera->Target.get() == &old->object()) camera->Target = made;
    engine::destroyNow(&old->object());
    car = fresh;
    carId = id;
    return true;
}

void CarCycler::onGui() {
    engine::gui::GuiStyle style;
    style.fontSize = 24;
    engine::gui::label({10, 10, 400, 30}, carId, style);
}

}  // namespace game
