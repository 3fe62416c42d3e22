/*
 * Checks a URL, then hands it to one of three places: the custom opener if set, the record of a
 * headless runtime, or SDL. Failures go through refuse, which logs the reason, fills the optional
 * error and returns false.
 */
#include "platform/device/url_opener.h"

#include <SDL2/SDL.h>

#include "platform/base/log.h"
#include "platform/time/runtime.h"

namespace engine::device {
namespace {
struct Opener {
    UrlOpener custom;
    std::vector<std::string> opened;
};
Opener& opener() { return Runtime::current().service<Opener>(); }

bool refuse(std::string why, std::string* error) {
    log::error("open URL: " + why);
    if (error) *error = std::move(why);
    return false;
}
}  // namespace

bool openUrl(std::string_view url, std::string* error) {
    if (url.empty()) return refuse("empty URL refused", error);
    // Counts bytes, not characters: 2048 pass and 2049 are refused.
    if (url.size() > kMaxUrlBytes) return refuse("URL longer than 2048 bytes refused", error);
    // Without the cast, a UTF-8 byte such as 0xC3 would be negative where char is signed and count
    // as a control character.
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return refuse("URL with control characters refused", error);
    Opener& o = opener();
    std::string u(url), why;
    // Asked before the headless check, so a URL given to a custom opener is not added to
    // openedUrls.
    if (o.custom) {
        if (o.custom(u, why)) return true;
        return refuse(why.empty() ? "the opener failed" : why, error);
    }
    if (Runtime::current().headless()) {
        o.opened.push_back(u);
        return true;
    }
    if (SDL_OpenURL(u.c_str()) != 0) return refuse(std::string("cannot open URL: ") + SDL_GetError(), error);
    return true;
}

void setUrlOpener(UrlOpener fn) { opener().custom = std::move(fn); }

const std::vector<std::string>& openedUrls() { return opener().opened; }

}  // namespace engine::device
