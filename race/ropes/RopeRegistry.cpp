/*
 * Hands the rope demo's component types to the data layer in one call. The list is written out by
 * hand, so a new rope component needs its own line here and its header above.
 */
#include "race/ropes/RopeRegistry.h"

#include "platform/data/type_registry.h"
#include "race/ropes/Breakable.h"
#include "race/ropes/RopeCutter.h"
#include "race/ropes/RopeDemo.h"
#include "race/ropes/Rope_Test.h"
#include "race/ropes/RuntimeRope.h"
#include "race/ropes/UseLineRenderer.h"
#include "race/scenery/CameraFollow.h"

namespace game {

void registerRopeTypes() {
    ENGINE_REGISTER_COMPONENT(RuntimeRope);
    ENGINE_REGISTER_COMPONENT(UseLineRenderer);
    ENGINE_REGISTER_COMPONENT(Rope_Test);
    ENGINE_REGISTER_COMPONENT(PlayerControl);
    ENGINE_REGISTER_COMPONENT(RopeControl);
    ENGINE_REGISTER_COMPONENT(Drag);
    ENGINE_REGISTER_COMPONENT(Restart);
    ENGINE_REGISTER_COMPONENT(Menu);
    ENGINE_REGISTER_COMPONENT(RopeDemoHint);
    ENGINE_REGISTER_COMPONENT(RopeCutter);
    ENGINE_REGISTER_COMPONENT(Breakable);
    // This type lives with the scenery code but is registered here, not in registerSceneryTypes.
    ENGINE_REGISTER_COMPONENT(CameraFollow);
}

}  // namespace game
