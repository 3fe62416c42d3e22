/*
 * Flattens an asset path into a bundle name one byte at a time, so a multi-byte character becomes
 * several hex pairs.
 */
#include "core/resources/BundleName.h"

namespace game {
namespace {

// Takes the byte unsigned, so 0x80 and above land past 0x7e. A space is not reported here; the
// caller handles it first.
bool isEscaped(unsigned char c) {
    if (c < 0x20 || c > 0x7e) return true;
    constexpr std::string_view kSpecial = "\"`@&;:<>=?'/\\!#%+$,{}|^[]";
    return kSpecial.find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

std::string BundleNameOf(std::string_view path) {
    constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    // Two characters is the most one byte can give.
    out.reserve(path.size() * 2);
    for (char ch : path) {
        auto c = static_cast<unsigned char>(ch);
        if (c == ' ') {
            out += '+';
        } else if (isEscaped(c)) {
            // The "%" of the escape is dropped at once.
            out += kHex[c >> 4];
            // For "/" (0x2f) the high half gave "2" and this adds "f".
            out += kHex[c & 0x0f];
        } else {
            out += ch;
        }
    }
    return out;
}

}  // namespace game
