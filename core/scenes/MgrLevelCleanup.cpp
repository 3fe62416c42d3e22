// The clean-up between scenes and the step after every scene load.
#include <vector>

#include "core/app/App.h"
#include "core/audio/MgrAudio.h"
#include "core/resources/MgrBundle.h"
#include "core/scenes/MgrLevel.h"
#include "core/tools/MgrTool.h"
#include "platform/anim/tween.h"
#include "platform/data/resources.h"
#include "platform/scene/world.h"
#include "platform/ui/listener.h"
#include "platform/ui/sprite.h"
#include "platform/ui/texture.h"

namespace game {

void MgrLevel::CleanupBeforeSceneChange() {
    if (MgrAudio* audio = App::Audio()) audio->ClearAudioRegistry();
    if (MgrBundle* bundle = App::Bundle()) bundle->UnloadAll(true);
    if (MgrTool* tool = App::Tool()) tool->StopAll();
    if (!targetScene.empty()) OnSceneChanging(targetScene);

    // Kept objects too: persistent UI draws through the immediate-mode pass instead.
    std::vector<engine::Ref<engine::Component>> sprites, textures, listeners;
    for (engine::ui::Sprite* s : engine::ui::Sprite::allActive()) sprites.emplace_back(s);
    for (engine::ui::Texture* t : engine::ui::Texture::allActive()) textures.emplace_back(t);
    for (engine::ui::Listener* l : engine::ui::Listener::allActive()) listeners.emplace_back(l);
    engine::Tween::killAll(false);
    for (auto* list : {&sprites, &textures, &listeners})
        for (const engine::Ref<engine::Component>& c : *list)
            if (engine::Component* live = c.get()) engine::destroyNow(live);

    engine::ResourceStore& store = engine::ResourceStore::current();
    store.releaseUnusedAssets();
    store.collectGarbage();
}

void MgrLevel::OnSceneLoaded(const engine::Scene&, engine::LoadMode) {
    engine::Ref<MgrLevel> self(this);
    if (MgrTool* tool = App::Tool())
        tool->DelayCall(
            0.3f,
            [self] {
                if (MgrLevel* level = self.get()) level->ClearLoadingFlag();
            },
            false);
    engine::ResourceStore& store = engine::ResourceStore::current();
    store.clearBundleCache();
    store.releaseUnusedAssets();
    store.collectGarbage();
    // The previous scene's objects are freed at the end of this frame, so after a direct load what only
    // they held is still in use here: it goes on the next frame.
    if (MgrTool* tool = App::Tool())
        tool->DelayCall(
            0,
            [] {
                engine::ResourceStore& next = engine::ResourceStore::current();
                next.releaseUnusedAssets();
                next.collectGarbage();
            },
            true);
    if (MgrTool* tool = App::Tool()) tool->EnableGestures(true);
}

}  // namespace game
