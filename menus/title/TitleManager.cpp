/*
 * Builds the title's traffic through chained prefab callbacks: onStart requests three cars, each
 * car callback places its car and requests a driver, and each driver callback seats the driver and
 * sets the driving state. playerCar, car_boss and car_soldier carry a car from the first callback
 * to the second. MapMoveTrigger calls in later to move the road and uses the same two rivals. The
 * callbacks hold the manager through a Ref and do nothing once it is gone.
 */
#include "menus/title/TitleManager.h"

#include "core/app/App.h"
#include "core/resources/MgrPrefab.h"
#include "platform/anim/tween.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/data/asset.h"
#include "platform/render/camera.h"
#include "platform/render/sorting_group.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "race/setup/GameController.h"
#include "race/setup/RaceHelpers.h"
#include "race/water/FloatingObject.h"
#include "vehicles/AutoCar.h"
#include "vehicles/CameraFollowCar.h"
#include "vehicles/CarParent.h"

namespace game {

namespace {

void Create(const std::string& name, const std::function<void(engine::SceneObject*)>& callback) {
    // Without a prefab manager the callback is not run, so the chain that depends on it ends here.
    if (MgrPrefab* prefab = App::Prefab()) prefab->Create(nullptr, name, callback, LoadSource::Resources);
}

void RemoveFloating(engine::SceneObject& car) {
    if (FloatingObject* floating = car.get<FloatingObject>()) engine::destroyNow(floating);
}

}  // namespace

void TitleManager::declareFields(engine::Fields<TitleManager>& f) {
    f("playerCarName", &TitleManager::playerCarName)
        .names(engine::NameKind::Resource, "Prefabs/", engine::AssetType::Template);
    f("usedCarNames", &TitleManager::usedCarNames);
    f("trans_Start", &TitleManager::trans_Start);
    f("trans_Left", &TitleManager::trans_Left);
    f("trans_Right", &TitleManager::trans_Right);
    f("playerCar", &TitleManager::playerCar);
    f("car_boss", &TitleManager::car_boss);
    f("car_soldier", &TitleManager::car_soldier);
    f("cameraFollow", &TitleManager::cameraFollow);
}

std::string TitleManager::PickRandomCarName(std::vector<std::string>& used) {
    return GameController::PickRandomCarName(used);
}

void TitleManager::onStart() {
    engine::Ref<TitleManager> self(this);
    // Entered before the first pick, so that the picker is handed the player's name along with the
    // list.
    usedCarNames.push_back(playerCarName);
    Create(playerCarName, [self](engine::SceneObject* car) {
        if (self) self->OnPlayerCarLoaded(car);
    });
    std::string boss = PickRandomCarName(usedCarNames);
    usedCarNames.push_back(boss);
    // The suffix goes on the requested template only; usedCarNames keeps the bare name, the same
    // form as playerCarName.
    Create(boss + GameController::kRivalSuffix, [self](engine::SceneObject* car) {
        if (self) self->OnBossCarLoaded(car);
    });
    std::string soldier = PickRandomCarName(usedCarNames);
    Create(soldier + GameController::kRivalSuffix, [self](engine::SceneObject* car) {
        if (self) self->OnSoldierCarLoaded(car);
    });
}

void TitleManager::PlaceAtStart(engine::SceneObject& car) const {
    if (engine::SceneObject* start = trans_Start.get())
        car.transform().setPosition(start->transform().position());
}

void TitleManager::OnPlayerCarLoaded(engine::SceneObject* car) {
    if (!car) return;
    // Falls back to the origin when trans_Start is not set, whereas PlaceAtStart leaves a rival
    // where it was created.
    const engine::Vec3 start = trans_Start ? trans_Start->transform().position() : engine::Vec3{};
    // The camera jumps to a fixed offset from the start point: a start of (10, 2, 0) puts it at
    // (15, 6, -10).
    if (engine::Camera* camera = engine::Camera::main())
        camera->object().transform().setPosition(start + engine::Vec3{5, 4, -10});
    if (CameraFollowCar* follow = cameraFollow.get()) {
        follow->setEnabled(true);
        // Waits 2 s, then brings YSmooth to 1 over 3 s at an even rate, so it arrives 5 s after
        // this call.
        engine::Tween::field(follow, &CameraFollowCar::YSmooth, 1.f, 3.f).ease(engine::Ease::Linear).delay(2);
    }
    car->transform().setPosition(start);
    RemoveFloating(*car);
    // Must be set before the driver is requested, because OnPlayerDriverLoaded finds the car
    // through this field and returns when it is null.
    playerCar = car->get<CarParent>();
    if (!playerCar) engine::log::error("title: '" + car->name() + "' has no CarParent");
    engine::Ref<TitleManager> self(this);
    Create(GameController::kDefaultDriver, [self](engine::SceneObject* driver) {
        if (self) self->OnPlayerDriverLoaded(driver);
    });
}

AutoCar* TitleManager::SetUpRival(engine::SceneObject& car, int sortingOrder) {
    PlaceAtStart(car);
    if (engine::SortingGroup* group = car.getInChildren<engine::SortingGroup>())
        group->sortingOrder = sortingOrder;
    RemoveFloating(car);
    AutoCar* rival = car.get<AutoCar>();
    if (!rival) engine::log::error("title: '" + car.name() + "' has no AutoCar");
    return rival;
}

void TitleManager::OnBossCarLoaded(engine::SceneObject* car) {
    if (!car) return;
    // One above the soldier's 28, so the two rivals do not share a sorting order.
    AutoCar* rival = SetUpRival(*car, 29);
    // Stored even when null; the driver callback tests it before touching the car.
    car_boss = rival;
    if (rival) rival->SetPacing(-25, 20, 3, 3);
    App::Log("AutoGo:" + car->name());
    const std::string driver = "driverboss" + std::to_string(engine::Random::range(1, 11));
    App::Log("bossName:  " + driver);
    engine::Ref<TitleManager> self(this);
    Create(driver, [self](engine::SceneObject* d) {
        if (self) self->OnBossDriverLoaded(d);
    });
}

void TitleManager::OnSoldierCarLoaded(engine::SceneObject* car) {
    if (!car) return;
    AutoCar* rival = SetUpRival(*car, 28);
    car_soldier = rival;
    if (rival) {
        rival->SetPacing(-40, 30, 4.5f, 4);
        rival->IsLowCar = true;
    }
    App::Log("AutoGo:" + car->name());
    engine::Ref<TitleManager> self(this);
    Create(GameController::kSoldierDriver, [self](engine::SceneObject* d) {
        if (self) self->OnSoldierDriverLoaded(d);
    });
}

void TitleManager::OnPlayerDriverLoaded(engine::SceneObject* driver) {
    CarParent* car = playerCar.get();
    if (!driver || !car) return;
    race::SeatDriver(*driver, car->driverParent.get(), car->fixedJoint.get());
    car->isInTitle = true;
    car->MaxSpeed = 10;
    // The move state comes last, so the car is told to drive only after its driver is seated and
    // its title speed limit is set.
    car->SetMoveState(CarMoveState::AutoMove);
}

void TitleManager::OnBossDriverLoaded(engine::SceneObject* driver) {
    AutoCar* car = car_boss.get();
    if (!driver || !car) return;
    race::SeatDriver(*driver, car->driverParent.get(), car->fixedJoint.get());
    car->carmovestate = AutoCarMoveState::Normal;
    car->isInTitle = true;
}

void TitleManager::OnSoldierDriverLoaded(engine::SceneObject* driver) {
    AutoCar* car = car_soldier.get();
    if (!driver || !car) return;
    race::SeatDriver(*driver, car->driverParent.get(), car->fixedJoint.get());
    car->carmovestate = AutoCarMoveState::AddSpeed;
    car->isInTitle = true;
}

bool TitleManager::IsLeftSegmentBehind() const {
    // A missing segment gives true, which makes HoldRival let rivals through.
    if (!trans_Left || !trans_Right) return true;
    // Equal x counts as left behind, so there is an answer for every pair of positions.
    return trans_Left->transform().position().x <= trans_Right->transform().position().x;
}

void TitleManager::MoveRoadSegment(bool isLeft) {
    if (!trans_Left || !trans_Right) return;
    const bool leftBehind = IsLeftSegmentBehind();
    // With left at x 0 and right at 337.5, a right zone (isLeft false) moves the left segment to
    // 675. A second entry into that zone finds leftBehind false and returns here, so a car with
    // several colliders advances the road once.
    if (isLeft == leftBehind) return;  // the zone lies on the rear segment
    engine::SceneObject* rear = isLeft ? trans_Right.get() : trans_Left.get();
    const float x = rear->transform().position().x;
    // Adds the length of both segments, which puts the rear one directly in front of the other.
    // World y and z are written as 0, so the road has to lie on those axes.
    rear->transform().setPosition({x + kRoadLength, 0, 0});
}

// Reaches the cars that are present at the time of the call; those still loading are passed over.
void TitleManager::SetCarsCanPlayAudio(bool on) {
    if (CarParent* car = playerCar.get()) car->m_canPlayAudio = on;
    if (AutoCar* car = car_boss.get()) car->m_canPlayAudio = on;
    if (AutoCar* car = car_soldier.get()) car->m_canPlayAudio = on;
}

}  // namespace game
