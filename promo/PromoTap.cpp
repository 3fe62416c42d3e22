#include "promo/PromoTap.h"

#include <utility>

#include "core/app/App.h"
#include "core/audio/MgrAudio.h"
#include "core/resources/MgrPrefab.h"
#include "core/scenes/FadeScene.h"
#include "promo/SafeOpenURL.h"

namespace game {
namespace {

bool kidLock() {
    App* app = App::Instance();
    return app && app->_UseKidLock;
}

void open(const std::string& address) { SafeOpenURL::OpenURL(address); }

}  // namespace

void OpenPromotedApp(PromoFamily family, std::string address) {
    if (MgrAudio* audio = App::Audio()) audio->PlayMultAudio("button_press", 1, 1, false);
    MgrPrefab* prefab = App::Prefab();
    switch (family) {
        case PromoFamily::Google:
        case PromoFamily::Amazon:
        case PromoFamily::HuaWei:
            if (kidLock()) {
                if (prefab) prefab->ShowNumLock([address = std::move(address)] { open(address); });
            } else {
                open(address);
            }
            return;
        case PromoFamily::Apple:
            FadeScene::Clear();
            if (kidLock() && prefab) prefab->ShowNumLock([] {});
            return;
        case PromoFamily::None:
            return;
    }
}

}  // namespace game
