/*
 * Checks how clip headers are read from raw bytes and how AudioClip builds on that to give names,
 * lengths and error messages. Most inputs come from makeWav, and the Ogg cases share one fixture
 * file of half a second. The reader returns an empty result and fills an error string, whereas
 * AudioClip returns null and logs the path.
 */
#include "platform/audio/clip_header.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/audio/audio_clip.h"
#include "platform/base/log.h"
#include "platform/data/paths.h"
#include "platform/engine/headless.h"
#include "tests/platform/audio/wav_writer.h"

using namespace engine;
using namespace engine::audio;

namespace {

// A stream that failed to open yields no characters, so a missing fixture comes back as an empty
// vector and not as an exception.
std::vector<uint8_t> readFixture(const char* name) {
    std::ifstream in(std::string(AUDIO_FIXTURES) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// For 22050 stereo frames at 44100 Hz the data holds 88200 bytes and the byte rate is 176400,
// which gives 0.5 s. A file with no frames is still valid and has length 0.
TEST(ClipHeader, WavLengthIsDataSizeOverByteRate) {
    struct Case {
        int frequency, channels, frames;
        double length;
    } cases[] = {{8000, 1, 8000, 1.0}, {44100, 2, 22050, 0.5}, {22050, 1, 0, 0.0}};
    for (auto& c : cases) {
        std::string error;
        auto h = readClipHeader(makeWav(c.frequency, c.channels, c.frames), error);
        ASSERT_TRUE(h) << error;
        EXPECT_EQ(h->format, ClipFormat::Wav);
        EXPECT_EQ(h->channels, c.channels);
        EXPECT_EQ(h->frequency, c.frequency);
        EXPECT_DOUBLE_EQ(h->length, c.length);
    }
}

TEST(ClipHeader, OggLengthComesFromTheLastGranule) {
    auto bytes = readFixture("tone.ogg");
    ASSERT_FALSE(bytes.empty());
    std::string error;
    auto h = readClipHeader(bytes, error);
    ASSERT_TRUE(h) << error;
    EXPECT_EQ(h->format, ClipFormat::Ogg);
    EXPECT_EQ(h->channels, 1);
    EXPECT_EQ(h->frequency, 8000);
    // At 8000 Hz this stands for 4000 samples.
    EXPECT_DOUBLE_EQ(h->length, 0.5);
}

TEST(ClipHeader, DamagedFilesAreRefused) {
    auto wav = makeWav(8000, 1, 800);
    // The data chunk still announces 1600 bytes while only 1590 remain.
    auto truncatedWav = std::vector<uint8_t>(wav.begin(), wav.end() - 10);
    // The file itself is complete, so its length is the sole ground for refusing it.
    auto absurd = makeWav(1, 1, 3601);  // 3601 s at 1 Hz
    auto ogg = readFixture("tone.ogg");
    auto truncatedOgg = std::vector<uint8_t>(ogg.begin(), ogg.end() - 100);
    // An Ogg page header takes at least 28 bytes with its segment table, so 40 bytes break off
    // inside the first packet.
    auto headerOnlyOgg = std::vector<uint8_t>(ogg.begin(), ogg.begin() + 40);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* error;
    } cases[] = {
        {"empty", {}, "empty file"},
        {"text", {'h', 'e', 'l', 'l', 'o'}, "not a WAV or Ogg file"},
        {"truncated wav", truncatedWav, "truncated"},
        {"wav header only", std::vector<uint8_t>(wav.begin(), wav.begin() + 20), "truncated"},
        {"absurd length", absurd, "not believable"},
        {"truncated ogg", truncatedOgg, "truncated"},
        {"ogg without identification", headerOnlyOgg, "truncated"},
    };
    for (auto& c : cases) {
        std::string error;
        EXPECT_FALSE(readClipHeader(c.bytes, error)) << c.name;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
}

TEST(AudioClip, NamesComeFromTheLastSegmentAndFailuresLogThePath) {
    log::Capture capture;
    auto clip = AudioClip::fromBytes(makeWav(8000, 1, 4000), "Audios/ui/button_press.wav");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "button_press");
    EXPECT_DOUBLE_EQ(clip->length(), 0.5);
    auto copy = clip->copy();
    // A copy is a separate object that keeps the name.
    EXPECT_NE(copy.get(), clip.get());
    EXPECT_EQ(copy->name(), "button_press");

    // Both failures return null and log one error that names the path.
    EXPECT_FALSE(AudioClip::loadFile("/nonexistent/ding.wav"));
    EXPECT_FALSE(AudioClip::fromBytes({1, 2, 3}, "Audios/broken.ogg"));
    EXPECT_EQ(capture.count(log::Kind::Error, "/nonexistent/ding.wav"), 1);
    EXPECT_EQ(capture.count(log::Kind::Error, "Audios/broken.ogg"), 1);
}

}  // namespace

namespace {

TEST(AudioClip, ResourcesResolveWithoutExtensionForWavAndOgg) {
    Headless h;
    auto root = std::filesystem::temp_directory_path() / "audio_clip_resources_test";
    std::filesystem::create_directories(root / "Audios");
    auto wav = makeWav(8000, 1, 2000);
    // The stream is a temporary, destroyed at the end of this statement; that flushes and closes
    // the file before the lookup reads it.
    std::ofstream(root / "Audios" / "button_press.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    // Overwriting lets the test run again over files left by an aborted run; a plain copy would
    // throw.
    std::filesystem::copy_file(std::string(AUDIO_FIXTURES) + "/tone.ogg", root / "Audios" / "tone.ogg",
                               std::filesystem::copy_options::overwrite_existing);
    paths::setResourceRoot(root.string());
    auto press = AudioClip::resource("Audios/button_press");
    auto tone = AudioClip::resource("Audios/tone");
    // The root is reset and the folder deleted before the first assertion, so a failure leaves
    // nothing behind. The clips must therefore answer name() and length() without their files.
    paths::setResourceRoot("");
    std::filesystem::remove_all(root);
    ASSERT_TRUE(press);
    EXPECT_EQ(press->name(), "button_press");
    EXPECT_DOUBLE_EQ(press->length(), 0.25);
    ASSERT_TRUE(tone);
    EXPECT_DOUBLE_EQ(tone->length(), 0.5);
    EXPECT_FALSE(AudioClip::resource("Audios/none"));
}

}  // namespace
