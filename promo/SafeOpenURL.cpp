#include "promo/SafeOpenURL.h"

#include <optional>

#include "core/app/App.h"
#include "core/resources/MgrPrefab.h"
#include "platform/base/log.h"
#include "platform/base/ref.h"
#include "platform/device/url_opener.h"
#include "platform/scene/scene_object.h"

namespace game {
namespace {

constexpr size_t kMaxBytes = 2048;
constexpr const char* kStoreSchemes[] = {"market", "amzn", "appmarket", "itms-apps", "itms-appss"};

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

// Why the address may not leave the game; none when it may.
std::optional<std::string> refusal(const std::string& url) {
    if (url.empty()) return "empty";
    if (url.size() > kMaxBytes) return "too long";
    for (char c : url)
        if (c < 0x21 || c > 0x7E) return "bad character";
    const size_t colon = url.find(':');
    if (colon == std::string::npos) return "scheme not allowed";
    const std::string scheme = lower(std::string_view(url).substr(0, colon));
    const std::string_view rest = std::string_view(url).substr(colon + 1);
    if (scheme == "http" || scheme == "https") {
        if (rest.substr(0, 2) != "//") return "no host";
        const std::string_view afterSlashes = rest.substr(2);
        const size_t hostEnd = afterSlashes.find_first_of("/?#");
        if (afterSlashes.substr(0, hostEnd).empty()) return "no host";
        return std::nullopt;
    }
    for (const char* store : kStoreSchemes)
        if (scheme == store) return rest.empty() ? std::optional<std::string>("no host") : std::nullopt;
    return "scheme not allowed";
}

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
    if (std::optional<std::string> why = refusal(url)) {
        engine::log::error("SafeOpenURL: refused \"" + url + "\": " + *why);
        return OpenResult::Refused;
    }
    App* app = App::Instance();
    if (!app || !app->_UseKidLock || MgrPrefab::InGatePass()) return openNow(url);
    if (engine::SceneObject* gate = ownGate().get(); gate && !gate->destroyPending())
        return OpenResult::Gated;
    MgrPrefab* prefab = App::Prefab();
    engine::SceneObject* gate = prefab ? prefab->ShowNumLock([url] { OpenURL(url); }) : nullptr;
    if (!gate) return OpenResult::Refused;
    ownGate() = engine::Ref<engine::SceneObject>(gate);
    return OpenResult::Gated;
}

}  // namespace game
