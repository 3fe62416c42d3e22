/*
 * Runs the content generator on small fixture inputs and checks what it writes: pictures, atlases,
 * sounds, prefab families, skeletons and controllers. Pictures and sounds are decoded by hand from
 * their bytes, while prefabs and animations are read back through the engine's own loaders. The
 * fixture writes into a temporary directory that lasts for one test, so runs within a test share
 * it. Bad inputs must give one error per mistake, naming its place as a JSON pointer, and leave
 * nothing written. The icon drawing is also tested directly on images in memory.
 */
#include <gtest/gtest.h>

#include "content/tools/contentgen/generator.h"
#include "content/tools/contentgen/icons.h"
#include "content/tools/contentgen/placeholder_media.h"
#include "platform/anim/anim_assets.h"
#include "platform/anim/anim_types.h"
#include "platform/data/files.h"
#include "platform/data/json_node.h"
#include "platform/data/paths.h"
#include "platform/data/resources.h"
#include "platform/engine/headless.h"
#include "tests/platform/data/test_support.h"
#include "tests/platform/data/test_types.h"

using namespace engine;

namespace {

const std::string kFixtures = CONTENT_TEST_FIXTURES;

// Reads a big-endian number, the order PNG uses. The step through uint8_t matters: where char is
// signed, a byte such as 0x80 would otherwise widen to a negative number and set all the higher
// bits.
uint32_t be32(const std::string& s, size_t at) {
    return uint32_t(uint8_t(s[at])) << 24 | uint32_t(uint8_t(s[at + 1])) << 16 |
           uint32_t(uint8_t(s[at + 2])) << 8 | uint8_t(s[at + 3]);
}
// Reads n bytes, at most 4, lowest first, as WAV and deflate store them. The bytes 22 56 give
// 0x5622, which is 22050.
uint32_t le(const std::string& s, size_t at, int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v |= uint32_t(uint8_t(s[at + i])) << (8 * i);
    return v;
}

// The raw scanlines of a PNG made of stored deflate blocks.
std::string pngScanlines(const std::string& png, uint32_t& w, uint32_t& h) {
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    // The signature takes 8 bytes, then come the header chunk's length and type with 4 each, so
    // the width is at 16 and the height at 20.
    w = be32(png, 16);
    h = be32(png, 20);
    size_t idat = png.find("IDAT");
    EXPECT_NE(idat, std::string::npos);
    // A chunk's length stands in the four bytes before its type. Just the first IDAT chunk is
    // read, so the pictures must keep all their data in one.
    uint32_t len = be32(png, idat - 4);
    std::string z = png.substr(idat + 4, len), raw;
    // Skips the two-byte zlib header; the loop below stops short of the four checksum bytes at the
    // end.
    size_t pos = 2;
    while (pos < z.size() - 4) {
        bool last = z[pos] & 1;
        // A stored block has one byte of flags, a two-byte length, the same length with its bits
        // inverted, and then the plain data. That makes 5 bytes before the data, and the XOR
        // checks that the two lengths agree.
        uint32_t n = le(z, pos + 1, 2);
        EXPECT_EQ(n ^ 0xFFFF, le(z, pos + 3, 2));
        raw += z.substr(pos + 5, n);
        pos += 5 + n;
        if (last) break;
    }
    return raw;
}

class ContentGen : public ::testing::Test {
   protected:
    // The resource root is passed so that families can find the base prefab they build on. Errors
    // come back in the result, which the tests check before they open any output.
    contentgen::Result run(const std::string& input) {
        contentgen::Options o;
        o.inputs = {kFixtures + "/" + input};
        o.outDir = out_.path();
        o.resourceRoots = {kFixtures + "/resources"};
        return contentgen::generate(o);
    }
    std::string read(const std::string& rel) { return files::readAll(out_.file(rel)).bytes; }
    datatest::TempDir out_;
};

TEST_F(ContentGen, WritesEveryKindAndTheSameBytesTwice) {
    contentgen::Result r = run("sample.gen.json");
    ASSERT_TRUE(r.errors.empty()) << r.errors.front();
    EXPECT_EQ(r.written.size(), 8u);
    std::vector<std::string> first;
    // The bytes are read before the second run, which writes to the same paths and would replace
    // them.
    for (auto& f : r.written) first.push_back(files::readAll(f).bytes);
    contentgen::Result again = run("sample.gen.json");
    // The same list of paths is required first, since the loop below uses one index for both runs.
    ASSERT_EQ(again.written, r.written);
    for (size_t i = 0; i < r.written.size(); ++i)
        EXPECT_EQ(files::readAll(r.written[i]).bytes, first[i]) << r.written[i];
}

TEST_F(ContentGen, PicturesAreValidPngsWithShapeOutlineAndLabel) {
    ASSERT_TRUE(run("sample.gen.json").errors.empty());
    std::string png = read("Textures/placeholder_car.png");
    uint32_t w = 0, h = 0;
    std::string raw = pngScanlines(png, w, h);
    EXPECT_EQ(w, 48u);
    EXPECT_EQ(h, 24u);
    // Every scanline starts with a filter byte, followed by four bytes per pixel: 48 * 4 + 1 = 193
    // bytes, times 24 rows.
    ASSERT_EQ(raw.size(), size_t(h) * (w * 4 + 1));
    // Captures raw and w by reference, so after both are filled from another picture the same
    // lambda reads that one. Pixel (4, 4) at width 48 starts at 4 * 193 + 1 + 16 = 789.
    auto px = [&](uint32_t x, uint32_t y) { return raw.substr(y * (w * 4 + 1) + 1 + x * 4, 4); };
    // The outline is a third of the fill, rounded down: 0x30 becomes 0x10, 0x80 becomes 0x2A and
    // 0xFF becomes 0x55. The length 4 is given because pixel bytes may be zero, which would end a
    // plain C string.
    EXPECT_EQ(px(0, 0), std::string("\x10\x2A\x55\xFF", 4)) << "outline: the fill colour darkened";
    EXPECT_EQ(px(4, 4), std::string("\x30\x80\xFF\xFF", 4)) << "fill";
    int labelPixels = 0;
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 4; x < w - 4; ++x) labelPixels += px(x, y) == px(0, 0);
    EXPECT_GT(labelPixels, 20) << "the label is drawn in the outline colour";
    std::string coin = read("Textures/placeholder_coin.png");
    raw = pngScanlines(coin, w, h);
    EXPECT_EQ(px(0, 0)[3], '\0') << "outside the circle stays transparent";
}

