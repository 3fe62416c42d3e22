#include "promo/SafeOpenURL.h"

#include "platform/base/log.h"
#include "platform/device/url_opener.h"

namespace game {

SafeOpenURL::OpenResult SafeOpenURL::OpenURL(const std::string& url) {
    const bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    if (!web) {
        engine::log::error("SafeOpenURL: refused \"" + url + "\": scheme not allowed");
        return OpenResult::Refused;
    }
    std::string error;
    if (!engine::device::openUrl(url, &error)) {
        engine::log::error("Failed to open URL: " + url + ". Exception: " + error);
        return OpenResult::Failed;
    }
    return OpenResult::Opened;
}

}  // namespace game
