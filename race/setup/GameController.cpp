/*
 * Puts the three cars of a race together. onCreate takes the player's car and driver from MgrData,
 * settles the rivals' cars, and makes each one from its template with Spawn. Each car then goes to
 * its own loaded method, which places it, registers it in RaceCars and passes a driver to
 * OnDriverLoaded, where race::SeatDriver seats it. usedCarNames ties the steps together: the
 * player's id goes in before the boss is picked and the boss's before the soldier, so that a drawn
 * rival avoids the cars already taken.
 */
#include "race/setup/GameController.h"

#include <algorithm>

#include "core/app/App.h"
#include "core/data/ActivityManager.h"
#include "core/data/MgrData.h"
#include "core/resources/MgrPrefab.h"
#include "platform/base/log.h"
#include "platform/physics/body2d.h"
#include "platform/physics/fixed_joint.h"
#include "platform/render/sorting_group.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "race/setup/PlayerMark.h"
#include "race/setup/RaceHelpers.h"
#include "race/water/FloatingObject.h"
#include "vehicles/AutoCar.h"
#include "vehicles/CarParent.h"
#include "vehicles/RaceCars.h"

namespace game {

namespace {

// Creates a template from the resources, or the fallback with one log line; null when neither exists.
engine::SceneObject* Spawn(const std::string& name, const std::string& fallback) {
    MgrPrefab* prefab = App::Prefab();
    if (!prefab) return nullptr;
    engine::SceneObject* made = nullptr;
    // made is read as soon as Create returns, and keep writes into this stack frame, so the
    // callback has to run inside Create, not later.
    auto keep = [&made](engine::SceneObject* o) { made = o; };
    prefab->Create(nullptr, name, keep, LoadSource::Resources);
    if (made) return made;
    engine::log::error("race set-up: no template " + name);
    if (name != fallback) {
        prefab->Create(nullptr, fallback, keep, LoadSource::Resources);
        if (!made) engine::log::error("race set-up: no template " + fallback + "; skipped");
    }
    return made;
}

engine::Body2D* BodyOf(engine::Transform* t) { return t ? t->object().get<engine::Body2D>() : nullptr; }

}  // namespace

// A draw clashes when it contains a used id, not the other way round: with "car1" used, "car12" is
// refused, but with "car12" used, "car1" passes. If neither the draws nor the list give a free id,
// the last draw is kept, clash or not; kDefaultCar stands in only when there is no id at all.
std::string GameController::PickRandomCarName(std::vector<std::string>& used) {
    MgrData* data = App::Data();
    auto clashes = [&used](const std::string& id) {
        return std::any_of(used.begin(), used.end(), [&id](const std::string& u) {
            // find("") matches at 0 in every string, so an empty used id would refuse every draw.
            return !u.empty() && id.find(u) != std::string::npos;
        });
    };
    std::string id;
    for (int draw = 0; data && draw < 1000; ++draw) {
        id = data->GetRandomCarName();
        if (!clashes(id)) {
            used.push_back(id);
            return id;
        }
    }
    engine::log::error("race set-up: no random car id avoids the used ones; taking the first free id");
    if (data) {
        const auto& ids = data->carIds;
        for (size_t i = 0; i + 1 < ids.size(); ++i)
            if (!clashes(ids[i])) {
                id = ids[i];
                break;
            }
    }
    if (id.empty()) id = kDefaultCar;
    used.push_back(id);
    return id;
}

void GameController::onCreate() {
    CheckSceneObjects();
    if (!StartTs) engine::log::error("race set-up: StartTs is not set; the cars start where they are made");
    MgrData* data = App::Data();
    if (!data) {
        engine::log::error("race set-up: no MgrData; no race");
        return;
    }
    // The defaults are written back into MgrData, so whoever reads it later sees the same ids as
    // this race.
    if (data->driverName.empty()) data->driverName = kDefaultDriver;
    if (data->carName.empty()) data->carName = kDefaultCar;
    playerCarName = data->carName;
    playerDriverName = data->driverName;
    usedCarNames.push_back(playerCarName);

    if (engine::SceneObject* car = Spawn(playerCarName, kDefaultCar)) OnPlayerCarLoaded(car);

    std::string bossId = bossCarName.empty() ? PickRandomCarName(usedCarNames) : bossCarName;
    // Needed for a boss id set in the fields, which PickRandomCarName has not recorded; a drawn id
    // is then listed twice, which changes no clash test. It goes in without the suffix, because
    // the longer template name would not be found inside a plain id.
    usedCarNames.push_back(bossId);
    bossCarName = bossId + kRivalSuffix;
    if (engine::SceneObject* car = Spawn(bossCarName, std::string(kDefaultCar) + kRivalSuffix))
        OnBossCarLoaded(car);

    std::string soldier = PickRandomCarName(usedCarNames) + kRivalSuffix;
    if (engine::SceneObject* car = Spawn(soldier, std::string(kDefaultCar) + kRivalSuffix))
        OnSoldierCarLoaded(car);

    if (ActivityManager* activities = engine::findFirst<ActivityManager>()) activities->ApplyActivities();
}

// Only reports: the set-up goes on whatever is missing. Names must match exactly, and destroyed
// objects don't count.
void GameController::CheckSceneObjects() {
    const auto& listing = engine::World::current().listing();
    for (const char* name : {"StartPoint", "EndLine", "ProgressBar", "PhotoWall"}) {
        bool found = std::any_of(listing.begin(), listing.end(), [name](const engine::SceneObject* o) {
            return o && !o->destroyed() && o->name() == name;
        });
        if (!found) engine::log::error(std::string("race scene: no \"") + name + "\" object");
    }
}

void GameController::PlaceAtStart(engine::SceneObject& car) {
    if (engine::SceneObject* start = StartTs.get())
        car.transform().setPosition(start->transform().position());
}

// Acts in scene 1 only; in other scenes the car keeps its FloatingObject.
void GameController::RemoveFloating(engine::SceneObject& car) {
    if (SceneNum != 1) return;
    if (FloatingObject* floating = car.get<FloatingObject>()) engine::destroyNow(floating);
}

void GameController::SetSortingOrder(engine::SceneObject& car, int order) {
    if (engine::SortingGroup* group = car.getInChildren<engine::SortingGroup>())
        group->sortingOrder = order;
    else
        engine::log::error("race set-up: '" + car.name() + "' has no sorting group");
}

void GameController::SwitchOnNightLights(engine::SceneObject* light1, engine::SceneObject* light2) {
    if (!isNight) return;
    if (light1) light1->setActive(true);
    if (light2) light2->setActive(true);
}

// Placing comes first, so a car without a CarParent still stands at the start, but it is not
// registered and gets neither lights nor a driver.
void GameController::OnPlayerCarLoaded(engine::SceneObject* car) {
    if (!car) return;
    PlaceAtStart(*car);
    RemoveFloating(*car);
    CarParent* cp = car->get<CarParent>();
    if (!cp) {
        engine::log::error("race set-up: '" + car->name() + "' has no CarParent");
        return;
    }
    RaceCars::playerCar = cp;
    SwitchOnNightLights(cp->light_NightControl.get(), cp->light_NightControl2.get());
    if (engine::SceneObject* driver = Spawn(playerDriverName, kDefaultDriver)) OnDriverLoaded(driver, *cp);
    App::Log("player:" + car->name());
}

void GameController::OnBossCarLoaded(engine::SceneObject* car) {
    if (!car) return;
    PlaceAtStart(*car);
    // The soldier's car gets 28 and the player's marker 30, so the three don't share an order.
    SetSortingOrder(*car, 29);
    RemoveFloating(*car);
    AutoCar* rival = car->get<AutoCar>();
    if (!rival) {
        engine::log::error("race set-up: '" + car->name() + "' has no AutoCar");
        return;
    }
    RaceCars::bossCar = rival;
    SwitchOnNightLights(rival->light_NightControl.get(), rival->light_NightControl2.get());
    App::Log("AutoGo:" + car->name());
    if (engine::SceneObject* driver = Spawn(bossName, kDefaultDriver)) OnDriverLoaded(driver, *rival);
}

void GameController::OnSoldierCarLoaded(engine::SceneObject* car) {
    if (!car) return;
    PlaceAtStart(*car);
    SetSortingOrder(*car, 28);
    RemoveFloating(*car);
    AutoCar* rival = car->get<AutoCar>();
    if (!rival) {
        engine::log::error("race set-up: '" + car->name() + "' has no AutoCar");
        return;
    }
    RaceCars::soldierCar = rival;
    rival->IsLowCar = true;
    SwitchOnNightLights(rival->light_NightControl.get(), rival->light_NightControl2.get());
    App::Log("AutoGo:" + car->name());
    if (engine::SceneObject* driver = Spawn(kSoldierDriver, kDefaultDriver)) OnDriverLoaded(driver, *rival);
}

// Rivals are just seated; the marker and the mass change belong to the player's overload below.
void GameController::OnDriverLoaded(engine::SceneObject* driver, AutoCar& car) {
    if (driver) race::SeatDriver(*driver, car.driverParent.get(), car.fixedJoint.get());
}

void GameController::OnDriverLoaded(engine::SceneObject* driver, CarParent& car) {
    if (!driver) return;
    race::SeatDriver(*driver, car.driverParent.get(), car.fixedJoint.get());
    if (PlayerMark* mark = driver->getInChildren<PlayerMark>(true)) {
        engine::SceneObject& o = mark->object();
        engine::SortingGroup* group = o.get<engine::SortingGroup>();
        if (!group) group = o.add<engine::SortingGroup>();
        group->sortingOrder = 30;
        // Detached before it is scaled: under the driver, which SeatDriver has set to half size,
        // 0.8 would come out as 0.4, and the marker would be carried along by the car. From here
        // on PlayerMark moves it.
        o.transform().setParent(nullptr, true);
        o.transform().setLocalScale({0.8f, 0.8f, 1});
        mark->SetFollowTarget(car.m_transMark.get());
        o.setActive(true);
    } else {
        engine::log::error("race set-up: driver '" + driver->name() + "' has no PlayerMark; no marker");
    }
    if (car.needChangeMass) {
        engine::Transform& t = driver->transform();
        // This first child carries the body that the seat joint holds; its own first child gets
        // the smaller mass. Either may be missing: BodyOf takes null, and that mass is then left
        // alone.
        engine::Transform* first = t.childCount() > 0 ? t.child(0) : nullptr;
        if (engine::Body2D* body = BodyOf(first)) body->setMass(0.1f);
        if (engine::Body2D* body = BodyOf(first && first->childCount() > 0 ? first->child(0) : nullptr))
            body->setMass(0.02f);
    }
}

}  // namespace game