TEST_F(ContentGen, AtlasesListTheirSpritesFromTheBottomLeft) {
    ASSERT_TRUE(run("sample.gen.json").errors.empty());
    json::Node atlas = json::Node::parse(read("Atlases/buttons.atlas.json"));
    EXPECT_EQ(atlas["texture"].value(), "Textures/buttons");
    ASSERT_EQ(atlas["sprites"].count(), 3u);
    EXPECT_EQ(atlas["sprites"][0]["name"].value(), "play");
    EXPECT_EQ(atlas["sprites"][0]["y"].asInt(), 10);  // top row of a 2-row, 20-pixel-high picture
    // The third sprite starts the lower row, at the picture's bottom-left corner, as y counts
    // upwards.
    EXPECT_EQ(atlas["sprites"][2]["x"].asInt(), 0);
    EXPECT_EQ(atlas["sprites"][2]["y"].asInt(), 0);
    uint32_t w = 0, h = 0;
    pngScanlines(read("Textures/buttons.png"), w, h);
    EXPECT_EQ(w, 40u);
    EXPECT_EQ(h, 20u);
}

TEST_F(ContentGen, SoundsHaveTheExactLengthAskedFor) {
    ASSERT_TRUE(run("sample.gen.json").errors.empty());
    std::string wav = read("Audios/beep.wav");
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    // In the 44-byte WAV header the sample rate is at 24 and the size of the sample data at 40.
    EXPECT_EQ(le(wav, 24, 4), 22050u);
    // 0.25 * 22050 is 5512.5, which rounds up to 5513 samples of two bytes each.
    EXPECT_EQ(le(wav, 40, 4), 5513u * 2) << "round(0.25 s * 22050) samples";
    EXPECT_EQ(wav.size(), 44u + 5513u * 2);
    EXPECT_EQ(le(wav, 44, 2), 0u) << "the attack starts from silence";
    std::string crash = read("Audios/crash.wav");
    EXPECT_EQ(le(crash, 40, 4), 2205u * 2);
}

TEST_F(ContentGen, FamiliesLoadAsTheBaseWithTheirOverrides) {
    ASSERT_TRUE(run("sample.gen.json").errors.empty());
    // The component types must be known before a prefab that uses them is loaded, and both roots
    // must be set: one for the fixture's own resources, one for the generated prefabs.
    datatest::registerTestTypes();
    Headless h;
    paths::setResourceRoot(kFixtures + "/resources");
    paths::setGeneratedResourceRoot(out_.path());
    SceneObject* red = ResourceStore::current().loadTemplate("Prefabs/kart_red");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->name(), "KartRed");
    // Red overrides its speed and the wheel radius of a child object, while the label comes
    // unchanged from the base. The plain kart below keeps the base speed of 5.
    EXPECT_EQ(red->get<datatest::Mover>()->speed, 7.5f);
    EXPECT_EQ(red->get<datatest::Mover>()->label, "base");
    EXPECT_EQ(red->transform().find("Wheel")->object().get<datatest::Wheel>()->radius, 0.6f);
    SceneObject* plain = ResourceStore::current().loadTemplate("Prefabs/kart_plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->get<datatest::Mover>()->speed, 5);
    EXPECT_TRUE(h.logs().empty());
}

