/*
 * Plays clips through PlayBundleAudio, where the source reaches the caller through a callback
 * after a delay. The tests file a request, step the clock with run() past that delay, and then
 * read the play log, the registries and the warnings. boot() chooses between a build that reads
 * clips from resources and one that loads them from bundles, and a clip that can't be found is
 * reported differently in the two.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/resources/MgrBundle.h"
#include "platform/data/bundle.h"
#include "platform/data/resources.h"
#include "tests/core/audio/audio_fixture.h"

using engine::AudioSource;

namespace {

class MgrAudioBundleClipsTest : public audiotest::AudioTest {};

// Both requests for the one name come due within the 0.15 s run. The first makes the source and
// starts it; the second finds it playing and hands out the same pointer without a second play.
TEST_F(MgrAudioBundleClipsTest, ResourceBuildPlaysATenthOfASecondLaterInRealTime) {
    for (double timeScale : {1.0, 0.0}) {
        SCOPED_TRACE(timeScale);
        boot();
        engine::Time::setTimeScale(timeScale);
        std::vector<AudioSource*> handed;
        audio->PlayBundleAudio(
            "intro_voice", [&](AudioSource* s) { handed.push_back(s); }, false, 1);
        run(kDt);
        EXPECT_TRUE(plays("Audio:intro_voice").empty());
        audio->PlayBundleAudio(
            "intro_voice", [&](AudioSource* s) { handed.push_back(s); }, false, 1);
        run(0.15);
        EXPECT_EQ(plays("Audio:intro_voice").size(), 1u);
        ASSERT_EQ(handed.size(), 2u);
        EXPECT_EQ(handed[0], handed[1]);
        EXPECT_EQ(audio->bundleAudioSources.names(), std::vector<std::string>{"intro_voice"});
        engine::Time::setTimeScale(1);
    }
}

TEST_F(MgrAudioBundleClipsTest, OneShotLeavesWithItsLoadedAsset) {
    // Released one clip length after it started: on real time while the time scale is not 1.
    for (double timeScale : {1.0, 0.0}) {
        SCOPED_TRACE(timeScale);
        boot();
        engine::Time::setTimeScale(timeScale);
        audio->PlayBundleAudio("intro_voice");
        run(0.15);
        ASSERT_TRUE(audio->loadedAudioClips.count("intro_voice"));
        // Read before the release, so that the last check counts the one unload call made by the
        // release itself.
        const int releases = engine::ResourceStore::current().releaseUnusedAssetsCalls();
        run(0.4);
        EXPECT_TRUE(live("Audio:intro_voice"));
        run(0.2);
        EXPECT_FALSE(live("Audio:intro_voice"));
        EXPECT_FALSE(audio->loadedAudioClips.count("intro_voice"));
        EXPECT_TRUE(audio->bundleAudioSources.empty());
        EXPECT_EQ(engine::ResourceStore::current().releaseUnusedAssetsCalls(), releases + 1);
        engine::Time::setTimeScale(1);
    }
}

TEST_F(MgrAudioBundleClipsTest, MissingOrForeignBundleClipWarnsAfterTheDelay) {
    for (const char* name : {"no_such_clip", "not_a_clip"}) {
        SCOPED_TRACE(name);
        h().clearLogs();
        audio->PlayBundleAudio(name);
        EXPECT_EQ(warnings(std::string("There is no this audio clip : ") + name), 0);
        run(0.15);
        EXPECT_EQ(warnings(std::string("There is no this audio clip : ") + name), 1);
    }
    // A failed request leaves no trace: no registry entry, and not even the root object that
    // sources hang under.
    EXPECT_TRUE(audio->bundleAudioSources.empty());
    EXPECT_FALSE(game::MgrAudio::AudioRoot);
}

TEST_F(MgrAudioBundleClipsTest, BundleBuildLoadsTheClipFromItsOwnBundle) {
    boot(game::AssetType::Bundle);
    AudioSource* played = nullptr;
    audio->PlayBundleAudio(
        "voice/hello", [&](AudioSource* s) { played = s; }, true, 0.5f);
    run(0.2);
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->object().name(), "Audio:voice/hello");
    EXPECT_TRUE(played->isPlaying());
    EXPECT_FLOAT_EQ(played->volume(), 0.5f);
    EXPECT_EQ(h().capture().count(engine::log::Kind::Info, "voice2fhello load over !"), 1);
    // The bundle is given up once its clip is loaded, while the clip goes on playing.
    EXPECT_TRUE(game::App::Bundle()->bundles.empty());
    EXPECT_TRUE(engine::loadedBundles().empty());

    // A looping clip that plays is not loaded again; the played copy outlives its bundle's assets.
    audio->PlayBundleAudio("voice/hello", nullptr, true, 1);
    game::App::Bundle()->UnloadAll(true);
    run(0.2);
    EXPECT_EQ(h().capture().count(engine::log::Kind::Info, "voice2fhello load over !"), 1);
    EXPECT_TRUE(played->isPlaying());
    EXPECT_TRUE(played->clip);
}

// Here the bundle loader reports the failure, so the clip warning of the resource build must not
// appear, and the callback is dropped.
TEST_F(MgrAudioBundleClipsTest, BundleBuildWithoutTheBundlePlaysNothing) {
    boot(game::AssetType::Bundle);
    bool called = false;
    audio->PlayBundleAudio(
        "voice/goodbye", [&](AudioSource*) { called = true; }, false, 1);
    run(0.3);
    EXPECT_FALSE(called);
    EXPECT_TRUE(h().capture().contains("voice2fgoodbye : file not found"));
    EXPECT_EQ(warnings("There is no this audio clip"), 0);
    EXPECT_TRUE(backend()->events().empty());
}

}  // namespace
