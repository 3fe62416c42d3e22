/*
 * Exercises the channels that start a source at once: named, one-shot, on an object, persistent
 * and already loaded. The channels differ in which registry holds the source, which root it hangs
 * under, and which clock ends it, so the tests often play one clip name through several channels
 * and check which sources a call reaches. Expected times rest on coin_magic lasting half a second.
 * Cases that loop over a table call boot() first where sources or registries from the previous
 * case would disturb the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/tools/MgrTool.h"
#include "platform/data/resources.h"
#include "tests/core/audio/audio_fixture.h"

using engine::AudioSource;
using game::MgrAudio;

namespace {

class MgrAudioChannelsTest : public audiotest::AudioTest {};

// While the source plays, a second call starts nothing but still runs the callback, so two
// callbacks match one play event. After a stop the call restarts the same source, and its new
// loop, volume and pitch arguments are ignored in favour of those from the first call.
TEST_F(MgrAudioChannelsTest, NamedSourceIsReusedWithItsFirstSettings) {
    std::vector<AudioSource*> handed;
    auto onPlay = [&](AudioSource* s) { handed.push_back(s); };
    AudioSource* first = audio->PlayAudio("bgm_title", true, 0.8f, 1, onPlay, false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(audio->PlayAudio("bgm_title", true, 1, 1, onPlay, false), first);
    EXPECT_EQ(childNames(MgrAudio::AudioRoot), std::vector<std::string>{"Audio:bgm_title"});
    EXPECT_EQ(handed, (std::vector<AudioSource*>{first, first}));
    EXPECT_EQ(plays("Audio:bgm_title").size(), 1u);

    audio->StopAudio("bgm_title");
    EXPECT_FALSE(first->isPlaying());
    EXPECT_EQ(audio->PlayAudio("bgm_title", false, 0.5f, 2, nullptr, false), first);
    EXPECT_TRUE(first->isPlaying());
    EXPECT_FLOAT_EQ(first->volume(), 0.8f);
    EXPECT_FLOAT_EQ(first->pitch, 1);
    EXPECT_TRUE(first->loop);
}

// The holder object carries the clip's name on purpose. Object sources are looked up by object
// name, so an entry with the same key exists there too and StopAudio must still pass it by.
TEST_F(MgrAudioChannelsTest, StopAudioReachesNamedAndBundleSourcesOnly) {
    engine::SceneObject* holder = engine::createObject("bgm_title");
    AudioSource* named = audio->PlayAudio("bgm_title", true, 1, 1, nullptr, false);
    AudioSource* bundle = audio->PlayLoadedAudio(engine::ResourceStore::current().load("Audios/bgm_title"),
                                                 nullptr, "bgm_title", true, 1);
    AudioSource* kept = audio->PlayPersistentAudio("bgm_title", true, 1, 1);
    AudioSource* onObject = audio->PlayAudioOn(holder, "bgm_title", true);
    audio->StopAudio("bgm_title");
    EXPECT_FALSE(named->isPlaying());
    EXPECT_FALSE(bundle->isPlaying());
    EXPECT_TRUE(kept->isPlaying());
    EXPECT_TRUE(onObject->isPlaying());
    // Stopping doesn't unregister: both entries stay and can be started again by name.
    EXPECT_TRUE(audio->audioSources.contains("bgm_title"));
    EXPECT_TRUE(audio->bundleAudioSources.contains("bgm_title"));
}

// Destroying the object behind the registry's back leaves an entry that points to a dead source.
// The next play must notice this and build a new source, this time with the new call's volume,
// pitch and loop, under the same single key.
TEST_F(MgrAudioChannelsTest, StaleEntryIsReplacedFromTheNewCall) {
    AudioSource* first = audio->PlayAudio("bgm_title", true, 0.8f, 1, nullptr, false);
    engine::destroyNow(&first->object());
    AudioSource* second = audio->PlayAudio("bgm_title", false, 0.5f, 1.5f, nullptr, false);
    ASSERT_NE(second, nullptr);
    EXPECT_FLOAT_EQ(second->volume(), 0.5f);
    EXPECT_FLOAT_EQ(second->pitch, 1.5f);
    EXPECT_FALSE(second->loop);
    EXPECT_EQ(audio->audioSources.names(), std::vector<std::string>{"bgm_title"});
}

TEST_F(MgrAudioChannelsTest, MissingOrForeignClipWarnsAndMakesNothing) {
    engine::SceneObject* holder = engine::createObject("Holder");
    using Play = std::function<AudioSource*(MgrAudio&, const std::string&, const MgrAudio::OnPlay&)>;
    // Wraps the four calls in one signature so that they share the checks. Only PlayAudio takes
    // the callback; the other lambdas leave it unused.
    struct Case {
        const char* play;
        Play call;
    };
    const Case cases[] = {
        {"PlayAudio", [](MgrAudio& a, const std::string& n,
                         const MgrAudio::OnPlay& cb) { return a.PlayAudio(n, true, 1, 1, cb, false); }},
        {"PlayMultAudio", [](MgrAudio& a, const std::string& n,
                             const MgrAudio::OnPlay&) { return a.PlayMultAudio(n, 1.f, 1.f, false); }},
        {"PlayAudioOn", [holder](MgrAudio& a, const std::string& n,
                                 const MgrAudio::OnPlay&) { return a.PlayAudioOn(holder, n, true); }},
        {"PlayPersistentAudio", [](MgrAudio& a, const std::string& n,
                                   const MgrAudio::OnPlay&) { return a.PlayPersistentAudio(n, true, 1, 1); }},
    };
    for (const Case& c : cases)
        for (const char* name : {"no_such_clip", "not_a_clip"}) {
            SCOPED_TRACE(std::string(c.play) + " " + name);
            // Cleared per pair of call and name, since the check below expects exactly one
            // warning.
            h().clearLogs();
            bool called = false;
            EXPECT_EQ(c.call(*audio, name, [&](AudioSource*) { called = true; }), nullptr);
            EXPECT_FALSE(called);
            EXPECT_EQ(warnings(std::string("There is no this audio clip : ") + name), 1);
        }
    // The clip is looked up before anything is built, so a failure creates no root, adds no
    // component to the holder and registers nothing.
    EXPECT_FALSE(MgrAudio::AudioRoot);
    EXPECT_FALSE(MgrAudio::MultAudioRoot);
    EXPECT_EQ(holder->get<AudioSource>(), nullptr);
    EXPECT_TRUE(audio->audioSources.empty());
    EXPECT_TRUE(audio->objectAudioSources.empty());
    EXPECT_TRUE(audio->persistentAudioSources.empty());
}

// The 0.5 s clip is checked at 0.4 s and at 0.7 s. With time stopped, an ordinary one-shot is
// still there at 0.7 s because its release waits on scaled time, whereas a UI sound is released on
// real time.
TEST_F(MgrAudioChannelsTest, OneShotsAreReleasedAfterTheirLength) {
    struct Case {
        const char* name;
        double timeScale;
        bool uiSound;
        bool goneAfterLength;
    };
    const Case cases[] = {
        {"scaled time", 1, false, true},
        {"time stopped", 0, false, false},
        {"UI sound, time stopped", 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boot();
        engine::Time::setTimeScale(c.timeScale);
        for (int i = 0; i < 3; ++i)
            ASSERT_NE(audio->PlayMultAudio("coin_magic", 1.f, 1.f, c.uiSound), nullptr);
        // UI one-shots hang under the root of the named sources, the others under a root of their
        // own. This placement also decides which group calls reach them.
        const auto& root = c.uiSound ? MgrAudio::AudioRoot : MgrAudio::MultAudioRoot;
        // Three equal names show that one-shots aren't reused: each call makes its own object.
        EXPECT_EQ(childNames(root), std::vector<std::string>(3, "MultAudio:coin_magic"));
        EXPECT_EQ(plays("MultAudio:coin_magic").size(), 3u);
        run(0.4);
        EXPECT_EQ(childNames(root).size(), 3u);
        run(0.3);
        EXPECT_EQ(childNames(root).size(), c.goneAfterLength ? 0u : 3u);
        // One-shots are kept out of the named registry even when they share its root.
        EXPECT_TRUE(audio->audioSources.empty());
        engine::Time::setTimeScale(1);
    }
    // A named one-shot leaves the registry with its object.
    ASSERT_NE(audio->PlayAudio("coin_magic", 1), nullptr);
    run(0.4);
    EXPECT_TRUE(live("Audio:coin_magic"));
    run(0.3);
    EXPECT_FALSE(live("Audio:coin_magic"));
    EXPECT_TRUE(audio->audioSources.empty());
}

// The object registry is keyed by the object's name, not by the object. The second Menu gets a
// source that plays, but the key is taken, so calls made with the second object act on the first
// one's source: muting it sets a->mute and leaves b alone.
TEST_F(MgrAudioChannelsTest, ObjectsOfOneNameShareTheFirstEntry) {
    engine::SceneObject* first = engine::createObject("Menu");
    engine::SceneObject* second = engine::createObject("Menu");
    AudioSource* a = audio->PlayAudioOn(first, "bgm_title", true);
    AudioSource* b = audio->PlayAudioOn(second, "end_cheers", true);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(b, second->get<AudioSource>());
    EXPECT_TRUE(b->isPlaying());
    audio->MuteAudioOn(second, true);
    EXPECT_TRUE(a->mute);
    EXPECT_FALSE(b->mute);
    EXPECT_EQ(audio->GetAudioSourceOn(second), a);
    EXPECT_EQ(audio->GetObjectAudioSources(), std::vector<AudioSource*>{a});
}

// The holder belongs to the caller, so the release after 0.5 s takes off the component and its
// registry entry and leaves the object itself alive.
TEST_F(MgrAudioChannelsTest, ObjectOneShotRemovesOnlyTheSource) {
    engine::SceneObject* holder = engine::createObject("Holder");
    AudioSource* s = audio->PlayAudioOn(holder, "coin_magic", false, 0.7f, 1);
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->volume(), 0.7f);
    EXPECT_TRUE(audio->IsAudioPlayingOn(holder));
    run(0.7);
    EXPECT_EQ(holder->get<AudioSource>(), nullptr);
    EXPECT_FALSE(holder->destroyPending());
    EXPECT_TRUE(audio->objectAudioSources.empty());
    EXPECT_FALSE(audio->IsAudioPlayingOn(holder));
}

// Clearing forgets the named and object entries without stopping their sources. StopAudio then
// finds no entry for the loop, which plays on. Persistent entries survive the clearing.
TEST_F(MgrAudioChannelsTest, ClearedRegistryLeavesTheLoopPlayingOutOfReach) {
    AudioSource* loop = audio->PlayAudio("bgm_title", true, 1, 1, nullptr, false);
    AudioSource* kept = audio->PlayPersistentAudio("end_cheers", true, 1, 1);
    audio->PlayAudioOn(engine::createObject("Holder"), "coin_magic", true);
    audio->ClearAudioRegistry();
    audio->StopAudio("bgm_title");
    run(0.5);
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_TRUE(audio->audioSources.empty());
    EXPECT_TRUE(audio->objectAudioSources.empty());
    EXPECT_EQ(audio->GetAudioSource("end_cheers"), kept);
}

// IsAudioPlaying asks named, then persistent, then bundle; GetAudioSource asks named, then bundle,
// then persistent. The middle case shows the difference: with persistent and bundle both
// registered, the playing state comes from the first and the source from the second.
TEST_F(MgrAudioChannelsTest, PlayingStateAndGetterAskRegistriesInTheirOwnOrders) {
    struct Case {
        const char* name;
        bool named, persistent, bundle;
        const char* playingFrom;  // the registry whose state IsAudioPlaying reports
        const char* sourceFrom;   // the registry whose source GetAudioSource returns
    };
    const Case cases[] = {
        {"named and persistent", true, true, false, "named", "named"},
        {"persistent and bundle", false, true, true, "persistent", "bundle"},
        {"named and bundle", true, false, true, "named", "named"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boot();
        std::map<std::string, AudioSource*> by;
        if (c.named) by["named"] = audio->PlayAudio("bgm_title", true, 1, 1, nullptr, false);
        if (c.persistent) by["persistent"] = audio->PlayPersistentAudio("bgm_title", true, 1, 1);
        if (c.bundle)
            by["bundle"] = audio->PlayLoadedAudio(engine::ResourceStore::current().load("Audios/bgm_title"),
                                                  nullptr, "bgm_title", true, 1);
        // Only the asked registry's source plays, so the answer tells which one was consulted.
        for (auto& [from, source] : by) {
            ASSERT_NE(source, nullptr) << from;
            if (from != c.playingFrom) source->stop();
        }
        EXPECT_TRUE(audio->IsAudioPlaying("bgm_title"));
        EXPECT_EQ(audio->GetAudioSource("bgm_title"), by[c.sourceFrom]);
    }
}

// In the same scene the 0.5 s clip is over well before the check at 1.1 s, so object and entry are
// gone. After a scene change the pending release no longer comes: the source stays alive and
// registered, though it has finished playing.
TEST_F(MgrAudioChannelsTest, PersistentOneShotOutlivesASceneChangeRegistered) {
    for (bool sceneChange : {false, true}) {
        SCOPED_TRACE(sceneChange ? "scene change" : "same scene");
        boot();
        AudioSource* s = audio->PlayPersistentAudio("coin_magic", false, 1, 1);
        ASSERT_NE(s, nullptr);
        // It has no parent, unlike the named sources under AudioRoot, so it doesn't depend on that
        // root's lifetime.
        EXPECT_EQ(s->object().transform().parent(), nullptr);
        run(0.1);
        if (sceneChange) {
            // Clearing the registry, stopping the tool's pending work and replacing the scenes
            // together stand for a scene change.
            audio->ClearAudioRegistry();
            game::App::Tool()->StopAll();
            h().world().replaceScenes("Next", 1, [](engine::Scene&) {});
        }
        run(1);
        EXPECT_EQ(audio->persistentAudioSources.contains("coin_magic"), sceneChange);
        EXPECT_EQ(live("Audio:coin_magic") != nullptr, sceneChange);
        EXPECT_FALSE(audio->IsAudioPlaying("coin_magic"));
    }
}

// Tries the four combinations of the two flags. Ordinary one-shots and named sources are reached
// in each of them, bundle and persistent ones just when asked for, and UI sounds in none. No time
// passes between the plays and the checks, so the one-shots can't have been released yet.
TEST_F(MgrAudioChannelsTest, GroupWalksReachTheAskedRegistries) {
    struct Case {
        bool includeBundle, includePersistent;
    };
    for (const Case& c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(std::to_string(c.includeBundle) + std::to_string(c.includePersistent));
        boot();
        AudioSource* mult = audio->PlayMultAudio("bgm_title", 1.f, 1.f, false);
        AudioSource* ui = audio->PlayMultAudio("bgm_title", 1.f, 1.f, true);
        AudioSource* named = audio->PlayAudio("bgm_title", true, 1, 1, nullptr, false);
        AudioSource* kept = audio->PlayPersistentAudio("end_cheers", true, 1, 1);
        AudioSource* bundle = audio->PlayLoadedAudio(
            engine::ResourceStore::current().load("Audios/coin_magic"), nullptr, "coin_magic", true, 1);
        AudioSource* onObject = audio->PlayAudioOn(engine::createObject("Holder"), "bgm_title", true);
        // A child without a source makes the walk warn once and carry on, as the other mute checks
        // show.
        engine::createObject("Silent", MgrAudio::MultAudioRoot.get());
        audio->MuteAllAudio(true, c.includeBundle, c.includePersistent);
        EXPECT_TRUE(mult->mute);
        EXPECT_TRUE(named->mute);
        EXPECT_EQ(bundle->mute, c.includeBundle);
        EXPECT_EQ(kept->mute, c.includePersistent);
        EXPECT_FALSE(ui->mute);
        // Muting passes object sources by, while the pitch call below does reach them.
        EXPECT_FALSE(onObject->mute);
        EXPECT_EQ(warnings("MgrAudio: Silent has no audio source"), 1);

        engine::Time::setTimeScale(0.5);
        // The pitch follows the time scale: at 0.5, the sources reached drop from 1 to 0.5.
        audio->SetAllAudioPitch(false, c.includeBundle, c.includePersistent, true, false);
        EXPECT_FLOAT_EQ(mult->pitch, 0.5f);
        EXPECT_FLOAT_EQ(named->pitch, 0.5f);
        EXPECT_FLOAT_EQ(onObject->pitch, 0.5f);
        EXPECT_FLOAT_EQ(bundle->pitch, c.includeBundle ? 0.5f : 1.f);
        EXPECT_FLOAT_EQ(kept->pitch, c.includePersistent ? 0.5f : 1.f);
        EXPECT_FLOAT_EQ(ui->pitch, 1.f);
        engine::Time::setTimeScale(1);
    }
}

TEST_F(MgrAudioChannelsTest, RandomPicksPlayTheirChannelAndAnEmptyListNothing) {
    engine::SceneObject* holder = engine::createObject("Holder");
    const std::vector<std::string> none;
    EXPECT_EQ(audio->PlayRandomAudio(none, true), nullptr);
    EXPECT_EQ(audio->PlayRandomAudioOn(holder, none, true), nullptr);
    audio->PlayRandomBundleAudio(none, nullptr, false);
    // Runs past the bundle delay of a tenth of a second, so that a play queued for the empty list
    // would show up in the backend events.
    run(0.2);
    EXPECT_EQ(warnings("MgrAudio: empty clip list"), 3);
    EXPECT_TRUE(backend()->events().empty());

    // With a single entry the random pick is certain. The loop flag then chooses the channel: a
    // looping pick becomes a named source that can be found again, and a pick played once becomes
    // a MultAudio one-shot.
    const std::vector<std::string> one{"bgm_title"};
    AudioSource* looped = audio->PlayRandomAudio(one, true);
    EXPECT_EQ(looped, audio->GetAudioSource("bgm_title"));
    AudioSource* once = audio->PlayRandomAudio(one, false);
    ASSERT_NE(once, nullptr);
    EXPECT_EQ(once->object().name(), "MultAudio:bgm_title");
    AudioSource* onHolder = audio->PlayRandomAudioOn(holder, one, true);
    EXPECT_EQ(onHolder, holder->get<AudioSource>());
}

}  // namespace
