/*
 * Decides whether an address may leave the game and whether the parental gate has to come first.
 * OpenURL checks the address, then either opens it at once or shows the gate with a callback that
 * calls OpenURL again. The gate it raised is remembered in ownGate, so repeated taps do not stack
 * gates.
 */
#include "promo/SafeOpenURL.h"

#include <optional>

#include "core/app/App.h"
#include "core/resources/MgrPrefab.h"
#include "platform/base/log.h"
#include "platform/base/ref.h"
#include "platform/device/url_opener.h"
#include "platform/scene/scene_object.h"
#include "promo/AddressRule.h"

namespace game {
namespace {

// The gate that OpenURL itself put up, while it stands.
engine::Ref<engine::SceneObject>& ownGate() {
    static engine::Ref<engine::SceneObject> gate;
    return gate;
}

SafeOpenURL::OpenResult openNow(const std::string& url) {
    std::string error;
    if (!engine::device::openUrl(url, &error)) {
        engine::log::error("Failed to open URL: " + url + ". Exception: " + error);
        return SafeOpenURL::OpenResult::Failed;
    }
    return SafeOpenURL::OpenResult::Opened;
}

}  // namespace

SafeOpenURL::OpenResult SafeOpenURL::OpenURL(const std::string& url) {
    if (std::optional<std::string> why = AddressRefusal(url)) {
        engine::log::error("SafeOpenURL: refused \"" + url + "\": " + *why);
        return OpenResult::Refused;
    }
    App* app = App::Instance();
    // The gate's callback comes back through here; InGatePass lets that second call reach the
    // device instead of raising another gate.
    if (!app || !app->_UseKidLock || MgrPrefab::InGatePass()) return openNow(url);
    // While the gate stands, a further call changes nothing: the callback keeps the address of the
    // first call. A gate already marked for destruction no longer counts.
    if (engine::SceneObject* gate = ownGate().get(); gate && !gate->destroyPending())
        return OpenResult::Gated;
    MgrPrefab* prefab = App::Prefab();
    engine::SceneObject* gate = prefab ? prefab->ShowNumLock([url] { OpenURL(url); }) : nullptr;
    // With the lock on and no gate to show, the address is not opened.
    if (!gate) return OpenResult::Refused;
    ownGate() = engine::Ref<engine::SceneObject>(gate);
    return OpenResult::Gated;
}

}  // namespace game
