/*
 * Passes pointer input from a scene button to the MainPanel on its parent object and turns a click
 * into a scene load. The parent is looked up once, in onStart; without a panel, presses, drags and
 * clicks do nothing.
 */
#include "menus/lists/SelectScene.h"

#include "core/app/App.h"
#include "core/scenes/MgrLevel.h"
#include "core/tools/MgrTool.h"
#include "menus/lists/MainPanel.h"
#include "platform/scene/transform.h"
#include "race/setup/RaceHelpers.h"

namespace game {

void SelectScene::onStart() {
    engine::Transform* parent = transform().parent();
    panel = parent ? parent->object().get<MainPanel>() : nullptr;
}

void SelectScene::onPress(bool pressed) {
    if (MainPanel* p = panel.get()) p->OnPanelPress(&object(), pressed);
}

void SelectScene::onDrag(engine::Vec2 delta) {
    if (MainPanel* p = panel.get()) p->OnPanelDrag(&object(), delta);
}

void SelectScene::LoadSelectedScene() {
    MainPanel* p = panel.get();
    if (!p || p->isClick) return;
    MgrLevel* level = App::Level();
    // isClick is set only after LoadScene accepts, so a refused load leaves the panel's buttons
    // usable. An object named "3" asks for scene "monsterex3".
    if (!level || !level->LoadScene("monsterex" + object().name(), 0.5f,
                                    SceneLoadMode::LoadingCacheStreamFadeAsync, 0, true, true))
        return;
    p->isClick = true;
    if (MgrTool* tool = App::Tool()) tool->PunchScaleStrong(&object(), 0, false);
    race::PlayAudio("touch_blinking");
}

}  // namespace game
