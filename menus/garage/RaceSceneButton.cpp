/*
 * Turns a click into a scene load and latches on the loader's own answer.
 */
#include "menus/garage/RaceSceneButton.h"

#include "core/app/App.h"
#include "core/scenes/MgrLevel.h"
#include "race/setup/RaceHelpers.h"

namespace game {

void RaceSceneButton::onClick() {
    if (used_ || levelName.empty()) return;
    race::PlayAudio("button_press");
    // used_ takes the loader's result, so a refused load leaves the button ready for another
    // click.
    if (MgrLevel* level = App::Level())
        used_ = level->LoadScene(levelName, 0.5f, SceneLoadMode::LoadingCacheStreamFadeAsync, 0, true, true);
}

}  // namespace game
