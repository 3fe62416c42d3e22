/*
 * Runs the boot sequence as one coroutine started in onStart: sounds with waits between them, a
 * logo tween, then a scene chosen by whether an activity is running.
 */
#include "menus/intro/SplashScreen.h"

#include <string>

#include "core/app/App.h"
#include "core/data/MgrActivities.h"
#include "core/scenes/MgrLevel.h"
#include "platform/anim/tween.h"
#include "platform/base/log.h"
#include "platform/scene/transform.h"
#include "race/setup/RaceHelpers.h"

namespace game {

namespace {

struct Jingle {
    const char* name;
    float waitAfter;
};

// The waits add up to 0.7 + 0.6 + 0.5 + 1.5 + 0.3 = 3.6 s before the logo moves.
constexpr Jingle kJingles[] = {
    {"quendarl_idea", 0.7f},      {"quendarl_aha", 0.6f}, {"quendarl_water", 0.5f},
    {"quendarl_new_brand", 1.5f}, {"quendarl_end", 0.3f},
};

}  // namespace

void SplashScreen::onStart() { startRoutine("SplashSequence", SplashSequence()); }

engine::Routine SplashScreen::SplashSequence() {
    for (const Jingle& jingle : kJingles) {
        race::PlayAudio(jingle.name);
        co_await engine::wait::seconds(jingle.waitAfter);
    }
    if (engine::SceneObject* logo = _Vosk.get()) {
        const float y = logo->transform().localPosition().y;
        // The end point is relative to the logo's current local y: from 40 it slides to 25.
        engine::Tween::localPositionY(logo, y - 15, 0.5f).target(logo);
    }
    // As long as the tween, so the slide gets its time before the scene change is requested.
    co_await engine::wait::seconds(0.5);

    std::string next = "logo";
    if (MgrActivities* activities = App::Activities()) {
        // Looked up only now, so activities that were added during the sounds still count. Without
        // the manager, next stays "logo".
        if (activities->runningActivities.empty()) {
            activities->_isCheckActivitiesFinish = true;
        } else {
            App::Log("ios活动" + activities->runningActivities.front().actionName + "正在进行中...");
            next = "title";
        }
    }
    if (MgrLevel* level = App::Level())
        level->LoadSceneWhenFree(*this, next, 0.1f, SceneLoadMode::StreamFadeAsync, 0, true, true);
}

}  // namespace game
