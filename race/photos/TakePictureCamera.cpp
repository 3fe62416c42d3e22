/*
 * Restarts or stops the pulse with visibility and, on the first entry by a player-tagged collider,
 * asks the photo wall in jirping::mInstance for a photo, then destroys the pickup.
 */
#include "race/photos/TakePictureCamera.h"

#include "platform/base/log.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "race/photos/jirping.h"
#include "race/setup/RaceHelpers.h"

namespace game {

void TakePictureCamera::onStart() {
    if (!mTs) mTs = object().getInChildren<engine::ScaleTween>(true);
}

void TakePictureCamera::onVisible() {
    if (engine::ScaleTween* pulse = mTs.get()) {
        pulse->resetToBeginning();
        pulse->setEnabled(true);
    }
}

void TakePictureCamera::onInvisible() {
    if (engine::ScaleTween* pulse = mTs.get()) pulse->setEnabled(false);
}

void TakePictureCamera::onOverlap(engine::Phase phase, engine::Collider& other) {
    // triggerCount lets one entry through: a car with several player-tagged colliders could
    // otherwise take more than one photo.
    if (phase != engine::Phase::Enter || triggerCount != 0 || !race::IsPlayerTag(other.object().tag()))
        return;
    triggerCount = 1;
    race::SetOwnCollidersEnabled(object(), false);
    race::SetSpritesShown(object(), false);
    if (jirping* wall = jirping::mInstance.get())
        wall->TakePhoto();
    else
        engine::log::error("no photo wall in this scene");
    engine::destroy(&object());
}

}  // namespace game
