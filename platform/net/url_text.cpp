/*
 * Converts text to and from the forms used in URLs and form posts, and repairs broken UTF-8. Both
 * query strings and form bodies go through one byte-wise escaper and differ in how they write
 * spaces and place the ampersand. Decoding is strict and gives up on the first bad escape, while
 * the UTF-8 repair always yields a string.
 */
#include "platform/net/url_text.h"

namespace engine::net {
namespace {

bool unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

void appendEscaped(std::string& out, std::string_view text, bool spaceAsPlus) {
    static const char kHex[] = "0123456789ABCDEF";
    for (char ch : text) {
        // Unsigned, because a negative char would index outside kHex. Byte 0xE9 splits into 14 and
        // 9 and becomes %E9.
        auto c = static_cast<unsigned char>(ch);
        if (unreserved(c)) {
            out.push_back(ch);
        } else if (spaceAsPlus && c == ' ') {
            out.push_back('+');
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string escape(std::string_view text) {
    std::string out;
    appendEscaped(out, text, false);
    return out;
}

std::string queryAddress(std::string_view base, const FormFields& fields) {
    std::string out(base);
    out.push_back('?');
    for (auto& [k, v] : fields) {
        appendEscaped(out, k, false);
        out.push_back('=');
        appendEscaped(out, v, false);
        out.push_back('&');
    }
    return out;
}

std::string formBody(const FormFields& fields) {
    std::string out;
    for (auto& [k, v] : fields) {
        // Separates fields without a trailing ampersand, unlike queryAddress. After the first
        // field out holds at least "=", even if key and value are empty.
        if (!out.empty()) out.push_back('&');
        appendEscaped(out, k, true);
        out.push_back('=');
        appendEscaped(out, v, true);
    }
    return out;
}

// "%41" gives 4 * 16 + 1 = 65, the letter A; "%4" and "%G1" give nothing. A plus sign stays a plus
// sign.
std::optional<std::string> percentDecode(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out.push_back(text[i]);
            continue;
        }
        if (i + 2 >= text.size()) return std::nullopt;
        int hi = hexValue(text[i + 1]), lo = hexValue(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
    }
    return out;
}

std::string sanitizeUtf8(std::string_view b) {
    std::string out;
    out.reserve(b.size());
    size_t i = 0;
    while (i < b.size()) {
        auto c = static_cast<unsigned char>(b[i]);
        // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start
        // one, such as a stray continuation byte.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        bool ok = n > 0 && i + n <= b.size();
        uint32_t cp = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
        for (size_t k = 1; ok && k < n; ++k) {
            auto cc = static_cast<unsigned char>(b[i + k]);
            ok = (cc >> 6) == 2;
            cp = cp << 6 | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are invalid too.
        if (ok && ((n == 2 && cp < 0x80) || (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000) ||
                   cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)))
            ok = false;
        if (ok) {
            out.append(b.substr(i, n));
            i += n;
        } else {
            out.append("\xEF\xBF\xBD");
            // Only one byte is skipped, so a valid character right after a broken lead byte is
            // kept. A cut-off E2 82 at the end gives two replacement characters.
            ++i;
        }
    }
    return out;
}

}  // namespace engine::net
