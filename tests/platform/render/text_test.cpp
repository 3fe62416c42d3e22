/*
 * Checks text layout and rendering: choice of faces by language, writing direction, wrapping,
 * colour tags, damaged input and the texture cache. Most tests call layout and look at its lines
 * and runs, where a run is a piece of text with one face, colour and direction; the last one calls
 * render for a texture. Each test starts its own Headless engine before it touches text.
 */
#include "platform/render/text/text.h"

#include <gtest/gtest.h>

#include "platform/engine/headless.h"
#include "platform/render/text/font_library.h"
#include "platform/render/text/utf8.h"
#include "platform/render/texture.h"

using namespace engine;
using namespace engine::text;

namespace {

TextStyle style(const char* lang, float wrap = 0) {
    TextStyle s;
    s.size = 24;
    s.language = lang;
    s.wrapWidth = wrap;
    return s;
}

// Joins the runs in stored order, which is left to right on screen. For a line that mixes
// directions this is not the reading order.
std::u32string lineText(const TextLine& l) {
    std::u32string s;
    for (auto& r : l.runs) s += r.text;
    return s;
}

TEST(Text, EveryDisplayLanguageFindsFacesForItsOwnName) {
    Headless h;
    const std::pair<const char*, const char*> langs[] = {
        {"zh-CN", "简体中文"}, {"zh-HK", "繁體中文"},   {"ja", "日本語"},           {"ko", "한국어"},
        {"es", "Español"},     {"ru", "Русский"},       {"fr", "Français"},         {"de", "Deutsch"},
        {"da", "Dansk"},       {"en", "English"},       {"pl", "Polski"},           {"fi", "Suomi"},
        {"nb", "Norsk"},       {"pt", "Português"},     {"sv", "Svenska"},          {"th", "ไทย"},
        {"tr", "Türkçe"},      {"it", "Italiano"},      {"id", "Bahasa Indonesia"}, {"vi", "Tiếng Việt"},
        {"uk", "Українська"},  {"ar", "العربية"},       {"nl", "Nederlands"},       {"fa", "فارسی"},
        {"hi", "हिन्दी"},       {"ms", "Bahasa Melayu"},
    };
    for (auto [lang, name] : langs) {
        TextLayout l = layout(name, style(lang));
        ASSERT_EQ(l.lines.size(), 1u) << lang;
        EXPECT_GT(l.width, 0) << lang;
        for (auto& run : l.lines[0].runs)
            for (char32_t cp : run.text) {
                if (cp == ' ') continue;
                // A positive width alone would not prove this, because a placeholder for a missing
                // glyph has a width too. Each character is therefore looked up in the face chosen
                // for its run.
                EXPECT_TRUE(faceProvides(run.face, cp)) << lang << " U+" << std::hex << uint32_t(cp);
            }
    }
}

TEST(Text, RightToLeftParagraphsKeepNumbersInOrder) {
    Headless h;
    // The wrap width of 400 also gives the line an edge to align to; the right-alignment check
    // below needs it.
    TextLayout l = layout("العربية 123", style("ar", 400));
    ASSERT_EQ(l.lines.size(), 1u);
    const TextLine& line = l.lines[0];
    EXPECT_TRUE(line.rtl);
    ASSERT_EQ(line.runs.size(), 2u);
    EXPECT_EQ(line.runs[0].utf8, "123");  // placed on the left, in its own order
    EXPECT_FALSE(line.runs[0].rtl);
    EXPECT_TRUE(line.runs[1].rtl);
    EXPECT_LT(line.runs[0].x, line.runs[1].x);
    EXPECT_NEAR(line.x + line.width, 400, 0.5f);  // Auto aligns right
    // The style's language does not decide the direction: both texts use "en", yet the one that
    // begins with Hebrew is right to left.
    EXPECT_FALSE(layout("Hello العربية", style("en")).lines[0].rtl);
    EXPECT_TRUE(layout("שלום world", style("en")).lines[0].rtl);  // the first strong character
}

TEST(Text, HanFacesFollowTheLanguage) {
    Headless h;
    // Both layouts get the same two code points, so only the language can lead to different faces.
    const Face* zh = layout("中文", style("zh-CN")).lines[0].runs[0].face;
    const Face* ja = layout("中文", style("ja")).lines[0].runs[0].face;
    ASSERT_NE(zh, nullptr);
    ASSERT_NE(ja, nullptr);
    EXPECT_NE(faceName(zh), faceName(ja));
}

TEST(Text, SizesOfOneFaceShareOneOpenedFontAndKeepTheirOwnMetrics) {
    Headless h;
    // Returns the layout with the face of its first run, or a null face when nothing was laid out.
    auto measure = [](const char* text, const char* lang, float size) {
        TextStyle s = style(lang);
        s.size = size;
        TextLayout l = layout(text, s);
        return std::make_pair(l,
                              l.lines.empty() || l.lines[0].runs.empty() ? nullptr : l.lines[0].runs[0].face);
    };
    for (const char* lang : {"en", "zh-CN"}) {
        const char* text = lang[0] == 'e' ? "Hello world" : "语言跟随";
        auto [small, smallFace] = measure(text, lang, 18);
        auto [large, largeFace] = measure(text, lang, 40);
        ASSERT_NE(smallFace, nullptr);
        ASSERT_NE(largeFace, nullptr);
        // A face stands for one size, while the opened font beneath it is shared by both sizes.
        EXPECT_NE(smallFace, largeFace) << lang;
        EXPECT_EQ(smallFace->font(), largeFace->font()) << lang;
        EXPECT_GT(large.width, small.width) << lang;
        // Catches a size left behind in the shared font: if 40 still applied, this width and
        // height would differ from the first measurement at 18.
        auto [again, againFace] = measure(text, lang, 18);  // after the large size was used
        EXPECT_EQ(againFace, smallFace) << lang;
        EXPECT_EQ(again.width, small.width) << lang;
        EXPECT_EQ(again.height, small.height) << lang;
        EXPECT_LT(smallFace->ascent(), largeFace->ascent()) << lang;
    }
}

TEST(Text, WrapsAtSpacesBetweenCjkAndThaiClusters) {
    Headless h;
    struct Case {
        const char* name;
        const char* text;
        const char* lang;
        const char* fits;  // the wrap width is this text's width
        std::vector<std::u32string> lines;
    };
    const Case cases[] = {
        {"spaces", "aaa bbb ccc", "en", "aaa bbb", {U"aaa bbb", U"ccc"}},
        {"CJK", "日本語日本語日本語", "ja", "日本語", {U"日本語", U"日本語", U"日本語"}},
        {"long word overflows", "abcdefgh ij", "en", "abc", {U"abcdefgh", U"ij"}},
    };
    for (const auto& c : cases) {
        // The half pixel keeps rounding from pushing the sample text itself over the limit.
        TextLayout l = layout(c.text, style(c.lang, measure(c.fits, style(c.lang)).x + 0.5f));
        std::vector<std::u32string> got;
        for (auto& line : l.lines) got.push_back(lineText(line));
        EXPECT_EQ(got, c.lines) << c.name;
    }
    TextLayout thai = layout("สวัสดีครับสวัสดีครับ", style("th", measure("สวัสดี", style("th")).x + 0.5f));
    EXPECT_GT(thai.lines.size(), 1u);
    for (auto& line : thai.lines) {
        std::u32string t = lineText(line);
        ASSERT_FALSE(t.empty());
        // These ranges are Thai vowel signs and tone marks that attach to the consonant before
        // them. A line that starts with one would mean the break fell inside a cluster.
        EXPECT_FALSE(t[0] == 0x0E31 || (t[0] >= 0x0E34 && t[0] <= 0x0E3A) ||
                     (t[0] >= 0x0E47 && t[0] <= 0x0E4E));
    }
}

TEST(Text, ColourSpansMalformedTagsAndInvalidUtf8) {
    Headless h;
    struct Case {
        const char* name;
        const char* text;
        bool rich;
        std::vector<std::string> runs;
        std::vector<Color> colors;
    };
    const Color white = Color::white(), red(1, 0, 0, 1), green(0, 0.5f, 0, 1);
    const Case cases[] = {
        {"spans",
         "a<color=red>b<color=#00800080>c</color>d</color>e",
         true,
         {"a", "b", "c", "d", "e"},
         {white, red, Color(0, 128 / 255.f, 0, 128 / 255.f), red, white}},
        {"named and closing", "<color=green>go</color>!", true, {"go", "!"}, {green, white}},
        {"malformed stays literal", "<color=nope>x</color>", true, {"<color=nope>x</color>"}, {white}},
        {"rich text off", "<color=red>x</color>", false, {"<color=red>x</color>"}, {white}},
        {"invalid UTF-8",
         "a\xff"
         "b",
         false,
         {"a\xEF\xBF\xBD"
          "b"},
         {white}},
    };
    for (const auto& c : cases) {
        TextStyle s = style("en");
        s.richText = c.rich;
        TextLayout l = layout(c.text, s);
        ASSERT_EQ(l.lines.size(), 1u) << c.name;
        std::vector<std::string> runs;
        std::vector<Color> colors;
        for (auto& r : l.lines[0].runs) runs.push_back(r.utf8), colors.push_back(r.color);
        EXPECT_EQ(runs, c.runs) << c.name;
        // Stops here on a mismatch, as the loop indexes both lists by the same i.
        ASSERT_EQ(colors.size(), c.colors.size()) << c.name;
        // Tight enough to tell the named green's 0.5 from the hex value 128 / 255 = 0.502.
        for (size_t i = 0; i < colors.size(); ++i)
            EXPECT_TRUE(approxEqual(colors[i], c.colors[i], 1e-3f)) << c.name;
    }
}

TEST(Text, RenderIsCachedAndCutAtTheLimit) {
    Headless h;
    auto a = render("Hello", style("en"));
    ASSERT_NE(a, nullptr);
    // Equal text and style give back the same texture object.
    EXPECT_EQ(render("Hello", style("en")), a);
    EXPECT_GT(a->width(), 10);
    log::Capture logs;
    // 600 wide letters exceed the limit, so the texture ends exactly at kMaxTextPixels and one
    // warning reports the cut.
    auto wide = render(std::string(600, 'W'), style("en"));
    EXPECT_EQ(wide->width(), kMaxTextPixels);
    EXPECT_EQ(logs.count(log::Kind::Warning, "cut"), 1);
}

}  // namespace
