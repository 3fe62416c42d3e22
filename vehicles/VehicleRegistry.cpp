/*
 * Gives the data layer the names of the vehicle types in one pass: enumerations, then records,
 * then components. A label written here is the name data uses for a value, so renaming one affects
 * the scenes and templates that mention it.
 */
#include "vehicles/VehicleRegistry.h"

#include "platform/data/type_registry.h"
#include "vehicles/AutoCar.h"
#include "vehicles/CameraFollowCar.h"
#include "vehicles/CarComponent.h"
#include "vehicles/CarParent.h"
#include "vehicles/Gauges.h"
#include "vehicles/PlayerCar_Monster2Medium.h"
#include "vehicles/TouchCatcher.h"
#include "vehicles/emotions/CarEmoj.h"
#include "vehicles/emotions/EmojBad.h"
#include "vehicles/emotions/EmojHappy.h"
#include "vehicles/emotions/EmojIdle.h"
#include "vehicles/emotions/EmojManager.h"
#include "vehicles/powerups/ActivityProp1.h"
#include "vehicles/powerups/PropEffect.h"
#include "vehicles/powerups/PropEffect1.h"
#include "vehicles/powerups/PropEffect2.h"
#include "vehicles/powerups/PropEffectHalloween.h"
#include "vehicles/powerups/PropInform.h"
#include "vehicles/powerups/StartAnimation.h"

namespace game {

void registerVehicleTypes() {
    // The labels follow the order of the declaration in CarTypes.h, from Idle to BreakDown; keep
    // the two lists in step when a state is added or moved.
    ENGINE_REGISTER_ENUM(CarMoveState, "Idle", "Normal", "RightMove", "LeftMove", "DrafCar", "LoseControl",
                         "AutoMove", "BreakDown");
    ENGINE_REGISTER_ENUM(CarEnvironment, "Land", "Water");
    // This list shares names with CarMoveState but not their places: Idle comes first there and
    // sixth here, so neither list can stand in for the other.
    ENGINE_REGISTER_ENUM(AutoCarMoveState, "Normal", "AddSpeed", "ReduceSpeed", "LeftMove", "BreakDown",
                         "Idle", "StartIdle", "LoseControl");
    ENGINE_REGISTER_ENUM(AutoCarEnvironment, "Land", "Water", "UpRode");
    ENGINE_REGISTER_ENUM(CarPartKind, "light_cycle", "light_nightControl", "tailFlame_speedControl",
                         "tailFlameNozzle_speedControl", "smokeNozzle_speedControl");
    ENGINE_REGISTER_ENUM(EmojState, "none", "idle", "happy", "bad");
    // Here each label carries its own number, from 10 to 50 in steps of ten, so its value does not
    // depend on its place in the list.
    ENGINE_REGISTER_ENUM(enum_Activity0315, {"jump", 10}, {"accelerate", 20}, {"wheelsBurning", 30},
                         {"halloween", 40}, {"Xmas", 50});
    ENGINE_REGISTER_RECORD(CarPart);
    ENGINE_REGISTER_RECORD(PropInform);
    ENGINE_REGISTER_RECORD(PropInformArray);
    ENGINE_REGISTER_COMPONENT(CarParent);
    ENGINE_REGISTER_COMPONENT(AutoCar);
    ENGINE_REGISTER_COMPONENT(CameraFollowCar);
    ENGINE_REGISTER_COMPONENT(Battery);
    ENGINE_REGISTER_COMPONENT(AutoBattery);
    ENGINE_REGISTER_COMPONENT(CarComponent);
    ENGINE_REGISTER_COMPONENT(PlayerCar_Monster2Medium);
    ENGINE_REGISTER_COMPONENT(TouchCatcher);
    ENGINE_REGISTER_COMPONENT(CarEmoj);
    // The manager and its three states are added at run time, by CarEmoj and by the manager
    // itself, but they declare fields like the other components and are registered with them.
    ENGINE_REGISTER_COMPONENT(EmojManager);
    ENGINE_REGISTER_COMPONENT(EmojIdle);
    ENGINE_REGISTER_COMPONENT(EmojHappy);
    ENGINE_REGISTER_COMPONENT(EmojBad);
    ENGINE_REGISTER_COMPONENT(ActivityProp1);
    ENGINE_REGISTER_COMPONENT(PropEffect);
    ENGINE_REGISTER_COMPONENT(PropEffect1);
    ENGINE_REGISTER_COMPONENT(PropEffect2);
    ENGINE_REGISTER_COMPONENT(PropEffectHalloween);
    ENGINE_REGISTER_COMPONENT(StartAnimation);
}

}  // namespace game
