/*
 * Makes the race prop types known to the engine's type registry in one call: first the names of an
 * enum, then the components for passing through, force zones, sounds and breakables.
 */
#include "race/props/PropRegistry.h"

#include "platform/data/type_registry.h"
#include "race/props/Breakables.h"
#include "race/props/ForceZones.h"
#include "race/props/PassThrough.h"
#include "race/props/SoundTriggers.h"

namespace game {

void registerPropTypes() {
    engine::registerEnum<SpeedBoardDirection>({"LeftToRight", "RightToLeft"});
    // Only the class is given here; what data can set comes from its declareFields. EndTrain, for
    // instance, lists InCarGm, ColliderName and LimitPos there, but not passLocked, which is
    // run-time state.
    ENGINE_REGISTER_COMPONENT(BridgeColliderControl);
    ENGINE_REGISTER_COMPONENT(BridgeColliderIgnore);
    ENGINE_REGISTER_COMPONENT(PlaneTrigger);
    ENGINE_REGISTER_COMPONENT(WaterUpBridgeCollider);
    ENGINE_REGISTER_COMPONENT(TrainWheelIgnore);
    ENGINE_REGISTER_COMPONENT(WaterBox);
    ENGINE_REGISTER_COMPONENT(DownBox);
    ENGINE_REGISTER_COMPONENT(EndTrain);
    ENGINE_REGISTER_COMPONENT(AddSpeeed);
    ENGINE_REGISTER_COMPONENT(SpringBridge);
    ENGINE_REGISTER_COMPONENT(SkyMove);
    ENGINE_REGISTER_COMPONENT(AutoCarUpRode);
    ENGINE_REGISTER_COMPONENT(WaterMove);
    ENGINE_REGISTER_COMPONENT(WaterBoxAudio);
    ENGINE_REGISTER_COMPONENT(BrickAudio);
    ENGINE_REGISTER_COMPONENT(zhuziAudio);
    ENGINE_REGISTER_COMPONENT(CarBeDownAudio);
    ENGINE_REGISTER_COMPONENT(WheelsAudio);
    ENGINE_REGISTER_COMPONENT(WaterFullAudio);
    // This type's declareFields lists methods instead of fields, which lets animation events call
    // them by name.
    ENGINE_REGISTER_COMPONENT(AE_Audio);
    ENGINE_REGISTER_COMPONENT(BGM);
    ENGINE_REGISTER_COMPONENT(WaterBoxSuilie);
    ENGINE_REGISTER_COMPONENT(Stone);
    ENGINE_REGISTER_COMPONENT(Tong);
    ENGINE_REGISTER_COMPONENT(SingTong);
    ENGINE_REGISTER_COMPONENT(CarWheels);
}

}  // namespace game
