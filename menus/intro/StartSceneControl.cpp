/*
 * Leads from the intro to "title" by a timer or a tap, while a separate coroutine plays the timed
 * sounds.
 */
#include "menus/intro/StartSceneControl.h"

#include "core/app/App.h"
#include "core/scenes/MgrLevel.h"
#include "core/tools/MgrTool.h"
#include "platform/base/ref.h"
#include "platform/time/routine.h"
#include "race/setup/RaceHelpers.h"

namespace game {

void StartSceneControl::onStart() {
    startRoutine("PlayIntroSounds", PlayIntroSounds());
    // The delayed call captures a Ref instead of a bare this and checks it when it fires, as the
    // component may be gone by then.
    engine::Ref<StartSceneControl> self(this);
    race::DelayCall(Waittingtime, [self] {
        StartSceneControl* control = self.get();
        MgrLevel* level = App::Level();
        if (control && level)
            level->LoadSceneWhenFree(*control, "title", 0, SceneLoadMode::LoadingCacheStreamFadeAsync);
    });
}

void StartSceneControl::onClick() {
    if (MgrLevel* level = App::Level())
        level->LoadScene("title", 0.5f, SceneLoadMode::LoadingCacheStreamFadeAsync, 0, true, true);
}

engine::Routine StartSceneControl::PlayIntroSounds() {
    race::PlayAudio("truck_pass");
    // The sounds start at 0, 1.11 and 1.37 s, inside the default Waittingtime of 2.5.
    co_await engine::wait::seconds(1.11);
    race::PlayAudio("car_falldown_hit");
    co_await engine::wait::seconds(0.26);
    race::PlayAudio("car_brake");
}

}  // namespace game
