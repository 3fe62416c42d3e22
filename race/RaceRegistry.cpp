/*
 * Registers the race scene's component types with the data layer, one line per type. The macro is
 * given the class itself, so the header that declares a type has to be included above.
 */
#include "race/RaceRegistry.h"

#include "platform/data/type_registry.h"
#include "race/DragPicture.h"
#include "race/EndMove.h"
#include "race/FinishDecor.h"
#include "race/FloatingObject.h"
#include "race/GameController.h"
#include "race/LevelGroundBaker.h"
#include "race/NextCarButton.h"
#include "race/PlayerMark.h"
#include "race/ProgressManager.h"
#include "race/RaceSceneButton.h"
#include "race/SpwanCamera.h"
#include "race/TagManager.h"
#include "race/TakePictureCamera.h"
#include "race/Victory.h"
#include "race/jirping.h"
#include "race/startPs.h"

namespace game {

void registerRaceTypes() {
    ENGINE_REGISTER_COMPONENT(FloatingObject);
    ENGINE_REGISTER_COMPONENT(TagManager);
    ENGINE_REGISTER_COMPONENT(PlayerMark);
    ENGINE_REGISTER_COMPONENT(GameController);
    ENGINE_REGISTER_COMPONENT(EndMove);
    ENGINE_REGISTER_COMPONENT(Victory);
    // FinallyParticleUse, QiqiuPS and EndGift are declared together in FinishDecor.h, which is why
    // three registrations share one include.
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
    ENGINE_REGISTER_COMPONENT(RaceSceneButton);
    ENGINE_REGISTER_COMPONENT(NextCarButton);
}

}  // namespace game
