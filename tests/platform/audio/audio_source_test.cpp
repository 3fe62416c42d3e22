/*
 * Drives AudioSource through a Headless engine in fixed steps of real time and checks what it
 * reports and what the null backend records. A test builds its objects after the Headless, acts on
 * the source, runs frames and then reads isPlaying(), time() or the event list. Both the clock and
 * the event list belong to the running engine, so frame counts and event indexes depend on the
 * calls made earlier in the same test.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/audio/audio_system.h"
#include "platform/audio/null_backend.h"
#include "platform/engine/headless.h"
#include "tests/platform/audio/wav_writer.h"

using namespace engine;

namespace {

// Twenty frames of this size make one second, the length of the helper clip; the frame counts in
// the tests rest on that.
constexpr double kDt = 0.05;

ClipRef oneSecondClip(const char* name = "Audios/tone.wav") {
    return ClipRef(AudioClip::fromBytes(makeWav(8000, 1, 8000), name));
}

// Turns playOnStart off so that the source stays silent until a test calls play(); otherwise the
// first frame would add a Play event of its own.
AudioSource* makeSource(const char* name = "Speaker") {
    auto* s = createObject(name)->add<AudioSource>();
    s->playOnStart = false;
    s->clip = oneSecondClip();
    return s;
}

// A clip ends after length / |pitch| seconds of real time. At pitch 2 the one-second clip lasts
// 0.5 s, so it still plays after 9 frames (0.45 s) and has ended after the 10th. The two time
// scale rows end on the same frame as the plain one-shot, because game time has no say in it.
TEST(AudioSource, PlaysForLengthOverPitchInRealTime) {
    struct Case {
        const char* name;
        float pitch;
        double timeScale;
        bool loop;
        int framesStillPlaying;  // then one frame more
        bool playingAfter;
    } cases[] = {
        {"one-shot", 1, 1, false, 19, false},
        {"double pitch", 2, 1, false, 9, false},
        {"negative pitch plays at its size", -2, 1, false, 9, false},
        {"time scale 0", 1, 0, false, 19, false},
        {"half speed time scale", 1, 0.5, false, 19, false},
        {"loop keeps playing", 1, 1, true, 45, true},
    };
    for (auto& c : cases) {
        Headless h;
        AudioSource* s = makeSource();
        s->pitch = c.pitch;
        s->loop = c.loop;
        Time::setTimeScale(c.timeScale);
        s->play();
        h.runFrames(c.framesStillPlaying, kDt);
        EXPECT_TRUE(s->isPlaying()) << c.name;
        h.runFrames(1, kDt);
        EXPECT_EQ(s->isPlaying(), c.playingAfter) << c.name;
    }
}

TEST(AudioSource, PlayRestartsAndPauseHolds) {
    Headless h;
    AudioSource* s = makeSource();
    struct Step {
        const char* name;
        std::function<void()> action;
        bool playing;
        double time;
    };
    // The expected state is read right after the action, and two frames (0.1 s) run afterwards. A
    // row therefore shows the time gathered by the rows before it: play gives 0.0, the next row
    // sees 0.1, and pause then holds 0.2 until unpause lets it move to 0.3.
    const Step steps[] = {
        {"play", [&] { s->play(); }, true, 0.0},
        {"advances", [] {}, true, 0.1},
        {"pause holds", [&] { s->pause(); }, false, 0.2},
        {"paused stays", [] {}, false, 0.2},
        {"unpause resumes", [&] { s->unpause(); }, true, 0.2},
        {"moves on", [] {}, true, 0.3},
        {"play restarts", [&] { s->play(); }, true, 0.0},
        {"pause again", [&] { s->pause(); }, false, 0.1},
        {"play after pause restarts", [&] { s->play(); }, true, 0.0},
        {"stop", [&] { s->stop(); }, false, 0.0},
        {"stopped stays", [] {}, false, 0.0},
    };
    for (auto& step : steps) {
        step.action();
        EXPECT_EQ(s->isPlaying(), step.playing) << step.name;
        EXPECT_NEAR(s->time(), step.time, 1e-9) << step.name;
        h.runFrames(2, kDt);
    }
}

TEST(AudioSource, VolumeIsClampedAndMutedSourcesAdvance) {
    Headless h;
    AudioSource* s = makeSource();
    // Values outside 0 to 1 are pulled to the nearer end, and NaN becomes 0. The last row puts the
    // volume back to 1, so it is mute alone that silences the source below.
    const std::pair<float, float> volumes[] = {
        {0.5f, 0.5f}, {-1, 0}, {2, 1}, {std::numeric_limits<float>::quiet_NaN(), 0}, {1, 1}};
    for (auto [in, out] : volumes) {
        s->setVolume(in);
        EXPECT_EQ(s->volume(), out) << in;
    }
    s->mute = true;
    s->play();
    h.runFrames(4, kDt);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.2, 1e-9);
}

// None of the three set-ups may start playback or reach the backend. They differ in the log: a
// disabled source warns once, while a missing clip or an inactive object stays quiet.
TEST(AudioSource, SilentWithoutClipWhenDisabledOrInactive) {
    struct Case {
        const char* name;
        std::function<void(AudioSource&)> setUp;
        int warnings;
    } cases[] = {
        {"no clip", [](AudioSource& s) { s.clip.reset(); }, 0},
        {"disabled source", [](AudioSource& s) { s.setEnabled(false); }, 1},
        {"inactive object", [](AudioSource& s) { s.object().setActive(false); }, 0},
    };
    for (auto& c : cases) {
        Headless h;
        AudioSource* s = makeSource();
        c.setUp(*s);
        s->play();
        EXPECT_FALSE(s->isPlaying()) << c.name;
        EXPECT_EQ(h.capture().count(log::Kind::Warning, "disabled"), c.warnings) << c.name;
        EXPECT_TRUE(audio::nullBackend()->events().empty()) << c.name;
    }
}

TEST(AudioSource, DeactivatingOrDestroyingStops) {
    Headless h;
    AudioSource* a = makeSource("A");
    AudioSource* b = makeSource("B");
    a->play();
    b->play();
    a->object().setActive(false);
    destroy(&b->object());
    // The frame lets the destruction take effect before the events are read. After it b must no
    // longer be used, which is why only a is asked whether it plays.
    h.runFrames(1, kDt);
    EXPECT_FALSE(a->isPlaying());
    auto& events = audio::nullBackend()->events();
    // Events 0 and 1 are the two Play calls, so exactly one Stop per source may follow, A before
    // B.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[2].kind, AudioEventKind::Stop);
    EXPECT_EQ(events[2].object, "A");
    EXPECT_EQ(events[3].kind, AudioEventKind::Stop);
    EXPECT_EQ(events[3].object, "B");
}

TEST(AudioSource, TheRecordListsEachEvent) {
    Headless h;
    AudioSource* s = makeSource("Horn");
    s->setVolume(0.5f);
    s->pitch = 1.5f;
    s->loop = true;
    h.runFrames(2, kDt);
    s->play();
    h.runFrames(1, kDt);
    s->pause();
    s->unpause();
    h.runFrames(1, kDt);
    s->stop();
    s->loop = false;
    s->play();
    h.runFrames(20, kDt);  // the one-shot ends by itself
    auto& events = audio::nullBackend()->events();
    // The second Play comes at frame 4 with pitch 1.5, so the clip lasts 1 / 1.5 = 0.667 s.
    // Thirteen frames give 0.65 s and fourteen give 0.70 s, which puts the automatic Stop at frame
    // 18. Each event carries the loop flag in force when it was recorded.
    struct Expected {
        AudioEventKind kind;
        int64_t frame;
        bool loop;
    } expected[] = {{AudioEventKind::Play, 2, true},    {AudioEventKind::Pause, 3, true},
                    {AudioEventKind::Unpause, 3, true}, {AudioEventKind::Stop, 4, true},
                    {AudioEventKind::Play, 4, false},   {AudioEventKind::Stop, 18, false}};
    ASSERT_EQ(events.size(), std::size(expected));
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].kind, expected[i].kind) << i;
        EXPECT_EQ(events[i].frame, expected[i].frame) << i;
        EXPECT_EQ(events[i].loop, expected[i].loop) << i;
        EXPECT_EQ(events[i].object, "Horn");
        EXPECT_EQ(events[i].clip, "tone");
        EXPECT_FLOAT_EQ(events[i].volume, 0.5f);
        EXPECT_FLOAT_EQ(events[i].pitch, 1.5f);
        EXPECT_NEAR(events[i].realTime, events[i].frame * kDt, 1e-9);
    }
}

TEST(AudioSource, PlayOnStartAndOneShotsAtAPoint) {
    Headless h;
    // playOnStart is left at its default here, and the source must start by itself within the
    // first frame.
    auto* s = createObject("Music")->add<AudioSource>();
    s->clip = oneSecondClip();
    SceneObject* shot = audio::playClipAtPoint(oneSecondClip("Audios/jump.wav"), {3, 4, 0}, 0.25f);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->transform().position(), Vec3(3, 4, 0));
    // The Ref turns false once the object is destroyed, so it can be tested after the raw pointer
    // has gone stale.
    Ref<SceneObject> shotRef(shot);
    h.runFrames(1, kDt);
    EXPECT_TRUE(s->isPlaying());
    // Twenty frames in all cover the one-second clip, after which the one-shot's object must have
    // removed itself.
    h.runFrames(19, kDt);
    EXPECT_FALSE(shotRef);
    auto& events = audio::nullBackend()->events();
    ASSERT_GE(events.size(), 2u);
    // The one-shot plays inside the call, ahead of the first frame, so its event precedes the one
    // from Music.
    EXPECT_EQ(events[0].clip, "jump");
    EXPECT_FLOAT_EQ(events[0].volume, 0.25f);
    EXPECT_EQ(events[1].object, "Music");
    EXPECT_FALSE(audio::playClipAtPoint(nullptr, {}, 1));
}

TEST(AudioSource, AllActiveListsSourcesOnActiveObjectsIncludingKeptOnes) {
    Headless h;
    AudioSource* a = makeSource("A");
    AudioSource* kept = makeSource("Kept");
    keepAcrossScenes(&kept->object());
    AudioSource* hidden = makeSource("Hidden");
    hidden->object().setActive(false);
    // The order of the list is not promised, hence the size check plus a search for each source.
    auto all = AudioSource::allActive();
    EXPECT_EQ(all.size(), 2u);
    EXPECT_NE(std::find(all.begin(), all.end(), a), all.end());
    EXPECT_NE(std::find(all.begin(), all.end(), kept), all.end());
}

}  // namespace
