/*
 * Runs real AudioSources through the SDL_mixer backend without a sound card: one plain WAV that
 * must end by itself and one looped Ogg whose time and pitch change while it plays.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/mixer_backend.h"
#include "platform/engine/headless.h"
#include "tests/platform/audio/wav_writer.h"

using namespace engine;

namespace {

// The SDL_mixer backend on SDL's dummy audio driver: load, play, pitch, finish.
TEST(MixerBackend, PlaysAndFinishesOnTheDummyDriver) {
    // Must be set before the backend opens, since SDL picks its audio driver at that point.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Headless h;
    auto backend = openMixerBackend();
    ASSERT_TRUE(backend) << "the dummy audio driver did not open";
    AudioSystem::current().setBackend(std::move(backend));
    std::ifstream in(std::string(AUDIO_FIXTURES) + "/tone.ogg", std::ios::binary);
    std::vector<uint8_t> ogg{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto* wav = createObject("Wav")->add<AudioSource>();
    wav->clip = ClipRef(AudioClip::fromBytes(makeWav(22050, 1, 11025), "Audios/half.wav"));
    auto* looped = createObject("Ogg")->add<AudioSource>();
    looped->clip = ClipRef(AudioClip::fromBytes(ogg, "Audios/tone.ogg"));
    looped->loop = true;
    looped->pitch = 1.5f;
    // fromBytes returns null for data it cannot read, so a bad fixture stops the test here.
    ASSERT_TRUE(wav->clip && looped->clip);
    // The WAV lasts 11025 / 22050 = 0.5 s. It still plays after 5 frames (0.25 s) and must be done
    // after 11 (0.55 s).
    h.runFrames(5, 0.05);
    EXPECT_TRUE(wav->isPlaying());
    looped->setTime(0.2);
    looped->pitch = 0.5f;
    h.runFrames(6, 0.05);
    EXPECT_FALSE(wav->isPlaying());
    EXPECT_TRUE(looped->isPlaying());
    EXPECT_EQ(h.capture().count(log::Kind::Error), 0);
    // Destroys the source while it is still looping, then runs frames so that the backend goes
    // through the teardown.
    destroy(&looped->object());
    h.runFrames(2, 0.05);
}

}  // namespace
