/*
 * Turns text with inline colour tags into two parallel arrays, one code point and one colour per
 * entry. Open tags live on a stack whose top colours the characters being copied, and a tag that
 * does not parse is copied like ordinary text. parseColor reads a tag's value and hands names on
 * to namedColor.
 */
#include "platform/render/text/rich_text.h"

#include <string_view>

namespace engine::text {
namespace {

int hexDigit(char32_t c) {
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
    return -1;
}

// Digits are read in pairs into channels from 0 to 1, and alpha stays 1 when only three pairs are
// given: #FF8000 gives 1, 128/255, 0, 1. out is written only on success.
bool parseColor(std::u32string_view v, Color& out) {
    if (!v.empty() && v[0] == '#') {
        if (v.size() != 7 && v.size() != 9) return false;
        float ch[4] = {1, 1, 1, 1};
        for (size_t i = 0; i + 1 < v.size(); i += 2) {
            int hi = hexDigit(v[i + 1]), lo = i + 2 < v.size() ? hexDigit(v[i + 2]) : -1;
            if (hi < 0 || lo < 0) return false;
            ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.f;
        }
        out = {ch[0], ch[1], ch[2], ch[3]};
        return true;
    }
    return namedColor(v, out);
}

bool startsWith(std::u32string_view s, std::u32string_view p) { return s.substr(0, p.size()) == p; }

}  // namespace

bool namedColor(std::u32string_view name, Color& out) {
    struct Named {
        std::u32string_view name;
        Color color;
    };
    static const Named kNames[] = {
        {U"red", {1, 0, 0, 1}},           {U"green", {0, 0.5f, 0, 1}},  {U"blue", {0, 0, 1, 1}},
        {U"white", {1, 1, 1, 1}},         {U"black", {0, 0, 0, 1}},     {U"yellow", {1, 0.92f, 0.016f, 1}},
        {U"cyan", {0, 1, 1, 1}},          {U"magenta", {1, 0, 1, 1}},   {U"grey", {0.5f, 0.5f, 0.5f, 1}},
        {U"gray", {0.5f, 0.5f, 0.5f, 1}}, {U"orange", {1, 0.65f, 0, 1}}};
    for (auto& n : kNames)
        if (n.name == name) {
            out = n.color;
            return true;
        }
    return false;
}

ColoredText applyRichText(const std::u32string& text, const Color& base, bool richText) {
    ColoredText out;
    out.text.reserve(text.size());
    out.colors.reserve(text.size());
    std::vector<Color> stack{base};
    std::u32string_view s = text;
    size_t i = 0;
    while (i < s.size()) {
        if (richText && s[i] == '<') {
            std::u32string_view rest = s.substr(i);
            // The base colour at the bottom is never popped, so stack.back() stays valid; a
            // closing tag with nothing open is shown as text.
            if (startsWith(rest, U"</color>") && stack.size() > 1) {
                stack.pop_back();
                i += 8;
                continue;
            }
            if (startsWith(rest, U"<color=")) {
                size_t close = rest.find('>');
                Color c;
                // close counts from the '<' and the opening part takes 7 characters, so close > 7
                // asks for a non-empty value. A '<' inside the value rejects the tag, which lets a
                // proper tag starting there still be recognised.
                if (close != std::u32string_view::npos && close > 7 && close < 40 &&
                    rest.substr(7, close - 7).find('<') == std::u32string_view::npos &&
                    parseColor(rest.substr(7, close - 7), c)) {
                    stack.push_back(c);
                    i += close + 1;
                    continue;
                }
            }
        }
        out.text.push_back(s[i]);
        out.colors.push_back(stack.back());
        ++i;
    }
    return out;
}

}  // namespace engine::text