TEST_F(ContentGen, PatternsCarryTheirTextureSettings) {
    contentgen::Result r = run("motion.gen.json");
    ASSERT_TRUE(r.errors.empty()) << r.errors.front();
    uint32_t w = 0, h = 0;
    std::string raw;
    // Declared while raw is still empty; it reads whichever picture was decoded last.
    auto px = [&](uint32_t x, uint32_t y) { return raw.substr(y * (w * 4 + 1) + 1 + x * 4, 4); };
    raw = pngScanlines(read("Textures/checker.png"), w, h);
    // The cells are 2 pixels wide: (2, 0) is in the next cell and has the other colour, while (2,
    // 2) is one cell across and one down and matches (0, 0) again.
    EXPECT_EQ(px(0, 0), std::string("\xFF\xFF\xFF\xFF", 4));
    EXPECT_EQ(px(2, 0), std::string("\0\0\0\xFF", 4));
    EXPECT_EQ(px(2, 2), px(0, 0));
    EXPECT_EQ(read("Textures/checker.texture.json"), "{\"wrap\":\"repeat\",\"filter\":\"point\"}\n");
    EXPECT_FALSE(files::exists(out_.file("Textures/fade.texture.json"))) << "no settings, no sidecar";
    raw = pngScanlines(read("Textures/fade.png"), w, h);
    EXPECT_EQ(px(0, 0), std::string("\0\0\0\0", 4));
    // Halfway between transparent black and FF 80 00 FF, alpha included: 255 / 2 rounds up to
    // 0x80, and 0x80 / 2 is 0x40.
    EXPECT_EQ(px(1, 0), std::string("\x80\x40\0\x80", 4));
    EXPECT_EQ(px(2, 0), std::string("\xFF\x80\0\xFF", 4));
    raw = pngScanlines(read("Textures/dot.png"), w, h);
    EXPECT_EQ(px(0, 0)[3], '\0') << "transparent at the rim";
    EXPECT_GT(uint8_t(px(3, 3)[3]), 150) << "nearly opaque at the centre";
    json::Node atlas = json::Node::parse(read("Atlases/frames.atlas.json"));
    EXPECT_EQ(atlas["sprites"][0]["border"].count(), 4u);
    // A sprite without a border has no such entry at all, rather than four zeros.
    EXPECT_TRUE(atlas["sprites"][1]["border"].isMissing());
}

TEST_F(ContentGen, SkeletonsAndControllersReadAsAnimationData) {
    ASSERT_TRUE(run("motion.gen.json").errors.empty());
    Headless h;
    anim::registerTypes();
    auto skeleton = SkeletonDataAsset::parse(read("Animations/cat.anim.json"), "Animations/cat");
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(skeleton->start(), "idle");
    ASSERT_EQ(skeleton->clips().size(), 2u);
    const SkeletonClip* sleep = skeleton->find("sleep");
    ASSERT_NE(sleep, nullptr);
    EXPECT_EQ(sleep->duration, 2);
    // sample writes its result here and returns whether it could; the ASSERT around each call
    // stops the test before an old value is compared.
    float v = 0;
    const PoseTimeline& body = sleep->timelines.at(0);
    EXPECT_EQ(body.target(), "body");
    // The clip lasts 2 seconds, so time 1 is its middle. At time 2 the body is back at its base of
    // 0.5, which lets the clip repeat without a jump.
    ASSERT_TRUE(body.sample(PoseChannel::Y, 1, v));
    EXPECT_FLOAT_EQ(v, 0.6f) << "bobbed up from its base at half time";
    ASSERT_TRUE(body.sample(PoseChannel::ScaleX, 1, v));
    EXPECT_FLOAT_EQ(v, 1.1f);
    ASSERT_TRUE(body.sample(PoseChannel::Y, 2, v));
    EXPECT_FLOAT_EQ(v, 0.5f);

    auto door = AnimatorControllerAsset::parse(read("Animations/door.controller.json"), "Animations/door");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->defaultState(), "Shake");
    ASSERT_EQ(door->states().size(), 3u);
    ASSERT_EQ(door->transitions().size(), 1u);
    EXPECT_EQ(door->parameters().at(0).type, AnimatorParameterType::Trigger);
    const auto& states = door->states();
    ASSERT_TRUE(states[0].timelines.at(0).sample(PoseChannel::X, 0.25f, v));
    EXPECT_FLOAT_EQ(v, 3.1f) << "the shake wobbles round its base";
    ASSERT_TRUE(states[1].timelines.at(0).sample(PoseChannel::Rotation, 0.75f, v));
    EXPECT_FLOAT_EQ(v, -10);
    ASSERT_TRUE(states[2].timelines.at(0).sample(PoseChannel::Alpha, 0.5f, v));
    EXPECT_FLOAT_EQ(v, 0);
    EXPECT_FALSE(states[2].loop);
    EXPECT_TRUE(h.logs().empty());
}

