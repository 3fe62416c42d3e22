/*
 * Checks PlayJointAudio, which plays a list of clips one after another on a single source
 * registered under a sequence name. Each test starts a sequence, steps the clock and compares the
 * play events and logs with times worked out from clip lengths and gaps: end_cheers lasts 1 s and
 * coin_magic 0.5 s. A sequence name stays taken after the last clip, until the sequence is
 * released or its source is destroyed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "tests/core/audio/audio_fixture.h"

using engine::AudioSource;

namespace {

class MgrAudioSequencesTest : public audiotest::AudioTest {
   protected:
    // The real time of the sequence's end log (a bare number), if it came.
    std::optional<double> endLog() {
        for (const engine::log::Entry& e : h().logs()) {
            // Empty texts are skipped because strtod would stop at their terminator and they would
            // pass for the number 0.
            if (e.kind != engine::log::Kind::Info || e.text.empty()) continue;
            char* end = nullptr;
            double t = std::strtod(e.text.c_str(), &end);
            // The whole text must be a number. A clip line such as the one starting with "i: 0"
            // stops the parse at its first letter.
            if (end && *end == '\0') return t;
        }
        return std::nullopt;
    }
};

// A gap follows its clip, the last one included. With gaps 0.5 and 1 the second clip starts at 1 +
// 0.5 = 1.5 s and the end comes at 1.5 + 0.5 + 1 = 3 s. A missing gap counts as 0, and a time
// scale of 0.5 doubles the real times.
TEST_F(MgrAudioSequencesTest, ClipsFollowEachOtherAfterTheirGaps) {
    struct Case {
        const char* name;
        double timeScale;
        std::vector<float> gaps;
        double secondAt;  // real seconds after the call
        double endAt;
    };
    const Case cases[] = {
        {"gaps 0.5 and 1", 1, {0.5f, 1.f}, 1.5, 3.0},
        {"time scale 0.5", 0.5, {0.5f, 1.f}, 3.0, 6.0},
        {"one gap short", 1, {0.5f}, 1.5, 2.0},
        {"no gaps", 1, {}, 1.0, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boot();
        engine::Time::setTimeScale(c.timeScale);
        const double t0 = engine::Time::realTimeSinceStart();
        // Play events carry real time but the end log carries game time, so each needs its own
        // starting point.
        const double gameT0 = engine::Time::timeSinceStart();
        AudioSource* got = nullptr;
        AudioSource* s = audio->PlayJointAudio("S", {"end_cheers", "coin_magic"}, c.gaps,
                                               [&](AudioSource* p) { got = p; });
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(got, s);
        EXPECT_EQ(s->object().name(), "JointAudio:S");
        EXPECT_EQ(s->object().transform().parent(), &game::MgrAudio::AudioRoot->transform());
        ASSERT_EQ(plays("JointAudio:S").size(), 1u);
        EXPECT_EQ(plays("JointAudio:S")[0].clip, "end_cheers");
        EXPECT_TRUE(h().capture().contains("i: 0 clipName: end_cheers,time:"));
        EXPECT_EQ(audio->PlayJointAudio("S", {"bgm_title"}, {0}, nullptr), nullptr);

        run(c.endAt + 0.2);
        auto events = plays("JointAudio:S");
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[1].clip, "coin_magic");
        EXPECT_NEAR(events[1].realTime - t0, c.secondAt, kDt * 1.5);
        ASSERT_TRUE(endLog().has_value());
        // The closing line reads the same scaled clock as the clip lines.
        EXPECT_NEAR(*endLog() - gameT0, c.endAt * c.timeScale, kDt * 1.5);
        EXPECT_TRUE(audio->jointAudioSources.contains("S"));
        // The sequence has ended, yet its name still refuses a new one.
        EXPECT_EQ(audio->PlayJointAudio("S", {"bgm_title"}, {0}, nullptr), nullptr);
        engine::Time::setTimeScale(1);
    }
}

// The missing clip is looked up when its turn comes, at 1 + 0.5 = 1.5 s, hence no warning at 1.4 s
// and one at 1.6 s. The sequence then stops: coin_magic isn't played, no end log comes, and the
// name stays taken.
TEST_F(MgrAudioSequencesTest, MissingClipStopsTheSequenceAfterThePreviousGap) {
    AudioSource* s =
        audio->PlayJointAudio("S", {"end_cheers", "nope", "coin_magic"}, {0.5f, 1.f, 1.f}, nullptr);
    ASSERT_NE(s, nullptr);
    run(1.4);
    EXPECT_EQ(warnings("There is no this audio clip : nope"), 0);
    run(0.2);
    EXPECT_EQ(warnings("There is no this audio clip : nope"), 1);
    run(3);
    EXPECT_EQ(plays("JointAudio:S").size(), 1u);
    EXPECT_FALSE(endLog().has_value());
    EXPECT_TRUE(audio->jointAudioSources.contains("S"));
}

TEST_F(MgrAudioSequencesTest, ReleasedOrStaleSequenceNameIsFreeAgain) {
    ASSERT_NE(audio->PlayJointAudio("S", {"end_cheers"}, {0}, nullptr), nullptr);
    audio->ReleaseJointAudio("S");
    // The release takes effect by the next step, so the name is checked after it.
    run(kDt);
    EXPECT_FALSE(audio->jointAudioSources.contains("S"));
    EXPECT_FALSE(live("JointAudio:S"));
    AudioSource* second = audio->PlayJointAudio("S", {"end_cheers"}, {0}, nullptr);
    ASSERT_NE(second, nullptr);
    engine::destroyNow(&second->object());
    // The entry still exists but its source is dead, so the call replaces it and the registry
    // keeps one entry.
    EXPECT_NE(audio->PlayJointAudio("S", {"coin_magic"}, {0}, nullptr), nullptr);
    EXPECT_EQ(audio->jointAudioSources.size(), 1u);
}

}  // namespace
