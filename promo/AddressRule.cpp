/*
 * Judges a web or store address, returning nullopt if it is accepted and otherwise a short reason.
 * Length and characters are tested first, then the scheme decides what must follow it.
 */
#include "promo/AddressRule.h"

#include <string_view>

namespace game {
namespace {

constexpr size_t kMaxBytes = 2048;
constexpr const char* kStoreSchemes[] = {"market", "amzn", "appmarket", "itms-apps", "itms-appss"};

// Changes only A to Z, whatever the locale, so "HTTPS" is matched like "https".
std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

}  // namespace

std::optional<std::string> AddressRefusal(const std::string& url) {
    if (url.empty()) return "empty";
    if (url.size() > kMaxBytes) return "too long";
    // Admits printable ASCII without the space. Bytes of UTF-8 text above 0x7F fail whether char
    // is signed or not.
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

}  // namespace game
