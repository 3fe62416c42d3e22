/*
 * Checks how Label lays out and draws text in a small engine world made by UiWorld. One test
 * renders Arabic and Chinese labels offscreen and hands the picture to expectGolden, which
 * compares it with a stored PNG or, on request, replaces that PNG. The others need no picture:
 * they ask the layout for the font faces of its runs, or the label for its size and language. The
 * golden test has to switch to the offscreen backend before its frames run, since the screenshot
 * is taken from what they drew.
 */
#include "platform/ui/label.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/render/render_system.h"
#include "platform/render/text/text.h"
#include "platform/render/texture.h"
#include "platform/ui/language.h"
#include "ui_fixture.h"

namespace engine::ui::testing {
namespace {

const std::filesystem::path kGoldenDir = UI_GOLDEN_DIR;

// A file that cannot be opened gives an empty vector, which expectGolden takes as a missing
// golden.
std::vector<uint8_t> readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Channel difference at most 3 on all but 0.5 % of the pixels; on failure the picture and a difference
// image are written next to the test binary. GOLDEN_UPDATE=1 rewrites the golden file.
void expectGolden(const Texture2D& shot, const std::string& name) {
    auto file = kGoldenDir / (name + ".png");
    // Only the presence of the variable counts, so GOLDEN_UPDATE=0 rewrites too. Nothing is
    // compared in such a run.
    if (std::getenv("GOLDEN_UPDATE")) {
        std::filesystem::create_directories(kGoldenDir);
        writeFile(file, shot.encodePng());
        return;
    }
    auto bytes = readFile(file);
    // The ASSERTs here leave this helper and not the calling test, so a caller should have nothing
    // after it that relies on a match.
    ASSERT_FALSE(bytes.empty()) << "missing golden " << file << " (run with GOLDEN_UPDATE=1)";
    auto golden = Texture2D::decode(bytes.data(), bytes.size(), name);
    ASSERT_NE(golden, nullptr);
    ASSERT_EQ(golden->width(), shot.width());
    ASSERT_EQ(golden->height(), shot.height());
    auto diff = Texture2D::create(shot.width(), shot.height());
    int bad = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            Color32 a = shot.getPixel32(x, y), b = golden->getPixel32(x, y);
            // The worst of the three colour channels decides; alpha is not compared.
            int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            if (d > 3) ++bad;
            // Four times the difference as grey, so a just failing 4 shows as 16, and 64 or more
            // as white.
            uint8_t v = static_cast<uint8_t>(std::min(255, d * 4));
            diff->setPixel32(x, y, Color32(v, v, v, 255));
        }
    // 320 x 120 is 38400 pixels, so 192 of them may differ.
    int allowed = shot.width() * shot.height() / 200;
    if (bad > allowed) {
        // Relative names, so both pictures land in the working directory.
        writeFile(name + "_actual.png", shot.encodePng());
        writeFile(name + "_diff.png", diff->encodePng());
    }
    EXPECT_LE(bad, allowed) << name << ": " << bad << " pixels differ";
}

TEST(Labels, ArabicAndChineseGolden) {
    UiWorld ui(320, 120);
    ASSERT_TRUE(RenderSystem::current().useOffscreenBackend(320, 120));
    // 1536 units on 120 pixels make 12.8 units a pixel: the 3900 x 700 box is about 305 x 55
    // pixels and the font about 16. At y = 350 and -350 the boxes cover 0 to 700 and -700 to 0, so
    // they do not overlap.
    auto label = [&](const std::string& name, const std::string& text, const std::string& lang, float y) {
        SceneObject* o = ui.host->world().createObject(name, &ui.root->object());
        o->setLayer(kUiLayer);
        o->transform().setLocalPosition({0, y, 0});
        auto* l = o->add<Label>();
        l->text = text;
        l->language = lang;
        l->fontSize = 200;
        l->alignment = TextAlignment::Center;
        l->setSize(3900, 700);
        return l;
    };
    Label* ar = label("Arabic", "العربية — مرحبا بكم في السباق", "ar", 350);
    Label* zh = label("Chinese", "简体中文 汽车", "zh-CN", -350);
    ui.frames(2);
    EXPECT_GT(ar->printedSize().x, 0);
    EXPECT_GT(zh->printedSize().x, 0);
    auto shot = RenderSystem::current().captureScreen();
    ASSERT_NE(shot, nullptr);
    expectGolden(*shot, "labels_ar_zh");
}

TEST(Labels, NoMissingGlyphs) {
    UiWorld ui(320, 120);
    struct Case {
        const char* text;
        const char* lang;
    };
    for (Case c : {Case{"العربية — مرحبا بكم في السباق", "ar"}, Case{"简体中文 汽车", "zh-CN"}}) {
        text::TextStyle style;
        style.size = 20;
        style.language = c.lang;
        text::TextLayout lay = text::layout(c.text, style);
        // Without a line the loops below would check nothing and pass.
        ASSERT_FALSE(lay.lines.empty()) << c.lang;
        for (const text::TextLine& line : lay.lines)
            for (const text::TextRun& run : line.runs)
                for (char32_t cp : run.text) {
                    if (cp == U' ') continue;
                    EXPECT_TRUE(text::faceProvides(run.face, cp))
                        << c.lang << " U+" << std::hex << static_cast<uint32_t>(cp);
                }
    }
}

TEST(Labels, OverflowModes) {
    UiWorld ui(1280, 720);
    auto make = [&](Overflow o) {
        SceneObject* obj = ui.host->world().createObject("L", &ui.root->object());
        auto* l = obj->add<Label>();
        l->text = "one two three four five six seven eight nine ten";
        l->fontSize = 40;
        l->overflow = o;
        l->richText = false;
        l->setSize(300, 50);
        return l;
    };
    Label* freely = make(Overflow::ResizeFreely);
    // No frame runs in this test. Asking for the printed size is what lays the text out and
    // resizes the widget, so it comes before width().
    Vec2 one = freely->printedSize();
    EXPECT_NEAR(freely->width(), one.x, 1e-3f);
    EXPECT_GT(freely->width(), 300);

    Label* height = make(Overflow::ResizeHeight);
    // Called for that effect alone; the result is not used.
    height->printedSize();
    EXPECT_FLOAT_EQ(height->width(), 300);
    EXPECT_GT(height->height(), 100);  // several lines

    Label* shrink = make(Overflow::ShrinkContent);
    EXPECT_LE(shrink->printedSize().y, 50 + 1);
    Label* clamp = make(Overflow::ClampContent);
    EXPECT_LE(clamp->printedSize().y, 50 + 1);
    EXPECT_FLOAT_EQ(clamp->height(), 50);
}

TEST(Labels, DefaultLanguageIsTheUiLanguage) {
    UiWorld ui(1280, 720);
    SceneObject* obj = ui.host->world().createObject("L", &ui.root->object());
    auto* l = obj->add<Label>();
    // Set after the label exists, which shows that the language is looked up on request and not
    // stored at creation.
    setLanguage("ja");
    EXPECT_EQ(l->effectiveLanguage(), "ja");
    l->language = "ko";
    EXPECT_EQ(l->effectiveLanguage(), "ko");
    // The setting belongs to no label or world, so it is left at English for tests that run later
    // in the process.
    setLanguage("en");
}

}  // namespace
}  // namespace engine::ui::testing
