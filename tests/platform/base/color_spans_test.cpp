/*
 * Checks how splitColorTags turns colour markup into plain text plus coloured spans. The expected
 * spans are half-open ranges of offsets into the plain text, and they cover it in order without
 * gaps.
 */
#include "platform/base/color_spans.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

const Color kBase{0.5f, 0.5f, 0.5f, 1};
const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};
// Matches the hex alpha 80, which is 128 out of 255.
const Color kHalfBlue{0, 0, 1, 128 / 255.f};

struct Case {
    const char* name;
    const char* text;
    std::string plain;
    std::vector<ColorSpan> spans;
};

TEST(ColorSpans, TagsBecomeSpans) {
    // A closing tag returns to the enclosing colour, so in the nested row c is red again. A tag
    // that cannot be read stays in the text and counts towards the offsets: the pink row keeps 12
    // + 1 + 8 = 21 characters in one base span. Empty text gives no span at all.
    const Case cases[] = {
        {"plain", "abc", "abc", {{0, 3, kBase}}},
        {"hex6", "a<color=#FF0000>b</color>c", "abc", {{0, 1, kBase}, {1, 2, kRed}, {2, 3, kBase}}},
        {"hex8", "<color=#0000FF80>x</color>", "x", {{0, 1, kHalfBlue}}},
        {"named", "<color=green>ok</color>!", "ok!", {{0, 2, kGreen}, {2, 3, kBase}}},
        {"nested",
         "<color=red>a<color=green>b</color>c</color>",
         "abc",
         {{0, 1, kRed}, {1, 2, kGreen}, {2, 3, kRed}}},
        {"unclosed", "<color=red>x", "x", {{0, 1, kRed}}},
        {"bad hex stays literal", "<color=#GG0000>x", "<color=#GG0000>x", {{0, 16, kBase}}},
        {"unknown name stays literal", "<color=pink>x</color>", "<color=pink>x</color>", {{0, 21, kBase}}},
        {"stray close stays literal", "a</color>", "a</color>", {{0, 9, kBase}}},
        {"empty", "", "", {}},
    };
    for (const Case& c : cases) {
        SpannedText st = splitColorTags(c.text, kBase);
        EXPECT_EQ(st.plain, c.plain) << c.name;
        ASSERT_EQ(st.spans.size(), c.spans.size()) << c.name;
        for (size_t i = 0; i < c.spans.size(); ++i) {
            EXPECT_EQ(st.spans[i].begin, c.spans[i].begin) << c.name;
            EXPECT_EQ(st.spans[i].end, c.spans[i].end) << c.name;
            // The tolerance is below one byte step (about 0.0039), so a channel that is off by one
            // still fails.
            EXPECT_TRUE(approxEqual(st.spans[i].color, c.spans[i].color, 1e-3f)) << c.name;
        }
    }
}

}  // namespace
}  // namespace engine
