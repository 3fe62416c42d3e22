#include "race/setup/RaceHelpers.h"

#include "core/app/App.h"
#include "core/audio/MgrAudio.h"
#include "core/tools/MgrTool.h"
#include "platform/base/random.h"
#include "platform/physics/collider.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/sprite.h"
#include "race/setup/TagManager.h"

namespace game::race {

void PlayAudio(const std::string& name) {
    if (MgrAudio* audio = App::Audio()) audio->PlayAudio(name, false, 1, 1, {}, false);
}

void PlayMultAudio(const std::string& name) {
    if (MgrAudio* audio = App::Audio()) audio->PlayMultAudio(name, 1, 1, false);
}

void PlayRandomMultAudio(const std::vector<std::string>& names) {
    if (names.empty()) return;
    PlayMultAudio(names[static_cast<size_t>(engine::Random::range(0, static_cast<int>(names.size())))]);
}

void DelayCall(float seconds, std::function<void()> action) {
    if (MgrTool* tool = App::Tool()) tool->DelayCall(seconds, std::move(action), false);
}

bool OwnRendererVisible(const engine::SceneObject& object) {
    const engine::Renderer* renderer = object.get<engine::Renderer>();
    return renderer && renderer->isVisible();
}

bool CarRendererVisible(const engine::SceneObject& carRoot) {
    for (const engine::Renderer* renderer : carRoot.getAllInChildren<engine::Renderer>())
        if (renderer->isActiveAndEnabled()) return renderer->isVisible();
    return false;
}

void SetSpritesShown(engine::SceneObject& root, bool shown) {
    for (auto* sprite : root.getAllInChildren<engine::SpriteRenderer>(true)) sprite->setEnabled(shown);
    for (auto* sprite : root.getAllInChildren<engine::ui::Sprite>(true)) sprite->setEnabled(shown);
}

void SetOwnCollidersEnabled(engine::SceneObject& object, bool on) {
    for (auto* collider : object.getAll<engine::Collider>()) collider->setEnabled(on);
}

bool IsPlayerTag(std::string_view tag) { return tag == TagManager::Player || tag == TagManager::Wheel; }

}  // namespace game::race
