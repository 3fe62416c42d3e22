/*
 * Starts the title music, shows one logo and, a tenth of a second later, plays that logo's
 * animation and voice. A click first asks the level loader for the target scene; only when it
 * accepts does the button lock itself through isClicked and run the bounce, the camera flag, the
 * input block and the sound.
 */
#include "menus/title/StartButtonClick.h"

#include "core/app/App.h"
#include "core/audio/MgrAudio.h"
#include "core/data/MgrData.h"
#include "core/language/MgrLanguage.h"
#include "core/scenes/MgrLevel.h"
#include "core/tools/MgrTool.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/data/asset.h"
#include "race/setup/RaceHelpers.h"

namespace game {

namespace {

void PlayLogo(engine::SkeletonAnimation* skeleton, const char* voice) {
    // The skeleton and its state are both tested, as either can be null; the voice line plays in
    // any case.
    if (skeleton && skeleton->state()) skeleton->state()->addAnimation(0, "idle", true, 0);
    race::PlayMultAudio(voice);
}

}  // namespace

void StartButtonClick::declareFields(engine::Fields<StartButtonClick>& f) {
    f("isClicked", &StartButtonClick::isClicked);
    f("m_targetSceneName", &StartButtonClick::m_targetSceneName).names(engine::NameKind::Scene);
    f("ChineseTitle", &StartButtonClick::ChineseTitle);
    f("EnglishTitle", &StartButtonClick::EnglishTitle);
    f("skeleton_Chinese", &StartButtonClick::skeleton_Chinese);
    f("skeleton_English", &StartButtonClick::skeleton_English);
}

void StartButtonClick::onStart() {
    if (MgrAudio* audio = App::Audio()) audio->PlayAudio("bgm_title", true, 1, 1, nullptr, false);
    MgrLanguage* language = App::Language();
    // Without a language manager this is false, which selects the English logo.
    const bool chinese = language && language->GetCurrentLanguage() == LanguageType::Chinese;
    if (ChineseTitle) ChineseTitle->setActive(chinese);
    if (EnglishTitle) EnglishTitle->setActive(!chinese);
    engine::Ref<StartButtonClick> self(this);
    // The language is captured by value, so the logo that plays is the one activated above, even
    // if the language changes during the delay.
    race::DelayCall(0.1f, [self, chinese] {
        if (!self) return;
        if (chinese)
            self->PlayChineseLogo();
        else
            self->PlayEnglishLogo();
    });
}

void StartButtonClick::PlayChineseLogo() { PlayLogo(skeleton_Chinese.get(), "anm_title_cn"); }

void StartButtonClick::PlayEnglishLogo() { PlayLogo(skeleton_English.get(), "anm_title_en"); }

void StartButtonClick::onClick() {
    if (isClicked) return;
    MgrLevel* level = App::Level();
    if (!level ||
        !level->LoadScene(m_targetSceneName, 0.5f, SceneLoadMode::LoadingCacheStreamFadeAsync, 0, true, true))
        return;
    isClicked = true;
    MgrTool* tool = App::Tool();
    if (tool) tool->PunchScaleStrong(&object(), 0, false);
    if (MgrData* data = App::Data()) data->_isCameraMove = true;
    if (tool) tool->BlockUiInput(0.5f);
    race::PlayAudio("play_press_truckstart");
}

}  // namespace game
