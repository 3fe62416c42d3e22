/*
 * Checks that picture sizes are read from the leading bytes of PNG and JPEG data, and that
 * decoding turns down impossible sizes on that basis alone. Small builders assemble byte strings
 * that declare a chosen width and height, and a parameterized test passes them, whole or cut
 * short, to readPictureHeader. A last test sends similar bytes through Texture2D::decode and tells
 * the two kinds of refusal apart by the logged text.
 */
#include "platform/render/texture_header.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/log.h"
#include "platform/render/texture.h"

using namespace engine;

namespace {

using Bytes = std::vector<uint8_t>;

// Appends the low n bytes of v, most significant first, as both formats store their numbers: 640
// with n = 2 gives 2, 128. Higher bits are dropped, so a JPEG side must stay below 65536.
void putBig(Bytes& b, uint32_t v, int n) {
    for (int i = n - 1; i >= 0; --i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A PNG signature and IHDR declaring w x h, then a few bytes of (invalid) image data.
Bytes pngDeclaring(uint32_t w, uint32_t h) {
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    putBig(b, 13, 4);
    for (char c : std::string("IHDR")) b.push_back(static_cast<uint8_t>(c));
    putBig(b, w, 4);
    putBig(b, h, 4);
    for (uint8_t x : {8, 6, 0, 0, 0, 0, 0, 0, 0}) b.push_back(x);
    return b;
}

// SOI, an APP0 segment, then a baseline frame declaring w x h.
Bytes jpegDeclaring(uint32_t w, uint32_t h) {
    Bytes b = {0xFF, 0xD8, 0xFF, 0xE0};
    // A JPEG segment length counts its own two bytes: 2 + 4 letters here, and 2 + 1 + 2 + 2 + 4 =
    // 11 for the frame below.
    putBig(b, 6, 2);
    for (uint8_t x : {'J', 'F', 'I', 'F'}) b.push_back(x);
    b.insert(b.end(), {0xFF, 0xFF, 0xC0});  // a fill byte before the marker
    putBig(b, 11, 2);
    b.push_back(8);
    // A JPEG frame stores height before width, the reverse of IHDR.
    putBig(b, h, 2);
    putBig(b, w, 2);
    b.insert(b.end(), {1, 1, 0x11, 0});
    return b;
}

struct HeaderCase {
    const char* name;
    Bytes bytes;
    bool read;
    PictureFormat format;
    uint32_t width, height;
};

class PictureHeaders : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(PictureHeaders, ReadWithoutDecoding) {
    const HeaderCase& c = GetParam();
    std::optional<PictureHeader> h = readPictureHeader(c.bytes.data(), c.bytes.size());
    ASSERT_EQ(h.has_value(), c.read);
    // Rows that expect no header stop here, so their format and sizes are only fillers.
    if (!h) return;
    EXPECT_EQ(h->format, c.format);
    EXPECT_EQ(h->width, c.width);
    EXPECT_EQ(h->height, c.height);
}

Bytes cut(Bytes b, size_t n) {
    b.resize(n);
    return b;
}

// The cuts fall inside the size fields: 20 bytes of PNG end after the width, and 16 bytes of JPEG
// end just before the height. Row names become test names, so they must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Texture, PictureHeaders,
    ::testing::Values(
        HeaderCase{"EncodedPng", Texture2D::create(3, 2)->encodePng(), true, PictureFormat::Png, 3, 2},
        HeaderCase{"HugePng", pngDeclaring(20000, 20000), true, PictureFormat::Png, 20000, 20000},
        HeaderCase{"JpegAfterApp0", jpegDeclaring(640, 480), true, PictureFormat::Jpeg, 640, 480},
        HeaderCase{"PngCutInIhdr", cut(pngDeclaring(4, 4), 20), false, PictureFormat::Png, 0, 0},
        HeaderCase{"JpegCutInFrame", cut(jpegDeclaring(4, 4), 16), false, PictureFormat::Png, 0, 0},
        HeaderCase{"JpegScanBeforeFrame", Bytes{0xFF, 0xD8, 0xFF, 0xDA, 0, 2}, false, PictureFormat::Png, 0,
                   0},
        HeaderCase{"JpegShortSegmentLength", Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0, 1, 0, 0}, false,
                   PictureFormat::Png, 0, 0},
        HeaderCase{"Text", Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}, false, PictureFormat::Png, 0, 0},
        HeaderCase{"Empty", Bytes{}, false, PictureFormat::Png, 0, 0}),
    [](const ::testing::TestParamInfo<HeaderCase>& info) { return std::string(info.param.name); });

// A few bytes that declare gigabytes of pixels are refused from the header, before any decoding.
TEST(Texture, DeclaredHugePicturesAreRefusedBeforeDecoding) {
    for (const Bytes& bytes : {pngDeclaring(20000, 20000), jpegDeclaring(20000, 20000), pngDeclaring(0, 5)}) {
        // A new capture for each picture keeps the expected count of 1 from adding up over the
        // loop.
        log::Capture logs;
        EXPECT_EQ(Texture2D::decode(bytes.data(), bytes.size(), "huge.png"), nullptr);
        EXPECT_EQ(logs.count(log::Kind::Error, "refused before decoding"), 1);
        EXPECT_EQ(logs.count(log::Kind::Error, "cannot decode"), 0);
    }
    log::Capture logs;
    const Bytes gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0};
    EXPECT_EQ(Texture2D::decode(gif.data(), gif.size(), "other.gif"), nullptr);
    EXPECT_EQ(logs.count(log::Kind::Error, "other.gif is not a PNG or JPG picture"), 1);
}

}  // namespace
