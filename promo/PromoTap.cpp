#include "promo/PromoTap.h"

#include <functional>
#include <utility>

#include "core/app/App.h"
#include "core/audio/MgrAudio.h"
#include "core/resources/MgrPrefab.h"
#include "core/scenes/FadeScene.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "promo/AdView.h"
#include "promo/SafeOpenURL.h"

namespace game {
namespace {

bool kidLock() {
    App* app = App::Instance();
    return app && app->_UseKidLock;
}

void open(const std::string& address) { SafeOpenURL::OpenURL(address); }

// The gate is placed under the scene's "UI Root", while an open promotion view is a root of its own drawn
// above that one: a gate opened from the view moves into it (keeping its place and size on screen), so it
// is drawn and tapped above the tiles.
void raiseAboveView(engine::SceneObject* gate) {
    if (!gate) return;
    for (AdView* view : engine::findAll<AdView>())
        if (!view->isClosing && !view->object().destroyPending()) {
            gate->transform().setParent(&view->object().transform(), true);
            return;
        }
}

void showGate(MgrPrefab* prefab, std::function<void()> pass) {
    if (prefab) raiseAboveView(prefab->ShowNumLock(std::move(pass)));
}

}  // namespace

void OpenPromotedApp(PromoFamily family, std::string address) {
    if (MgrAudio* audio = App::Audio()) audio->PlayMultAudio("button_press", 1, 1, false);
    MgrPrefab* prefab = App::Prefab();
    switch (family) {
        case PromoFamily::Google:
        case PromoFamily::Amazon:
        case PromoFamily::HuaWei:
            if (kidLock()) {
                showGate(prefab, [address = std::move(address)] { open(address); });
            } else {
                open(address);
            }
            return;
        case PromoFamily::Apple:
            FadeScene::Clear();
            if (kidLock()) showGate(prefab, [] {});
            return;
        case PromoFamily::None:
            return;
    }
}

}  // namespace game
