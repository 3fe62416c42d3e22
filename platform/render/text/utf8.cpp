/*
 * Converts between UTF-8 bytes and code points, putting U+FFFD where the input is not valid.
 * Decoding takes the length from the lead byte, collects the continuation bytes and then checks
 * the value; encoding chooses the length from the value. Neither direction reports an error to its
 * caller.
 */
#include "platform/render/text/utf8.h"

namespace engine::text {

std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        // Stray continuation bytes (0x80 to 0xBF) and bytes from 0xF8 up match no lead pattern and
        // are replaced one at a time.
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (len == 0) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        if (len == 1) {
            out.push_back(b);
            ++i;
            continue;
        }
        // The mask keeps the payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. E2 82 AC
        // builds up 0x2, 0x82 and then 0x20AC.
        char32_t cp = b & (0x7F >> len);
        int k = 1;
        for (; k < len && i + k < s.size(); ++k) {
            auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) break;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (k < len) {
            // A cut sequence: one replacement, resume at the byte that broke it.
            out.push_back(kReplacement);
            // k is at least 1, so the loop always moves on. E2 82 41 gives U+FFFD and then 'A'.
            i += k;
            continue;
        }
        // Smallest value allowed for each length; C0 80 decodes to 0, which is below 0x80 and so
        // overlong.
        static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
        bool bad = cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF);
        out.push_back(bad ? kReplacement : cp);
        i += len;
    }
    return out;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string encodeUtf8(std::u32string_view cps) {
    std::string out;
    out.reserve(cps.size());
    for (char32_t c : cps) appendUtf8(out, c);
    return out;
}

}  // namespace engine::text