TEST_F(ContentGen, BadInputsAreReportedWithTheirPointer) {
    contentgen::Result r = run("bad.gen.json");
    // The errors are expected in the order of the input, one per faulty entry, and each needs to
    // contain its pointer; the wording around it is free.
    std::vector<std::string> expected = {"/pictures/0/path", "/pictures/1/size", "/pictures/2/shape",
                                         "/sounds/0/seconds", "/families/0/base"};
    ASSERT_EQ(r.errors.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NE(r.errors[i].find(expected[i]), std::string::npos) << r.errors[i];
    // One bad entry is enough to hold back the whole output, so a failed run leaves no
    // half-finished set of files.
    EXPECT_TRUE(r.written.empty());
    r = run("bad_motion.gen.json");
    expected = {"/pictures/0/cell", "/pictures/1/wrap", "/atlases/0/sprites/0/border",
                "/skeletons/0/animations/0/duration", "/controllers/0/states/0/effect"};
    ASSERT_EQ(r.errors.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NE(r.errors[i].find(expected[i]), std::string::npos) << r.errors[i];
    EXPECT_TRUE(r.written.empty());
}

// Draws each kind twice on fresh images to show that the result repeats, then compares it with all
// kinds drawn before it, so two kinds that share a picture fail.
TEST(Icons, EveryKindDrawsItsOwnPictureTheSameEachTime) {
    std::vector<std::vector<contentgen::Rgba>> seen;
    for (std::string_view kind : contentgen::iconKinds()) {
        SCOPED_TRACE(std::string(kind));
        contentgen::Image a(64, 64), b(64, 64);
        ASSERT_TRUE(contentgen::drawIcon(a, 0, 0, 64, 64, kind, {240, 200, 60, 255}, {120, 90, 20, 255}));
        contentgen::drawIcon(b, 0, 0, 64, 64, kind, {240, 200, 60, 255}, {120, 90, 20, 255});
        size_t covered = 0;
        for (const auto& px : a.pixels) covered += px.a > 0 ? 1 : 0;
        // At 64 by 64 there are 4096 pixels: more than 512 must be covered, but not all of them.
        EXPECT_GT(covered, a.pixels.size() / 8) << "draws something";
        EXPECT_LT(covered, a.pixels.size()) << "keeps a transparent margin";
        EXPECT_TRUE(std::equal(a.pixels.begin(), a.pixels.end(), b.pixels.begin(), [](auto x, auto y) {
            return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
        }));
        for (const auto& other : seen)
            EXPECT_FALSE(std::equal(a.pixels.begin(), a.pixels.end(), other.begin(), [](auto x, auto y) {
                return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
            })) << "like an earlier kind";
        seen.push_back(a.pixels);
    }
    contentgen::Image img(8, 8);
    // An unknown kind is refused through the return value, which the generator test below sees as
    // a reported error.
    EXPECT_FALSE(contentgen::drawIcon(img, 0, 0, 8, 8, "nope", {}, {}));
}

TEST_F(ContentGen, AnUnknownIconIsReportedWithItsPointer) {
    // The input is written during the test, and the output goes to a subfolder so that the two do
    // not mix. One icon has an unknown name, the other is a number instead of a string.
    const std::string input = out_.path() + "/icons.gen.json";
    ASSERT_TRUE(files::writeReplace(
        input,
        R"({"pictures": [{"path": "a", "size": [8, 8], "icon": "nope"}, {"path": "b", "size": [8, 8], "icon": 3}]})"));
    contentgen::Options o;
    o.inputs = {input};
    o.outDir = out_.path() + "/out";
    contentgen::Result r = contentgen::generate(o);
    ASSERT_EQ(r.errors.size(), 2u);
    EXPECT_NE(r.errors[0].find("/pictures/0/icon"), std::string::npos) << r.errors[0];
    EXPECT_NE(r.errors[0].find("face_smile"), std::string::npos) << "lists the known kinds";
    EXPECT_NE(r.errors[1].find("/pictures/1/icon"), std::string::npos) << r.errors[1];
    EXPECT_TRUE(r.written.empty());
}

}  // namespace
