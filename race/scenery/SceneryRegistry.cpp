/*
 * Lists the scenery component types for the data layer, one line for each, so a new one must be
 * added here too. CameraFollow is absent because registerRopeTypes registers it.
 */
#include "race/scenery/SceneryRegistry.h"

#include "platform/data/type_registry.h"
#include "race/scenery/VisibilityAids.h"
#include "race/scenery/Weather.h"

namespace game {

void registerSceneryTypes() {
    ENGINE_REGISTER_COMPONENT(SnowShows);
    ENGINE_REGISTER_COMPONENT(FireMoutainMaterial);
    ENGINE_REGISTER_COMPONENT(CameraLight);
    ENGINE_REGISTER_COMPONENT(CloudMove);
    ENGINE_REGISTER_COMPONENT(CloudSmartMove);
    ENGINE_REGISTER_COMPONENT(VisibleRange);
    ENGINE_REGISTER_COMPONENT(AutoAnimatorEnable);
    ENGINE_REGISTER_COMPONENT(ApplyCustomShader);
    ENGINE_REGISTER_COMPONENT(ParTicleShowOrder);
    ENGINE_REGISTER_COMPONENT(ParticleDepth);
}

}  // namespace game
