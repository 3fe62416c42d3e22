/*
 * Runs a flat list of component registrations, then hands over to four group functions for props,
 * water, ropes and scenery. It keeps no state of its own.
 */
#include "race/setup/RaceRegistry.h"

#include "platform/data/type_registry.h"
#include "race/finish/EndMove.h"
#include "race/finish/FinishDecor.h"
#include "race/finish/Victory.h"
#include "race/photos/DragPicture.h"
#include "race/photos/TakePictureCamera.h"
#include "race/photos/jirping.h"
#include "race/pickups/SpwanCamera.h"
#include "race/pickups/startPs.h"
#include "race/progress/ProgressManager.h"
#include "race/props/PropRegistry.h"
#include "race/ropes/RopeRegistry.h"
#include "race/scenery/SceneryRegistry.h"
#include "race/setup/GameController.h"
#include "race/setup/LevelGroundBaker.h"
#include "race/setup/PlayerMark.h"
#include "race/setup/TagManager.h"
#include "race/water/FloatingObject.h"
#include "race/water/WaterRegistry.h"

namespace game {

// A new component of this group needs its own line here and its header included above, because the
// macro is given the type itself. The function has no already-done check, so the once-only rule
// rests with the caller.
void registerRaceTypes() {
    ENGINE_REGISTER_COMPONENT(FloatingObject);
    ENGINE_REGISTER_COMPONENT(TagManager);
    ENGINE_REGISTER_COMPONENT(PlayerMark);
    ENGINE_REGISTER_COMPONENT(GameController);
    ENGINE_REGISTER_COMPONENT(EndMove);
    ENGINE_REGISTER_COMPONENT(Victory);
    ENGINE_REGISTER_COMPONENT(FinallyParticleUse);
    ENGINE_REGISTER_COMPONENT(QiqiuPS);
    ENGINE_REGISTER_COMPONENT(EndGift);
    ENGINE_REGISTER_COMPONENT(jirping);
    ENGINE_REGISTER_COMPONENT(TakePictureCamera);
    ENGINE_REGISTER_COMPONENT(DragPicture);
    ENGINE_REGISTER_COMPONENT(ProgressManager);
    ENGINE_REGISTER_COMPONENT(startPs);
    ENGINE_REGISTER_COMPONENT(SpwanCamera);
    ENGINE_REGISTER_COMPONENT(LevelGroundBaker);
    // FloatingObject is registered directly above although its code sits in the water folder, so
    // keep it in one list only.
    registerPropTypes();
    registerWaterTypes();
    registerRopeTypes();
    registerSceneryTypes();
}

}  // namespace game
