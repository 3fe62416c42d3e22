/*
 * Turns text with nested colour tags into plain text plus coloured byte ranges in a single pass.
 * The scanner looks at each '<' and asks whether a valid opening tag or a usable closing tag
 * starts there. A stack holds the colours of the open tags, its top being the colour of the text
 * now read. Text is copied out only when a tag is accepted or the input ends.
 */
#include "platform/base/color_spans.h"

#include <optional>

namespace engine {
namespace {

std::optional<int> hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

std::optional<Color> parseHex(std::string_view s) {
    if (s.size() != 6 && s.size() != 8) return std::nullopt;
    // Alpha starts at 1, so six digits give an opaque colour: FF8000 becomes (1, 128/255, 0, 1).
    float ch[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < s.size(); i += 2) {
        auto hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
        if (!hi || !lo) return std::nullopt;
        ch[i / 2] = static_cast<float>(*hi * 16 + *lo) / 255.f;
    }
    return Color{ch[0], ch[1], ch[2], ch[3]};
}

// The match is exact and case-sensitive: "Red" is not found, and its tag stays in the text.
std::optional<Color> parseName(std::string_view s) {
    struct Named {
        std::string_view name;
        Color color;
    };
    static const Named kNames[] = {
        {"red", {1, 0, 0, 1}},           {"green", {0, 1, 0, 1}},      {"blue", {0, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},      {"yellow", {1, 0.92f, 0.016f, 1}},
        {"cyan", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}},    {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.65f, 0, 1}},
    };
    for (auto& n : kNames)
        if (n.name == s) return n.color;
    return std::nullopt;
}

// The colour of an opening tag starting at text[i] == '<', and its length.
std::optional<std::pair<Color, size_t>> openingTag(std::string_view text, size_t i) {
    constexpr std::string_view kOpen = "<color=";
    if (text.substr(i, kOpen.size()) != kOpen) return std::nullopt;
    size_t close = text.find('>', i + kOpen.size());
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view value = text.substr(i + kOpen.size(), close - i - kOpen.size());
    std::optional<Color> c = !value.empty() && value[0] == '#' ? parseHex(value.substr(1)) : parseName(value);
    if (!c) return std::nullopt;
    // The length counts the '>': "<color=red>" gives 11.
    return std::make_pair(*c, close + 1 - i);
}

}  // namespace

SpannedText splitColorTags(std::string_view text, const Color& base) {
    constexpr std::string_view kClose = "</color>";
    SpannedText out;
    // The base colour at the bottom is never popped, so stack.back() always exists.
    std::vector<Color> stack{base};
    // Extends the last span when the colour is unchanged, so "a<color=red></color>b" yields one
    // span [0, 2) and not two.
    auto append = [&](std::string_view piece) {
        if (piece.empty()) return;
        size_t at = out.plain.size();
        out.plain.append(piece);
        if (!out.spans.empty() && out.spans.back().end == at && out.spans.back().color == stack.back())
            out.spans.back().end = out.plain.size();
        else
            out.spans.push_back({at, out.plain.size(), stack.back()});
    };
    // literalFrom marks the start of the text not yet copied. A rejected tag leaves it alone and
    // so comes out with the text around it.
    size_t i = 0, literalFrom = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        if (auto open = openingTag(text, i)) {
            // Copy before the push: the text ahead of the tag belongs to the outer colour.
            append(text.substr(literalFrom, i - literalFrom));
            stack.push_back(open->first);
            i += open->second;
            literalFrom = i;
        } else if (stack.size() > 1 && text.substr(i, kClose.size()) == kClose) {
            append(text.substr(literalFrom, i - literalFrom));
            stack.pop_back();
            i += kClose.size();
            literalFrom = i;
        } else {
            // Step past the '<' only, so a valid tag inside a malformed one is still found.
            ++i;
        }
    }
    // A tag left open colours everything up to the end.
    append(text.substr(literalFrom));
    return out;
}

}  // namespace engine
